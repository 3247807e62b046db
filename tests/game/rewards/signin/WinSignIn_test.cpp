// The sign-in window: the seven days over the server's page, the page it opens on, the tip of a later
// day, and the draw with its Alipay login, success and failure.
#include "rewards/signin/WinSignIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "rewards/cash/CashRecord.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinCashMainRecord.h"
#include "shell/data/DataKeys.h"
#include "rewards/signin/SignInMediator.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/notice/NoticeData.h"
#include "shell/ui/windows/RecordArg.h"
#include "tests/game/rewards/ToastLog.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/SignIn/vw_CashSignItem.h"
#include "views/SignIn/vw_CashSignTip.h"
#include "views/SignIn/vw_SignContent.h"
#include "views/SignIn/vw_winSignIn.h"

namespace {

using game::GameMgr;
using game::SignInMediator;
using game::WinSignIn;
using game::ui::vw_CashSignItem;
using game::ui::vw_SignContent;

// Both texts have the form of a call, a name with its argument in brackets. A test sets one of
// them as the host's answer to pl_jsbridge_loginplatform before it taps.
constexpr const char* kLoginOk = R"(pl_jsbridge_logincomplete({"openId":"ali-1","accessToken":"t"}))";
constexpr const char* kLoginRefused = "pl_jsbridge_loginerror(3)";

// The constructor's own page request counts too, so net->Count for alipay/signHomePage stands at 1
// before a test opens the window.
class WinSignInTest : public lobbytest::LobbyUiFixture {
protected:
    WinSignInTest() {
        Configure(R"({"alipay_fornewuser_open":1})");
        GameMgr::Instance()->RemoteData()->level = 2;
        // Lobby entry: the page's pre-processor, and a first page request that fails.
        SignInMediator::Instance()->Init();
        // The failure leaves the mediator's default amounts and closed days in place, which the
        // test without any page relies on.
        net->Answer("alipay/signHomePage", 500, "");
    }

    // Sets window and view as well as returning the content, and returns null if either is
    // missing. A test that closes the window calls this again rather than keep the old pointers.
    vw_SignContent* Open() {
        manager->Show<WinSignIn>();
        window = OpenWindow<WinSignIn>();
        view = window ? window->Component<game::ui::vw_winSignIn>() : nullptr;
        return view ? view->content : nullptr;
    }

    // The day items in day order: the list's six, then the seventh.
    std::vector<vw_CashSignItem*> Days(vw_SignContent* content) {
        std::vector<vw_CashSignItem*> days;
        for (int i = 0; i < content->list->numChildren(); ++i)
            days.push_back(content->list->GetChildAt(i)->As<vw_CashSignItem>());
        // The seventh day has its own component outside the list. Adding it last keeps index i as
        // day i + 1.
        days.push_back(content->sevenDayComp);
        return days;
    }

    // The result can be null when nothing has been stored, so a caller checks it before looking
    // for a record type.
    std::shared_ptr<game::CashRecordMap> Records() {
        return data->LoadData<game::CashRecordMap>(game::LocalDataKey::CashRecord);
    }

    WinSignIn* window = nullptr;
    game::ui::vw_winSignIn* view = nullptr;
};

TEST(SignInCash, AmountsShowAsYuanWithUpToTwoDecimals) {
    struct Case {
        int cents;
        const char* text;
    };
    // The input is in cents. 1234 keeps both decimals as 12.34, 250 loses its last zero and reads
    // 2.5, and 200 loses the point as well and reads 2.
    for (const Case& c : {Case{200, "2"}, Case{250, "2.5"}, Case{8800, "88"}, Case{1, "0.01"}, Case{0, "0"},
                          Case{1234, "12.34"}})
        EXPECT_EQ(WinSignIn::CashText(c.cents), c.text) << c.cents;
}

TEST_F(WinSignInTest, TheDaysFollowThePageAndAShortPageReadsZero) {
    // cash and pages hold what each of the seven days should show: its amount, and the page of its
    // state controller.
    struct Case {
        const char* name;
        const char* page;
        std::vector<std::string> cash;
        std::vector<int> pages;
    };
    // A history entry of 1 or 2 gives page 0, 0 gives page 1 and -1 gives page 2. In the last case
    // [1,-1] gives pages 0 and 2, and the five days after them give page 1.
    const Case cases[] = {
        {"the third day open", R"({"error":0,"showList":[200,200,300,500,800,1000,8800],"drawHistroy":[1,1,0,-1,-1,-1,-1]})",
         {"2", "2", "3", "5", "8", "10", "88"}, {0, 0, 1, 2, 2, 2, 2}},
        {"amounts with cents", R"({"error":0,"showList":[250,1,8800,1234,0,99,100],"drawHistroy":[2,1,1,1,1,1,0]})",
         {"2.5", "0.01", "88", "12.34", "0", "0.99", "1"}, {0, 0, 0, 0, 0, 0, 1}},
        // Missing entries read 0: no amount, and a day that reads as drawable.
        {"short arrays", R"({"error":0,"showList":[300],"drawHistroy":[1,-1]})",
         {"3", "0", "0", "0", "0", "0", "0"}, {0, 2, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vw_SignContent* content = Open();
        ASSERT_NE(content, nullptr);
        // The reply comes while the window is open, so the items must follow the new page and not
        // only what the mediator held at opening.
        net->Answer("alipay/signHomePage", 200, c.page);
        std::vector<vw_CashSignItem*> days = Days(content);
        // Ends the test on a wrong count, because the loop below indexes up to 6.
        ASSERT_EQ(days.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(days[i], nullptr);
            EXPECT_EQ(days[i]->TextDay->text(), "第" + std::to_string(i + 1) + "天");
            EXPECT_EQ(days[i]->TextCash->text(), c.cash[i]);
            EXPECT_EQ(days[i]->state->selectedIndex(), c.pages[i]);
            // A drawn day takes no tap.
            EXPECT_EQ(days[i]->onClick().isEmpty(), c.pages[i] == 0);
        }
        // Closes the window and lets one step pass, so the next case starts with an opening and a
        // request of its own.
        manager->Close<WinSignIn>();
        world.Step(1);
    }
}

TEST_F(WinSignInTest, WithoutAnyPageTheDefaultsShowAndALaterDayShowsTheTip) {
    vw_SignContent* content = Open();
    ASSERT_NE(content, nullptr);
    // The window's own request fails as well, so what it shows can come only from the defaults.
    net->Answer("alipay/signHomePage", 500, "");
    std::vector<vw_CashSignItem*> days = Days(content);
    const std::vector<std::string> cash = {"2", "2", "3", "5", "8", "10", "88"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(days[i]->TextCash->text(), cash[i]);
        // Each default history entry is -1, which gives the page of a day that is not open.
        EXPECT_EQ(days[i]->state->selectedIndex(), 2);
    }
    EXPECT_EQ(content->state->selectedIndex(), 1);
    ASSERT_FALSE(view->tip->visible());
    // The fourth day is not open, so its tap brings up the tip instead of a draw. A tap on the tip
    // hides it again, and neither tap sends a request.
    days[3]->FireClick();
    EXPECT_TRUE(view->tip->visible());
    view->tip->FireClick();
    EXPECT_FALSE(view->tip->visible());
    EXPECT_EQ(net->Count("alipay/signDrawByDay"), 0);
}

TEST_F(WinSignInTest, TheDaysFirstOpeningOffersTheDrawAndLaterOnesDoNot) {
    // The second entry is 0, so day two can be drawn. The page carries no showList, since only the
    // history matters to this test.
    constexpr const char* kOpen = R"({"error":0,"drawHistroy":[1,0,-1,-1,-1,-1,-1]})";
    struct Case {
        const char* name;
        const char* page;
        int level;
        int expected;
    };
    // The order of the cases matters. The first opening sets TodaySignShowed and nothing clears it
    // before the second, so the same page at the same level gives 0 and then 1.
    const Case cases[] = {
        {"first opening, a day open", kOpen, 2, 0},
        {"second opening the same day", kOpen, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMgr::Instance()->RemoteData()->level = c.level;
        vw_SignContent* content = Open();
        EXPECT_EQ(content->state->selectedIndex(), 1);  // until the reply
        // The mark is set by the opening itself, before the reply, so CheckCanSign is already
        // false when the page arrives. The first case still expects page 0, so the choice cannot
        // rest on asking CheckCanSign at that moment.
        EXPECT_TRUE(GameMgr::Instance()->Data()->TodaySignShowed);
        EXPECT_FALSE(SignInMediator::Instance()->CheckCanSign());
        net->Answer("alipay/signHomePage", 200, c.page);
        EXPECT_EQ(content->state->selectedIndex(), c.expected);
        manager->Close<WinSignIn>();
        world.Step(1);
    }
    // A new day, but nothing to draw or below level 2: the drawn page.
    GameMgr::Instance()->Data()->TodaySignShowed = false;
    vw_SignContent* content = Open();
    // The mark is clear and the level is still 2, so the missing 0 in the history is what leads to
    // page 1.
    net->Answer("alipay/signHomePage", 200, R"({"error":0,"drawHistroy":[1,1,-1,-1,-1,-1,-1]})");
    EXPECT_EQ(content->state->selectedIndex(), 1);
    manager->Close<WinSignIn>();
    world.Step(1);
    GameMgr::Instance()->Data()->TodaySignShowed = false;
    // This time the mark is clear and the page has an open day, so level 1 alone keeps the draw
    // from being offered.
    GameMgr::Instance()->RemoteData()->level = 1;
    content = Open();
    net->Answer("alipay/signHomePage", 200, kOpen);
    EXPECT_EQ(content->state->selectedIndex(), 1);
}

TEST_F(WinSignInTest, AGoodDrawClosesTheWindowRecordsThePayoutAndReadsThePageAgain) {
    // Set before the tap, because the draw goes to the server only after the host has confirmed
    // the login.
    host.Replies("pl_jsbridge_loginplatform", {kLoginOk});
    vw_SignContent* content = Open();
    net->Answer("alipay/signHomePage", 200, R"({"error":0,"drawHistroy":[1,0,-1,-1,-1,-1,-1]})");
    std::vector<vw_CashSignItem*> days = Days(content);
    days[1]->FireClick();  // the open day draws, like the button
    world.Step(2);         // the host's login reply
    EXPECT_EQ(host.Count("pl_jsbridge_loginplatform"), 1);
    ASSERT_EQ(net->Count("alipay/signDrawByDay"), 1);
    EXPECT_TRUE(net->sent.back().encrypted);
    // The good login sets this flag before the server has answered the draw.
    EXPECT_TRUE(GameMgr::Instance()->RemoteData()->IsBindAlipay);

    net->Answer("alipay/signDrawByDay", 200, R"({"error":0,"money":200})");
    world.Step(1);
    EXPECT_FALSE(manager->IsOpen<WinSignIn>());
    EXPECT_NE(GameMgr::Instance()->Data()->MainAlipayCashStamp, 0);
    auto records = Records();
    ASSERT_NE(records, nullptr);
    // The map is keyed by the number of the record type. at() throws when the key is missing,
    // which GoogleTest reports as a failure.
    const auto& sign = records->at(static_cast<int>(game::CashRecordType::SignCash));
    ASSERT_EQ(sign.size(), 1u);
    EXPECT_EQ(sign.back().money, 200);
    // The three requests are the constructor's, this opening's and the one that follows the good
    // draw.
    EXPECT_EQ(net->Count("alipay/signHomePage"), 3);
    // The window is closed by now, so this reply shows that the mediator stores the page without
    // it.
    net->Answer("alipay/signHomePage", 200, R"({"error":0,"drawHistroy":[1,1,-1,-1,-1,-1,-1]})");
    EXPECT_EQ(SignInMediator::Instance()->DrawHistroy[1], 1);

    // The record button lists the sign-in's payouts.
    content = Open();
    content->btn_info->FireClick();
    auto* record = OpenWindow<game::WinCashMainRecord>();
    ASSERT_NE(record, nullptr);
    auto listed = game::RecordArg<game::ShowCashMainRecordData>(record->Data());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->cashRecordType, game::CashRecordType::SignCash);
    manager->Close<game::WinCashMainRecord>();

    // Logged in once in this run: the next payout asks the host nothing.
    content = Open();
    content->btn_sign->FireClick();
    // The host count stays at 1 while the draw count goes up to 2. No world step comes between the
    // tap and these checks, since there is no login reply to wait for.
    EXPECT_EQ(host.Count("pl_jsbridge_loginplatform"), 1);
    EXPECT_EQ(net->Count("alipay/signDrawByDay"), 2);
}

TEST_F(WinSignInTest, AFailedLoginOrDrawSaysSoAndLeavesTheDayOpen) {
    // sent tells whether the draw should reach the server. With a refused login it does not, so
    // status and reply go unused in that case.
    struct Case {
        const char* name;
        const char* login;
        int status;
        const char* reply;
        bool sent;
        const char* toast;
    };
    // The toast shows the server's error number when a reply carries one, here 7. Without a reply
    // it shows 0, and a refused login also shows 0: the 3 in the host's text does not reach the
    // player.
    const Case cases[] = {
        {"login refused", kLoginRefused, 0, "", false, "提现失败,错误码(0)"},
        {"server refuses", kLoginOk, 200, R"({"error":7,"money":0})", true, "提现失败,错误码(7)"},
        {"no reply", kLoginOk, 504, "", true, "提现失败,错误码(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case logs in successfully, so the flag is cleared to let each case start
        // unbound.
        GameMgr::Instance()->RemoteData()->IsBindAlipay = false;
        host.Replies("pl_jsbridge_loginplatform", {c.login});
        vw_SignContent* content = Open();
        net->Answer("alipay/signHomePage", 200, R"({"error":0,"drawHistroy":[0,-1,-1,-1,-1,-1,-1]})");
        // The counts run on through all cases, so the expected number is measured from here.
        const int before = net->Count("alipay/signDrawByDay");
        // A new log for each case, so the count of one below covers this case's toast alone.
        rewardstest::ToastLog toasts;
        content->btn_sign->FireClick();
        world.Step(2);
        EXPECT_EQ(net->Count("alipay/signDrawByDay"), before + (c.sent ? 1 : 0));
        if (c.sent) net->Answer("alipay/signDrawByDay", c.status, c.reply);
        world.Step(2);
        ASSERT_EQ(toasts.shown.size(), 1u);
        EXPECT_EQ(toasts.shown[0].Message, c.toast);
        // A failure leaves the window open and the day at 0, so the player can try again.
        EXPECT_TRUE(manager->IsOpen<WinSignIn>());
        EXPECT_EQ(SignInMediator::Instance()->DrawHistroy[0], 0);
        auto records = Records();
        // No map at all and a map without this key both mean that no payout was recorded.
        EXPECT_TRUE(!records || !records->contains(static_cast<int>(game::CashRecordType::SignCash)));
        manager->Close<WinSignIn>();
        world.Step(1);
    }
}

}  // namespace
