#pragma once
// The board record: the whole state of the level being played. It is the live local data under
// "RuntimeGameDta_1", so it is written with all local data at every pause and an unfinished level
// survives a restart.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/board/BoardRecords.h"
#include "lang/Record.h"

namespace game {

class FuiItemIconPool;

class RuntimeGameData {
public:
    static constexpr const char* kDataKey = "RuntimeGameDta_1";

    std::vector<std::shared_ptr<RuntimeBlockData>> blockArray;    // by cell index; null: empty cell
    std::vector<std::shared_ptr<SelectedItemData>> selectedArea;  // the slot bar by slot number
    std::vector<std::shared_ptr<SpecialArea>> specialArea;        // the three side stacks
    int specialAnimationCount = 0;                                // not saved
    int specialCount = 0;                                         // not saved
    int clearGroupCount = 0;
    int allGroupCount = 0;
    int eliminateLayerProgress = 0;
    float StartPlayTime = 0;
    int CurLevel = 0;
    int ExtraGridState = 0;  // 1: the extra slot of this board's level was bought
    std::map<int, int> visibleDic;  // cell index -> position of its pickable tile in the cell's list
    std::shared_ptr<game::TargetGroupData> TargetGroupData;

    // Only while blockArray is absent: makes the empty cells, slots and side stacks.
    void Initialize(int blockLength, int selectedAreaLength);
    // Every view back to the view pool, every tile, cell and entry to its pool.
    void ClearBlock(FuiItemIconPool* itemIconPool);
    // ClearBlock, then counters, the extra slot, pickable cells and targets cleared; specialCount and CurLevel stay.
    void Reset(FuiItemIconPool* itemIconPool);
    // Filled slots whose tile is in flight.
    int AnimationCount() const;

    // Empty when the record fits the board (3705 cells, 8 slots, 3 side stacks, cells at their own
    // index, tiles of known types and layers, a bar without gaps, pickable cells that exist); else
    // what is wrong, for the log.
    std::string CheckShape() const;
};
JSON_RECORD(RuntimeGameData, blockArray, selectedArea, specialArea, clearGroupCount, allGroupCount,
            eliminateLayerProgress, StartPlayTime, CurLevel, visibleDic, TargetGroupData, ExtraGridState);

}  // namespace game
