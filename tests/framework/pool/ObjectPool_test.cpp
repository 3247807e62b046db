/*
 * Tests a pool that hands out shared objects and a manager that finds pools by a string key. An
 * object goes out through Get, comes back through Recycle, which resets it and keeps it idle, and
 * leaves again on a later Get. The manager forwards Get and Recycle to the pool registered for the
 * element type, and does nothing or gives null when there is none. Item counts its constructions
 * in a shared counter, which is how the tests tell a reused object from a new one.
 */
#include "framework/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "framework/core/App.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/Debug.h"

namespace {

// Shared by the tests in this file, so a test sets it to 0 right before the calls whose
// constructions it wants to count.
int made = 0;

struct Item : fw::IPoolObject {
    Item() { ++made; }
    int value = 0;
    int resets = 0;
    void Reset() override {
        value = 0;
        ++resets;
    }
};

struct Other : fw::IPoolObject {
    void Reset() override {}
};

}  // namespace

namespace elsewhere {
// Shares the simple name of ::Item, so both land under the key "Item".
struct Item : fw::IPoolObject {
    void Reset() override {}
};
}  // namespace elsewhere

TEST(ObjectPool, GetRecyclesTheSameObjectReset) {
    fw::ObjectPool<Item> pool;
    made = 0;
    auto a = pool.Get();
    EXPECT_EQ(made, 1);
    a->value = 7;
    Item* raw = a.get();
    pool.Recycle(std::move(a));
    auto b = pool.Get();
    EXPECT_EQ(b.get(), raw);
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(b->resets, 1);
    EXPECT_EQ(made, 1);
    auto c = pool.Get();  // empty again: a new one
    EXPECT_NE(c.get(), raw);
    EXPECT_EQ(made, 2);
}

// A negative count acts like zero: after Preload(-2) nothing is idle and the first Get constructs.
// That preloaded objects come out with resets at 0 shows that resetting belongs to Recycle and not
// to Get.
TEST(ObjectPool, PreloadFillsWithoutReset) {
    struct Case {
        int count;
        int idleAfter;
    } cases[] = {{3, 3}, {0, 0}, {-2, 0}};
    for (const auto& c : cases) {
        fw::ObjectPool<Item> pool;
        pool.Preload(c.count);
        made = 0;
        // The returned pointer is dropped without Recycle, so the next Get has to take another
        // idle object. With a count of 3, three Gets use up the stock and the fourth, after the
        // loop, constructs.
        for (int i = 0; i < c.idleAfter; ++i) EXPECT_EQ(pool.Get()->resets, 0);
        EXPECT_EQ(made, 0) << c.count;
        pool.Get();
        EXPECT_EQ(made, 1) << c.count;
    }
}

// The pool does not look for duplicates. Two Recycle calls store two references to one object and
// reset it twice, so two later users would share it; callers must recycle once per Get.
TEST(ObjectPool, RecyclingTwiceHandsTheObjectOutTwice) {
    fw::ObjectPool<Item> pool;
    auto a = pool.Get();
    pool.Recycle(a);
    pool.Recycle(a);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(a->resets, 2);
}

TEST(ObjectPool, ClearDropsIdleObjectsAndNullRecycleIsLogged) {
    fw::ObjectPool<Item> pool;
    pool.Preload(2);
    pool.Clear();
    made = 0;
    pool.Get();
    EXPECT_EQ(made, 1);
    engine::LogCapture log;
    pool.Recycle(nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ObjectPool::Recycle->obj is null"));
}

TEST(ObjectPoolManager, KeysPoolsByElementName) {
    fw::ObjectPoolManager manager;
    EXPECT_EQ(manager.Name(), "ObjectPoolManager");
    EXPECT_EQ(manager.Priority(), 1);
    EXPECT_FALSE(manager.ContainsPool<Item>());
    manager.CreateObjectPool<fw::ObjectPool<Item>>();
    EXPECT_TRUE(manager.ContainsPool<Item>());
    EXPECT_TRUE(manager.ContainsPoolByKey("Item"));
    EXPECT_FALSE(manager.ContainsPool<Other>());

    fw::IObjectPool<Item>* first = manager.GetPool<Item>();
    ASSERT_NE(first, nullptr);
    // Creating a pool for a key already in use leaves the registered one in place, so pointers
    // from GetPool stay valid and idle objects are kept.
    manager.CreateObjectPool<fw::ObjectPool<Item>>();  // the first pool stays
    EXPECT_EQ(manager.GetPool<Item>(), first);

    fw::IObjectPool<Item>* found = nullptr;
    EXPECT_TRUE(manager.TryGetPool(found));
    EXPECT_EQ(found, first);
    fw::IObjectPool<Other>* none = nullptr;
    EXPECT_FALSE(manager.TryGetPool(none));

    auto item = manager.Get<Item>();
    ASSERT_NE(item, nullptr);
    item->value = 3;
    // Passed as a copy of the shared pointer, so item can still be compared with what the next Get
    // returns.
    manager.Recycle(item);
    EXPECT_EQ(manager.Get<Item>(), item);
    EXPECT_EQ(item->value, 0);
}

TEST(ObjectPoolManager, MissingPoolGivesNothing) {
    fw::ObjectPoolManager manager;
    EXPECT_EQ(manager.Get<Other>(), nullptr);
    EXPECT_EQ(manager.GetPool<Other>(), nullptr);
    manager.Recycle(std::make_shared<Other>());  // nothing happens
    manager.DestroyPool<Other>();
    EXPECT_FALSE(manager.ContainsPool<Other>());
}

TEST(ObjectPoolManager, DestroyClearAndTerminateUnregister) {
    struct Case {
        const char* name;
        void (*end)(fw::ObjectPoolManager&);
    } cases[] = {
        {"DestroyPool", [](fw::ObjectPoolManager& m) { m.DestroyPool<Item>(); }},
        {"Clear", [](fw::ObjectPoolManager& m) { m.Clear(); }},
        {"Terminate", [](fw::ObjectPoolManager& m) { m.Terminate(); }},
    };
    for (const auto& c : cases) {
        fw::ObjectPoolManager manager;
        manager.CreateObjectPool<fw::ObjectPool<Item>>();
        manager.CreateObjectPool<fw::ObjectPool<Other>>();
        auto held = manager.Get<Item>();
        c.end(manager);
        EXPECT_FALSE(manager.ContainsPool<Item>()) << c.name;
        EXPECT_EQ(manager.Get<Item>(), nullptr) << c.name;
        EXPECT_EQ(held->value, 0) << c.name;  // an object still out survives its pool
    }
}

TEST(ObjectPoolManager, PoolTypeWithoutArgumentsIsKeyedByEmptyName) {
    // The key is taken from the template argument of the pool type itself. ItemPool has none,
    // although its base does, so a lookup by Item misses it.
    struct ItemPool : fw::ObjectPool<Item> {};
    fw::ObjectPoolManager manager;
    manager.CreateObjectPool<ItemPool>();
    EXPECT_TRUE(manager.ContainsPoolByKey(""));
    EXPECT_FALSE(manager.ContainsPool<Item>());
}

TEST(ObjectPoolManager, SameSimpleNameOfAnotherTypeIsATypeError) {
    fw::ObjectPoolManager manager;
    manager.CreateObjectPool<fw::ObjectPool<Item>>();
    // ContainsPool compares keys and not types, so it answers true here; the mismatch shows when
    // Get or Recycle needs the typed pool.
    EXPECT_TRUE(manager.ContainsPool<elsewhere::Item>());
    EXPECT_THROW(manager.Get<elsewhere::Item>(), std::bad_cast);
    EXPECT_THROW(manager.Recycle(std::make_shared<elsewhere::Item>()), std::bad_cast);
}

TEST(ObjectPoolManager, ReachedThroughTheApp) {
    fw::App::Make<fw::ObjectPoolManager>();
    fw::App::Initialize();
    auto* manager = fw::App::Module<fw::IObjectPoolManager>();
    ASSERT_NE(manager, nullptr);
    manager->CreateObjectPool<fw::ObjectPool<Item>>();
    fw::App::Terminate();
    EXPECT_FALSE(manager->ContainsPool<Item>());
}
