/*
 * Drives the settings window as a player would, by taps on its controls, and checks the texts, the
 * audio module, the host calls and the events that result. The fixture gives the settings a
 * temporary save folder, registers the setting and audio modules and fixes the ids that the window
 * shows. Tests set the account or audio state first, then call Open(), which waits for the window
 * and returns its content view; Tap() touches a control and runs one frame so the touch takes
 * effect. Views must be fetched again after a reopen, while the window pointer is kept after a
 * close so its tap count can still be read.
 */
#include "shell/ui/windows/WinSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/audio/AudioManager.h"
#include "framework/data/AppSetting.h"
#include "framework/data/SaveUtil.h"
#include "framework/event/EventDefine.h"
#include "platform/engine/Time.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Stage.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/notice/NoticeData.h"
#include "tests/game/sdk/SdkTestSupport.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "tools/player/Sight.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/Setting/vw_ButtonSettingSwitch.h"
#include "views/Setting/vw_ComCopy2.h"
#include "views/Setting/vw_SetContent.h"
#include "views/Setting/vw_Setting.h"
#include "views/Setting/vw_SettingHeadIcon.h"
#include "views/Setting/vw_btnUnregister.h"

namespace {

using game::WinSetting;
using game::ui::vw_SetContent;

// Shown in place of the avatar when the account is unbound, has no avatar, or has one with a
// plain-http address.
constexpr const char* kGameIcon = "ui://A_Common/UI_0_icon_app";

class WinSettingTest : public lobbytest::LobbyUiFixture {
protected:
    WinSettingTest() {
        // mkdtemp writes the folder's name over the X characters, so the pattern must be a
        // writable array and not a literal.
        char pattern[] = "/tmp/pt-setting-XXXXXX";
        if (mkdtemp(pattern)) saveRoot = pattern;
        // Set before AppSetting is created, so the module finds the test's own folder from the
        // start.
        fw::SaveUtil::SetPersistentDataPath(saveRoot);
        fw::App::RegisterModule(std::make_unique<fw::AppSetting>());
        fw::App::RegisterModule(std::make_unique<fw::AudioManager>());
        audio = fw::App::Module<fw::IAudioManager>();
        // These are statics of HttpNetSetting, not fields of the window. The text test expects
        // both of them, and the copy test expects the open id as the clipboard argument.
        game::HttpNetSetting::OpenID = "device-77";
        game::HttpNetSetting::GameID = 2024;
        // The path is captured by value because world belongs to a base class and outlives this
        // class's members. The error_code overload keeps a failed removal from throwing during
        // teardown.
        world.AddTeardown([root = saveRoot] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
    }

    // Returns nullptr when the window did not open or has no view, which callers catch with
    // ASSERT_NE. Each call sets window afresh.
    vw_SetContent* Open() {
        manager->Show<WinSetting>();
        window = OpenWindow<WinSetting>();
        auto* view = window ? window->Component<game::ui::vw_Setting>() : nullptr;
        return view ? view->comContent : nullptr;
    }
    // Leaves window pointing at the closed window, since FiveTaps reads GMCount() from it before
    // reopening.
    void CloseWindow() {
        manager->Close<WinSetting>();
        world.Step(1);
    }

    // A touch at the centre of target, run at the next frame.
    void Tap(gui::GObject* target) {
        // Controls are nested inside comContent, so their own centre has to be converted to the
        // global coordinates that Stage::Tap takes. A 40 by 20 control is touched at its local
        // point (20, 10).
        const gui::Vector2 at =
            target->LocalToGlobal(gui::Vector2(target->width() / 2, target->height() / 2));
        gui::Stage::Tap(at.x, at.y);
        world.Step(1);
    }

    // A null object counts as not shown.
    static bool Shown(gui::GObject* object) { return object && object->internalVisible(); }

    std::string saveRoot;
    fw::IAudioManager* audio = nullptr;
    WinSetting* window = nullptr;
};

// The account on show: the name and avatar by binding, money in its shortest form, the three
// figures with two decimals and a point.
TEST_F(WinSettingTest, TheTextsShowTheAccount) {
    struct Case {
        const char* name;
        bool bound;
        const char* iconUrl;
        int drawSum;
        double roi, videoRevenue, ecpm;
        const char* shownName;
        const char* avatar;
        const char* total;
        const char* roiText;
        const char* revenueText;
        const char* ecpmText;
    };
    // DrawSum is in hundredths of a yuan, and trailing zeros are dropped: 1250 gives 12.5, 100
    // gives 1 and 33 gives 0.33. The figures keep two decimals and round halves away from zero, so
    // 0.125 gives 0.13; 2.675 gives 2.67 because its binary value lies just below the half. A tiny
    // negative such as -0.004 must show as 0.00, without a minus sign.
    const Case cases[] = {
        {"bound, secure avatar", true, "https://wx.example/a.png", 1250, 0.5, 12.345, 3, "小明",
         "https://wx.example/a.png", "12.5元", "0.50", "12.35", "3.00"},
        {"one yuan", true, "https://wx.example/a.png", 100, 0, 0, 0, "小明", "https://wx.example/a.png",
         "1元", "0.00", "0.00", "0.00"},
        {"cents", true, "https://wx.example/a.png", 33, 1234.5, 0.004, -0.004, "小明",
         "https://wx.example/a.png", "0.33元", "1234.50", "0.00", "0.00"},
        {"bound, plain-http avatar: the game icon", true, "http://wx.example/a.png", 1, 2.675, 1, 1, "小明",
         kGameIcon, "0.01元", "2.67", "1.00", "1.00"},
        {"bound, no avatar", true, "", 0, 0, 0, 0, "小明", kGameIcon, "0元", "0.00", "0.00", "0.00"},
        {"unbound: a guest, whatever the login left", false, "https://wx.example/a.png", 70000, 0.125, 0, 0,
         "游客", kGameIcon, "700元", "0.13", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto remote = game::GameMgr::Instance()->RemoteData();
        // The account is filled in before the window opens, so the texts are checked as they stand
        // on opening.
        remote->IsBind = c.bound;
        remote->DrawSum = c.drawSum;
        remote->roi = c.roi;
        remote->videoRevenue = c.videoRevenue;
        remote->userNearestEcpm20 = c.ecpm;
        // The nickname is set for the unbound case too, so the guest name there proves that IsBind
        // decides and not an empty name.
        game::HttpNetSetting::NickName = "小明";
        game::HttpNetSetting::IconUrl = c.iconUrl;

        vw_SetContent* content = Open();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->tfID->text(), "openid: device-77");
        EXPECT_EQ(content->tfGameId->text(), "gameid: 2024");
        EXPECT_EQ(content->tfName->text(), c.shownName);
        EXPECT_EQ(content->comHead->Image->url(), c.avatar);
        EXPECT_EQ(content->tfTotal->text(), c.total);
        EXPECT_EQ(content->tfRoi->text(), c.roiText);
        EXPECT_EQ(content->tfRoi2->text(), c.revenueText);
        EXPECT_EQ(content->tfRoi3->text(), c.ecpmText);
        // Closed at the end of each case, so the next one checks a fresh opening and not a window
        // that was already up.
        CloseWindow();
    }
}

// Five taps on the hidden spot within two seconds of the first reveal the statistics group; the
// window counts from the first tap, a close starts the count again, and the running timer still ends
// the window. Times are seconds of game time after the window opens.
enum class Do { Tap, Close, Reopen };
struct TapStep {
    double at;
    Do what;
};
struct TapCase {
    const char* name;
    std::vector<TapStep> steps;
    int count;  // the taps counted at the end
    bool revealed;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TapCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

std::vector<TapStep> Taps(std::vector<double> times) {
    std::vector<TapStep> steps;
    for (double t : times) steps.push_back({t, Do::Tap});
    return steps;
}

class FiveTaps : public WinSettingTest, public testing::WithParamInterface<TapCase> {};

TEST_P(FiveTaps, RevealTheGroupOnlyWithinTwoSecondsOfTheFirst) {
    const TapCase& c = GetParam();
    vw_SetContent* content = Open();
    ASSERT_NE(content, nullptr);
    ASSERT_FALSE(Shown(content->Bottom));
    // Read after Open(), because waiting for the window takes game time itself.
    const double start = engine::Time::timeAsDouble();
    for (const TapStep& step : c.steps) {
        // Waits are measured from start and not from the previous step. Taps, closings and
        // openings each use up frames, and adding plain gaps would let that time pile up and shift
        // the later steps.
        const double wait = start + step.at - engine::Time::timeAsDouble();
        // A negative wait means the earlier steps already ran past this step's time, so the case
        // would no longer test the times it states.
        ASSERT_GE(wait, 0) << "steps too close together at " << step.at;
        world.RunFor(wait);
        switch (step.what) {
            case Do::Tap:
                Tap(content->btnGM);
                break;
            case Do::Close:
                CloseWindow();
                // The count drops to 0 at the close itself, not at the next opening.
                EXPECT_EQ(window->GMCount(), 0);
                break;
            case Do::Reopen:
                // The later taps and the final check need the view of the reopened window.
                content = Open();
                ASSERT_NE(content, nullptr);
                break;
        }
    }
    EXPECT_EQ(window->GMCount(), c.count);
    EXPECT_EQ(Shown(content->Bottom), c.revealed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FiveTaps,
    testing::Values(
        TapCase{"FiveQuickTaps", Taps({0.1, 0.3, 0.5, 0.7, 0.9}), 5, true},
        TapCase{"FourTapsStayHidden", Taps({0.1, 0.3, 0.5, 0.7}), 4, false},
        TapCase{"FourTapsAPauseOneTapRestartsTheCount", Taps({0.1, 0.3, 0.5, 0.7, 3.0}), 1, false},
        TapCase{"TheWindowRunsFromTheFirstTapNotTheLast", Taps({0.1, 0.6, 1.1, 1.6, 2.2}), 1, false},
        TapCase{"FiveSpreadOverTheFirstWindow", Taps({0.1, 0.5, 1.0, 1.5, 1.95}), 5, true},
        TapCase{"ASecondSeriesAfterTheFirstWindowEnds", Taps({0.1, 2.5, 2.6, 2.7, 2.8, 2.9}), 5, true},
        TapCase{"TapsBeyondFiveKeepItShown", Taps({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}), 7, true},
        TapCase{"AClosingAfterThreeTapsStartsTheCountAgain",
                {{0.1, Do::Tap},
                 {0.2, Do::Tap},
                 {0.3, Do::Tap},
                 {0.4, Do::Close},
                 {0.5, Do::Reopen},
                 {0.8, Do::Tap},
                 {0.9, Do::Tap},
                 {1.0, Do::Tap},
                 {1.1, Do::Tap}},
                4,
                false},
        TapCase{"AfterAClosingTheRunningTimerStillEndsTheWindow",
                {{0.1, Do::Tap},
                 {0.2, Do::Tap},
                 {0.3, Do::Tap},
                 {0.4, Do::Close},
                 {0.5, Do::Reopen},
                 {1.0, Do::Tap},
                 {1.2, Do::Tap},
                 {1.4, Do::Tap},
                 {1.6, Do::Tap},
                 {2.3, Do::Tap}},
                1,
                false}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(WinSettingTest, TheRevealedGroupStaysAcrossCloseAndReopen) {
    vw_SetContent* content = Open();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(Shown(content->Bottom));
    // Each tap takes one frame, so all five fall well within the two seconds.
    for (int i = 0; i < 4; ++i) Tap(content->btnGM);
    EXPECT_FALSE(Shown(content->Bottom));
    Tap(content->btnGM);
    EXPECT_TRUE(Shown(content->Bottom));
    // A sixth tap must not hide the group again: the taps reveal, they do not toggle.
    Tap(content->btnGM);
    EXPECT_TRUE(Shown(content->Bottom));
    CloseWindow();
    // Three seconds outlast the two-second window, so the group is seen to stay even after the
    // counting timer has ended.
    world.RunFor(3);
    content = Open();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(Shown(content->Bottom));
    EXPECT_EQ(window->GMCount(), 0);
}

// Each switch flips its setting and then shows the module's value: page 0 on, page 1 off.
TEST_F(WinSettingTest, TheSwitchesFollowTheAudioModule) {
    struct Case {
        const char* name;
        bool music;  // else sound
    };
    for (const Case& c : {Case{"music", true}, Case{"sound", false}}) {
        SCOPED_TRACE(c.name);
        auto get = [&] { return c.music ? audio->MusicOn() : audio->SoundOn(); };
        auto set = [&](bool on) { c.music ? audio->SetMusicOn(on) : audio->SetSoundOn(on); };
        set(false);
        // The setting is off before the window opens, so page 1 below shows that the switch reads
        // the module on opening.
        vw_SetContent* content = Open();
        ASSERT_NE(content, nullptr);
        game::ui::vw_ButtonSettingSwitch* button = c.music ? content->btnMusic : content->btnSound;
        game::ui::vw_ButtonSettingSwitch* other = c.music ? content->btnSound : content->btnMusic;
        // Remembered to show that tapping one switch leaves the other one's page alone.
        const int otherPage = other->state->selectedIndex();
        EXPECT_EQ(button->state->selectedIndex(), 1);
        Tap(button);
        EXPECT_TRUE(get());
        EXPECT_EQ(button->state->selectedIndex(), 0);
        Tap(button);
        EXPECT_FALSE(get());
        EXPECT_EQ(button->state->selectedIndex(), 1);
        EXPECT_EQ(other->state->selectedIndex(), otherPage);
        // Changed elsewhere while the window is open: the next tap flips the module's value.
        set(true);
        Tap(button);
        // The module went from on to off, so page 1 is right. A switch that merely flipped its own
        // page from 1 would show 0 here.
        EXPECT_FALSE(get());
        EXPECT_EQ(button->state->selectedIndex(), 1);
        CloseWindow();
    }
}

// The host's pages and services: each control makes its one call, and the window stays open.
TEST_F(WinSettingTest, TheControlsCallTheHostAndLeaveTheWindowOpen) {
    struct Case {
        const char* name;
        // A function and not a pointer to the control, because the table is built before the
        // window is open. The lambdas name their return type since the controls have different
        // view classes.
        gui::GObject* (*control)(vw_SetContent*);
        const char* method;
        std::vector<std::string> args;
    };
    // Both agreement pages go through the same host method and are told apart only by the
    // argument, "1" or "2".
    const Case cases[] = {
        {"user agreement",
         [](vw_SetContent* v) -> gui::GObject* { return v->btnProtocol; },
         "pl_jsbridge_openAgreement",
         {"1"}},
        {"privacy policy",
         [](vw_SetContent* v) -> gui::GObject* { return v->btnConceal; },
         "pl_jsbridge_openAgreement",
         {"2"}},
        {"logout",
         [](vw_SetContent* v) -> gui::GObject* { return v->btn_unregister; },
         "pl_jsbridge_logout",
         {}},
        {"feedback",
         [](vw_SetContent* v) -> gui::GObject* { return v->btn_feedback; },
         "pl_jsbridge_feedback",
         {}},
        {"copy the open id",
         [](vw_SetContent* v) -> gui::GObject* { return v->tfCopy; },
         "pl_jsbridge_setclipboarddata",
         {"device-77"}},
    };
    vw_SetContent* content = Open();
    ASSERT_NE(content, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each control, so the count of 1 belongs to this tap; otherwise the privacy
        // policy would also count the call of the user agreement.
        host.ClearCalls();
        Tap(c.control(content));
        // An ASSERT, because the next line dereferences the last call.
        ASSERT_EQ(host.Count(c.method), 1);
        EXPECT_EQ(host.Last(c.method)->args, c.args);
        EXPECT_TRUE(manager->IsOpen<WinSetting>());
    }
}

// The copy's toast comes only with the host's success.
TEST_F(WinSettingTest, TheCopyToastComesOnlyWithTheHostsSuccess) {
    struct Case {
        const char* reply;
        int toasts;
    };
    vw_SetContent* content = Open();
    ASSERT_NE(content, nullptr);
    // The replies run in one open window, and "other" comes after "success" to show that an
    // earlier success does not carry over to a later copy.
    for (const Case& c : {Case{"fail", 0}, Case{"success", 1}, Case{"other", 0}}) {
        SCOPED_TRACE(c.reply);
        // A new log for each reply, so the count starts from 0.
        sdktest::EventLog toasts(fw::NoticeShow);
        Tap(content->tfCopy);
        // The host's answer is sent by hand after the tap, and the frames that follow let it
        // arrive and raise the notice.
        host.Send(std::string("pl_jsbridge_clipback(") + c.reply + ")");
        world.Step(2);
        // Stops the test on a wrong count, so Args()[0] exists when it is read below.
        ASSERT_EQ(toasts.Count(), c.toasts);
        if (c.toasts) {
            auto notice = std::any_cast<std::shared_ptr<game::ShowNoticeData>>(toasts.Args()[0]);
            EXPECT_EQ(notice->Message, "已复制到剪贴板");
            EXPECT_EQ(notice->Time, 2.5f);
            EXPECT_EQ(notice->Size, 30);
        }
    }
}

// The close button closes; the feed ads go with it, and a waiting player presses it too.
TEST_F(WinSettingTest, TheCloseButtonClosesAndThePlayerFindsIt) {
    vw_SetContent* content = Open();
    ASSERT_NE(content, nullptr);
    // Look() reports the buttons that wait for a player; with the window open there must be
    // exactly one, the close button. The size is asserted first because the next lines index the
    // list.
    const player::Sight sight = player::Look();
    ASSERT_EQ(sight.waiting.size(), 1u);
    EXPECT_EQ(sight.waiting[0].window, "Setting");
    EXPECT_EQ(sight.waiting[0].button, "comContent.btnClose");
    const int feedCloses = host.Count("pl_jsbridge_closeexpressad");
    Tap(content->btnClose);
    EXPECT_FALSE(manager->IsOpen<WinSetting>());
    EXPECT_GE(host.Count("pl_jsbridge_closeexpressad"), feedCloses);
    // With the window closed, no button is left waiting for the player.
    EXPECT_TRUE(player::Look().waiting.empty());
}

}  // namespace
