// Level after level in one process: the scripted player clears a level, the pass goes to the server,
// the settlement shows the windows its reply lists (the pass window, then the credit), the pass
// window's close brings the next level, and the server's level follows the client's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/WinGameOverFail.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/engine/Random.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/support/GameBoot.h"
#include "tools/player/RunSummary.h"
#include "tools/player/ScriptedPlayer.h"

namespace {

using game::GameMediator;

constexpr const char* kDevice = "sim-device-0001";  // the default profile's device id

int ClientLevel() { return game::GameMgr::Instance()->RemoteData()->level; }

// The board of this level is on screen.
bool Playing(int level) {
    auto* ui = fw::App::Module<fw::IUIManager>();
    return ui && ui->IsOpen<game::GameScene>() && GameMediator::Instance()->Initialized() &&
           GameMediator::Instance()->CurLevel() == level;
}

int Count(const std::vector<std::string>& all, const std::string& what) {
    return static_cast<int>(std::count(all.begin(), all.end(), what));
}

TEST(PlayLevels, TheScriptedPlayerPlaysFromAFreshInstallToLevelThree) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    engine::Random::InitState(1);
    player::RunSummary summary;
    summary.Start();
    ASSERT_TRUE(game.RunToLobby(30));
    player::ScriptedPlayer finger;
    finger.Start();
    ASSERT_TRUE(game.RunUntil([] { return Playing(3); }, 600));
    game.RunFor(3);  // the last pass's credit comes over the next level
    finger.Stop();

    // Each pass: the request, its pass window, the next level's request at the window's close, and
    // the credit the reply lists, shown over the next level.
    double after = -1;
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        const double pass = game.TimeOf("send->idiom/passLevel, message->", after);
        const double window = game.TimeOf("autoplay: window WinPassLevel", pass);
        const double next = game.TimeOf("send->idiom/levelinfo, message->", window);
        const double credit = game.TimeOf("autoplay: window WinGetReward", next);
        ASSERT_GT(pass, after);
        EXPECT_GT(window, pass);
        EXPECT_LE(next - window, 1.5 + 0.1);
        EXPECT_GT(credit, next);
        EXPECT_GT(game.TimeOf("\"level\":" + std::to_string(level) + ",\"levelCount\"", next), next);
        after = credit;
    }
    EXPECT_EQ(Count(game.SentPaths(), "idiom/passLevel"), 2);
    EXPECT_EQ(ClientLevel(), 3);
    const std::optional<devserver::Account> account = game.server.FindAccount(kDevice);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->level, ClientLevel());
    EXPECT_EQ(summary.levelsPassed(), 2);
    // The credits reach the account mirror as the server granted them.
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->curMoney, account->redCoin);
}

TEST(PlayLevels, AServerThatFailsThePassTwiceStillAdvancesOneLevel) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    engine::Random::InitState(1);
    game.server.SetFault("idiom/passLevel", devserver::Fault::HttpStatus(500, 2));
    ASSERT_TRUE(game.RunToLobby(30));
    player::ScriptedPlayer finger;
    finger.Start();
    ASSERT_TRUE(game.RunUntil([] { return Playing(2); }, 600));
    finger.Stop();

    EXPECT_EQ(game.server.RequestCount("idiom/passLevel"), 3);
    EXPECT_EQ(ClientLevel(), 2);
    ASSERT_TRUE(game.server.FindAccount(kDevice));
    EXPECT_EQ(game.server.FindAccount(kDevice)->level, 2);
    int retries = 0;
    for (const auto& line : game.TimedLines())
        retries += line.text.find("过关请求失败") != std::string::npos ? 1 : 0;
    EXPECT_EQ(retries, 2);
    // A won level is never shown as lost.
    for (const auto& line : game.TimedLines()) {
        EXPECT_EQ(line.text.find(R"("activity_ststus":"失败")"), std::string::npos) << line.text;
    }
}

// The board can be lost: a full bar with no relife left opens the game-over window, the player
// presses it, and the same level starts again with a fresh board, on the client and on the server.
TEST(PlayLevels, ALostLevelEndsInTheGameOverWindowAndStartsAgain) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    engine::Random::InitState(1);
    ASSERT_TRUE(game.RunToLobby(30));
    // A careless player, whose bar fills: it uses its props and the level's relifes, then loses.
    player::ScriptedPlayer::Options careless;
    careless.careless = true;
    player::ScriptedPlayer finger(careless);
    finger.Start();
    auto* ui = fw::App::Module<fw::IUIManager>();
    ASSERT_TRUE(game.RunUntil([ui] { return ui->IsOpen<game::WinGameOverFail>(); }, 2400));
    const int lost = ClientLevel();
    const int passes = Count(game.SentPaths(), "idiom/passLevel");
    ASSERT_TRUE(game.RunUntil([ui, lost] { return !ui->IsOpen<game::WinGameOverFail>() && Playing(lost); }, 30));
    finger.Stop();
    EXPECT_EQ(GameMediator::Instance()->GameData()->clearGroupCount, 0);
    EXPECT_EQ(ClientLevel(), lost);
    EXPECT_EQ(game.server.FindAccount(kDevice)->level, lost);
    EXPECT_EQ(Count(game.SentPaths(), "idiom/passLevel"), passes);
    int reports = 0;
    for (const auto& line : game.TimedLines())
        reports += line.text.find(R"(Value : {"activity_ststus":"失败"})") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

}  // namespace
