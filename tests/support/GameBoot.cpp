/*
 * Boots the game against a local server and either a simulated phone or the editor setting, steps
 * it through the World, and reads its progress back from the log. The constructor only prepares
 * the surroundings; Start creates the scene, and RunUntil is the loop under the other run methods.
 * A log sink fills one shared list of timed lines, from which SentPaths and TimeOf get their
 * answers. The destructor undoes the setup while the World is still alive.
 */
#include "tests/support/GameBoot.h"

#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "framework/core/App.h"
#include "framework/data/SaveUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "sdk/facade/PLCommonConfig.h"
#include "shell/launch/EngineLaunch.h"
#include "shell/launch/MainProcess.h"

namespace testsupport {

// The mutex guards the list, since the sink may be called from other threads while a test reads
// it.
struct GameBoot::Lines {
    std::mutex mutex;
    std::vector<TimedLine> lines;
};

GameBoot::GameBoot(World& world, GameBootOptions options) : world_(world), lines_(std::make_shared<Lines>()) {
    // Holds the shared list and not the GameBoot itself. It is added before the server and the
    // host are set up, so their log lines are kept too.
    sink_ = engine::Debug::AddSink([lines = lines_](engine::LogLevel level, std::string_view text) {
        // Lines from other threads have no frame time: -1.
        const double time = engine::MainThread::IsMainThread() ? engine::Time::timeAsDouble() : -1;
        std::lock_guard lock(lines->mutex);
        lines->lines.push_back({time, level, std::string(text)});
    });

    dataFolder_ = options.dataFolder;
    if (dataFolder_.empty()) {
        char pattern[] = "/tmp/pt-game-XXXXXX";
        // mkdtemp writes the real name into pattern. If it fails, the folder stays empty and
        // unowned, and the destructor deletes nothing.
        if (mkdtemp(pattern)) {
            dataFolder_ = pattern;
            ownsFolder_ = true;
        }
    }
    fw::SaveUtil::SetPersistentDataPath(dataFolder_);

    // Started first, because both branches below need its BaseUrl.
    server.Start();
    phone.LoadProfileFile(android::SimulatedHost::DefaultProfilePath());
    if (!options.profilePatch.empty()) phone.Patch(options.profilePatch);
    phone.SetServerUrl(server.BaseUrl());
    if (options.editor) {
        editor_ = true;
        engine::Application::SetEditor(true);
        // Kept so that the destructor can put the earlier address back.
        debugServer_ = game::PLCommonConfig::DEBUG_GLOBALDATA.gameserverurl;
        game::PLCommonConfig::SetDebugGameServer(server.BaseUrl());
    } else {
        android::SetHost(&phone);
    }
}

GameBoot::~GameBoot() {
    android::SetHost(nullptr);
    if (editor_) {
        engine::Application::SetEditor(false);
        game::PLCommonConfig::SetDebugGameServer(debugServer_);
    }
    server.Stop();  // wakes held replies, so the workers can finish
    engine::Worker::WaitIdle();
    if (!engine::Engine::HasQuit()) fw::App::Terminate();
    engine::Debug::RemoveSink(sink_);
    if (ownsFolder_) {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

game::EngineLaunch* GameBoot::Start() {
    if (!launch_) launch_ = game::CreateStartScene();
    return launch_;
}

void GameBoot::Settle() { engine::Worker::WaitIdle(); }

bool GameBoot::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    // The limit is measured on the unscaled clock, so a game that changes its time scale does not
    // stretch it.
    const double end = engine::Time::unscaledTimeAsDouble() + maxSeconds;
    while (!done()) {
        if (engine::Time::unscaledTimeAsDouble() >= end || engine::Engine::HasQuit()) return done();
        world_.Step(1);
    }
    return true;
}

void GameBoot::RunFor(double seconds) {
    const double end = engine::Time::unscaledTimeAsDouble() + seconds;
    // The extra second keeps RunUntil's own limit from being reached first: for 2 seconds the
    // condition ends the run at 2, the limit would at 3. A quit engine ends it earlier.
    RunUntil([end] { return engine::Time::unscaledTimeAsDouble() >= end; }, seconds + 1);
}

bool GameBoot::RunToLobby(double maxSeconds) {
    Start();
    return RunUntil([this] { return MainState() == "MainLobbyState"; }, maxSeconds);
}

game::MainProcess* GameBoot::Main() const { return game::RunningMainProcess(); }

std::string GameBoot::MainState() const { return game::CurrentMainState(); }

std::vector<TimedLine> GameBoot::TimedLines() const {
    // Returns a copy made under the lock, so callers can walk it while new lines arrive.
    std::lock_guard lock(lines_->mutex);
    return lines_->lines;
}

std::vector<std::string> GameBoot::SentPaths() const {
    std::vector<std::string> paths;
    for (const TimedLine& line : TimedLines()) {
        // Each request logs "send->path, message->..." and then its URL; the first line counts.
        if (!line.text.starts_with("send->")) continue;
        // "send->" is 6 characters long. In "send->idiom/answer, message->" the marker is found at
        // 18, so 12 characters from position 6 give "idiom/answer".
        const std::size_t end = line.text.find(", message->");
        if (end != std::string::npos) paths.push_back(line.text.substr(6, end - 6));
    }
    return paths;
}

// The comparison is strict: passing an earlier result as `after` skips other lines of that same
// frame time. Lines from other threads carry -1, so the default never matches them.
double GameBoot::TimeOf(const std::string& text, double after) const {
    for (const TimedLine& line : TimedLines())
        if (line.time > after && line.text.find(text) != std::string::npos) return line.time;
    return -1;
}

void GameBoot::PauseAndQuit() {
    phone.Pause();
    engine::Engine::Quit();
    // Gives the quit at most 10 frames to take effect, so a quit that never completes cannot hang
    // the test.
    for (int i = 0; i < 10 && !engine::Engine::HasQuit(); ++i) world_.Step(1);
    Settle();
}

}  // namespace testsupport
