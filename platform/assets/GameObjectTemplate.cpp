/*
 * Turns JSON text into a checked tree of nodes and builds live engine objects from it. Import
 * filters by extension and passes the bytes to Parse, which validates the whole tree before Create
 * wraps it in an asset. Instantiate walks the stored tree without changing it, so one template can
 * be built repeatedly. Component names are resolved only while building, through one shared table
 * of factories, so a name must be registered before Instantiate, not before Parse.
 */
#include "platform/assets/GameObjectTemplate.h"

#include <algorithm>
#include <map>

#include "lang/Json.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"

namespace assets {

namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Filled on first use, so a registration made during static initialization finds the built-in
    // entries whatever the order. The transparent comparator allows lookups by string_view.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories = [] {
        std::map<std::string, ComponentRegistry::Factory, std::less<>> builtIn;
        builtIn["AudioSource"] = [](engine::GameObject& object) -> engine::Component* {
            return object.AddComponent<audio::AudioSource>();
        };
        return builtIn;
    }();
    return factories;
}

bool ReadNode(const lang::json::Json& tree, GameObjectTemplate::Node& node, std::string& error, int depth) {
    // The root is depth 0, so a node 64 levels below it is still accepted and one at 65 fails the
    // whole parse. This bounds the recursion here and, for parsed trees, in Build.
    if (depth > 64) {
        error = "the template is nested too deeply";
        return false;
    }
    if (!tree.is_object()) {
        error = "a template node is an object";
        return false;
    }
    // A name or active flag of the wrong type is ignored and the default kept, whereas malformed
    // components or children reject the template.
    if (auto it = tree.find("name"); it != tree.end() && it->is_string()) node.name = it->get<std::string>();
    if (auto it = tree.find("active"); it != tree.end() && it->is_boolean()) node.active = it->get<bool>();
    if (auto it = tree.find("components"); it != tree.end()) {
        if (!it->is_array()) {
            error = "\"components\" is an array of names";
            return false;
        }
        for (const auto& component : *it) {
            if (!component.is_string()) {
                error = "\"components\" is an array of names";
                return false;
            }
            node.components.push_back(component.get<std::string>());
        }
    }
    if (auto it = tree.find("children"); it != tree.end()) {
        if (!it->is_array()) {
            error = "\"children\" is an array of nodes";
            return false;
        }
        for (const auto& child : *it) {
            GameObjectTemplate::Node made;
            // The innermost failure has already set the error. The node is left partly filled, so
            // callers discard it.
            if (!ReadNode(child, made, error, depth + 1)) return false;
            node.children.push_back(std::move(made));
        }
    }
    return true;
}

engine::GameObject* Build(const GameObjectTemplate::Node& node, engine::GameObject* parent,
                          const std::string& templateName) {
    engine::GameObject* object =
        engine::GameObject::Create(node.name.empty() ? templateName : node.name, parent);
    // Kept inactive while components are added and children built; the node's own flag is applied
    // last, after those of its children.
    object->SetActive(false);
    for (const std::string& component : node.components) {
        if (!ComponentRegistry::Add(component, *object)) {
            engine::Debug::LogWarning("GameObjectTemplate " + templateName + ": unknown component " +
                                      component);
        }
    }
    for (const auto& child : node.children) Build(child, object, templateName);
    object->SetActive(node.active);
    return object;
}

}  // namespace

void ComponentRegistry::Register(std::string name, Factory factory) {
    // An empty factory is dropped, since calling it in Add would throw; an earlier registration of
    // the name stays.
    if (factory) Factories()[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Contains(std::string_view name) { return Factories().contains(name); }

engine::Component* ComponentRegistry::Add(std::string_view name, engine::GameObject& object) {
    auto& factories = Factories();
    auto it = factories.find(name);
    return it == factories.end() ? nullptr : it->second(object);
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::Import(const AssetFile& file) {
    if (file.extension != ".prefab") return nullptr;
    std::string error;
    auto made = Parse(file.bytes, &error);
    if (!made) {
        engine::Debug::LogError("GameObjectTemplate " + file.path + ": " + error);
        return nullptr;
    }
    // Replaces the name Create took from the root node. A root "Hero" in Player.prefab gives an
    // asset named "Player" whose instances are still named "Hero".
    made->SetName(file.stem);
    return made;
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::Parse(std::string_view text, std::string* error) {
    std::optional<lang::json::Json> tree = lang::json::Parse(text, error);
    if (!tree) return nullptr;
    Node root;
    std::string why;
    if (!ReadNode(*tree, root, why, 0)) {
        if (error) *error = why;
        return nullptr;
    }
    return Create(std::move(root));
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::Create(Node root) {
    auto made = std::make_shared<GameObjectTemplate>();
    made->SetName(root.name);
    made->root_ = std::move(root);
    return made;
}

bool GameObjectTemplate::HasComponent(std::string_view component) const {
    // Looks at the root node only, not at its children.
    return std::find(root_.components.begin(), root_.components.end(), component) != root_.components.end();
}

engine::GameObject* GameObjectTemplate::Instantiate(engine::GameObject* parent) const {
    return Build(root_, parent, name());
}

}  // namespace assets
