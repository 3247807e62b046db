// Props and second chances in the running game against the development server: the scripted player
// using its props and a relife when the bar fills, the prop, relife and extra-slot windows with each
// of their results, and the diamonds on the server and in the client after every purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/WinGameProp.h"
#include "gameplay/WinGameReLife.h"
#include "gameplay/WinGameRelifeSuccess.h"
#include "gameplay/WinUnlockExtraGrid.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/engine/Random.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Stage.h"
#include "rewards/redbag/WinBabyReward.h"
#include "rewards/signin/WinSignIn.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/notice/NoticeData.h"
#include "shell/ui/windows/RecordArg.h"
#include "lang/Format.h"
#include "shell/ui/BasePaneManager.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameBoot.h"
#include "tools/player/ScriptedPlayer.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/GameScene/vw_ButtonDiamond.h"
#include "views/GameScene/vw_ButtonExtraGridGet.h"
#include "views/GameScene/vw_ButtonGamePropGet.h"
#include "views/GameScene/vw_GamePropButton.h"
#include "views/GameScene/vw_GameRelifeBtn1.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/GameScene/vw_GameSceneProp.h"
#include "views/GameScene/vw_WinExtraGridAdd.h"
#include "views/GameScene/vw_WinExtraGridAddContent.h"
#include "views/GameScene/vw_WinGameProp.h"
#include "views/GameScene/vw_WinGamePropContent.h"
#include "views/GameScene/vw_WinGameRelife.h"
#include "views/GameScene/vw_WinGameRelifeContent.h"

namespace {

using game::GameMediator;
using game::GameMgr;

constexpr const char* kDevice = "sim-device-0001";

fw::IUIManager* Ui() { return fw::App::Module<fw::IUIManager>(); }

template <class T>
T* Window() {
    auto* panes = dynamic_cast<game::BasePaneManager*>(Ui());
    return panes ? panes->GetUI<T>() : nullptr;
}

// The game at a level of its own with some diamonds, in play, the counts in.
class PropsInPlay : public testing::Test {
public:
    void Boot(int level, int diamonds, const std::string& profilePatch = "", const std::string& dataFolder = "") {
        testsupport::GameBootOptions options;
        options.profilePatch = profilePatch;
        options.dataFolder = dataFolder;
        game = std::make_unique<testsupport::GameBoot>(world, options);
        devserver::Account account;
        account.level = level;
        account.wxCoin = diamonds;
        account.createTime = world.StartMs() - 3 * GameMgr::kDayMs;
        game->server.PutAccount(kDevice, account);
        ASSERT_TRUE(game->RunToLobby(30));
        ASSERT_TRUE(game->RunUntil(
            [] {
                return Ui()->IsOpen<game::GameScene>() && GameMediator::Instance()->Initialized() &&
                       GameMediator::Instance()->PropData().PropCountArray.has_value();
            },
            10));
        game->RunFor(3);  // the start-up replies are in and the board has made its entrance
        // What the lobby pushes over the board (the day's sign-in of an account some days old, the
        // first big red packet) is put away as a player would: these runs are about the board.
        for (int round = 0; round < 5; ++round) {
            bool closed = false;
            if (Ui()->IsOpen<game::WinSignIn>()) closed = (Ui()->Close<game::WinSignIn>(), true);
            if (Ui()->IsOpen<game::WinBabyReward>()) closed = (Ui()->Close<game::WinBabyReward>(), true);
            game->RunFor(1);
            if (!closed) break;
        }
        fw::App::Module<fw::IEventManager>()->Subscribe(
            fw::NoticeShow, fw::EventDelegate1([this](const std::any& args) {
                if (auto notice = game::RecordArg<game::ShowNoticeData>(args)) toasts.push_back(notice->Message);
            }));
    }

    devserver::Account Server() { return *game->server.FindAccount(kDevice); }

    // Changes the account within the level (its start has reset the level's counts) and lets the
    // client read the counts again.
    void Adjust(const std::function<void(devserver::Account&)>& adjust) {
        devserver::Account account = Server();
        adjust(account);
        game->server.PutAccount(kDevice, account);
        GameMediator::Instance()->RequestPropMain(nullptr);
        game->RunFor(1);
    }
    int ClientDiamonds() { return GameMgr::Instance()->RemoteData()->WxCoin(); }

    // A click as a finger would make it: at the object's centre, through the stage.
    void Tap(gui::GObject* object) {
        ASSERT_NE(object, nullptr);
        const gui::Vector2 at = object->LocalToGlobal({object->width() / 2, object->height() / 2});
        gui::Stage::Tap(at.x, at.y);
        world.Step(2);
    }

    game::ui::vw_GameScene* Scene() { return Window<game::GameScene>()->GetView(); }

    int SentSince(std::size_t from, const std::string& path) {
        const auto sent = game->SentPaths();
        int n = 0;
        for (std::size_t i = from; i < sent.size(); ++i) n += sent[i] == path ? 1 : 0;
        return n;
    }

    testsupport::World world;
    std::unique_ptr<testsupport::GameBoot> game;
    std::vector<std::string> toasts;
};

constexpr const char* kQuickVideo = R"({"ads":{"reward":{"loadSeconds":0.3,"showSeconds":2}}})";
constexpr const char* kNoVideo = R"({"ads":{"reward":{"load":"fail","loadSeconds":0.3}}})";

// The scripted player, careless so that its bar fills: it uses the move-out and the clear it holds,
// then meets the relife offer, takes it by video, and the level goes on with the same board.
TEST_F(PropsInPlay, TheScriptedPlayerFillsTheBarUsesItsPropsAndTakesARelifeByVideo) {
    engine::Random::InitState(5);
    Boot(6, 0, kQuickVideo);
    const int resets = SentSince(0, "resetPropCount");
    player::ScriptedPlayer::Options options;
    options.careless = true;
    player::ScriptedPlayer finger(options);
    finger.Start();
    ASSERT_TRUE(game->RunUntil([] { return Ui()->IsOpen<game::WinGameRelifeSuccess>(); }, 120));
    finger.Stop();
    EXPECT_GE(game->TimeOf("player: press GameScene BtnPropMove"), 0);
    EXPECT_GE(game->TimeOf("player: press GameScene BtnPropClear"), 0);
    const double full = game->TimeOf("GameMediator::UpdateCheckMatch->槽位已满 level 6 selected 7");
    ASSERT_GE(full, 0);
    EXPECT_GT(game->TimeOf("player: press WinGameRelife Content.btn_ok"), full);
    EXPECT_NE(game->server.LastRequest("startVideo").value_or("").find(R"("type":40)"), std::string::npos);
    EXPECT_NE(game->server.LastRequest("reducePropCount").value_or("").find(R"("index":3)"), std::string::npos);
    game->RunFor(2);
    // Slots 0 to 2 went to the side stacks: the bar is free again and the board is the same one.
    EXPECT_EQ(GameMediator::Instance()->GetSelectedCount(), 4);
    EXPECT_FALSE(Ui()->IsOpen<game::WinGameReLife>());
    EXPECT_EQ(SentSince(0, "resetPropCount"), resets);
    EXPECT_EQ(Server().propsGot[3], 1);
    EXPECT_EQ(Server().relifeSpent, 1);
    const int tapsAfterRelife = finger.tilesTapped();
    finger.Start();
    // After an interstitial the level's own merges may bring, the player goes on tapping the board.
    EXPECT_TRUE(game->RunUntil([&] { return finger.tilesTapped() > tapsAfterRelife; }, 60));
    finger.Stop();
}

// Declining the offer plays the level again from a fresh board.
TEST_F(PropsInPlay, ARelifeDeclinedRestartsTheLevel) {
    engine::Random::InitState(5);
    Boot(6, 0, kQuickVideo);
    const int resets = SentSince(0, "resetPropCount");
    player::ScriptedPlayer::Options options;
    options.careless = true;
    options.windows = {{"WinGameRelife", "Content.btn_cancel"}};
    player::ScriptedPlayer finger(options);
    finger.Start();
    ASSERT_TRUE(game->RunUntil([&] { return SentSince(0, "resetPropCount") > resets; }, 120));
    finger.Stop();
    EXPECT_GE(game->TimeOf("player: press WinGameRelife Content.btn_cancel"), 0);
    game->RunFor(3);
    EXPECT_FALSE(Ui()->IsOpen<game::WinGameReLife>());
    EXPECT_EQ(GameMediator::Instance()->CurLevel(), 6);
    EXPECT_EQ(GameMediator::Instance()->GetSelectedCount(), 0);
    EXPECT_TRUE(GameMediator::Instance()->Initialized());
    EXPECT_EQ(Server().relifeSpent, 0);
}

// With the level's relifes used up, a full bar ends in the game-over window, whose button plays the
// level again.
TEST_F(PropsInPlay, WithNoRelifeLeftTheGameOverWindowRestartsTheLevel) {
    engine::Random::InitState(5);
    Boot(6, 0, kQuickVideo);
    Adjust([](devserver::Account& a) {
        a.propsGot[3] = 2;
        a.relifeSpent = 2;
    });
    ASSERT_FALSE(GameMediator::Instance()->CanReLife());
    const int resets = SentSince(0, "resetPropCount");
    player::ScriptedPlayer::Options options;
    options.careless = true;
    player::ScriptedPlayer finger(options);
    finger.Start();
    ASSERT_TRUE(game->RunUntil([&] { return SentSince(0, "resetPropCount") > resets; }, 120));
    finger.Stop();
    const double full = game->TimeOf("GameMediator::UpdateCheckMatch->槽位已满 level 6");
    ASSERT_GE(full, 0);
    EXPECT_GT(game->TimeOf("player: press WinGameOverFail Content.btn_ok"), full);
    EXPECT_LT(game->TimeOf("player: press WinGameRelife"), 0);  // no relife was offered
    game->RunFor(3);
    EXPECT_EQ(GameMediator::Instance()->CurLevel(), 6);
    EXPECT_EQ(GameMediator::Instance()->GetSelectedCount(), 0);
    EXPECT_TRUE(GameMediator::Instance()->Initialized());
}

// ---- the relife window, each road

struct ReLifeCase {
    const char* name;
    const char* profilePatch;
    int diamonds;
    const char* faultPath;  // nullptr: no fault
    devserver::Fault fault;
    const char* button;  // "btn_ok", "ButtonDiamond" or "btn_cancel"
    bool relifed;        // the bar was freed on the same board
    bool restarted;      // a fresh board of the level
    bool offerOpen;
    const char* toast;
    int spends;  // "reducePropCount" requests
    int diamondsAfter;
};
void PrintTo(const ReLifeCase& c, std::ostream* os) { *os << c.name; }

class ReLifeWindow : public PropsInPlay, public testing::WithParamInterface<ReLifeCase> {};

TEST_P(ReLifeWindow, EachResultLeadsToItsNextStep) {
    const ReLifeCase& c = GetParam();
    engine::Random::InitState(5);
    Boot(6, c.diamonds, c.profilePatch);
    // A careless finger that leaves the offer to the test.
    player::ScriptedPlayer::Options options;
    options.careless = true;
    options.windows = {{"none", "none"}};
    player::ScriptedPlayer finger(options);
    finger.Start();
    ASSERT_TRUE(game->RunUntil([] { return Ui()->IsOpen<game::WinGameReLife>(); }, 120));
    finger.Stop();
    game->RunFor(0.5);
    const std::size_t from = game->SentPaths().size();
    const int resets = SentSince(0, "resetPropCount");
    if (c.faultPath) game->server.SetFault(c.faultPath, c.fault);
    game::ui::vw_WinGameRelifeContent* content = Window<game::WinGameReLife>()->GetView()->Content;
    ASSERT_EQ(content->ButtonDiamond->TextValue->text(), "30");
    const std::string button = c.button;
    Tap(button == "btn_ok" ? static_cast<gui::GObject*>(content->btn_ok)
        : button == "ButtonDiamond" ? static_cast<gui::GObject*>(content->ButtonDiamond)
                                    : static_cast<gui::GObject*>(content->btn_cancel));
    game->RunFor(15);
    EXPECT_EQ(GameMediator::Instance()->GetSelectedCount() == 4, c.relifed);
    EXPECT_EQ(SentSince(0, "resetPropCount") > resets, c.restarted);
    EXPECT_EQ(Ui()->IsOpen<game::WinGameReLife>(), c.offerOpen);
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(SentSince(from, "reducePropCount"), c.spends);
    // The server and the client agree on the diamonds.
    EXPECT_EQ(Server().wxCoin, c.diamondsAfter);
    EXPECT_EQ(ClientDiamonds(), c.diamondsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReLifeWindow,
    testing::Values(
        ReLifeCase{"Video", kQuickVideo, 0, nullptr, {}, "btn_ok", true, false, false, nullptr, 1, 0},
        // Nothing comes back from a video that does not load: the offer stays.
        ReLifeCase{"VideoNotLoaded", kNoVideo, 0, nullptr, {}, "btn_ok", false, false, true, nullptr, 0, 0},
        ReLifeCase{"EndOfVideoFails", kQuickVideo, 0, "endVideo", devserver::Fault::HttpStatus(500), "btn_ok", false,
                   true, false, nullptr, 0, 0},
        // A balance equal to the price is enough.
        ReLifeCase{"Diamonds", kQuickVideo, 30, nullptr, {}, "ButtonDiamond", true, false, false, nullptr, 1, 0},
        ReLifeCase{"DiamondsShort", kQuickVideo, 29, nullptr, {}, "ButtonDiamond", false, false, true, "钻石不足", 0, 29},
        // No answer and nothing bought: the offer stays, nothing is lost.
        ReLifeCase{"DiamondsUnansweredUnpaid", kQuickVideo, 30, "diamondAddProp", devserver::Fault::HttpStatus(502),
                   "ButtonDiamond", false, false, true, "网络异常,请重试", 0, 30},
        // The paid relife's spending fails once: sent again, no restart.
        ReLifeCase{"SpendingFailsOnce", kQuickVideo, 30, "reducePropCount", devserver::Fault::HttpStatus(500, 1),
                   "ButtonDiamond", true, false, false, nullptr, 2, 0},
        ReLifeCase{"GiveUp", kQuickVideo, 30, nullptr, {}, "btn_cancel", false, true, false, nullptr, 0, 30}),
    [](const testing::TestParamInfo<ReLifeCase>& info) { return std::string(info.param.name); });

// ---- the prop window

struct PropWindowCase {
    const char* name;
    const char* profilePatch;
    int diamonds;
    int obtained;     // move-outs obtained in the level already
    int byVideo;      // of them by video
    const char* faultPath;
    devserver::Fault fault;
    const char* button;  // "VideoButton", "DiamondButton", or nullptr when no window opens
    bool windowOpen;
    int held;  // move-outs on the server afterwards
    const char* toast;
    int diamondsAfter;
};
void PrintTo(const PropWindowCase& c, std::ostream* os) { *os << c.name; }

class PropWindow : public PropsInPlay, public testing::WithParamInterface<PropWindowCase> {};

TEST_P(PropWindow, EachResultLeadsToItsNextStep) {
    const PropWindowCase& c = GetParam();
    Boot(6, c.diamonds, c.profilePatch);
    Adjust([&c](devserver::Account& a) {
        a.props = {0, 0, 0, 0};
        a.propsGot[0] = c.obtained;
        a.propsVideo[0] = c.byVideo;
    });
    if (c.faultPath) game->server.SetFault(c.faultPath, c.fault);
    const std::size_t from = game->SentPaths().size();
    EXPECT_EQ(Scene()->BtnPropMove->state->selectedIndex(), 0);
    Tap(Scene()->BtnPropMove);
    game->RunFor(0.5);
    if (!c.button) {
        EXPECT_FALSE(Ui()->IsOpen<game::WinGameProp>());
    } else {
        ASSERT_TRUE(Ui()->IsOpen<game::WinGameProp>());
        game::ui::vw_WinGamePropContent* content = Window<game::WinGameProp>()->GetView()->Content;
        EXPECT_EQ(content->propType->selectedIndex(), 0);
        EXPECT_EQ(content->DiamondButton->TextValue->text(), "20");
        EXPECT_EQ(content->VideoCountTip->text(),
                  lang::Format("(本局还剩[color=#ff4800]{0}[/color]次机会)", 3 - c.obtained));
        const bool videoLeft = c.byVideo < 2;
        EXPECT_EQ(content->showVideo->selectedIndex(), videoLeft ? 1 : 0);
        EXPECT_EQ(content->VideoButton->touchable(), videoLeft);
        Tap(std::string(c.button) == "VideoButton" ? static_cast<gui::GObject*>(content->VideoButton)
                                                   : static_cast<gui::GObject*>(content->DiamondButton));
        game->RunFor(12);
        if (!videoLeft) {
            EXPECT_EQ(SentSince(from, "startVideo"), 0);
        }
    }
    EXPECT_EQ(Ui()->IsOpen<game::WinGameProp>(), c.windowOpen);
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(Server().props[0], c.held);
    EXPECT_EQ(GameMediator::Instance()->ExistProp(0), c.held > 0);
    EXPECT_EQ(Scene()->BtnPropMove->state->selectedIndex(), c.held > 0 ? 1 : 0);
    EXPECT_EQ(Server().wxCoin, c.diamondsAfter);
    EXPECT_EQ(ClientDiamonds(), c.diamondsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropWindow,
    testing::Values(
        PropWindowCase{"Video", kQuickVideo, 0, 1, 0, nullptr, {}, "VideoButton", false, 1, nullptr, 0},
        PropWindowCase{"VideoNotLoaded", kNoVideo, 0, 1, 0, nullptr, {}, "VideoButton", true, 0, nullptr, 0},
        PropWindowCase{"NoVideoLeft", kQuickVideo, 0, 2, 2, nullptr, {}, "VideoButton", true, 0, nullptr, 0},
        PropWindowCase{"Diamonds", kQuickVideo, 20, 0, 0, nullptr, {}, "DiamondButton", false, 1, nullptr, 0},
        PropWindowCase{"DiamondsShort", kQuickVideo, 19, 0, 0, nullptr, {}, "DiamondButton", true, 0, "钻石不足", 19},
        PropWindowCase{"DiamondsFail", kQuickVideo, 20, 0, 0, "diamondAddProp", devserver::Fault::HttpStatus(500),
                       "DiamondButton", false, 0, nullptr, 20},
        PropWindowCase{"TheLevelsLimit", kQuickVideo, 20, 3, 0, nullptr, {}, nullptr, false, 0,
                       "本局可获得的道具数量已达上限", 20}),
    [](const testing::TestParamInfo<PropWindowCase>& info) { return std::string(info.param.name); });

// ---- the extra-slot window

struct ExtraSlotCase {
    const char* name;
    int diamonds;
    const char* faultPath;
    devserver::Fault fault;
    bool unlocked;
    const char* toast;
    int diamondsAfter;
};
void PrintTo(const ExtraSlotCase& c, std::ostream* os) { *os << c.name; }

class ExtraSlotWindow : public PropsInPlay, public testing::WithParamInterface<ExtraSlotCase> {};

TEST_P(ExtraSlotWindow, EachResultLeadsToItsNextStep) {
    const ExtraSlotCase& c = GetParam();
    Boot(6, c.diamonds);
    if (c.faultPath) game->server.SetFault(c.faultPath, c.fault);
    Tap(Scene()->ButtonUnlock);
    game->RunFor(0.5);
    ASSERT_TRUE(Ui()->IsOpen<game::WinUnlockExtraGrid>());
    game::ui::vw_WinExtraGridAddContent* content = Window<game::WinUnlockExtraGrid>()->GetView()->Content;
    EXPECT_EQ(content->ButtonGet->TextValue->text(), "50");
    EXPECT_NE(content->TextTip->text().find("***"), std::string::npos);
    Tap(content->ButtonGet);
    game->RunFor(7);
    EXPECT_EQ(Ui()->IsOpen<game::WinUnlockExtraGrid>(), !c.unlocked);
    EXPECT_EQ(GameMediator::Instance()->GetMapSetting().currentAreaLength, c.unlocked ? 8 : 7);
    EXPECT_EQ(Scene()->Unlock->selectedIndex(), c.unlocked ? 1 : 0);
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(Server().wxCoin, c.diamondsAfter);
    EXPECT_EQ(ClientDiamonds(), c.diamondsAfter);
    if (!c.unlocked) return;
    // Open: not sold again.
    const int unlocks = game->server.RequestCount("unlockExtraGrid");
    Tap(Scene()->ButtonUnlock);
    game->RunFor(0.5);
    if (Ui()->IsOpen<game::WinUnlockExtraGrid>()) {
        EXPECT_FALSE(content->ButtonGet->visible());
        Tap(content->ButtonGet);
        game->RunFor(1);
    }
    EXPECT_EQ(game->server.RequestCount("unlockExtraGrid"), unlocks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraSlotWindow,
    testing::Values(ExtraSlotCase{"Unlock", 50, nullptr, {}, true, nullptr, 0},
                    ExtraSlotCase{"Short", 49, nullptr, {}, false, "钻石不足，无法解锁", 49},
                    ExtraSlotCase{"Fails", 50, "unlockExtraGrid", devserver::Fault::HttpStatus(500), false, nullptr, 50}),
    [](const testing::TestParamInfo<ExtraSlotCase>& info) { return std::string(info.param.name); });

// The extra slot bought for a board stays with it across a restart of the app that resumes it. The
// two launches run one after the other over one data folder, each as a process of its own would.
TEST(ExtraSlotAcrossARestart, APaidSlotComesBackWithItsBoard) {
    char pattern[] = "/tmp/pt-extra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    struct Run : PropsInPlay {
        void TestBody() override {}
    };
    testsupport::AsFreshProcess([&] {
        Run run;
        run.Boot(6, 50, kQuickVideo, folder);
        run.Tap(run.Scene()->ButtonUnlock);
        run.game->RunFor(0.5);
        EXPECT_TRUE(Ui()->IsOpen<game::WinUnlockExtraGrid>());
        if (auto* window = Window<game::WinUnlockExtraGrid>()) run.Tap(window->GetView()->Content->ButtonGet);
        run.game->RunFor(3);
        EXPECT_EQ(GameMediator::Instance()->GetMapSetting().currentAreaLength, 8);
        EXPECT_EQ(run.Server().wxCoin, 0);
        player::ScriptedPlayer finger;
        finger.Start();
        run.game->RunUntil([&finger] { return finger.tilesTapped() >= 2; }, 30);
        finger.Stop();
        run.game->RunFor(2);
        EXPECT_GT(GameMediator::Instance()->GetSelectedCount(), 0);
        run.game->PauseAndQuit();
        return 0;
    });
    if (HasFailure()) return;
    testsupport::AsFreshProcess([&] {
        Run run;
        // The server names the same level, so the saved board goes on.
        run.Boot(6, 0, kQuickVideo, folder);
        EXPECT_GT(GameMediator::Instance()->GetSelectedCount(), 0);
        EXPECT_EQ(GameMediator::Instance()->GetMapSetting().currentAreaLength, 8);
        EXPECT_EQ(GameMgr::Instance()->RemoteData()->ExtraGridState, 1);
        EXPECT_EQ(run.Scene()->Unlock->selectedIndex(), 1);
        EXPECT_EQ(run.game->server.RequestCount("unlockExtraGrid"), 0);
        return 0;
    });
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
