// The board's own costs on a level of 300 tiles in five layers: generating it, one tap until the
// board has settled (the insert and the cover updates around the picked cell), one frame of play
// with tiles in flight, and one frame of a shuffle with every tile in flight. The board runs in its
// own process, on the framework's modules with the game's pools and events and a server that never
// answers.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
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
#include "tests/game/gameplay/BoardTables.h"
#include "tests/game/sdk/AdTestSupport.h"
#include "tests/support/World.h"

// Every allocation of the process is counted, so that a step can show it allocates nothing. All the
// plain forms are replaced together, so that each block goes back the way it came.
std::atomic<long> gAllocations{0};

namespace {
void* Allocate(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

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

// Layer L: a 7 x 8 grid of tiles 8 cells apart, shifted by 4 cells on odd layers; 300 tiles.
fw::MapDataNormal Layout300() {
    std::vector<std::array<int, 3>> blocks;
    for (int layer = 1; blocks.size() < 300; ++layer)
        for (int r = 0; r < 8 && blocks.size() < 300; ++r)
            for (int c = 0; c < 7 && blocks.size() < 300; ++c)
                blocks.push_back({r * 8 + (layer % 2) * 4, c * 8 + (layer % 2) * 4, layer});
    return boardtest::Layout(blocks);
}

// Built once for the process and kept.
game::GameMediator* Board() {
    static game::GameMediator* mediator = [] {
        engine::Debug::SetSilent(true);
        static testsupport::World world;
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<adtest::MemoryData>());
        fw::App::RegisterModule(std::make_unique<SilentNet>());
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        auto tables = std::make_unique<boardtest::Tables>();
        tables->SetLayouts({fw::MapDataNormal{}, Layout300()});
        tables->SetLevels({boardtest::Row(3, 10, {6, 5}, 3), boardtest::Row(3, 10, {6, 5}, 3)});
        fw::App::RegisterModule(std::move(tables));
        fw::App::Initialize();
        engine::GameObject::Create("Launcher")->AddComponent<adtest::AppTicker>();
        auto* scene = gui::New<gui::GComponent>();
        auto* main = gui::New<gui::GComponent>();
        main->SetName("MainBox");
        main->SetSize(704, 792);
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

// One frame of a shuffle of the whole board at 60 frames a second: every view out to the orbit,
// round it and back. Once the pools hold a shuffle's records the step allocates nothing; a frame
// that does fails the run.
void BM_ShuffleFrame(benchmark::State& state) {
    NewBoard();
    Board()->StartRefresh();
    while (Board()->RefreshRunning()) Board()->updateRefreshFrame(1.0f / 60, 1.0f / 60);
    long allocations = 0;
    for (auto _ : state) {
        if (!Board()->RefreshRunning()) {
            state.PauseTiming();
            Board()->StartRefresh();
            state.ResumeTiming();
        }
        const long before = gAllocations.load(std::memory_order_relaxed);
        Board()->updateRefreshFrame(1.0f / 60, 1.0f / 60);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("the shuffle's frame step allocated");
}
BENCHMARK(BM_ShuffleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
