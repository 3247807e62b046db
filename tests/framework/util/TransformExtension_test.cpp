/*
 * Searches one small object tree by name, by slash-separated path and by component, with and
 * without recursion. The tree is root with children a and b, where a holds deep, which holds a
 * leaf, and b holds another leaf. Only the leaf under deep carries the marker component, so a
 * result shows which of the two was reached.
 */
#include "framework/util/TransformExtension.h"

#include <gtest/gtest.h>

#include "tests/support/World.h"

namespace {

struct Marker : engine::Component {};

TEST(TransformExtension, FindByNamePathAndDepth) {
    testsupport::World world;
    using engine::GameObject;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* deep = GameObject::Create("deep", a);
    GameObject* leaf = GameObject::Create("leaf", deep);
    GameObject* otherLeaf = GameObject::Create("leaf", b);
    leaf->AddComponent<Marker>();

    struct Case {
        const char* name;
        bool recursion;
        GameObject* expected;
    } cases[] = {
        {"a", false, a},
        {"a/deep/leaf", false, leaf},
        {"deep", false, nullptr},  // below a direct child: not without recursion
        {"deep", true, deep},
        {"leaf", true, leaf},  // depth first, children in order
        {"b/leaf", false, otherLeaf},
        {"missing", true, nullptr},
        {"a/missing", true, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::TransformExtension::Find(root, c.name, c.recursion), c.expected) << c.name;

    EXPECT_EQ(fw::TransformExtension::FindComponent<Marker>(root, "leaf", true), leaf->GetComponent<Marker>());
    // The path does reach an object, but that leaf has no marker, so the result is null.
    EXPECT_EQ(fw::TransformExtension::FindComponent<Marker>(root, "b/leaf", false), nullptr);

    // Starting with three null entries shows that the call replaces what the vector held: deep has
    // one child, so one entry remains.
    std::vector<Marker*> markers{nullptr, nullptr, nullptr};
    fw::TransformExtension::GetComponentsInChildNoRecursion(deep, markers);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0], leaf->GetComponent<Marker>());
    EXPECT_EQ(fw::TransformExtension::GetChildrenNoRecursion(root), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(fw::GameObjectExtension::TryGetOrAddComponent<Marker>(otherLeaf), nullptr);
    EXPECT_EQ(otherLeaf->GetComponent<Marker>(), nullptr);  // nothing added
}

}  // namespace
