/*
 * Exercises one service per component as its scene starts and reports through the debug log. Each
 * Start creates a private manager in a member, which keeps it alive across frames, and the data
 * and network components terminate theirs in OnDestroy. The asset component instead waits in a
 * coroutine for its load.
 */
#include "debugscenes/DebugScenes.h"

#include <chrono>

#include "platform/assets/Asset.h"
#include "platform/engine/Debug.h"

namespace game {

void AssetManagerTest::Start() { StartCoroutine(Run()); }

// Logs "1" before the load and "2" once the request is done, so the gap between them shows the
// wait; a missing asset logs an empty line.
engine::Routine AssetManagerTest::Run() {
    assets_ = std::make_unique<fw::AssetManager>();
    engine::Debug::Log("1");
    auto request = assets_->LoadAsync<assets::TextAsset>("Setting/GameSetting");
    co_yield request;
    engine::Debug::Log("2");
    engine::Debug::Log(request->Asset() ? request->Asset()->text() : std::string());
}

const std::vector<std::string_view>& DataTest::ProgramTypes() {
    static const std::vector<std::string_view> types = {"AssetManagerTest", "DataTest",   "MsgFruit",
                                                        "loginNetData",     "NetTest",    "PaneTestWindow",
                                                        "EditorBlock"};
    return types;
}

void DataTest::Start() {
    data_ = std::make_unique<fw::DataManager>();
    data_->Initialize();

    using Clock = std::chrono::steady_clock;
    // This first figure covers fetching the list, which is built on the first call and reused
    // afterwards.
    auto start = Clock::now();
    const std::vector<std::string_view>& types = ProgramTypes();
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    engine::Debug::Log(std::to_string(ms(Clock::now() - start)));

    start = Clock::now();
    const std::string wanted = std::string("Msg") + "Fruit";
    bool found = false;
    // "MsgFruit" is the third entry, so the scan ends after three comparisons.
    for (std::string_view type : types)
        if (type == wanted) {
            found = true;
            break;
        }
    engine::Debug::Log(std::to_string(ms(Clock::now() - start)));
    if (!found) return;

    // Nothing stores "test" first, so there is usually nothing to show.
    std::shared_ptr<MsgFruit> fruit = data_->GetObserverData<MsgFruit>("test");
    if (!fruit) return;
    engine::Debug::Log(std::to_string(fruit->apple));
    engine::Debug::Log(std::to_string(fruit->type));
}

void DataTest::OnDestroy() {
    // Null when Start has not run.
    if (data_) data_->Terminate();
}

void NetTest::OnDestroy() {
    if (netManager) netManager->Terminate();
}

void NetTest::Start() {
    netManager = std::make_unique<HttpNetManager>();
    netManager->Initialize();
    Send();
}

void NetTest::Send() {
    // Placeholder identities, obviously none of a real player.
    lastBuilt = loginNetData{"debug-union-0000", "调试玩家", "", "debug-device-0000", "debug-user-0000"};
}

}  // namespace game
