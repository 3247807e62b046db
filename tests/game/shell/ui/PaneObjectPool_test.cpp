/*
 * Checks the pool that keeps UI views for reuse: recycled views wait under an inactive holder
 * object and are handed out again before new ones are made. New views come from the class's static
 * CreateInstance; without one the pool can still return what was recycled into it.
 */
#include "shell/ui/PaneObjectPool.h"

#include <gtest/gtest.h>

#include "platform/gui/GComponent.h"
#include "platform/gui/GRoot.h"
#include "tests/support/World.h"

namespace {

class vw_Pooled : public gui::GComponent {
public:
    // Not reset anywhere, and the test compares totals, so another test making this class in the
    // same process would upset the counts.
    static inline int made = 0;
    static vw_Pooled* CreateInstance() {
        ++made;
        return gui::New<vw_Pooled>();
    }
};

class vw_NoFactory : public gui::GComponent {};

TEST(PaneObjectPoolTest, ParksRecycledViewsUnderItsHiddenHolder) {
    testsupport::World world;
    game::PaneObjectPool<vw_Pooled> pool;
    EXPECT_EQ(pool.PoolName, "vw_Pooled");
    engine::GameObject* holder = pool.Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "vw_PooledPool");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(holder->IsKeptOnLoad());

    pool.Preload(2);
    EXPECT_EQ(vw_Pooled::made, 2);
    auto first = pool.Get();
    auto second = pool.Get();
    auto third = pool.Get();  // the stack is empty now: a new one
    EXPECT_EQ(vw_Pooled::made, 3);
    ASSERT_TRUE(first && second && third);

    gui::GComponent* shown = gui::GRoot::inst();
    shown->AddChild(first.get());
    first->SetAlpha(0.5f);
    pool.Recycle(first);
    EXPECT_EQ(first->parent(), nullptr) << "taken out of the UI tree";
    EXPECT_EQ(first->gameObject()->parent(), holder);
    EXPECT_FLOAT_EQ(first->alpha(), 0.5f) << "no reset on recycling";
    // All three views had been handed out, so the recycled one is the sole candidate.
    EXPECT_EQ(pool.Get(), first);

    pool.Recycle(second);
    pool.Clear();
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_EQ(pool.Holder(), nullptr);
    world.Step(1);
    EXPECT_FALSE(first->IsDisposed()) << "objects handed out stay the caller's";
}

TEST(PaneObjectPoolTest, AClassWithoutAFactoryMakesNothing) {
    testsupport::World world;
    game::PaneObjectPool<vw_NoFactory> pool;
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "PaneObjectPool 未找到实例化函数 ，无法创建对象池"));
    pool.Preload(3);
    EXPECT_EQ(pool.Get(), nullptr);
    // The empty deleter leaves the object alone when the last shared pointer goes.
    auto parked = std::shared_ptr<vw_NoFactory>(gui::New<vw_NoFactory>(), [](vw_NoFactory*) {});
    pool.Recycle(parked);
    EXPECT_EQ(pool.Get(), parked);
}

}  // namespace
