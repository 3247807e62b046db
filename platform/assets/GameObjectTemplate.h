#pragma once
// Engine-object templates: a description of an object tree with its components, from which copies
// are made. File kind ".prefab", JSON:
//     {"name": "AudioPlayer", "active": true, "components": ["AudioSource", "AudioPlayer"],
//      "children": [{"name": "...", ...}]}
// Components are made by name through ComponentRegistry; the platform's own are known from the start,
// the game registers its classes before it instantiates templates that use them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"

namespace assets {

class ComponentRegistry {
public:
    using Factory = std::function<engine::Component*(engine::GameObject& object)>;

    // Registering a name again replaces its factory.
    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name),
                 [](engine::GameObject& object) -> engine::Component* { return object.AddComponent<T>(); });
    }
    static bool Contains(std::string_view name);
    // nullptr for an unknown name.
    static engine::Component* Add(std::string_view name, engine::GameObject& object);
};

class GameObjectTemplate : public Asset {
public:
    struct Node {
        std::string name;
        bool active = true;
        std::vector<std::string> components;
        std::vector<Node> children;
    };

    static std::shared_ptr<GameObjectTemplate> Import(const AssetFile& file);
    static std::shared_ptr<GameObjectTemplate> Parse(std::string_view text, std::string* error = nullptr);
    static std::shared_ptr<GameObjectTemplate> Create(Node root);

    const Node& root() const { return root_; }
    bool HasComponent(std::string_view component) const;

    // A new copy in the scene, under parent when given. All components of an object exist before the
    // first of them wakes. Unknown component names are logged and left out.
    engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;

private:
    Node root_;
};

}  // namespace assets
