// A run on the virtual clock repeats: the same boot on a machine whose server answers late in real
// time sends the same requests at the same game times and reaches the same state at the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameBoot.h"

namespace {

// What one run leaves to compare: each request with its game time, and the state at the lobby.
struct Trace {
    std::vector<std::string> requests;
    std::vector<std::string> state;
};

// The login's token is a fresh RSA key of the process; everything else must match.
std::string Masked(const std::string& line) {
    const std::string key = R"("token":")";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return line;
    const std::size_t end = line.find('"', at + key.size());
    return line.substr(0, at + key.size()) + "…" + (end == std::string::npos ? "" : line.substr(end));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One boot to the lobby and ten seconds on, as a process of its own (fresh statics). `slowPaths`
// answer only after `delay` of real time.
Trace RunBoot(const std::vector<std::string>& slowPaths, std::chrono::milliseconds delay) {
    return testsupport::AsFreshProcess([&] {
        char pattern[] = "/tmp/pt-repro-XXXXXX";
        const std::string folder = mkdtemp(pattern) ? pattern : "";
        Trace trace;
        {
            testsupport::World world;
            testsupport::GameBootOptions options;
            options.dataFolder = folder;
            testsupport::GameBoot game(world, options);
            for (const std::string& path : slowPaths)
                game.server.SetFault(path, devserver::Fault::Delayed(delay));
            if (!game.RunToLobby(30)) {
                ADD_FAILURE() << "the run did not reach the lobby";
                return trace;
            }
            const double lobby = engine::Time::unscaledTimeAsDouble();
            game.RunFor(10);
            for (const testsupport::TimedLine& line : game.TimedLines())
                if (line.text.starts_with("send->") && line.text.find(", message->") != std::string::npos)
                    trace.requests.push_back(std::to_string(line.time) + " " + Masked(line.text));
            auto remote = game::GameMgr::Instance()->RemoteData();
            trace.state = {"main state " + game.MainState(), "lobby entry at " + std::to_string(lobby),
                           "level " + std::to_string(remote->Level()),
                           "money " + std::to_string(remote->Money()) + ", diamonds " +
                               std::to_string(remote->WxCoin())};
            game.PauseAndQuit();
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                if (entry.is_regular_file())
                    trace.state.push_back(entry.path().filename().string() + " " + ReadFile(entry.path()));
        }
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        return trace;
    });
}

TEST(Reproducible, ASlowServerChangesNothingTheGameSees) {
    const Trace quick = RunBoot({}, {});
    ASSERT_FALSE(quick.requests.empty());

    // Every path the game used answers 120 ms late in real time, four times the game's round trip.
    std::vector<std::string> paths;
    for (const std::string& line : quick.requests) {
        const std::size_t from = line.find("send->") + 6;
        std::string path = line.substr(from, line.find(", message->") - from);
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    const Trace slow = RunBoot(paths, std::chrono::milliseconds(120));

    EXPECT_EQ(slow.requests, quick.requests);
    EXPECT_EQ(slow.state, quick.state);
    EXPECT_EQ(quick.state.front(), "main state MainLobbyState");
}

}  // namespace
