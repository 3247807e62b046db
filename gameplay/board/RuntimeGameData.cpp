/*
 * Sets up, empties and validates the board state. Initialize makes the empty arrays, ClearBlock
 * hands views, tiles, cells and entries back to their pools, and Reset adds the counters, pickable
 * cells and targets. CheckShape only reads: it compares a record with the board constants and
 * returns the first mismatch as text.
 */
#include "gameplay/board/RuntimeGameData.h"

#include "framework/core/App.h"
#include "framework/pool/IObjectPoolManager.h"
#include "gameplay/board/FuiItemIconPool.h"
#include "gameplay/board/MapSetting.h"
#include "platform/gui/GButton.h"

namespace game {

namespace {

// A tile and its view back to their pools.
void RecycleTile(fw::IObjectPoolManager* pools, FuiItemIconPool* icons, std::shared_ptr<BlockItem> item) {
    if (!item) return;
    // The view is reached through the tile, so it goes back before the tile does. The tile's
    // graphics pointer is not cleared.
    if (icons && item->graphics) icons->Recycle(item->graphics);
    if (pools) pools->Recycle(std::move(item));
}

void RecycleEntry(fw::IObjectPoolManager* pools, FuiItemIconPool* icons,
                  std::shared_ptr<SelectedItemData> entry) {
    if (!entry) return;
    // The tile goes first, while the entry still refers to it.
    RecycleTile(pools, icons, entry->Item);
    if (pools) pools->Recycle(std::move(entry));
}

}  // namespace

void RuntimeGameData::Initialize(int blockLength, int selectedAreaLength) {
    // A record that already has cells, a restored one for example, is left untouched.
    if (!blockArray.empty()) return;
    blockArray.assign(static_cast<std::size_t>(blockLength), nullptr);
    visibleDic.clear();
    selectedArea.assign(static_cast<std::size_t>(selectedAreaLength), nullptr);
    specialArea.clear();
    for (int i = 0; i < board::kSpecialStacks; ++i) specialArea.push_back(std::make_shared<SpecialArea>());
}

// Tiles, cells and entries are released but the three arrays keep their lengths and the side
// stacks stay, so a later Initialize returns at once. visibleDic still names the old cells
// afterwards; Reset empties it.
void RuntimeGameData::ClearBlock(FuiItemIconPool* itemIconPool) {
    auto* pools = fw::App::Module<fw::IObjectPoolManager>();
    for (auto& cell : blockArray) {
        if (!cell) continue;
        for (auto& item : cell->ItemList) RecycleTile(pools, itemIconPool, item);
        // Emptied before the cell is recycled, so that a pooled cell holds no reference to tiles
        // that are pooled themselves.
        cell->ItemList.clear();
        if (pools) pools->Recycle(std::move(cell));
        cell = nullptr;
    }
    for (auto& slot : selectedArea) {
        if (!slot) continue;
        RecycleEntry(pools, itemIconPool, std::move(slot));
        slot = nullptr;
    }
    for (auto& stack : specialArea) {
        if (!stack) continue;
        for (auto& entry : stack->ItemDataList) RecycleEntry(pools, itemIconPool, std::move(entry));
        stack->ItemDataList.clear();
    }
}

void RuntimeGameData::Reset(FuiItemIconPool* itemIconPool) {
    ClearBlock(itemIconPool);
    specialAnimationCount = 0;
    clearGroupCount = 0;
    allGroupCount = 0;
    eliminateLayerProgress = -1;
    StartPlayTime = 0;
    ExtraGridState = 0;
    visibleDic.clear();
    TargetGroupData = nullptr;
}

// Counts the slot bar only; side-stack entries in flight are not included.
int RuntimeGameData::AnimationCount() const {
    int count = 0;
    for (const auto& slot : selectedArea)
        if (slot && slot->PlayingAnimation) ++count;
    return count;
}

std::string RuntimeGameData::CheckShape() const {
    // Types run from 0 to 29 and layers from 0 to 200, so the -1 of a reset tile fails.
    auto tileOk = [](const std::shared_ptr<BlockItem>& item) {
        return item && item->Type >= 0 && item->Type < board::kTypes && item->Layer >= 0 &&
               item->Layer < board::kLayers;
    };
    // The three sizes are checked first because the loops below index up to the constants, not up
    // to the arrays' own sizes.
    if (static_cast<int>(blockArray.size()) != board::kCells)
        return "blockArray has " + std::to_string(blockArray.size()) + " cells";
    if (static_cast<int>(selectedArea.size()) != board::kSlots)
        return "selectedArea has " + std::to_string(selectedArea.size()) + " slots";
    if (static_cast<int>(specialArea.size()) != board::kSpecialStacks)
        return "specialArea has " + std::to_string(specialArea.size()) + " stacks";
    for (int i = 0; i < board::kCells; ++i) {
        const auto& cell = blockArray[static_cast<std::size_t>(i)];
        if (!cell) continue;
        // The index alone is ambiguous: row 1, column 57 gives 114, just like row 2, column 0. The
        // bounds on row and column reject such pairs.
        if (board::CellIndex(cell->Row, cell->Column) != i || cell->Row < 0 || cell->Column < 0 ||
            cell->Column >= board::kColumns)
            return "cell " + std::to_string(i) + " has row " + std::to_string(cell->Row) + " column " +
                   std::to_string(cell->Column);
        // An empty cell must be null, not a cell with an empty list.
        if (cell->ItemList.empty()) return "cell " + std::to_string(i) + " has no tile";
        for (const auto& item : cell->ItemList)
            if (!tileOk(item)) return "cell " + std::to_string(i) + " has a bad tile";
    }
    // Filled slots must come first: with slots 0 to 2 filled, 3 empty and 4 filled, slot 4 is
    // reported.
    bool gap = false;
    for (int s = 0; s < board::kSlots; ++s) {
        const auto& slot = selectedArea[static_cast<std::size_t>(s)];
        if (!slot) {
            gap = true;
            continue;
        }
        if (gap) return "slot " + std::to_string(s) + " follows an empty slot";
        if (!tileOk(slot->Item)) return "slot " + std::to_string(s) + " has a bad tile";
    }
    for (const auto& stack : specialArea) {
        if (!stack) return "a side stack is missing";
        for (const auto& entry : stack->ItemDataList)
            if (!entry || !tileOk(entry->Item)) return "a side stack has a bad tile";
    }
    for (const auto& [cell, position] : visibleDic) {
        // The order of the tests matters: the cell index is proved valid before blockArray is
        // read, and the cell non-null before its list is measured.
        if (!board::IsCell(cell) || !blockArray[static_cast<std::size_t>(cell)] || position < 0 ||
            position >= static_cast<int>(blockArray[static_cast<std::size_t>(cell)]->ItemList.size()))
            return "visibleDic lists cell " + std::to_string(cell) + " at " + std::to_string(position);
    }
    // The two lists are parallel, one count per type; a record without targets passes.
    if (TargetGroupData && TargetGroupData->Type.size() != TargetGroupData->TypeGroupCount.size())
        return "TargetGroupData has " + std::to_string(TargetGroupData->Type.size()) + " types and " +
               std::to_string(TargetGroupData->TypeGroupCount.size()) + " counts";
    return {};
}

}  // namespace game
