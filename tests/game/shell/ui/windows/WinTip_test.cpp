/*
 * Drives the tip window through the window manager and simulated taps, and judges it by what can
 * be seen from outside: the text in its view, the calls the host records, and counters raised by
 * the close action. ShowTip opens the window with some data and hands back its view, which the
 * tests then tap or read. Closing by code takes effect at once, while a tap is followed by a world
 * step before its result is read. The last test enters through the network error path instead and
 * ends with the game's exit call.
 */
#include "shell/ui/windows/WinTip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lang/Json.h"
#include "platform/gui/Stage.h"
#include "shell/net/NetFatalTip.h"
#include "tests/game/shell/ui/windows/ShellUiFixture.h"
#include "views/A_Common/vw_winTip.h"

namespace {

using game::WinTip;
using game::WinTipData;
using game::ui::vw_winTip;

class WinTipTest : public uitest::ShellUi {
protected:
    // A tap at a point of target (its centre by default), as the player would give it.
    static void Tap(gui::GObject* target, std::optional<gui::Vector2> at = std::nullopt) {
        // Stage::Tap wants stage coordinates, so the local point is converted first. Without a
        // point, a 200 by 80 target is tapped at its local (100, 40).
        gui::Vector2 point =
            target->LocalToGlobal(at.value_or(gui::Vector2(target->width() / 2, target->height() / 2)));
        gui::Stage::Tap(point.x, point.y);
    }

    // "top" of the latest feed-ad show, -1 without one.
    int FeedAdTop() const {
        // The call's first argument is JSON text. No call, no argument, text that does not parse
        // and a "top" that is no number all give -1.
        const android::Call* show = host.Last("pl_jsbridge_showexpressad");
        if (!show || show->args.empty()) return -1;
        auto tree = lang::json::Parse(show->args[0]);
        return tree && (*tree)["top"].is_number() ? (*tree)["top"].get<int>() : -1;
    }

    // Taking std::any lets a test pass a shared record, a record by value or something that is no
    // record at all. The result is null when the window did not open.
    vw_winTip* ShowTip(std::any data) {
        manager->Show<WinTip>(std::move(data));
        WinTip* tip = OpenWindow<WinTip>();
        return tip ? tip->Component<vw_winTip>() : nullptr;
    }
};

TEST_F(WinTipTest, EachWayOfClosingRunsTheActionOnceAfterTheFeedAdIsGone) {
    struct Case {
        const char* how;
        std::function<void(vw_winTip*)> close;
    };
    // closeBg is tapped at (20, 20) because its centre, the default point, could fall on the box,
    // which starts at y 400.
    const Case cases[] = {
        {"btn_iknow", [](vw_winTip* v) { Tap(v->tmp->tipComp->btn_iknow); }},
        {"btn_close", [](vw_winTip* v) { Tap(v->tmp->tipComp->btn_close); }},
        {"closeBg", [](vw_winTip* v) { Tap(v->closeBg, gui::Vector2(20, 20)); }},
        {"other code", [this](vw_winTip*) { manager->Close<WinTip>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int runs = 0;
        int feedClosesSeen = -1;
        auto data = std::make_shared<WinTipData>();
        data->tips = "满[color=#FF4800]0.3元[/color]可全部提现到微信";
        // The action holds references to this iteration's locals, so the window must be closed
        // before the iteration ends.
        data->CloseAction = [&] {
            ++runs;
            feedClosesSeen = host.Count("pl_jsbridge_closeexpressad");
        };
        // The host's record grows over all the cases, so the check needs the count from before
        // this show.
        const int feedClosesBefore = host.Count("pl_jsbridge_closeexpressad");

        vw_winTip* view = ShowTip(data);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->tmp->t_value->text(), *data->tips);
        // The box lies at y 400 with height 500: the feed ad goes 100 below it.
        EXPECT_EQ(FeedAdTop(), 1000);

        c.close(view);
        world.Step(1);
        EXPECT_FALSE(manager->IsOpen<WinTip>());
        EXPECT_EQ(runs, 1);
        // The count was read inside the action. Had the action run before the ad was closed, it
        // would still equal feedClosesBefore.
        EXPECT_EQ(feedClosesSeen, feedClosesBefore + 1);

        // A closed box closes no more.
        manager->Close<WinTip>();
        world.Step(2);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(WinTipTest, ShownAgainWhileOpenKeepsItsFirstTextAndAction) {
    int first = 0, second = 0;
    auto one = std::make_shared<WinTipData>();
    one->tips = "第一条";
    one->CloseAction = [&] { ++first; };
    auto two = std::make_shared<WinTipData>();
    two->tips = "第二条";
    two->CloseAction = [&] { ++second; };

    vw_winTip* view = ShowTip(one);
    ASSERT_NE(view, nullptr);
    manager->Show<WinTip>(two);
    // The steps give a delayed second opening time to show itself before the first text is
    // checked.
    world.Step(3);
    EXPECT_EQ(view->tmp->t_value->text(), "第一条");
    EXPECT_EQ(host.Count("pl_jsbridge_showexpressad"), 1);

    manager->Close<WinTip>();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(WinTipTest, WithoutItsRecordTheBoxKeepsThePreviousTextAndRunsNoAction) {
    int runs = 0;
    auto data = std::make_shared<WinTipData>();
    data->tips = "上一条";
    data->CloseAction = [&] { ++runs; };
    vw_winTip* view = ShowTip(data);
    ASSERT_NE(view, nullptr);
    manager->Close<WinTip>();
    ASSERT_EQ(runs, 1);

    // A record by value works as well as a shared one; one without a text leaves the text alone.
    WinTipData noText;
    noText.CloseAction = [&] { ++runs; };
    // The view from the first show is read again below, so this test also relies on the window
    // keeping its view between shows.
    ASSERT_NE(ShowTip(noText), nullptr);
    EXPECT_EQ(view->tmp->t_value->text(), "上一条");
    manager->Close<WinTip>();
    EXPECT_EQ(runs, 2);

    ASSERT_NE(ShowTip(std::string("not a record")), nullptr);
    EXPECT_EQ(view->tmp->t_value->text(), "上一条");
    manager->Close<WinTip>();
    // The count stays at 2, so an action from an earlier show is not kept for a show without a
    // record.
    EXPECT_EQ(runs, 2);
}

TEST_F(WinTipTest, AFatalNetworkReplyShowsTheBoxAndExitsWhenItCloses) {
    WinTip::InstallNetFatalTip();
    game::NetFatalTip::Show(game::NetFatalTip::DisconnectText);
    EXPECT_EQ(host.Count("pl_jsbridge_showtoast"), 1);

    vw_winTip* view = nullptr;
    // The toast is there at once but the box may need some steps, so the test waits for it to
    // open.
    ASSERT_TRUE(StepUntil([&] { return manager->IsOpen<WinTip>(); }));
    view = manager->GetUI<WinTip>()->Component<vw_winTip>();
    EXPECT_EQ(view->tmp->t_value->text(), game::NetFatalTip::DisconnectText);
    EXPECT_EQ(host.Count("pl_jsbridge_exitgame"), 0);

    Tap(view->tmp->tipComp->btn_iknow);
    world.Step(1);
    ASSERT_EQ(host.Count("pl_jsbridge_exitgame"), 1);
    // The feed ad was closed before the exit.
    int closeAt = -1, exitAt = -1;
    // Each index ends at the last call of its kind. closeAt is also checked against 0, since -1
    // for a missing ad close would pass the order check.
    for (int i = 0; i < static_cast<int>(host.Calls().size()); ++i) {
        if (host.Calls()[i].method == "pl_jsbridge_closeexpressad") closeAt = i;
        if (host.Calls()[i].method == "pl_jsbridge_exitgame") exitAt = i;
    }
    EXPECT_GE(closeAt, 0);
    EXPECT_LT(closeAt, exitAt);
    // This hook is static and outlives the fixture, so it is cleared for the tests that follow.
    game::NetFatalTip::ShowTip = nullptr;
}

}  // namespace
