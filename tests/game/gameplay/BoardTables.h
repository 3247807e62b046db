/*
 * Stands in for the configuration manager, so that a test decides which layouts and level rows the
 * game sees. Layout and Row build single records, SetLayouts and SetLevels turn lists of them into
 * tables, and FindTable hands those tables out by name. The manager owns the tables, and its
 * life-cycle methods do nothing. A table has to be set before code looks it up, as the lookup
 * gives null until then.
 */
#pragma once
// Configuration tables that a test or benchmark fills itself: board layouts and level rows.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigRecords.h"
#include "framework/config/ILocalConfigManager.h"

namespace boardtest {

// Tables by name, as the test sets them.
class Tables : public fw::ILocalConfigManager {
public:
    std::string Name() const override { return "ConfigManager"; }
    int Priority() const override { return 7; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    // Reports loaded from the start, even before a table is set, so nothing waits for a load that
    // will not happen.
    bool Loaded() const override { return true; }

    // Replaces the whole table. The old one is destroyed, so a pointer got from FindTable before
    // this call must not be used afterwards.
    void SetLayouts(const std::vector<fw::MapDataNormal>& layouts) {
        std::vector<std::unique_ptr<fw::IConfig>> rows;
        // The rows are copied to the heap because the table takes ownership of them, which leaves
        // the caller's list untouched.
        for (const auto& l : layouts) rows.push_back(std::make_unique<fw::MapDataNormal>(l));
        layouts_ = std::make_unique<fw::ConfigTable>("MapDataNormal", std::make_unique<fw::MapDataNormal>(),
                                                     std::move(rows));
    }
    void SetLevels(const std::vector<fw::LevelConfig>& levels) {
        std::vector<std::unique_ptr<fw::IConfig>> rows;
        for (const auto& l : levels) rows.push_back(std::make_unique<fw::LevelConfig>(l));
        levels_ = std::make_unique<fw::ConfigTable>("LevelConfig", std::make_unique<fw::LevelConfig>(),
                                                    std::move(rows));
    }

protected:
    // The pointer is lent and not owned by the caller. It is null for another name and for a table
    // that has not been set.
    fw::ConfigTable* FindTable(std::string_view name) override {
        if (name == "MapDataNormal") return layouts_.get();
        if (name == "LevelConfig") return levels_.get();
        return nullptr;
    }

private:
    std::unique_ptr<fw::ConfigTable> layouts_;
    std::unique_ptr<fw::ConfigTable> levels_;
};

// A layout from (row, column, layer) triples.
inline fw::MapDataNormal Layout(const std::vector<std::array<int, 3>>& blocks) {
    fw::MapDataNormal map;
    std::vector<fw::BlockData> list;
    for (const auto& b : blocks) list.push_back(fw::BlockData{b[0], b[1], b[2]});
    map.SetBlockDataArray(std::move(list));
    return map;
}

// Sets the four fields given here and leaves the rest of the row at its defaults. The targets are
// counted in triples, one number per target, so {4, 3} asks for two targets and 7 triples.
inline fw::LevelConfig Row(int targetLayer, int types, std::vector<int> targets, int red) {
    fw::LevelConfig row;
    row.TargetGroupLayer = targetLayer;
    row.NumberOfBrickTypes = types;
    row.TargetGroupCount = std::move(targets);
    row.RedGroupCount = red;
    return row;
}

}  // namespace boardtest
