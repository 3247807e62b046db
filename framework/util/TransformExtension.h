#pragma once
// Name searches over the engine's object hierarchy.
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace fw {

class TransformExtension {
public:
    // The engine's own child lookup: a direct child by name, or a slash-separated path of names.
    static engine::GameObject* FindChild(const engine::GameObject* node, std::string_view path);

    // The child lookup first; failing that and with recursion, the children in order, depth first,
    // each searched the same way.
    static engine::GameObject* Find(const engine::GameObject* node, std::string_view name, bool recursion);

    // The same search; the found object's T, or nullptr. A found object without a T ends the search.
    template <class T>
    static T* FindComponent(const engine::GameObject* node, std::string_view name, bool recursion) {
        engine::GameObject* found = Find(node, name, recursion);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // The T of each direct child, in child order (nullptr where a child has none).
    template <class T>
    static std::vector<T*> GetComponentsInChildNoRecursion(const engine::GameObject* node) {
        std::vector<T*> result;
        GetComponentsInChildNoRecursion(node, result);
        return result;
    }
    template <class T>
    static void GetComponentsInChildNoRecursion(const engine::GameObject* node, std::vector<T*>& result) {
        result.clear();
        for (engine::GameObject* child : node->children()) result.push_back(child->GetComponent<T>());
    }

    // The direct children, in order.
    static std::vector<engine::GameObject*> GetChildrenNoRecursion(const engine::GameObject* node);
    static void GetChildrenNoRecursion(const engine::GameObject* node, std::vector<engine::GameObject*>& result);
};

class GameObjectExtension {
public:
    // The object's T, or nullptr when it has none: nothing is added.
    template <class T>
    static T* TryGetOrAddComponent(const engine::GameObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
};

}  // namespace fw
