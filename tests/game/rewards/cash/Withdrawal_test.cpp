// The withdrawal road with its windows: the withdraw-all button by sum and bind state, the WeChat login
// and binding with its tips, the withdrawal reply, the records, and the success window.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Stage.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinLoginWXTips.h"
#include "rewards/cash/WinSuccessDrawCash.h"
#include "rewards/cash/WinTipCashAlipay.h"
#include "rewards/cash/WinTipForBindWX.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/ui/windows/WinTip.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/A_Common/vw_tipsTmp.h"
#include "views/A_Common/vw_winTip.h"
#include "views/A_Common/vw_winTipCashAlipay.h"
#include "views/A_Common/vw_winTipCashAlipayContent.h"
#include "views/CashSuccess/vw_successDrawCashContent.h"
#include "views/CashSuccess/vw_winSuccessDrawCash.h"
#include "views/GameScene/vw_WXLoginText.h"
#include "views/GameScene/vw_WinLoginWXTips.h"
#include "views/GameScene/vw_WinLoginWXTipsContent.h"
#include "views/Tips/vw_BtnReBindWX.h"
#include "views/Tips/vw_winTipForBindWX.h"
#include "views/Tips/vw_winTipForBindWXContent.h"

namespace {

using game::CashMediator;
using game::CashRecordType;

// The host answers a login by naming a callback with its argument in brackets, here the two ids
// and the user info. The next constant has the ids without the user info, which the bind cases
// treat as a failed login.
constexpr const char* kLoginOk =
    R"(pl_jsbridge_logincomplete({"openId":"wx-open-1","unionId":"wx-union-1","userInfo":{"nickName":"小明","iconUrl":"https://a/1.png"}}))";
constexpr const char* kLoginNoUserInfo = R"(pl_jsbridge_logincomplete({"openId":"wx-open-1","unionId":"wx-union-1"}))";
constexpr const char* kLoginRefused = "pl_jsbridge_loginerror(-2)";

// Common ground for the withdrawal tests: it holds the account and the mediator, counts the bind
// events and reaches the windows by real touches.
class Withdrawal : public lobbytest::LobbyUiFixture {
protected:
    Withdrawal() {
        remote = game::GameMgr::Instance()->RemoteData();
        cash = CashMediator::Instance();
        // Counts each BindWXSuccess event. The handler captures this fixture, and the module
        // lookup may give null, hence the check.
        if (auto* bus = fw::App::Module<fw::IEventManager>())
            bus->Subscribe(fw::BindWXSuccess, fw::EventDelegate([this] { ++bound; }));
    }

    // A touch at the centre of target, run at the next frames.
    void Tap(gui::GObject* target) {
        // An ASSERT here leaves only this helper. The test goes on after a null target, with the
        // failure recorded.
        ASSERT_NE(target, nullptr);
        // The touch goes to a position on the stage instead of firing a click on the object, so a
        // button that is not touchable does not get it. The login button test depends on that.
        const gui::Vector2 at = target->LocalToGlobal(gui::Vector2(target->width() / 2, target->height() / 2));
        gui::Stage::Tap(at.x, at.y);
        world.Step(2);
    }

    game::ui::vw_WinLoginWXTipsContent* LoginTip() {
        auto* tip = OpenWindow<game::WinLoginWXTips>();
        return tip && tip->View() ? tip->View()->Content : nullptr;
    }

    // Ticks the agreement and taps the login button; the host answers with reply.
    void LogIn(const std::string& reply) {
        // The answer has to be in place before the tap, because the tap is what makes the host
        // give it.
        host.Replies("pl_jsbridge_loginplatform", {reply});
        game::ui::vw_WinLoginWXTipsContent* c = LoginTip();
        ASSERT_NE(c, nullptr);
        // The order matters: the login button takes no taps until the agreement is ticked.
        Tap(c->txtBtn);
        Tap(c->wxLogin);
        world.Step(2);
    }

    int Sent(const std::string& path) const { return net->Count(path); }

    // Returns a copy of the list under key 1, MainCash, so a result held by a test does not follow
    // later changes. A missing map or a missing list both read as empty.
    std::vector<game::CashLogVO> MainCash() {
        auto records = CashMediator::Records();
        if (!records || !records->contains(1)) return {};
        return records->at(1);
    }

    // Gives an empty string when the tip is not open or a part of its view is missing, which is
    // how the case tables write "no tip". The window is looked up only while it is open, so the
    // text of a closed one is not picked up.
    std::string TipText() {
        auto* tip = manager->IsOpen<game::WinTip>() ? manager->GetUI<game::WinTip>() : nullptr;
        auto* view = tip ? tip->Component<game::ui::vw_winTip>() : nullptr;
        return view && view->tmp && view->tmp->t_value ? view->tmp->t_value->text() : "";
    }

    std::shared_ptr<game::GameRemoteData> remote;
    CashMediator* cash = nullptr;
    int bound = 0;
};

// ---- the withdraw-all button by sum and bind state

struct DrawCase {
    const char* name;
    int drawMoney;
    bool alipaySwitch;
    bool isBind;
    int draws;         // "mainCashDraw" sent
    bool loginTip;     // WinLoginWXTips opened
    bool alipayTip;    // WinTipCashAlipay opened
    const char* tip;   // the text of WinTip, empty for none
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DrawBySum : public Withdrawal, public testing::WithParamInterface<DrawCase> {};

// Presses the withdraw-all handler once for a given sum, switch and bind state, then checks every
// possible outcome, so a case also fails when a second window opens beside the right one.
TEST_P(DrawBySum, WithdrawsFromThirtyCentsOrTellsWhatIsMissing) {
    const DrawCase& c = GetParam();
    Configure(c.alipaySwitch ? R"({"alipay_fornewuser_open":1})" : R"({"alipay_fornewuser_open":0})");
    remote->SetDrawMoney(c.drawMoney);
    remote->IsBind = c.isBind;
    cash->DrawWxHandle();
    world.Step(3);
    EXPECT_EQ(Sent("mainCashDraw"), c.draws);
    EXPECT_EQ(manager->IsOpen<game::WinLoginWXTips>(), c.loginTip);
    EXPECT_EQ(manager->IsOpen<game::WinTipCashAlipay>(), c.alipayTip);
    EXPECT_EQ(TipText(), c.tip);
    if (c.alipayTip) {
        auto* view = manager->GetUI<game::WinTipCashAlipay>()->View();
        // The Alipay window repeats the text that the plain tip shows when the switch is off.
        EXPECT_EQ(view->content->t_value->text(), CashMediator::kTipsWX);
    }
}

// From 30 cents the bind state decides: a bound account sends the withdrawal, an unbound one gets
// the login first. Below that the switch decides, and 29 cents leads to the Alipay window. With 0
// cents the switch makes no difference and the plain tip comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawBySum,
    testing::Values(DrawCase{"ThirtyBound", 30, false, true, 1, false, false, ""},
                    DrawCase{"ThirtyUnboundAsksForTheLogin", 30, true, false, 0, true, false, ""},
                    DrawCase{"BelowWithTheAlipaySwitch", 29, true, true, 0, false, true, ""},
                    DrawCase{"BelowWithoutTheSwitch", 29, false, true, 0, false, false, CashMediator::kTipsWX},
                    DrawCase{"NothingEvenWithTheSwitch", 0, true, true, 0, false, false, CashMediator::kTipsWX}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST_F(Withdrawal, TheClickGuardRefusesWithinASecondOfTheLastAcceptedClick) {
    remote->SetDrawMoney(30);
    remote->IsBind = true;
    cash->DrawWxHandle();
    ASSERT_EQ(Sent("mainCashDraw"), 1);
    // Answered at once, so that the refusal below can only come from the click guard and not from
    // a withdrawal still under way.
    net->Answer("mainCashDraw", 200, R"({"error":0,"drawSum":30,"money":0})");
    world.RunFor(0.5);
    cash->DrawWxHandle();  // within the second: a toast, nothing sent
    EXPECT_EQ(Sent("mainCashDraw"), 1);
    // Now 1.1 s after the accepted click but only 0.6 s after the refused one. The third click
    // goes through, so a refused click does not start the second over.
    world.RunFor(0.6);
    cash->DrawWxHandle();  // more than a second after the first accepted click
    EXPECT_EQ(Sent("mainCashDraw"), 2);
}

TEST_F(Withdrawal, ASecondWithdrawalIsNotSentWhileTheFirstIsUnanswered) {
    remote->SetDrawMoney(30);
    remote->IsBind = true;
    cash->DrawWxHandle();
    // Longer than the click guard's second, so only the unanswered request can hold the next click
    // back.
    world.RunFor(1.5);
    cash->DrawWxHandle();
    EXPECT_EQ(Sent("mainCashDraw"), 1);
    EXPECT_TRUE(cash->IsCashOutInFlight());
    EXPECT_TRUE(world.log.Contains("CashMediator::MainCashOut->上一次提现尚未返回,不再发送"));
    net->Answer("mainCashDraw", 200, R"({"error":0,"drawSum":30,"money":30})");
    // The reply ends the wait at once, before any frame runs.
    EXPECT_FALSE(cash->IsCashOutInFlight());
    world.RunFor(1.5);
    cash->DrawWxHandle();
    EXPECT_EQ(Sent("mainCashDraw"), 2);
}

// ---- the WeChat login and binding

struct BindCase {
    const char* name;
    const char* login;   // the host's answer
    int bindStatus;      // 0: no bind request is expected
    const char* bindReply;
    bool isBind;
    int draws;
    bool retryTip;
    bool loginTipOpen;
};
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

class BindRoad : public Withdrawal, public testing::WithParamInterface<BindCase> {};

// Starts from an unbound account with enough money, so the handler opens the login and the
// withdrawal has to wait for the binding.
TEST_P(BindRoad, LogsInBindsAndWithdrawsOrOffersTheRetry) {
    const BindCase& c = GetParam();
    remote->SetDrawMoney(50);
    cash->DrawWxHandle();
    LogIn(c.login);
    EXPECT_EQ(Sent("bind/bindWX"), c.bindStatus ? 1 : 0);
    // A bindStatus of 0 means that the login failed before any bind request. The last sent request
    // would then be some other one, so its body is not read.
    if (c.bindStatus) {
        const auto& body = net->sent.back().body;
        EXPECT_EQ(body["wxOpenId"], "wx-open-1");
        EXPECT_EQ(body["unionId"], "wx-union-1");
        EXPECT_EQ(body["nickName"], "小明");
        EXPECT_EQ(body["avatarUrl"], "https://a/1.png");
        // The nickname is taken over from the login, before the server has answered the binding.
        EXPECT_EQ(game::HttpNetSetting::NickName, "小明");
        net->Answer("bind/bindWX", c.bindStatus, c.bindReply);
        world.Step(3);
    }
    EXPECT_EQ(remote->IsBind, c.isBind);
    EXPECT_EQ(bound, c.isBind ? 1 : 0);
    // No further click is made: a good binding continues the withdrawal that asked for it.
    EXPECT_EQ(Sent("mainCashDraw"), c.draws);
    EXPECT_EQ(manager->IsOpen<game::WinTipForBindWX>(), c.retryTip);
    EXPECT_EQ(manager->IsOpen<game::WinLoginWXTips>(), c.loginTipOpen);
    // The account's WeChat ids go into the request but must not be written to the log.
    EXPECT_FALSE(world.log.Contains("wx-open-1"));
    EXPECT_FALSE(world.log.Contains("wx-union-1"));
}

// Every failure offers the retry and leaves the account unbound with nothing withdrawn. Only the
// refused login keeps the login window open under the retry tip; after a completed login it is
// closed, even when the user info is missing or the binding fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindRoad,
    testing::Values(BindCase{"LoginAndBindGood", kLoginOk, 200, R"({"error":0})", true, 1, false, false},
                    BindCase{"LoginRefused", kLoginRefused, 0, "", false, 0, true, true},
                    BindCase{"LoginWithoutUserInfo", kLoginNoUserInfo, 0, "", false, 0, true, false},
                    BindCase{"BindRefused", kLoginOk, 200, R"({"error":7})", false, 0, true, false},
                    BindCase{"BindUnanswered", kLoginOk, 500, "", false, 0, true, false}),
    [](const testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

TEST_F(Withdrawal, TheLoginButtonTakesTapsOnlyWhileTheAgreementIsTicked) {
    remote->SetDrawMoney(50);
    cash->DrawWxHandle();
    game::ui::vw_WinLoginWXTipsContent* c = LoginTip();
    ASSERT_NE(c, nullptr);
    Tap(c->wxLogin);
    EXPECT_EQ(host.Count("pl_jsbridge_loginplatform"), 0);
    Tap(c->txtBtn);
    // The tick is a toggle, so two taps leave it off and the login button stays dead.
    Tap(c->txtBtn);  // ticked twice: off again
    Tap(c->wxLogin);
    EXPECT_EQ(host.Count("pl_jsbridge_loginplatform"), 0);
    Tap(c->txtBtn);
    EXPECT_EQ(c->txtBtn->c1->selectedIndex(), 1);
    manager->Close<game::WinLoginWXTips>();
    world.Step(2);
    // Asks for the login directly, without the withdraw-all handler, to see the window in its
    // state at a new opening. The tick given before the close must not survive.
    cash->DrawCashFilterBindWX(nullptr);
    c = LoginTip();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->txtBtn->c1->selectedIndex(), 0);  // unticked at every opening
    EXPECT_FALSE(c->wxLogin->touchable());
}

TEST_F(Withdrawal, AGoodRetryFromTheBindTipContinuesTheWithdrawalOnce) {
    remote->SetDrawMoney(50);
    cash->DrawWxHandle();
    LogIn(kLoginRefused);
    auto* retry = OpenWindow<game::WinTipForBindWX>();
    ASSERT_NE(retry, nullptr);
    // The refused login left this window open. It is closed so that the login window used next is
    // the one the retry button opens.
    manager->Close<game::WinLoginWXTips>();
    world.Step(2);
    Tap(retry->View()->content->btn_bindWX);
    LogIn(kLoginOk);
    net->Answer("bind/bindWX", 200, R"({"error":0})");
    world.Step(3);
    EXPECT_FALSE(manager->IsOpen<game::WinTipForBindWX>());
    // The withdrawal that started the first login is carried through the retry: sent once after
    // the good binding, although two logins were made.
    EXPECT_EQ(Sent("mainCashDraw"), 1);
    EXPECT_TRUE(remote->IsBind);
}

// ---- the withdrawal reply

struct ReplyCase {
    const char* name;
    int status;
    const char* reply;
    int drawSum;          // the account's total afterwards
    bool successWindow;
    int records;
    bool deferred;        // the record's isFalse
    const char* tip;      // WinTip's text, empty for none
    bool callback;        // what the caller heard
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class CashOutReply : public Withdrawal, public testing::WithParamInterface<ReplyCase> {};

// Calls the request directly, past the handler with its sum check and click guard, so only the
// handling of the answer is tested.
TEST_P(CashOutReply, IsShownRecordedAndFollowedByARefresh) {
    const ReplyCase& c = GetParam();
    remote->IsBind = true;
    // A total of 5 differs from every total in a paying reply, and must stand unchanged after a
    // refusal or no answer.
    remote->DrawSum = 5;
    std::vector<bool> heard;
    cash->RequestCashOut(CashMediator::ResultCallback([&heard](bool ok) { heard.push_back(ok); }));
    ASSERT_EQ(Sent("mainCashDraw"), 1);
    // The page request is counted before the answer, so the check below measures only the refresh
    // that the answer causes.
    const int pagesBefore = Sent("mainCashDrawPage");
    net->Answer("mainCashDraw", c.status, c.reply);
    world.Step(3);
    EXPECT_EQ(remote->DrawSum, c.drawSum);
    EXPECT_EQ(Sent("mainCashDrawPage"), pagesBefore + 1);  // every answer, or none, reads the page again
    // Comparing with a vector of one entry also proves that the caller hears exactly once.
    EXPECT_EQ(heard, std::vector<bool>{c.callback});
    EXPECT_EQ(manager->IsOpen<game::WinSuccessDrawCash>(), c.successWindow);
    EXPECT_EQ(TipText(), c.tip);
    const auto records = MainCash();
    ASSERT_EQ(static_cast<int>(records.size()), c.records);
    // Asking an empty list for its last record is undefined, so the flag is read only where a
    // record is expected.
    if (c.records) {
        EXPECT_EQ(records.back().isFalse, c.deferred);
    }
    if (c.successWindow) {
        auto* content = manager->GetUI<game::WinSuccessDrawCash>()->View()->tmp;
        EXPECT_EQ(content->isFalseCash->selectedIndex(), c.deferred ? 1 : 0);
    }
}

// A good reply replaces the total: 65 after 60 cents paid on top of 5. NothingPaid is good as
// well, so the caller hears true, but with money 0 there is no window and no record. A refusal
// shows the server's own text, while a missing answer and a status of 502 share the local one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashOutReply,
    testing::Values(
        ReplyCase{"Refused", 200, R"({"error":3,"errorInfo":"今日提现次数已用完"})", 5, false, 0, false,
                  "今日提现次数已用完", false},
        ReplyCase{"Paid", 200, R"({"error":0,"drawSum":65,"money":60,"dailyDrawSum":60})", 65, true, 1, false, "",
                  true},
        ReplyCase{"Deferred", 200, R"({"error":0,"drawSum":205,"money":200,"fake":true})", 205, true, 1, true, "",
                  true},
        ReplyCase{"NothingPaid", 200, R"({"error":0,"drawSum":5,"money":0})", 5, false, 0, false, "", true},
        ReplyCase{"NoAnswer", 0, "", 5, false, 0, false, CashMediator::kTipsNoAnswer, false},
        ReplyCase{"ServerFailure", 502, "", 5, false, 0, false, CashMediator::kTipsNoAnswer, false}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(Withdrawal, ADeferredPayoutIsConfirmedOnceOldestFirst) {
    cash->ShowCashOutSuccess(30, CashRecordType::MainCash, false, true, 0, false);
    world.Step(1);
    cash->ShowCashOutSuccess(30, CashRecordType::MainCash, false, true, 0, false);
    // No record has this amount, so the call must leave both alone.
    cash->FakeDrawCacheSuccess(40);  // matches nothing
    EXPECT_TRUE(MainCash()[0].isFalse);
    // Two records fit the amount, and a single confirmation settles the oldest only; the other
    // stays deferred until its own comes.
    cash->FakeDrawCacheSuccess(30);
    const auto records = MainCash();
    EXPECT_FALSE(records[0].isFalse);
    EXPECT_TRUE(records[1].isFalse);
}

// ---- the success windows

TEST_F(Withdrawal, TheSuccessWindowShowsTheAmountWithAtMostTwoDecimals) {
    struct Case {
        int money;
        const char* text;
    };
    // The amounts cover one decimal, none and two: 30, 100 and 1234 cents. The text is checked
    // from the function and again in the opened window.
    for (const Case& c : {Case{30, "0.3元"}, Case{100, "1元"}, Case{1234, "12.34元"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::SuccessDrawCashWindow::MoneyText(c.money), c.text);
        cash->ShowCashOutSuccess(c.money, CashRecordType::MainCash, false, false, 0, true);
        auto* win = OpenWindow<game::WinSuccessDrawCash>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->View()->tmp->t_number->text(), c.text);
        manager->Close<game::WinSuccessDrawCash>();
        world.Step(2);
    }
}

TEST_F(Withdrawal, TheSuccessWindowRevealsAfterItsDelayAndNotAfterAnEarlyClose) {
    cash->ShowCashOutSuccess(30, CashRecordType::MainCash, false, false, 0, true);
    auto* win = OpenWindow<game::WinSuccessDrawCash>();
    ASSERT_NE(win, nullptr);
    auto* content = win->View()->tmp;
    EXPECT_EQ(content->c1->selectedIndex(), 0);
    // Just past the 1.2 s delay, so the content must have changed to its revealed page.
    world.RunFor(1.3);
    EXPECT_EQ(content->c1->selectedIndex(), 1);

    // Closed early and shown again: the old timer is gone and the new one counts its own 1.2 s.
    manager->Close<game::WinSuccessDrawCash>();
    world.Step(2);
    cash->ShowCashOutSuccess(30, CashRecordType::MainCash, false, false, 0, true);
    // Half of the delay: the old timer would have 0.6 s left, which falls inside the 0.8 s that
    // the next showing is watched for.
    world.RunFor(0.6);
    manager->Close<game::WinSuccessDrawCash>();
    // Checked before the next frame: closing clears the timer itself and does not leave it for a
    // later step.
    EXPECT_EQ(win->RevealTimer(), 0);
    world.Step(2);
    cash->ShowCashOutSuccess(40, CashRecordType::MainCash, false, false, 0, true);
    world.RunFor(0.8);  // 1.4 s after the closed showing, 0.8 s into this one
    EXPECT_EQ(content->c1->selectedIndex(), 0);
    // Together 1.3 s into the new showing, just past its own delay.
    world.RunFor(0.5);
    EXPECT_EQ(content->c1->selectedIndex(), 1);
}

}  // namespace
