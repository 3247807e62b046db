/*
 * Builds a running app around each test and gives the test shortcuts for placing tiles and reading
 * the results. The constructor registers the modules with App, fills the configuration tables and
 * only then initializes the app; App owns the modules, and the fixture keeps raw pointers to the
 * ones tests talk to. The UI boxes come later, on the first call to Mediator, which FlatBoard and
 * PutBar make themselves. Tests then act on the board and check Tiles, BarTypes, the raised event
 * ids and the recorded sounds.
 */
#pragma once
// The board in a test world: the pool, data, event and network modules of the app, a sound module
// that records what it plays, configuration tables the test fills (the game's own tables unless it
// says otherwise), and the in-game window's three board containers on the UI root.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/config/ConfigRecords.h"
#include "framework/config/ILocalConfigManager.h"
#include "framework/core/App.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/util/BuiltinText.h"
#include "gameplay/GameMediator.h"
#include "gameplay/board/FuiItemIconPool.h"
#include "gameplay/board/RuntimeGameData.h"
#include "lang/Json.h"
#include "platform/engine/Random.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GRoot.h"
#include "tests/game/gameplay/BoardTables.h"
#include "tests/game/sdk/AdTestSupport.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "tests/support/World.h"

namespace boardtest {

// Sound is always reported as on at full volume, and the setters change nothing, so a test can't
// mute playback by way of the settings. The other sound overloads pass their name to the
// one-argument PlaySound, so played holds one list in call order.
class RecordingAudio : public fw::IAudioManager {
public:
    std::vector<std::string> played;

    std::string Name() const override { return "AudioManager"; }
    int Priority() const override { return 5; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    bool MusicOn() const override { return true; }
    void SetMusicOn(bool) override {}
    bool SoundOn() const override { return true; }
    void SetSoundOn(bool) override {}
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}
    float SoundVolume() const override { return 1; }
    void SetSoundVolume(float) override {}
    void PlayMusic(const std::string&, bool) override {}
    void PlayMusic(std::shared_ptr<audio::AudioClip>, bool) override {}
    int PlaySound(const std::string& name) override {
        played.push_back(name);
        // The id is the length of the list after the push, so the first sound returns 1, the
        // second 2, and no id is ever 0.
        return static_cast<int>(played.size());
    }
    int PlaySound(const std::string& name, audio::Vector3, float, bool) override { return PlaySound(name); }
    int PlaySoundTimes(const std::string& name, audio::Vector3, float, int) override { return PlaySound(name); }
    int PlaySound(const std::string& name, engine::GameObject*, float, bool) override { return PlaySound(name); }
    // The last argument is dropped: a single call adds a single entry, whatever number it passes.
    int PlaySoundTimes(const std::string& name, engine::GameObject*, float, int) override {
        return PlaySound(name);
    }
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void StopMusic() override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
};

// A table that can't be read or parsed fails the test through EXPECT_TRUE, but the test carries on
// with an empty vector, so later failures may only be a result of this one.
template <class T>
std::vector<T> GameTable(const char* name) {
    auto text = fw::BuiltinText::ReadFromFolder(std::string("Config/") + name);
    auto rows = text ? lang::json::Read<std::vector<T>>(*text) : std::nullopt;
    EXPECT_TRUE(rows) << name;
    return rows ? *rows : std::vector<T>{};
}

class BoardFixture : public testing::Test {
protected:
    BoardFixture() {
        // A fixed seed makes draws from engine::Random repeat from run to run.
        engine::Random::InitState(7);
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        auto memory = std::make_unique<adtest::MemoryData>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // same order is kept for net, audio and config below.
        data = memory.get();
        fw::App::RegisterModule(std::move(memory));
        auto replying = std::make_unique<lobbytest::ReplyingNet>();
        net = replying.get();
        fw::App::RegisterModule(std::move(replying));
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        auto recording = std::make_unique<RecordingAudio>();
        audio = recording.get();
        fw::App::RegisterModule(std::move(recording));
        auto tables = std::make_unique<Tables>();
        config = tables.get();
        fw::App::RegisterModule(std::move(tables));
        // The rows go in before App::Initialize, so they are already there for anything that reads
        // them during start-up.
        config->SetLayouts(GameTable<fw::MapDataNormal>("MapDataNormal"));
        config->SetLevels(GameTable<fw::LevelConfig>("LevelConfig"));
        fw::App::Initialize();
        world.Spawn<adtest::AppTicker>("Launcher");

        events = fw::App::Module<fw::IEventManager>();
        // Only the id is kept, in the order of arrival; the event's argument is dropped. An event
        // with an id outside this list never shows up in raised.
        for (int id : {1004, 1005, 1007, 1008, 1009, 1010})
            events->Subscribe(id, fw::EventDelegate1([this, id](const std::any&) { raised.push_back(id); }));
    }

    // The window's board area: MainBox with its 201 layers, the slot bar and the side stacks.
    void MakeBoxes() {
        scene = gui::New<gui::GComponent>();
        scene->SetName("GameScene");
        scene->SetSize(720, 1280);
        auto* main = gui::New<gui::GComponent>();
        main->SetName("MainBox");
        // Layers are added in rising order, so layer_0 is the first child and each later layer
        // follows the one below it.
        for (int i = 0; i < game::board::kLayers; ++i) {
            auto* layer = gui::New<gui::GComponent>();
            layer->SetName("layer_" + std::to_string(i));
            main->AddChild(layer);
        }
        main->SetXY(40, 200);
        scene->AddChild(main);
        auto* selected = gui::New<gui::GComponent>();
        selected->SetName("SelectedBox");
        selected->SetXY(52, 1000);
        scene->AddChild(selected);
        auto* special = gui::New<gui::GComponent>();
        special->SetName("specialBox");
        special->SetXY(52, 880);
        scene->AddChild(special);
        // The scene joins the root last, once its boxes are named, placed and filled.
        gui::GRoot::inst()->AddChild(scene);
    }

    // The mediator with its containers taken.
    game::GameMediator* Mediator() {
        auto* mediator = game::GameMediator::Instance();
        // A null scene marks the first call. Later calls skip this block, so the boxes are built
        // and Initialize is run once per fixture.
        if (!scene) {
            MakeBoxes();
            mediator->Initialize(scene);
        }
        return mediator;
    }

    game::RuntimeGameData& Board() { return *game::GameMediator::Instance()->GameData(); }

    // Every tile on the board, as (cell, tile).
    std::vector<std::pair<int, std::shared_ptr<game::BlockItem>>> Tiles() {
        // Cells come in rising order, and tiles within a cell in ItemList order; cells without a
        // record are skipped. The list is a snapshot, but its pointers are shared with the board,
        // so changing a tile here changes the real one.
        std::vector<std::pair<int, std::shared_ptr<game::BlockItem>>> all;
        for (int cell = 0; cell < game::board::kCells; ++cell)
            if (const auto& record = Board().blockArray[static_cast<std::size_t>(cell)])
                for (const auto& item : record->ItemList) all.emplace_back(cell, item);
        return all;
    }

    // A board of single tiles 8 cells apart on layer 1 (all pickable) with these types, as level 2.
    // The count of types is made a multiple of 3 with tiles of type 29.
    void FlatBoard(std::vector<int> types) {
        while (types.size() % 3 != 0) types.push_back(29);
        std::vector<std::array<int, 3>> blocks;
        // Seven tiles fill a row before the next starts 8 further down. Tile 8 gets {8, 8, 1},
        // which FlatCell turns into 8 + 57 * 8 = 464; the two formulas must change together.
        for (std::size_t i = 0; i < types.size(); ++i)
            blocks.push_back({8 * static_cast<int>(i / 7), 8 * static_cast<int>(i % 7), 1});
        // The first layout is a three-tile filler for level 1, so the tiles under test belong to
        // level 2.
        config->SetLayouts({Layout({{0, 0, 1}, {0, 8, 1}, {0, 16, 1}}), Layout(blocks)});
        config->SetLevels({Row(1, 1, {1}, 0), Row(1, 2, {1}, 0)});
        auto* mediator = Mediator();
        mediator->Reset();
        mediator->SetGameItem(2);
        // Types are written after SetGameItem has built the board, replacing whatever it dealt.
        // Every tile must exist by then, as TileAt's result is used without a null check.
        for (std::size_t i = 0; i < types.size(); ++i) TileAt(static_cast<int>(i))->Type = types[i];
        // A fresh group replaces the level's own, so the target is type 28 with a count of 5
        // whatever the level set up.
        Board().TargetGroupData = std::make_shared<game::TargetGroupData>();
        Board().TargetGroupData->AddType(28);
        Board().TargetGroupData->AddCount(5);
    }
    // The FlatBoard cell of tile i.
    static int FlatCell(int i) { return 8 * (i % 7) + 57 * 8 * (i / 7); }
    std::shared_ptr<game::BlockItem> TileAt(int i) {
        const auto& record = Board().blockArray[static_cast<std::size_t>(FlatCell(i))];
        // Gives null for a cell without a record, and otherwise the last tile in its list, which
        // must not be empty.
        return record ? record->ItemList.back() : nullptr;
    }

    // Puts tiles of these types straight into the slot bar, landed unless flying says so.
    void PutBar(const std::vector<int>& types, const std::vector<bool>& flying = {}) {
        // Called for its side effect: SelectedBox must be there before icons are added to it.
        Mediator();
        for (std::size_t s = 0; s < types.size(); ++s) {
            auto entry = std::make_shared<game::SelectedItemData>();
            entry->Item = std::make_shared<game::BlockItem>();
            entry->Item->Type = types[s];
            entry->Item->Layer = 1;
            entry->Item->graphics = game::GameMediator::Instance()->ItemIconPool()->Get();
            game::GameMediator::Instance()->SelectedBox()->AddChild(entry->Item->graphics);
            // Slots are 88 apart, so slot 2 sits at x = 176.
            entry->Item->graphics->SetXY(88.0f * static_cast<float>(s), 0);
            entry->Index = static_cast<int>(s);
            // A flying list shorter than types counts as false for the rest: {true} with three
            // types leaves only slot 0 in flight.
            entry->PlayingAnimation = s < flying.size() && flying[s];
            Board().selectedArea[s] = entry;
        }
    }
    // The types in the bar, slot by slot; -1 for an empty slot before the last filled one.
    std::vector<int> BarTypes() {
        std::vector<int> types;
        // Stays -1 when the bar is empty, so the second loop doesn't run and the result is empty.
        // With type 5 in slot 0 and type 7 in slot 2, last is 2 and the result is {5, -1, 7}.
        int last = -1;
        for (int s = 0; s < 8; ++s)
            if (Board().selectedArea[static_cast<std::size_t>(s)]) last = s;
        for (int s = 0; s <= last; ++s) {
            const auto& entry = Board().selectedArea[static_cast<std::size_t>(s)];
            types.push_back(entry ? entry->Item->Type : -1);
        }
        return types;
    }

    // Frames of 1/64 s add up exactly.
    testsupport::World world{testsupport::WorldOptions{.frameSeconds = 1.0 / 64.0}};
    // The module pointers are borrowed from App and must not be deleted here.
    fw::IDataManager* data = nullptr;
    lobbytest::ReplyingNet* net = nullptr;
    RecordingAudio* audio = nullptr;
    Tables* config = nullptr;
    fw::IEventManager* events = nullptr;
    // Null until MakeBoxes runs, which Mediator relies on to tell whether the boxes exist.
    gui::GComponent* scene = nullptr;
    std::vector<int> raised;
};

}  // namespace boardtest
