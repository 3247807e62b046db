/*
 * Drives the toast window frame by frame and checks where its text toasts, amount toasts and cash
 * banner stand, how opaque they are and when they go away. A notice travels from the notice
 * manager through the event manager to the window, either queued until a later frame or, through
 * the fixture's own helper, dispatched at once. The manager must be prepared and the window open
 * before a notice is sent. Toasts are pooled and reused, so the tests look at visibility and
 * object identity, not just at whether a toast exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "platform/gui/Stage.h"
#include "shell/data/GameDef.h"
#include "shell/notice/NoticeData.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/notice/WinNotice.h"
#include "tests/game/shell/ui/windows/ShellUiFixture.h"
#include "views/A_Common/vw_CommonTipCashSuccess.h"
#include "views/A_Common/vw_RedTips.h"
#include "views/A_Common/vw_Tips.h"

namespace {

using game::NoticeMgr;
using game::WinNotice;

// The toast window open, as the start-up leaves it. Timelines are read in frames of 1/60 s from the
// moment a notice is handed to the window.
class NoticeTest : public uitest::ShellUi {
protected:
    // The ASSERT ends the set-up when the window did not open, since reading its view would go
    // through a null pointer.
    void SetUp() override {
        NoticeMgr::Instance()->PreInit();
        win = OpenWindow<WinNotice>();
        ASSERT_NE(win, nullptr);
        view = win->View();
    }

    // Hands the record to the window at once, without the event queue's wait.
    static void Deliver(int key, std::any record) {
        // The toast exists when this returns, which makes frame 0 of a timeline exact. The
        // record's type must be the one that belongs to the key, because std::any does no
        // conversions.
        fw::App::Module<fw::IEventManager>()->DispatchNow(key, std::move(record));
    }

    // The children of the window's view of class T that are showing, bottom first.
    template <class T>
    std::vector<T*> Showing() const {
        // Finished text toasts stay in the view as hidden children, so the visibility test is what
        // separates them from those in use.
        std::vector<T*> found;
        for (gui::GObject* child : view->children())
            if (auto* t = child->As<T>(); t && t->visible()) found.push_back(t);
        return found;
    }

    WinNotice* win = nullptr;
    gui::GComponent* view = nullptr;
};

TEST_F(NoticeTest, TheWindowSitsOnTheDynamicLayerAndTakesNoTouch) {
    EXPECT_EQ(win->GetContainer()->parent(), manager->GetLayer(fw::UILayer::Dynamic));
    EXPECT_EQ(win->BlackMask(), nullptr);
    // The x places the line in the middle: (720 - 500) / 2 = 110.
    EXPECT_EQ(win->StartPos(), gui::Vector2(110, 760));  // 720 x 1280, a 500 x 70 line

    NoticeMgr::Instance()->Show("钻石不足", 2.5f, 30);
    world.Step(2);
    ASSERT_EQ(Showing<game::ui::vw_Tips>().size(), 1u);
    // Walks from the object under the point up to the root. Neither the window's view nor anything
    // inside it may be hit, so touches go to whatever lies below.
    gui::GObject* hit = gui::Stage::HitTest(360, 700);
    for (gui::GObject* o = hit; o; o = o->parent()) EXPECT_NE(o, view);

    // The toast window is exempt from closing all windows, so notices can still be shown
    // afterwards.
    manager->CloseAll();
    EXPECT_TRUE(manager->IsOpen<WinNotice>());
}

// For a time of 2.5 s, the toast fades in and rises 200 in the first 0.2 s, holds past 2.1 s, then
// rises towards 300 while fading out. At 60 frames a second it ends on frame 150.
TEST_F(NoticeTest, ATextToastFadesInRisesHoldsAndFadesOutOverItsTime) {
    auto data = std::make_shared<game::ShowNoticeData>();
    data->Message = "亲！广告加载有点慢，请重新试试";
    data->Time = 2.5f;
    data->Size = 30;
    Deliver(fw::NoticeShow, data);
    ASSERT_EQ(Showing<game::ui::vw_Tips>().size(), 1u);
    game::ui::vw_Tips* tip = Showing<game::ui::vw_Tips>()[0];
    EXPECT_EQ(tip->txtNotice->text(), data->Message);
    EXPECT_EQ(tip->txtNotice->fontSize(), 30);
    EXPECT_TRUE(tip->txtNotice->UBBEnabled());
    // The last child is drawn on top, so a new toast covers older ones.
    EXPECT_EQ(view->GetChildIndex(tip), view->numChildren() - 1);

    struct Sample {
        int frame;
        float alpha;
        float y;
    };
    const float y0 = 760;
    const Sample samples[] = {
        {0, 0, y0},          // as handed over
        {12, 1, y0 - 200},   // 0.2 s: fully in, 200 up
        {60, 1, y0 - 200},   // holding
        {126, 1, y0 - 200},  // 2.1 s: still holding
    };
    int frame = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the start, so only the difference is stepped: 0, 12, 48, then
        // 66 frames. The loop leaves frame at 126, and 15 more reach 141.
        world.Step(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(tip->alpha(), s.alpha, 1e-4);
        EXPECT_NEAR(tip->y(), s.y, 1e-2);
        EXPECT_EQ(tip->x(), 110);
    }
    world.Step(141 - frame);  // 2.35 s: fading while rising on
    EXPECT_GT(tip->alpha(), 0.f);
    EXPECT_LT(tip->alpha(), 1.f);
    EXPECT_LT(tip->y(), y0 - 200);
    world.Step(8);  // 2.483 s: nearly 300 up
    EXPECT_NEAR(tip->y(), y0 - 300, 1);
    EXPECT_TRUE(tip->visible());

    // Frame 141 + 8 + 1 = 150. The toast is hidden and moved to (0, 0) but remains a child of the
    // view, and the next notice must take this same object instead of making a second one.
    world.Step(1);  // 2.5 s: done, reset and back in the pool
    EXPECT_FALSE(tip->visible());
    EXPECT_EQ(tip->xy(), gui::Vector2(0, 0));
    EXPECT_EQ(tip->parent(), view);
    Deliver(fw::NoticeShow, data);
    EXPECT_EQ(Showing<game::ui::vw_Tips>(), std::vector<game::ui::vw_Tips*>{tip});
}

TEST_F(NoticeTest, TwoToastsOfOneFrameMoveTogetherAndEachEndsAfterItsOwnTime) {
    NoticeMgr::Instance()->Show("钻石不足", 1.0f, 30);
    NoticeMgr::Instance()->Show("已复制到剪贴板", 2.5f, 30);
    world.Step(1);
    std::vector<game::ui::vw_Tips*> tips = Showing<game::ui::vw_Tips>();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->txtNotice->text(), "钻石不足");
    EXPECT_EQ(tips[1]->txtNotice->text(), "已复制到剪贴板");  // drawn above
    // Still within the 0.2 s entry, so both are moving. Equal values show that the entry does not
    // depend on a toast's total time and that toasts are not stacked apart.
    world.Step(5);
    EXPECT_EQ(tips[0]->y(), tips[1]->y());
    EXPECT_EQ(tips[0]->alpha(), tips[1]->alpha());

    world.RunFor(1.0);
    EXPECT_FALSE(tips[0]->visible());
    EXPECT_TRUE(tips[1]->visible());
    world.RunFor(1.5);
    EXPECT_FALSE(tips[1]->visible());
}

// The amount is in hundredths and is shown without trailing zeros: 150 gives 1.5, 100 gives 1 and
// 12345 gives 123.45.
TEST_F(NoticeTest, ARedToastShowsTheAmountInYuanAndCallsBackOnceBackInItsPool) {
    struct Case {
        int cents;
        const char* shown;
    };
    const Case cases[] = {{150, "1.5"}, {100, "1"}, {1, "0.01"}, {99, "0.99"}, {12345, "123.45"}, {0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cents);
        NoticeMgr::Instance()->ShowRedTips(c.cents, 1.0f);
        world.Step(1);
        std::vector<game::ui::vw_RedTips*> reds = Showing<game::ui::vw_RedTips>();
        ASSERT_EQ(reds.size(), 1u);
        EXPECT_EQ(reds[0]->Red->text(), c.shown);
        // One frame and a full second have passed, so the toast is gone before the next amount is
        // shown.
        world.RunFor(1.0);
        EXPECT_TRUE(Showing<game::ui::vw_RedTips>().empty());
    }

    int calls = 0;
    bool backInPool = false;
    auto data = std::make_shared<game::ShowRedNoticeData>();
    data->Money = 150;
    data->Time = 1.0f;
    Deliver(fw::NoticeShowRed, data);
    game::ui::vw_RedTips* red = Showing<game::ui::vw_RedTips>().at(0);
    // Placed off the text toasts' start by half the screen less half its own width.
    EXPECT_EQ(red->xy(), gui::Vector2(110 + 360 - red->width() / 2, 760));
    EXPECT_EQ(red->alpha(), 0);
    // Set after delivery, which works because the window holds the same record and reads the
    // callback when the toast ends. This lets the lambda capture the toast itself.
    data->Callback = [&] {
        ++calls;
        // Looked at inside the callback, so it proves the order: the toast is detached and counted
        // as idle before the caller hears of it. Unlike text toasts, a pooled red toast has no
        // parent.
        backInPool = red->parent() == nullptr && win->IdleRedTips() == 1;
    };
    world.Step(12);
    EXPECT_NEAR(red->alpha(), 1, 1e-4);
    EXPECT_NEAR(red->y(), 560, 1e-2);
    // 12 + 48 = 60 frames, exactly the toast's 1.0 s.
    world.Step(48);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(backInPool);
    world.RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

// The banner waits 0.45 s above the screen, slides down to y 50 within the next 0.4 s and
// disappears between about 3.77 s and 3.87 s after it is shown.
TEST_F(NoticeTest, TheCashBannerSlidesInFromAboveHoldsAndHides) {
    struct Case {
        bool isAlipay;
        int page;
    };
    // The second round follows the first in the same window, so the banner must go back above the
    // screen and change its page although it was last left at y 50.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.isAlipay);
        NoticeMgr::Instance()->ShowTipCash(150, c.isAlipay);
        world.Step(1);
        game::ui::vw_CommonTipCashSuccess* banner = win->TipCashSuccessComp();
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->visible());
        EXPECT_EQ(banner->c1->selectedIndex(), c.page);
        // Each page has its own text field, so the one belonging to the chosen page is read.
        auto* shown = c.isAlipay ? banner->alipayComp->t_cashDesc : banner->wxComp->t_cashDesc;
        EXPECT_EQ(shown->text(), "收款通知-来自" + game::GameDef::GameName + "转账+1.5元");
        EXPECT_EQ(banner->y(), -banner->height());

        world.RunFor(0.45);  // the start delay
        EXPECT_EQ(banner->y(), -banner->height());
        world.RunFor(0.4);
        EXPECT_NEAR(banner->y(), 50, 1e-2);
        world.RunFor(2.9);
        EXPECT_TRUE(banner->visible());
        world.RunFor(0.1);
        EXPECT_FALSE(banner->visible());
        EXPECT_NEAR(banner->y(), 50, 1e-2);  // it does not slide out
    }
}

}  // namespace
