/*
 * Walks the object tree by name and lists direct children. Find tries FindChild at a node and goes
 * down only when that fails, so a path is tried relative to each node reached, and a direct match
 * wins over a deeper one. The searches answer a null node with nullptr, while the child listings
 * need a real node.
 */
#include "framework/util/TransformExtension.h"

namespace fw {

engine::GameObject* TransformExtension::FindChild(const engine::GameObject* node, std::string_view path) {
    if (!node) return nullptr;
    const engine::GameObject* current = node;
    while (current) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        engine::GameObject* next = nullptr;
        for (engine::GameObject* child : current->children()) {
            // The first child of that name is final: if two are named "a" and only the second
            // holds "b", "a/b" finds nothing.
            if (child->name() == name) {
                next = child;
                break;
            }
        }
        if (!next || slash == std::string_view::npos) return next;
        current = next;
        path = path.substr(slash + 1);
    }
    return nullptr;
}

engine::GameObject* TransformExtension::Find(const engine::GameObject* node, std::string_view name,
                                             bool recursion) {
    if (!node) return nullptr;
    if (engine::GameObject* direct = FindChild(node, name)) return direct;
    if (!recursion) return nullptr;
    for (engine::GameObject* child : node->children()) {
        if (engine::GameObject* found = Find(child, name, true)) return found;
    }
    return nullptr;
}

std::vector<engine::GameObject*> TransformExtension::GetChildrenNoRecursion(const engine::GameObject* node) {
    std::vector<engine::GameObject*> result;
    GetChildrenNoRecursion(node, result);
    return result;
}

void TransformExtension::GetChildrenNoRecursion(const engine::GameObject* node,
                                                std::vector<engine::GameObject*>& result) {
    result.clear();
    for (engine::GameObject* child : node->children()) result.push_back(child);
}

}  // namespace fw
