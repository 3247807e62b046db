// GameMediator's level generation: the layout and level rows, the first level's fixed board, the
// general generator and the initial pickable state.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <set>

#include "framework/config/ConfigRecords.h"
#include "framework/config/ILocalConfigManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/pool/IObjectPool.h"
#include "framework/util/Extensions.h"
#include "gameplay/GameMediator.h"
#include "gameplay/board/FuiItemIconPool.h"
#include "gameplay/board/ItemIcon.h"
#include "gameplay/board/RuntimeGameData.h"
#include "lang/Format.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"

namespace game {

namespace {

// Tints that SetInitialVisible puts on tiles: white for one that can be picked, grey for the rest.
const gui::Color kWhite{1, 1, 1, 1};
const gui::Color kGrey{0.5f, 0.5f, 0.5f, 1};

constexpr int kGuideType = 2;
// This is also the sum of the fixed type counts in SetGuideItemInternal: 3 + 3 + 6 + 6 tiles.
// Change the two together.
constexpr int kFirstLevelBlocks = 18;
// Indices into the layout's block array, not cell indices; SetGuideItemInternal turns them into
// cells.
constexpr std::array<int, 3> kGuideBlocks = {6, 7, 8};
// Compared with the number of tiles. Tile counts are whole triples, so a board of 297 still gets
// the red swaps and one of 300 does not.
constexpr int kMaxRedSwapList = 299;

using TypeCounts = std::array<int, board::kTypes>;

const std::vector<fw::MapDataNormal*>* Layouts() {
    auto* config = fw::App::Module<fw::ILocalConfigManager>();
    return config ? config->GetConfigList<fw::MapDataNormal>() : nullptr;
}

// Returns null when the config manager is missing; callers also have to handle a null list from
// the manager itself.
const std::vector<fw::LevelConfig*>* LevelRows() {
    auto* config = fw::App::Module<fw::ILocalConfigManager>();
    return config ? config->GetConfigList<fw::LevelConfig>() : nullptr;
}

// Empty when the layout can be built: blocks in whole triples, each on the grid.
std::string LayoutProblem(const fw::BaseMapData& map) {
    const auto& blocks = map.BlockDataArray();
    if (blocks.empty()) return "no blocks";
    if (blocks.size() % 3 != 0) return std::to_string(blocks.size()) + " blocks are no whole triples";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const fw::BlockData& b = blocks[i];
        // PlaceTile uses the layer as a child index and the row and column as an array index
        // without checking them again, so the ranges are settled here.
        if (b.Row < 0 || b.Row >= board::kRows || b.Column < 0 || b.Column >= board::kColumns || b.Layer < 0 ||
            b.Layer >= board::kLayers)
            return lang::Format("block {0} lies off the board ({1}, {2}, layer {3})", i, b.Row, b.Column,
                                b.Layer);
    }
    return {};
}

// Empty when the row's own figures can be honoured at all.
std::string RowProblem(const fw::LevelConfig& row) {
    const auto& targets = row.TargetGroupCount;
    if (targets.empty()) return "no targets";
    // SetGameItemInternal redraws at random until it hits an unused type other than red, so the
    // number of targets must stay below the number of such types or that loop would not end.
    if (targets.size() >= 29) return std::to_string(targets.size()) + " targets";
    if (row.NumberOfBrickTypes > board::kTypes) return std::to_string(row.NumberOfBrickTypes) + " types";
    // A count of 0 is what marks a type as free, so a target of 0 triples could have its type
    // drawn a second time.
    for (int count : targets)
        if (count < 1) return "a target of " + std::to_string(count) + " triples";
    if (row.RedGroupCount < 0) return std::to_string(row.RedGroupCount) + " red triples";
    return {};
}

// Empty when the row fits a layout of that many triples: the targets take no more than there are, and
// filler types are left for the rest.
std::string PairProblem(const fw::LevelConfig& row, int triples) {
    if (std::string own = RowProblem(row); !own.empty()) return own;
    // Summed wide: a table's counts may add up past the int range.
    const std::int64_t targetTriples =
        std::accumulate(row.TargetGroupCount.begin(), row.TargetGroupCount.end(), std::int64_t{0});
    if (targetTriples > triples)
        return lang::Format("{0} target triples on a board of {1}", targetTriples, triples);
    // Types beyond the targets share the triples the targets leave. With 20 triples, targets {3,
    // 4} and 5 types, 3 fillers share 13. When the targets use up the whole board, no filler is
    // needed.
    const int fillers = row.NumberOfBrickTypes - static_cast<int>(row.TargetGroupCount.size());
    if (targetTriples < triples && fillers < 1)
        return lang::Format("{0} types leave {1} triples without a type", row.NumberOfBrickTypes,
                            triples - targetTriples);
    return {};
}

// The first level's board needs 18 blocks whose guide blocks each lie alone in their cell.
bool FitsFirstLevel(const fw::BaseMapData& map) {
    // SetGuideItemInternal gives the guide type to whatever lies in a guide cell and sets aside
    // just three tiles for that, so a second block in such a cell would upset its counts. The size
    // test comes first because it makes indices 6 to 8 valid.
    const auto& blocks = map.BlockDataArray();
    if (static_cast<int>(blocks.size()) != kFirstLevelBlocks) return false;
    for (int guide : kGuideBlocks) {
        const fw::BlockData& g = blocks[static_cast<std::size_t>(guide)];
        for (int i = 0; i < kFirstLevelBlocks; ++i) {
            const fw::BlockData& b = blocks[static_cast<std::size_t>(i)];
            if (i != guide && b.Row == g.Row && b.Column == g.Column) return false;
        }
    }
    return true;
}

// A free type (count 0) near a random start, searching up or down first; -1 when every type is used.
int GetTypeIndex(const TypeCounts& counts) {
    // The upper bound of Range is exclusive here, so start is a valid type and direction is 0 or
    // 1.
    const int start = engine::Random::Range(0, board::kTypes);
    const int direction = engine::Random::Range(0, 2);
    auto up = [&]() {
        for (int t = start; t < board::kTypes; ++t)
            if (counts[static_cast<std::size_t>(t)] == 0) return t;
        return -1;
    };
    auto down = [&]() {
        for (int t = start; t >= 0; --t)
            if (counts[static_cast<std::size_t>(t)] == 0) return t;
        return -1;
    };
    // Both scans include start, so together they cover the whole range. With start 5 and 5 upwards
    // all used, the upward scan fails and the downward one goes on to 4, 3 and so on.
    if (direction == 1) {
        const int found = up();
        return found >= 0 ? found : down();
    }
    const int found = down();
    return found >= 0 ? found : up();
}

}  // namespace

// Checks both tables once, so that bad rows are logged up front and not when a player reaches
// them. GetMapData reads layoutFits; PickLevelRow tests its rows afresh, because a row that fails
// with one layout may still fit another.
void GameMediator::CheckTables() {
    if (tablesChecked) return;
    const auto* layouts = Layouts();
    const auto* rows = LevelRows();
    if (!layouts || !rows) return;  // checked once both are loaded
    tablesChecked = true;
    layoutFits.assign(layouts->size(), true);
    for (std::size_t j = 0; j < layouts->size(); ++j) {
        const fw::MapDataNormal* map = (*layouts)[j];
        std::string problem = map ? LayoutProblem(*map) : "missing";
        if (problem.empty()) continue;
        // A null row is marked unfit as well, which lets the pair loop below dereference any
        // layout that passes layoutFits.
        layoutFits[j] = false;
        fw::LogUtil::LogError(lang::Format("GameMediator::CheckTables->MapDataNormal第{0}行无法使用 : {1}", j, problem));
    }
    // Level row i meets layout j when some level takes both: j = i (mod the gcd of the table lengths).
    const std::size_t step = std::gcd(layouts->size(), rows->size());
    levelRowFits.assign(rows->size(), true);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const fw::LevelConfig* row = (*rows)[i];
        std::string problem = row ? RowProblem(*row) : "missing";
        // Stops at the first problem, so a row is logged once, with the first layout it clashes
        // with.
        for (std::size_t j = i % step; problem.empty() && j < layouts->size(); j += step) {
            if (!layoutFits[j]) continue;
            problem = PairProblem(*row, static_cast<int>((*layouts)[j]->BlockDataArray().size() / 3));
            if (!problem.empty()) problem = lang::Format("with layout {0}: {1}", j, problem);
        }
        if (problem.empty()) continue;
        levelRowFits[i] = false;
        fw::LogUtil::LogError(lang::Format("GameMediator::CheckTables->LevelConfig第{0}行无法使用 : {1}", i, problem));
    }
}

// Also records the level in curLevel, which SetGameItem reads afterwards to recognise the first
// level. Returns null when there is no layout to build from.
const fw::BaseMapData* GameMediator::GetMapData(int level) {
    curLevel = level;
    CheckTables();
    const auto* layouts = Layouts();
    if (!layouts || layouts->empty()) {
        fw::LogUtil::LogError("GameMediator::GetMapData->没有MapDataNormal配置");
        return nullptr;
    }
    const int n = static_cast<int>(layouts->size());
    // Levels past the end of the table wrap around: with 10 layouts, level 13 starts at index 2.
    // Level 0 and below use the first layout.
    const int start = std::max(0, level - 1) % n;
    // A layout that cannot be built gives way to the next one.
    for (int k = 0; k < n; ++k) {
        const int index = (start + k) % n;
        const fw::MapDataNormal* map = (*layouts)[static_cast<std::size_t>(index)];
        // layoutFits stays empty while the level rows are not loaded, since CheckTables then
        // returns early; in that case the layout is tested on the spot.
        const bool fits = static_cast<std::size_t>(index) < layoutFits.size()
                              ? layoutFits[static_cast<std::size_t>(index)]
                              : map && LayoutProblem(*map).empty();
        if (fits && map) return map;
    }
    fw::LogUtil::LogError("GameMediator::GetMapData->没有可用的关卡布局");
    return nullptr;
}

// Finds a row for the layout actually chosen, which may be a substitute for the level's own. The
// search starts at the level's row, wraps around the table and returns null if no row fits.
const fw::LevelConfig* GameMediator::PickLevelRow(int level, const fw::BaseMapData& map) {
    const auto* rows = LevelRows();
    if (!rows || rows->empty()) return nullptr;
    const int n = static_cast<int>(rows->size());
    const int start = std::max(0, level - 1) % n;
    const int triples = static_cast<int>(map.BlockDataArray().size() / 3);
    for (int k = 0; k < n; ++k) {
        const int index = (start + k) % n;
        const fw::LevelConfig* row = (*rows)[static_cast<std::size_t>(index)];
        if (row && PairProblem(*row, triples).empty()) {
            // k > 0 means the level's own row was passed over, which is worth a warning though
            // play goes on.
            if (k > 0)
                fw::LogUtil::LogWaring(
                    lang::Format("GameMediator::SetGameItem->第{0}关改用LevelConfig第{1}行", level, index));
            return row;
        }
    }
    return nullptr;
}

// Builds the board for a level. Each path ends in FinishBuild or FinishEmptyBuild, and a new path
// must do so too, or the initialized flag is not set and waiting listeners get no BlockInitDone.
void GameMediator::SetGameItem(int level) {
    const fw::BaseMapData* map = GetMapData(level);
    if (!map) {
        FinishEmptyBuild();
        return;
    }
    initialized = false;
    // Counted in triples, from the layout in use, before either generator runs.
    runtimeGameData->allGroupCount = static_cast<int>(map->BlockDataArray().size() / 3);
    if (curLevel == 1) {
        if (FitsFirstLevel(*map)) {
            // The first level's board is fixed in code and does not consult LevelConfig.
            SetGuideItemInternal(*map);
            return;
        }
        fw::LogUtil::LogError("GameMediator::SetGameItem->第1关布局不是引导布局,按普通关卡生成");
    }
    const fw::LevelConfig* row = PickLevelRow(level, *map);
    if (!row) {
        fw::LogUtil::LogError(lang::Format("GameMediator::SetGameItem->第{0}关没有可用的LevelConfig", level));
        FinishEmptyBuild();
        return;
    }
    SetGameItemInternal(row->NumberOfBrickTypes, map->BlockDataArray(), *row);
}

// Creates one tile with its button and files it under its cell. Both generators use it. It does
// not set the icon image, since the guide board learns its types only later.
std::shared_ptr<BlockItem> GameMediator::PlaceTile(const fw::BlockData& block, int type) {
    std::shared_ptr<BlockItem> tile = itemPool ? itemPool->Get() : std::make_shared<BlockItem>();
    gui::GButton* view = itemIconPool->Get();
    tile->SetGraphics(view);
    view->onClick().Set(gui::EventCallback1(this, &GameMediator::OnItemClick));
    // The children of mainBox serve as the board's layers, and the block's layer picks one by
    // index.
    if (auto* layer = mainBox->GetChildAt(block.Layer)->As<gui::GComponent>()) layer->AddChild(view);
    view->SetXY(block.Column * board::kCell, block.Row * board::kCell);
    tile->Layer = block.Layer;
    tile->Type = type;
    const int cell = board::CellIndex(block.Row, block.Column);
    auto& record = runtimeGameData->blockArray[static_cast<std::size_t>(cell)];
    // The first tile in a cell creates the record; later ones join it.
    if (!record) {
        record = pool ? pool->Get() : std::make_shared<RuntimeBlockData>();
        record->Row = block.Row;
        record->Column = block.Column;
    }
    // List order is stacking order: the tile added last counts as the cell's top one in
    // SetInitialVisible, so the order of blocks in the layout matters.
    record->ItemList.push_back(tile);
    return tile;
}

// Builds the first level in two passes. The first places untyped tiles and collects the guide
// cells; the second deals out types cell by cell, once the guide cells are known.
void GameMediator::SetGuideItemInternal(const fw::BaseMapData& map) {
    TypeCounts counts{};
    // Counts are in triples here and become tiles in the loop below: 3, 3, 6 and 6, which makes
    // 18.
    counts[0] = 1;
    counts[1] = 1;
    counts[2] = 2;
    counts[4] = 2;
    auto targets = std::make_shared<TargetGroupData>();
    targets->AddType(kGuideType);
    targets->AddCount(2);
    runtimeGameData->TargetGroupData = targets;
    mainBox->SetTouchable(false);
    guideList = std::vector<int>{};

    std::vector<int> available;
    for (int t = 0; t < board::kTypes; ++t) {
        counts[static_cast<std::size_t>(t)] *= 3;
        if (counts[static_cast<std::size_t>(t)] > 0) available.push_back(t);
    }
    // Type 2 drops from 6 tiles to 3 and stays in available, so 15 tiles are left for the 15
    // blocks outside the guide cells.
    counts[kGuideType] -= 3;  // the three guide cells

    const auto& blocks = map.BlockDataArray();
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
        const fw::BlockData& block = blocks[static_cast<std::size_t>(i)];
        // The type -1 is a placeholder that the second pass replaces before it is used to look up
        // an icon.
        PlaceTile(block, -1);
        if (std::find(kGuideBlocks.begin(), kGuideBlocks.end(), i) != kGuideBlocks.end())
            guideList->push_back(board::CellIndex(block.Row, block.Column));
    }
    for (int cell = 0; cell < board::kCells; ++cell) {
        const auto& record = runtimeGameData->blockArray[static_cast<std::size_t>(cell)];
        if (!record) continue;
        const bool guide = std::find(guideList->begin(), guideList->end(), cell) != guideList->end();
        for (auto& tile : record->ItemList) {
            if (guide || available.empty()) {
                tile->Type = kGuideType;
            } else {
                const int k = engine::Random::Range(0, static_cast<int>(available.size()));
                const int type = available[static_cast<std::size_t>(k)];
                tile->Type = type;
                // A type leaves the draw once its tiles are used up, so none is dealt beyond its
                // count. The draw is even among the remaining types, not weighted by what is left
                // of each.
                if (--counts[static_cast<std::size_t>(type)] == 0) available.erase(available.begin() + k);
            }
            if (gui::GLoader* image = board::IconImage(tile->graphics))
                image->SetURL(itemArray[static_cast<std::size_t>(tile->Type)]);
        }
    }
    SetInitialVisible();
    FinishBuild();
}

// Shares the board's triples among target and filler types, adjusts red, then expands, shuffles
// and places them. Up to the expansion, counts holds triples, not tiles, and steps that move
// triples must keep the total.
void GameMediator::SetGameItemInternal(int typeCount, const std::vector<fw::BlockData>& levelBlockData,
                                       const fw::LevelConfig& levelConfig) {
    if (typeCount <= 0 || levelBlockData.empty()) {
        FinishEmptyBuild();
        return;
    }
    // Taken from the first block in the list, so layer numbers in the row are relative to that
    // block's layer.
    const int startLayer = levelBlockData.front().Layer - 1;
    mainBox->SetTouchable(false);
    randomList.clear();
    auto targets = std::make_shared<TargetGroupData>();
    runtimeGameData->TargetGroupData = targets;
    TypeCounts counts{};
    int remaining = static_cast<int>(levelBlockData.size() / 3);

    for (int element : levelConfig.TargetGroupCount) {
        int t = 0;
        // Red is kept out of the targets; it can still come up as a filler type. A type with a
        // count other than 0 is taken.
        do {
            t = engine::Random::Range(0, board::kTypes);
        } while (t == board::kRedType || counts[static_cast<std::size_t>(t)] != 0);
        counts[static_cast<std::size_t>(t)] = element;
        targets->AddType(t);
        targets->AddCount(element);
        remaining -= element;
    }

    for (int k = typeCount - static_cast<int>(levelConfig.TargetGroupCount.size()); k >= 1; --k) {
        const int t = GetTypeIndex(counts);
        // When the types run out, the unassigned triples make randomList too short, and the size
        // check further down ends the build.
        if (t < 0) break;
        // The last filler takes all that is left, which makes the total come out exactly.
        if (k == 1) {
            counts[static_cast<std::size_t>(t)] = remaining;
        } else {
            // Fillers vary by up to 2 around an even share. With 13 triples and 3 fillers, c is 4
            // and the draw is 2 to 6; if it gives 5, 8 remain for the other two. Where the
            // variation could go below zero or reach all that remains, the plain share is used. A
            // share of 0 leaves the type free to be drawn again.
            const int c = remaining / k;
            counts[static_cast<std::size_t>(t)] =
                c - 2 < 0 || c + 2 >= remaining ? c : engine::Random::Range(c - 2, c + 3);
            remaining -= counts[static_cast<std::size_t>(t)];
        }
    }

    // Moves triples between filler types and red to reach the wanted red count. A RedGroupCount of
    // 0 skips this, so any red from the filler draw stays.
    if (const int red = levelConfig.RedGroupCount; red > 0) {
        // Only filler types with triples left may give, because the target counts are already
        // promised in TargetGroupData.
        auto isDonor = [&](int t) {
            return t != board::kRedType && targets->GetTypeIndex(t) < 0 && counts[static_cast<std::size_t>(t)] > 0;
        };
        auto firstDonor = [&](auto accept) {
            for (int t = 0; t < board::kTypes; ++t)
                if (isDonor(t) && accept(counts[static_cast<std::size_t>(t)])) return t;
            return -1;
        };
        auto give = [&](int donor, int amount) {
            counts[static_cast<std::size_t>(donor)] -= amount;
            counts[board::kRedType] += amount;
        };
        // Used when no single donor has enough. It takes from donors in type order: for a need of
        // 5 and donors holding 2 and 4, it takes 2 and then 3. If the donors run out, red stays
        // below the wanted count.
        auto drain = [&](int need) {
            for (int t = 0; t < board::kTypes && need > 0; ++t) {
                if (!isDonor(t)) continue;
                const int amount = std::min(counts[static_cast<std::size_t>(t)], need);
                give(t, amount);
                need -= amount;
            }
        };
        // A reference into counts, so it follows what give and drain do.
        int& redCount = counts[board::kRedType];
        if (redCount == 0) {
            const int donor = firstDonor([red](int c) { return c >= red; });
            if (donor >= 0)
                give(donor, red);
            else
                drain(red);
        } else if (redCount > red) {
            // Without a donor the surplus stays red, so every block keeps a type.
            if (const int donor = firstDonor([](int) { return true; }); donor >= 0) {
                // The surplus goes to the first filler type: with 7 red triples and 4 wanted, that
                // type gains 3.
                counts[static_cast<std::size_t>(donor)] += redCount - red;
                redCount = red;
            }
        } else if (redCount < red) {
            const int missing = red - redCount;
            // Strictly more than missing, so the donor keeps at least one triple and its type
            // stays on the board. The case without any red accepts an equal count and may empty
            // its donor.
            const int donor = firstDonor([missing](int c) { return c > missing; });
            if (donor >= 0)
                give(donor, missing);
            else
                drain(missing);
        }
    }

    for (int t = 0; t < board::kTypes; ++t)
        for (int i = 0; i < counts[static_cast<std::size_t>(t)] * 3; ++i) randomList.push_back(t);
    fw::ListExtension::Shuffle(randomList);
    // From here on randomList and the block list share one index, so they must be equally long.
    // The target group is dropped again on a mismatch, as it was published before the counts were
    // known to fit.
    if (randomList.size() != levelBlockData.size()) {
        fw::LogUtil::LogError(lang::Format("GameMediator::SetGameItemInternal->类型数量{0}与方块数量{1}不符",
                                           randomList.size(), levelBlockData.size()));
        runtimeGameData->TargetGroupData = nullptr;
        FinishEmptyBuild();
        return;
    }

    // One tile of the last target type onto the band layer; red packets behind its last block.
    const int band = levelConfig.TargetGroupLayer + startLayer - 1;
    const int lastTarget = targets->Type.back();
    int first = -1, last = -1, pos = -1;
    bool seen = false;
    const int n = static_cast<int>(levelBlockData.size());
    for (int i = 0; i < n; ++i) {
        if (levelBlockData[static_cast<std::size_t>(i)].Layer == band) {
            // last is set from the second band block on, so a band of one block leaves it at -1
            // and skips the swaps below.
            if (first < 0)
                first = i;
            else
                last = i;
        } else {
            seen = true;
        }
        if (pos < 0 && randomList[static_cast<std::size_t>(i)] == lastTarget) pos = i;
        if (first >= 0 && last >= 0 && pos >= 0 && seen) break;
    }
    if (first >= 0 && last >= 0) {
        if (pos >= 0) {
            // The upper bound is exclusive, so q runs from first to last - 1. The same holds for
            // the draw of red positions below, which therefore needs at least one place after
            // last.
            const int q = engine::Random::Range(first, last);
            std::swap(randomList[static_cast<std::size_t>(q)], randomList[static_cast<std::size_t>(pos)]);
        }
        const int size = static_cast<int>(randomList.size());
        if (size <= kMaxRedSwapList && last > 0) {
            for (int p = 0; p < last; ++p) {
                if (randomList[static_cast<std::size_t>(p)] == board::kRedType && last + 1 < size) {
                    const int to = engine::Random::Range(last + 1, size);
                    // Swapping only changes places, so each type keeps its whole triples.
                    std::swap(randomList[static_cast<std::size_t>(p)], randomList[static_cast<std::size_t>(to)]);
                }
            }
        }
    }

    for (int i = 0; i < n; ++i) {
        const int type = randomList[static_cast<std::size_t>(i)];
        auto tile = PlaceTile(levelBlockData[static_cast<std::size_t>(i)], type);
        if (gui::GLoader* image = board::IconImage(tile->graphics))
            image->SetURL(itemArray[static_cast<std::size_t>(type)]);
    }
    // Has to wait until all tiles are placed, because whether a tile is covered depends on the
    // other cells.
    SetInitialVisible();
    FinishBuild();
}

// Sets colour, touch and the pickable entry for each tile. Only the top tile of a cell can be
// pickable, and only if IsOcclude does not report it covered.
void GameMediator::SetInitialVisible() {
    auto& data = *runtimeGameData;
    for (int cell = 0; cell < board::kCells; ++cell) {
        const auto& record = data.blockArray[static_cast<std::size_t>(cell)];
        if (!record) continue;
        const int top = static_cast<int>(record->ItemList.size()) - 1;
        for (int j = 0; j <= top; ++j) {
            BlockItem& tile = *record->ItemList[static_cast<std::size_t>(j)];
            if (tile.graphics) tile.graphics->SetData(cell);
            const bool pickable =
                j == top && !IsOcclude(tile.Layer, record->Row, record->Column, board::kCoverRange, data.blockArray);
            tile.SetColor(pickable ? kWhite : kGrey);
            tile.Touchable(pickable);
            // Maps the cell to the tile's position in ItemList. A cell whose top tile is covered
            // gets no entry here.
            if (pickable) data.visibleDic[cell] = j;
        }
    }
}

// Ends a successful build. The state is complete before the events go out, so a handler finds the
// board initialized. The target group is announced before BlockInitDone.
void GameMediator::FinishBuild() {
    mainBox->SetTouchable(true);
    initialized = true;
    // Taken after the tiles are placed, so the time spent building does not count as play time.
    runtimeGameData->StartPlayTime = engine::Time::realtimeSinceStartup();
    auto* events = fw::App::Module<fw::IEventManager>();
    if (!events) return;
    events->Dispatch(fw::CreateTargetGroup, runtimeGameData->TargetGroupData);
    events->Dispatch(fw::BlockInitDone);
}

// Ends a build that produced no board. It sends no target group and sets no start time. Unlike
// FinishBuild, it allows for a null mainBox.
void GameMediator::FinishEmptyBuild() {
    initialized = true;
    if (mainBox) mainBox->SetTouchable(true);
    // The window waits for the board with its view locked; an empty board ends that wait too.
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(fw::BlockInitDone);
}

}  // namespace game
