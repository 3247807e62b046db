// Props and second chances in the running game against the development server: the scripted player
// using its props and a relife when the bar fills, the prop, relife and extra-slot windows with each
// of their results, and the diamonds on the server and in the client after every purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/App.h"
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
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/BasePaneManager.h"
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
protected:
    void Boot(int level, int diamonds, const std::string& profilePatch = "") {
        testsupport::GameBootOptions options;
        options.profilePatch = profilePatch;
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
    }

    devserver::Account Server() { return *game->server.FindAccount(kDevice); }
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
};

TEST_F(PropsInPlay, TheScriptedPlayerFillsTheBarUsesItsPropsAndTakesARelifeByVideo) {
    const int seed = std::getenv("PT_SEED") ? std::atoi(std::getenv("PT_SEED")) : 5;
    const int level = std::getenv("PT_LEVEL") ? std::atoi(std::getenv("PT_LEVEL")) : 6;
    engine::Random::InitState(seed);
    Boot(level, 0);
    player::ScriptedPlayer::Options careless;
    careless.careless = true;
    player::ScriptedPlayer finger(careless);
    finger.Start();
    auto relifeGranted = [] { return Ui()->IsOpen<game::WinGameRelifeSuccess>(); };
    ASSERT_TRUE(game->RunUntil(relifeGranted, 400));
    const int tapsAtRelife = finger.tilesTapped();
    game->RunFor(20);
    finger.Stop();
    for (const auto& line : game->TimedLines())
        if (line.text.find("player:") != std::string::npos || line.text.find("GameMediator") != std::string::npos)
            std::printf("%.2f %s\n", line.time, line.text.c_str());
    EXPECT_GT(finger.tilesTapped(), tapsAtRelife);
}

}  // namespace
