/*
 * Checks a pool whose elements are components on game objects made from a prefab. The pool learns
 * the prefab's path from a specialization of EngineObjectPoolAsset for the element type, loads it
 * when constructed, and parks idle instances under an inactive holder object. The fixture writes
 * the prefab file and starts the asset module first, since a pool built earlier would find no
 * template. Destruction takes effect as frames pass, so tests step the world before looking for
 * it.
 */
#include "framework/pool/EngineObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/core/App.h"
#include "framework/pool/IObjectPool.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/Debug.h"
#include "tests/platform/assets/AssetFolder.h"
#include "tests/support/World.h"

namespace {

using engine::LogLevel;

// Counting constructions tells a reused instance from a new one, and counting resets shows whether
// the pool called Reset.
struct Bubble : engine::Component, fw::IPoolObject {
    static inline int made = 0;
    int resets = 0;
    Bubble() { ++made; }
    void Reset() override { ++resets; }
};

struct BigBubble : Bubble {};  // inherits nothing of Bubble's template declaration

struct Shell : engine::Component {};

}  // namespace

// A specialization has to be declared in a namespace that encloses fw, so the unnamed namespace is
// closed around these two. They must also come before the first pool of their type is
// instantiated.
template <>
struct fw::EngineObjectPoolAsset<Bubble> {
    static EngineObjectPoolAssetAttribute Get() { return {false, "", "Pool/Bubble"}; }
};
template <>
struct fw::EngineObjectPoolAsset<Shell> {
    // Names a bundle the fixture does not provide, so loading fails. The three values are bundle
    // flag, bundle name and path, in the order the error message prints them.
    static EngineObjectPoolAssetAttribute Get() { return {true, "ui/none", "Pool/Shell"}; }
};

namespace {

class EngineObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Resource("Pool/Bubble.prefab", R"({"name": "Bubble", "components": ["Bubble"]})");
        fw::App::Make<fw::AssetManager>();
        // The app may already be running at this point, and the check avoids initializing it
        // twice.
        if (!fw::App::IsInitialized()) fw::App::Initialize();
        // The counter is static and would otherwise carry over from the test before.
        Bubble::made = 0;
    }
    void TearDown() override { fw::App::Terminate(); }

    testsupport::World world;
    testing_assets::AssetFolder folder;
};

TEST_F(EngineObjectPoolTest, PreloadedAndRecycledInstancesWaitUnderTheInactiveHolder) {
    fw::EngineObjectPool<Bubble> pool;
    engine::GameObject* holder = pool.Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "BubblePool");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(holder->IsKeptOnLoad());

    pool.Preload(3);
    EXPECT_EQ(Bubble::made, 3);
    EXPECT_EQ(holder->childCount(), 3);
    std::vector<std::shared_ptr<Bubble>> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Get());
    EXPECT_EQ(Bubble::made, 3) << "three Gets after Preload(3) make nothing new";
    // Get does not detach an idle instance, so it stays inactive below the holder until the caller
    // gives it another parent. One made on demand, like the fourth below, has no parent and is
    // active at once.
    EXPECT_EQ(out[0]->gameObject()->parent(), holder) << "the caller moves a popped instance";

    auto fresh = pool.Get();
    EXPECT_EQ(Bubble::made, 4);
    EXPECT_EQ(fresh->gameObject()->parent(), nullptr);
    EXPECT_TRUE(fresh->gameObject()->activeInHierarchy());

    fresh->gameObject()->SetParent(nullptr);
    pool.Recycle(fresh);
    EXPECT_EQ(fresh->gameObject()->parent(), holder);
    // Recycling hides the instance simply by moving it below the inactive holder.
    EXPECT_FALSE(fresh->gameObject()->activeInHierarchy());
    auto again = pool.Get();
    EXPECT_EQ(again, fresh);
    EXPECT_EQ(again->resets, 0) << "the engine pool never resets";
}

TEST_F(EngineObjectPoolTest, ClearDestroysTheHolderWithTheIdleInstances) {
    fw::EngineObjectPool<Bubble> pool;
    pool.Preload(2);
    auto busy = pool.Get();
    // Moved out first, because a popped instance still sits under the holder and would be
    // destroyed along with it.
    busy->gameObject()->SetParent(nullptr);
    // A weak handle turns false once its object is destroyed, so it can be tested after Clear,
    // when a plain pointer could not.
    engine::Weak<engine::GameObject> holder(pool.Holder());
    pool.Clear();
    world.Step(1);
    EXPECT_FALSE(holder);
    EXPECT_FALSE(busy->IsDestroyed()) << "an instance in use is not the pool's to destroy";
}

TEST_F(EngineObjectPoolTest, AnInstanceTheSceneDestroyedIsNotHandedOutAgain) {
    fw::EngineObjectPool<Bubble> pool;
    auto bubble = pool.Get();
    pool.Recycle(bubble);
    engine::GameObject::Destroy(bubble->gameObject());
    world.Step(1);
    // The only idle instance is dead, so the pool passes over it and makes a second one, which
    // brings made to 2.
    auto next = pool.Get();
    ASSERT_TRUE(next);
    EXPECT_EQ(Bubble::made, 2);
    pool.Recycle(bubble);  // the dead one is dropped, not parked
    EXPECT_EQ(pool.IdleCount(), 0);
}

TEST_F(EngineObjectPoolTest, WithoutATemplateNothingIsHandedOut) {
    {
        // BigBubble has no specialization of its own and the one for Bubble does not apply to it,
        // so this pool never has a template: Get returns null and Preload adds nothing.
        fw::EngineObjectPool<BigBubble> pool;
        EXPECT_EQ(world.log.Count("Not Find EngineObjectAssetPathAttribute, Require "
                                  "EngineObjectAssetPathAttribute Load Object"),
                  1);
        EXPECT_EQ(pool.Get(), nullptr);
        pool.Preload(2);
        EXPECT_EQ(pool.IdleCount(), 0);
        EXPECT_EQ(world.log.Count("Not Find EngineObjectAssetPathAttribute"), 1)
            << "logged once, at construction";
    }
    {
        fw::EngineObjectPool<Shell> pool;
        EXPECT_TRUE(
            world.log.Has(LogLevel::Error,
                          "EngineObjectPool Load Template Failed , IsAssetBundle : True , AssetBundleName : "
                          "ui/none, Path : Pool/Shell"));
        EXPECT_EQ(pool.Get(), nullptr);
    }
}

TEST_F(EngineObjectPoolTest, ThePoolModuleKeepsItUnderTheElementName) {
    fw::ObjectPoolManager manager;
    // Created by pool type but looked up by element type: the calls below name Bubble, not
    // EngineObjectPool<Bubble>.
    manager.CreateObjectPool<fw::EngineObjectPool<Bubble>>();
    EXPECT_TRUE(manager.ContainsPool<Bubble>());
    auto bubble = manager.Get<Bubble>();
    ASSERT_TRUE(bubble);
    manager.Recycle<Bubble>(bubble);
    EXPECT_EQ(manager.Get<Bubble>(), bubble);
    manager.DestroyPool<Bubble>();
    EXPECT_FALSE(manager.ContainsPool<Bubble>());
}

}  // namespace
