// The configuration tables through the table module: the first byte picks the table, the rest is its
// resource text; the other tables are the shipped ones, cut to their first rows so that a run is quick.
// The module loads them all from the built-in
// resources, as at start-up, and every row of every table is then looked up as the game does.
//
// Rules: the load always finishes; a table that does not read is absent, never half there.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ConfigRecords.h"
#include "framework/core/App.h"
#include "lang/Json.h"
#include "platform/assets/Paths.h"
#include "platform/engine/MainThread.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace {

const std::vector<std::string> kTables = {"CashSign",   "MapDataHigh",         "MapDataNormal", "LevelConfig",
                                          "TaskConfig", "CashAchievementTask", "CashTask"};

// Touches every row the way the game's lookups reach them.
template <class T, class Touch>
void Rows(fw::ConfigManager& config, Touch touch) {
    const std::vector<T*>* rows = config.GetConfigList<T>();
    if (!rows) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        if (config.GetConfig<T>(static_cast<int>(i)) != (*rows)[i]) std::abort();
        if ((*rows)[i]) touch(*(*rows)[i]);
    }
}

}  // namespace

PT_FUZZ_TARGET(ConfigTable) {
    if (size == 0) return 0;
    fuzz::World();
    static const std::string root = [] {
        const std::string folder = fuzz::ScratchFolder("config");
        const std::string shipped = assets::Paths::ResourcesPath() + "/Config";
        for (const std::string& table : kTables) {
            auto rows = lang::json::Parse(fuzz::ReadFile(shipped + "/" + table + ".json"));
            if (!rows || !rows->is_array()) std::abort();
            if (rows->size() > 4) rows->erase(rows->begin() + 4, rows->end());
            fuzz::WriteFile(folder + "/Resources/Config/" + table + ".json", lang::json::Dump(*rows));
        }
        fuzz::WriteFile(folder + "/StreamingAssets/Android/Assets/Assets/manifest.json", R"({"bundles": {}})");
        fw::App::Make<fw::AssetManager>();
        fw::App::Initialize();
        return folder;
    }();
    // Only while this target runs, so the others in the same process see the shipped assets.
    assets::Paths::SetRoot(root);
    const std::string& table = kTables[data[0] % kTables.size()];
    const std::string path = root + "/Resources/Config/" + table + ".json";
    const std::string shipped = fuzz::ReadFile(path);
    fuzz::WriteFile(path, fuzz::Text(data + 1, size - 1));

    {
        fw::ConfigManager config;
        config.Initialize();
        for (int frame = 0; frame < 20 && !config.Loaded(); ++frame) {
            fuzz::World().Step(1);
            engine::Worker::WaitIdle();
        }
        if (!config.Loaded()) std::abort();
        long sum = 0;
        Rows<fw::LevelConfig>(config, [&](const fw::LevelConfig& r) { sum += r.TargetGroupCount.size(); });
        Rows<fw::MapDataNormal>(config, [&](const fw::MapDataNormal& r) { sum += r.BlockDataArray().size(); });
        Rows<fw::MapDataHigh>(config, [&](const fw::MapDataHigh& r) { sum += r.TypeCount(); });
        Rows<fw::TaskConfig>(config, [&](const fw::TaskConfig& r) { sum += r.Id; });
        Rows<fw::CashSign>(config, [&](const fw::CashSign& r) { sum += r.reward_content.size(); });
        Rows<fw::CashTask>(config, [&](const fw::CashTask& r) { sum += r.id; });
        Rows<fw::CashAchievementTask>(config, [&](const fw::CashAchievementTask& r) { sum += r.id; });
        (void)sum;
        config.Terminate();
    }
    fuzz::WriteFile(path, shipped);
    assets::Paths::SetRoot("");
    return 0;
}
