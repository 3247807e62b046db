#pragma once
// The whole game in a test world: the start scene (launcher and bootstrap) on the engine, the
// simulated phone with the default profile as the host, and the development game server on a free
// loopback port. Save files go to a fresh temporary folder unless one is named.
//
// Frames run on the virtual clock, where a server round trip costs a fixed span of game time however
// long it takes in real time (engine::Arrival), so runs repeat the same way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/SimulatedHost.h"
#include "platform/engine/Debug.h"
#include "tests/support/World.h"
#include "tools/devserver/Server.h"

namespace game {
class EngineLaunch;
class MainProcess;
}  // namespace game

namespace testsupport {

struct GameBootOptions {
    // A JSON merge patch applied to the default host profile.
    std::string profilePatch;
    // Where the save files go; empty for a fresh temporary folder, removed at the end.
    std::string dataFolder;
    // As in the engine's editor: no host at all, the editor's bridge answers the SDK.
    bool editor = false;
};

// One log line with the game time (scaled seconds since boot) at which it was written.
struct TimedLine {
    double time = 0;
    engine::LogLevel level = engine::LogLevel::Info;
    std::string text;
};

class GameBoot {
public:
    explicit GameBoot(World& world, GameBootOptions options = {});
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    devserver::Server server;
    android::SimulatedHost phone;

    // Builds the start scene; the game starts at the next frame. Faults and profile changes made
    // before this call are in place from the first request on.
    game::EngineLaunch* Start();

    // Steps frames until done() holds; false when maxSeconds of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30);
    void RunFor(double seconds);
    // Starts the game when that has not happened and runs until the main machine is in the lobby.
    bool RunToLobby(double maxSeconds = 30);

    // The running main process, or nullptr before it.
    game::MainProcess* Main() const;
    // The simple name of the current main state; empty before the main process.
    std::string MainState() const;

    // Every log line since the helper was made, with its game time.
    std::vector<TimedLine> TimedLines() const;
    // The game-server paths the game sent, in order (from the network client's "send->" lines), one
    // entry per request.
    std::vector<std::string> SentPaths() const;
    // Game time of the first line containing text after `after`; -1 when there is none.
    double TimeOf(const std::string& text, double after = -1) const;

    // As the phone does when the app leaves the screen: pause (the game saves), then quit; runs the
    // last frames and waits for the save to reach the disk.
    void PauseAndQuit();

    const std::string& DataFolder() const { return dataFolder_; }

private:
    void Settle();

    World& world_;
    std::string dataFolder_;
    bool ownsFolder_ = false;
    bool editor_ = false;
    std::string debugServer_;
    game::EngineLaunch* launch_ = nullptr;
    int sink_ = 0;
    struct Lines;
    // Shared with the log sink, so a line from another thread never reaches freed memory.
    std::shared_ptr<Lines> lines_;
};

}  // namespace testsupport
