// The board's own costs on a level of 300 tiles in five layers: generating it, one tap until the
// board has settled (the insert and the cover updates around the picked cell), and one frame of play
// with tiles in flight. The board runs in its own process, on the framework's modules with the
// game's pools and events and a server that never answers.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigRecords.h"
#include "framework/config/ILocalConfigManager.h"
#include "framework/core/App.h"
#include "framework/data/IDataManager.h"
#include "framework/event/EventManager.h"
#include "framework/net/INetManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GRoot.h"
#include "tests/support/World.h"

namespace {

class MemoryData : public fw::IDataManager {
public:
    std::string Name() const override { return "DataManager"; }
    int Priority() const override { return 3; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}

protected:
    RemoteDataMap& RemoteDataDic() override { return remote; }
    LocalDataMap& LocalDataDic() override { return local; }
    PreProcessorMap& DataPreProcessorDic() override { return processors; }
    RuntimeDataMap& RuntimeDataDic() override { return runtime; }

private:
    RemoteDataMap remote;
    LocalDataMap local;
    PreProcessorMap processors;
    RuntimeDataMap runtime;
};

// Takes every request and answers none.
class SilentNet : public fw::INetManager {
public:
    std::string Name() const override { return "HttpNetManager"; }
    int Priority() const override { return 4; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    bool Connected() override { return false; }
    void ConnectAsync() override {}
    void SendMessage(const std::string&, const std::string&, MessageCallback, const std::string&,
                     const std::string&) override {}
    void SendObject(const std::string&, BodyWriter, StatusCallback, bool) override {}
    void SendObjectReceive(const std::string&, BodyWriter, std::shared_ptr<fw::INetReplyHandler>, bool) override {}
};

class Tables : public fw::ILocalConfigManager {
public:
    Tables() {
        // Layer L: a 7 x 8 grid of tiles 8 cells apart, shifted by 4 cells on odd layers.
        std::vector<fw::BlockData> blocks;
        for (int layer = 1; blocks.size() < 300; ++layer)
            for (int r = 0; r < 8 && blocks.size() < 300; ++r)
                for (int c = 0; c < 7 && blocks.size() < 300; ++c)
                    blocks.push_back({r * 8 + (layer % 2) * 4, c * 8 + (layer % 2) * 4, layer});
        std::vector<std::unique_ptr<fw::IConfig>> layouts;
        layouts.push_back(std::make_unique<fw::MapDataNormal>());
        auto big = std::make_unique<fw::MapDataNormal>();
        big->SetBlockDataArray(blocks);
        layouts.push_back(std::move(big));
        layouts_ = std::make_unique<fw::ConfigTable>("MapDataNormal", std::make_unique<fw::MapDataNormal>(),
                                                     std::move(layouts));
        std::vector<std::unique_ptr<fw::IConfig>> levels;
        for (int i = 0; i < 2; ++i) {
            auto row = std::make_unique<fw::LevelConfig>();
            row->TargetGroupLayer = 3;
            row->NumberOfBrickTypes = 10;
            row->TargetGroupCount = {6, 5};
            row->RedGroupCount = 3;
            levels.push_back(std::move(row));
        }
        levels_ = std::make_unique<fw::ConfigTable>("LevelConfig", std::make_unique<fw::LevelConfig>(),
                                                    std::move(levels));
    }
    std::string Name() const override { return "ConfigManager"; }
    int Priority() const override { return 7; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    bool Loaded() const override { return true; }

protected:
    fw::ConfigTable* FindTable(std::string_view name) override {
        if (name == "MapDataNormal") return layouts_.get();
        if (name == "LevelConfig") return levels_.get();
        return nullptr;
    }

private:
    std::unique_ptr<fw::ConfigTable> layouts_;
    std::unique_ptr<fw::ConfigTable> levels_;
};

class AppTicker : public engine::Component {
protected:
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

// Built once for the process and kept.
game::GameMediator* Board() {
    static game::GameMediator* mediator = [] {
        engine::Debug::SetSilent(true);
        static testsupport::World world;
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<MemoryData>());
        fw::App::RegisterModule(std::make_unique<SilentNet>());
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        fw::App::RegisterModule(std::make_unique<Tables>());
        fw::App::Initialize();
        engine::GameObject::Create("Launcher")->AddComponent<AppTicker>();
        auto* scene = gui::New<gui::GComponent>();
        auto* main = gui::New<gui::GComponent>();
        main->SetName("MainBox");
        for (int i = 0; i < 201; ++i) main->AddChild(gui::New<gui::GComponent>());
        scene->AddChild(main);
        auto* selected = gui::New<gui::GComponent>();
        selected->SetName("SelectedBox");
        selected->SetXY(52, 1000);
        scene->AddChild(selected);
        auto* special = gui::New<gui::GComponent>();
        special->SetName("specialBox");
        scene->AddChild(special);
        gui::GRoot::inst()->AddChild(scene);
        auto* m = game::GameMediator::Instance();
        m->Initialize(scene);
        return m;
    }();
    return mediator;
}

void NewBoard() {
    Board()->Reset();
    Board()->SetGameItem(2);
}

// Empties the slot bar without a match, so that taps can go on.
void EmptyBar() {
    auto& area = Board()->GameData()->selectedArea;
    for (auto& entry : area) {
        Board()->RecycleSelectedItemData(entry);
        entry = nullptr;
    }
}

void BM_Generate300(benchmark::State& state) {
    NewBoard();
    for (auto _ : state) {
        state.PauseTiming();
        Board()->Reset();
        state.ResumeTiming();
        Board()->SetGameItem(2);
    }
    int tiles = 0;
    for (const auto& cell : Board()->GameData()->blockArray)
        if (cell) tiles += static_cast<int>(cell->ItemList.size());
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_Generate300)->Unit(benchmark::kMicrosecond);

// One tap: the tile leaves its cell for the bar and the cells around it are tested again.
void BM_TapToSettledBoard(benchmark::State& state) {
    NewBoard();
    for (auto _ : state) {
        state.PauseTiming();
        if (Board()->GetSelectedCount() >= 6) EmptyBar();
        if (Board()->GameData()->visibleDic.empty()) NewBoard();
        const int cell = Board()->GameData()->visibleDic.begin()->first;
        state.ResumeTiming();
        Board()->GuideAssignClick(cell);
    }
}
BENCHMARK(BM_TapToSettledBoard)->Unit(benchmark::kMicrosecond);

// One frame of play: the engine's frame with the board's match check and flights, a tap every
// fifth frame, on a full board.
void BM_PlayFrame(benchmark::State& state) {
    NewBoard();
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 5 == 0) {
            state.PauseTiming();
            if (Board()->GetSelectedCount() >= 6) EmptyBar();
            if (Board()->GameData()->visibleDic.size() < 20) NewBoard();
            Board()->GuideAssignClick(Board()->GameData()->visibleDic.begin()->first);
            state.ResumeTiming();
        }
        engine::Engine::Step(1);
    }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
