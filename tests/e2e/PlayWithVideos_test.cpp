// Levels played with rewarded videos: the development server's pass replies offer a video after the
// credit, the simulated phone plays it (or fails to), the scripted player sits through what covers
// the screen, and the account ends with what the server granted, to the cent, on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "lang/Json.h"
#include "platform/engine/Random.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/support/GameBoot.h"
#include "tools/player/RunSummary.h"
#include "tools/player/ScriptedPlayer.h"

namespace {

using game::GameMediator;

constexpr const char* kDevice = "sim-device-0001";  // the default profile's device id
constexpr int kPassCents = 50;                      // the server's house rules
constexpr int kVideoCents = 30;
constexpr int kLastLevel = 4;  // three passes, each offering one video

bool Playing(int level) {
    auto* ui = fw::App::Module<fw::IUIManager>();
    return ui && ui->IsOpen<game::GameScene>() && GameMediator::Instance()->Initialized() &&
           GameMediator::Instance()->CurLevel() == level;
}

bool Has(const std::string& line, const std::string& what) { return line.find(what) != std::string::npos; }

int Count(const std::vector<std::string>& all, const std::string& what) {
    return static_cast<int>(std::count(all.begin(), all.end(), what));
}

// The index of the first line from `from` on that holds every one of `what`; -1 for none.
int Find(const std::vector<testsupport::TimedLine>& lines, int from, std::initializer_list<const char*> what) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
        if (std::all_of(what.begin(), what.end(), [&](const char* w) { return Has(lines[i].text, w); })) return i;
    }
    return -1;
}

struct VideoRun {
    const char* name;
    const char* profilePatch;
    bool paid;         // each video reaches "endVideo" and pays
    const char* reply;  // the phone's reply that each video meets: its start, or its failure
};
void PrintTo(const VideoRun& c, std::ostream* os) { *os << c.name; }

class PlayWithVideos : public testing::TestWithParam<VideoRun> {
protected:
    testsupport::World world;
};

TEST_P(PlayWithVideos, ThePlayerWatchesTheVideosOfferedAndTheMoneyIsTheServers) {
    const VideoRun& c = GetParam();
    testsupport::GameBootOptions options;
    // Only the pass's videos: no forced red-packet video and no interaction button here.
    lang::json::Json patch = *lang::json::Parse(*c.profilePatch ? c.profilePatch : "{}");
    patch["remoteConfig"]["ForceVideoLevel"] = 99;
    patch["remoteConfig"]["interad_actclk"] = nullptr;
    options.profilePatch = lang::json::Dump(patch);
    testsupport::GameBoot game(world, options);
    devserver::Account offering;
    offering.offerPassVideo = true;
    offering.createTime = world.StartMs();
    game.server.PutAccount(kDevice, offering);
    engine::Random::InitState(7);
    player::RunSummary summary;  // logs each window as it opens
    summary.Start();
    ASSERT_TRUE(game.RunToLobby(30));
    player::ScriptedPlayer::Options eyes;
    eyes.covered = [&game] { return game.phone.ShowingFullScreenAd(); };
    player::ScriptedPlayer finger(eyes);
    finger.Start();
    ASSERT_TRUE(game.RunUntil([] { return Playing(kLastLevel); }, 900));
    // The last pass's credit and video come over the next level.
    game.RunFor(30);
    finger.Stop();
    game.RunFor(3);  // the replies to the player's last taps land

    const std::vector<std::string> sent = game.SentPaths();
    const int passes = Count(sent, "idiom/passLevel");
    EXPECT_EQ(passes, kLastLevel - 1);
    // A red packet of play may add a video of its own.
    EXPECT_GE(Count(sent, "startVideo"), passes);
    if (c.paid) {
        EXPECT_GE(Count(sent, "endVideo"), passes);
    } else {
        EXPECT_EQ(Count(sent, "endVideo"), 0);
    }
    EXPECT_EQ(Count(sent, "timeoutVideoReward"), 0);

    // Each video: "startVideo", the phone's replies, "endVideo" and the credit's window and flight.
    const std::vector<testsupport::TimedLine> lines = game.TimedLines();
    int at = 0;
    for (int video = 0; video < passes; ++video) {
        SCOPED_TRACE(video);
        const int start = Find(lines, at, {"send->startVideo, message->"});
        ASSERT_GE(start, 0);
        const int reply = Find(lines, start, {c.reply});
        ASSERT_GT(reply, start);
        if (!c.paid) {
            at = reply;
            continue;
        }
        const int end = Find(lines, reply, {"send->endVideo, message->"});
        ASSERT_GT(end, reply);
        const int window = Find(lines, end, {"autoplay: window WinGetReward"});
        ASSERT_GT(window, end);
        const int flight = Find(lines, window, {"autoplay: window flyRedCoin"});
        ASSERT_GT(flight, window);
        at = flight;
    }
    if (c.paid) {
        EXPECT_GE(finger.adsWatched(), passes);
    }

    const std::optional<devserver::Account> account = game.server.FindAccount(kDevice);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->level, kLastLevel);
    // Besides: the red packets of play and of the passes, granted as they are claimed; what the
    // player withdrew on the way was credited first.
    EXPECT_GE(account->redCoin + account->drawSum, passes * kPassCents + (c.paid ? passes * kVideoCents : 0));
    if (c.paid) {
        EXPECT_GE(account->videoCount, passes);
    } else {
        EXPECT_EQ(account->videoCount, 0);
    }
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->curMoney, account->redCoin);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlayWithVideos,
    testing::Values(VideoRun{"Watched", "", true, "ShowRewardedVideoAd::callback(rv-0)-> start"},
                    // The phone cannot load the video: nothing is paid, the levels go on.
                    VideoRun{"LoadFails", R"({"ads":{"reward":{"load":"fail","loadSeconds":0.3}}})", false,
                             "pl_jsbridge_loadrewardvideoback_rv-0(fail)"},
                    // The video breaks off while it plays: it is not paid either.
                    VideoRun{"BreaksOff", R"({"ads":{"reward":{"show":"error"}}})", false,
                             "ShowRewardedVideoAd::callback(rv-0)-> error"}),
    [](const testing::TestParamInfo<VideoRun>& info) { return std::string(info.param.name); });

}  // namespace
