// Level 1 from boot to its goal in one process: the lobby's level request opens the in-game window,
// the tap guide leads the first three taps, the scripted player clears the rest of the goal with a
// server report per triple; a pause saves the board and the next run resumes it tile for tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/GuideMediator.h"
#include "gameplay/WinGameGuide.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/engine/Random.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameBoot.h"
#include "tools/player/ScriptedPlayer.h"
#include "views/GameScene/vw_ItemIcon.h"

namespace {

using game::GameMediator;

int Count(const std::vector<std::string>& all, const std::string& what) {
    return static_cast<int>(std::count(all.begin(), all.end(), what));
}

int LinesWith(const testsupport::GameBoot& game, const std::string& text) {
    int n = 0;
    for (const auto& line : game.TimedLines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

bool SceneOpen() {
    auto* ui = fw::App::Module<fw::IUIManager>();
    return ui && ui->IsOpen<game::GameScene>() && GameMediator::Instance()->Initialized();
}

// What the player sees of the board: every tile view of each layer, the slot bar and the side stacks,
// with its place, picture, and whether a tap reaches it.
std::string BoardPicture() {
    std::ostringstream out;
    auto tiles = [&out](const char* where, int layer, gui::GComponent* box) {
        if (!box) return;
        for (int i = 0; i < box->numChildren(); ++i) {
            auto* tile = box->GetChildAt(i)->As<game::ui::vw_ItemIcon>();
            if (!tile || !tile->visible()) continue;
            out << where << layer << ' ' << tile->x() << ',' << tile->y() << ' '
                << (tile->image ? tile->image->url() : "") << (tile->touchable() ? " +" : " -") << '\n';
        }
    };
    auto* mediator = GameMediator::Instance();
    for (int layer = 0; mediator->MainBox() && layer < mediator->MainBox()->numChildren(); ++layer)
        tiles("L", layer, mediator->MainBox()->GetChildAt(layer)->As<gui::GComponent>());
    tiles("bar", 0, mediator->SelectedBox());
    tiles("side", 0, mediator->SpecialBox());
    return out.str();
}

TEST(PlayLevelOne, TheGuideLeadsTheFirstTripleAndThePlayerMeetsTheGoal) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    engine::Random::InitState(1);  // a board that the simple strategy clears
    ASSERT_TRUE(game.RunToLobby(30));
    ASSERT_TRUE(game.RunUntil(SceneOpen, 10));
    EXPECT_EQ(Count(game.SentPaths(), "idiom/levelinfo"), 1);
    EXPECT_EQ(GameMediator::Instance()->CurLevel(), 1);

    player::ScriptedPlayer finger;
    finger.Start();
    auto goal = [] { return GameMediator::Instance()->CheckGoalAccomplished(); };
    ASSERT_TRUE(game.RunUntil(goal, 300));
    const int triples = GameMediator::Instance()->GameData()->clearGroupCount;
    const int answers = Count(game.SentPaths(), "idiom/answer");
    finger.Stop();
    game.RunFor(2);

    // The tap guide took the first three taps: its overlay was pressed three times, and only then did
    // the player tap tiles of its own and the sequencer take over.
    EXPECT_EQ(LinesWith(game, "player: press GameGuide"), 3);
    double lastGuideTap = -1;
    for (const auto& line : game.TimedLines())
        if (line.text.find("player: press GameGuide") != std::string::npos) lastGuideTap = line.time;
    EXPECT_LT(lastGuideTap, game.TimeOf("player: tap "));
    // Then the sequencer's first step: the first big red packet, which the player claims.
    EXPECT_GT(game.TimeOf("player: press WinBabyReward content.ButtonGet"), lastGuideTap);
    EXPECT_FALSE(fw::App::Module<fw::IUIManager>()->IsOpen<game::WinGameGuide>());
    // The red packet's step is done; the cash steps wait for level 2, so none showed on level 1.
    EXPECT_EQ(game::GuideMediator::Instance()->Data()->Step, 1);
    EXPECT_EQ(LinesWith(game, "player: press WinMask"), 0);

    // One report per cleared triple, and the goal ends the level: the pass animation, then the pass.
    EXPECT_GE(triples, 1);
    EXPECT_EQ(answers, triples);
    EXPECT_TRUE(game.RunUntil([&game] { return Count(game.SentPaths(), "idiom/passLevel") == 1; }, 10));
}

TEST(PlayLevelOne, APausedBoardComesBackTileForTile) {
    char pattern[] = "/tmp/pt-board-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string picture = folder + "/picture.txt";

    // The first run as a process of its own, so the second starts with fresh statics.
    const int code = testsupport::AsFreshProcess([&] {
        int code = 0;
        {
            testsupport::World w;
            testsupport::GameBootOptions options;
            options.dataFolder = folder;
            testsupport::GameBoot g(w, options);
            if (!g.RunToLobby(30) || !g.RunUntil(SceneOpen, 10)) code = 10;
            player::ScriptedPlayer finger;
            finger.Start();
            // The guided triple, then two tiles of the player's own in the bar.
            const int guided = 3;
            if (!g.RunUntil([&finger] { return finger.tilesTapped() >= 2; }, 60)) code = 11;
            finger.Stop();
            g.RunFor(3);
            if (GameMediator::Instance()->GetSelectedCount() == 0 || finger.buttonsPressed() < guided) code = 12;
            std::ofstream(picture) << BoardPicture();
            g.PauseAndQuit();
        }
        return code;
    });
    ASSERT_EQ(code, 0) << "first run";

    std::ifstream in(picture);
    std::stringstream saved;
    saved << in.rdbuf();
    ASSERT_FALSE(saved.str().empty());
    {
        testsupport::World w;
        testsupport::GameBootOptions options;
        options.dataFolder = folder;
        testsupport::GameBoot g(w, options);
        ASSERT_TRUE(g.RunToLobby(30));
        ASSERT_TRUE(g.RunUntil(SceneOpen, 10));
        g.RunFor(2);
        EXPECT_EQ(BoardPicture(), saved.str());
        EXPECT_GT(GameMediator::Instance()->GetSelectedCount(), 0);
        EXPECT_GE(GameMediator::Instance()->GameData()->clearGroupCount, 1);
        // A resumed level-1 board has no guide cells: the tap guide closes at once.
        EXPECT_FALSE(fw::App::Module<fw::IUIManager>()->IsOpen<game::WinGameGuide>());
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
