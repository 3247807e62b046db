// GameMediator's board props: the move-out prop with its side stacks, and the clear prop with its
// choice of kind, its gathering, flights and explosion.
#include <algorithm>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/board/ClearExplosionItem.h"
#include "gameplay/board/FuiItemIconPool.h"
#include "gameplay/board/RuntimeGameData.h"
#include "lang/Format.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/tween/GuiTweens.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

namespace {

const gui::Color kWhite{1, 1, 1, 1};
// Tint of a tile that lies under another in a side stack; SetSpecialVisible and SetRandomClearItem
// turn it back to white.
const gui::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kClearShrinkSeconds = 0.01f;

void LockScene(bool lock) {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(lock);
}

}  // namespace

// ---- move-out prop and side stacks

bool GameMediator::MoveOut() {
    // Takes the tiles of slots 0 to 2 out of the bar, spreads them over the side stacks and closes
    // the bar up by three places. Only the flights are set up here; UpdateAnimation carries them
    // out frame by frame.
    if (!CanUseMoveOut()) return false;
    auto& data = *runtimeGameData;
    // Counted before any slot is emptied, since the shift below needs the bar's old length to know
    // where to stop.
    const int taken = GetSelectedCount();
    for (int s = 0; s < 3; ++s) {
        std::shared_ptr<SelectedItemData> entry = std::move(data.selectedArea[static_cast<std::size_t>(s)]);
        data.selectedArea[static_cast<std::size_t>(s)] = nullptr;
        if (!entry || !entry->Item) continue;
        // The strict comparison gives a tie to the lower stack. With three stacks of 2, 1 and 1
        // tiles, the first tile goes to stack 1, the next to stack 2 and the last to stack 0,
        // which leaves 3, 2 and 2.
        int stack = 0;
        for (int j = 1; j < board::kSpecialStacks; ++j)
            if (data.specialArea[static_cast<std::size_t>(j)]->ItemDataList.size() <
                data.specialArea[static_cast<std::size_t>(stack)]->ItemDataList.size())
                stack = j;
        auto& list = data.specialArea[static_cast<std::size_t>(stack)]->ItemDataList;
        // Only the top of a stack is meant to be tapped, so the present top turns grey and stops
        // taking touches before the new tile lies on it.
        if (!list.empty() && list.back()->Item) {
            BlockItem& covered = *list.back()->Item;
            if (covered.graphics) covered.graphics->SetData(stack);
            covered.SetColor(kGrey);
            covered.Touchable(false);
        }
        list.push_back(entry);
        gui::GButton* view = entry->Item->graphics;
        if (view) {
            // The view's data now holds the stack's number, where OnItemClick expects a board
            // cell. The click handler is replaced along with it, because OnSpecialClick reads this
            // int to learn which stack to pop.
            view->SetData(stack);
            if (specialBox) {
                // Reading the global place before the view changes parent and converting it back
                // afterwards keeps the tile where it is on screen; its old local coordinates would
                // make it jump.
                const gui::Vector2 global = view->LocalToGlobal({0, 0});
                specialBox->AddChild(view);
                view->SetXY(specialBox->GlobalToLocal(global));
            }
            view->onClick().Set(gui::EventCallback1(this, &GameMediator::OnSpecialClick));
        }
        // No touches during the flight; UpdateAnimation makes the tile touchable when it lands.
        entry->Item->Touchable(false);
        entry->PlayingAnimation = true;
        entry->IsMainBoxToSelectArea = false;
        entry->Index = stack;
        entry->CurTime = 0;
        // Both ends of a stack flight must be set here, because UpdateAnimation works out start
        // and target only for entries in the bar.
        entry->StartXY = view ? view->xy() : gui::Vector2{};
        // The list already holds this entry, so its size counts it: the first tile of a stack
        // lands at specialOffset.y, the second one kCell less, the third two kCells less.
        entry->TargetXY = {mapSetting.blockSize * static_cast<float>(stack) + specialOffset.x,
                           specialOffset.y + board::kCell - board::kCell * static_cast<float>(list.size())};
        // UpdateAnimation passes over the stacks while this count is zero, so a flight has to be
        // counted when it starts and taken off when it lands or leaves early.
        ++data.specialAnimationCount;
    }
    // Slot 3 moves to slot 0, slot 4 to slot 1 and so on. Going upwards, each entry lands in a
    // slot that has been emptied already. Their start and target places follow from
    // needUpdatePosition.
    for (int k = 3; k < taken && k < board::kSlots; ++k) {
        std::shared_ptr<SelectedItemData> entry = std::move(data.selectedArea[static_cast<std::size_t>(k)]);
        data.selectedArea[static_cast<std::size_t>(k)] = nullptr;
        if (!entry) continue;
        entry->Index = k - 3;
        entry->CurTime = 0;
        entry->PlayingAnimation = true;
        data.selectedArea[static_cast<std::size_t>(k - 3)] = std::move(entry);
    }
    data.specialCount += 3;
    needUpdatePosition = true;
    return true;
}

void GameMediator::OnSpecialClick(gui::EventContext* context) {
    if (!initialized) return;
    // Tested before the pop: SetMoveData refuses a tile when the slots are full, and by then the
    // tile would have left its stack.
    if (GetSelectedCount() >= mapSetting.currentAreaLength) return;
    gui::GObject* sender = context ? context->sender : nullptr;
    auto* view = sender ? sender->As<gui::GButton>() : nullptr;
    if (!view) return;
    const int* stack = std::any_cast<int>(&view->data());
    if (!stack || *stack < 0 || *stack >= board::kSpecialStacks) return;
    const int index = *stack;
    view->SetTouchable(false);
    auto& list = runtimeGameData->specialArea[static_cast<std::size_t>(index)]->ItemDataList;
    if (list.empty()) return;
    // The tile that leaves is the stack's last entry, whichever of the stack's views was tapped.
    std::shared_ptr<SelectedItemData> record = std::move(list.back());
    list.pop_back();
    // A top that was still flying leaves its flight with it.
    if (record && record->PlayingAnimation && runtimeGameData->specialAnimationCount > 0)
        --runtimeGameData->specialAnimationCount;
    --runtimeGameData->specialCount;
    SetSpecialVisible(index);
    SpecialToSelected(std::move(record));
}

// The tile goes on as if it had been tapped on the board: SetMoveData gives it a new record and a
// slot. It is detached first, so the old record does not go into the pool still holding a tile in
// play.
void GameMediator::SpecialToSelected(std::shared_ptr<SelectedItemData> itemData) {
    if (!itemData) return;
    std::shared_ptr<BlockItem> item = std::move(itemData->Item);
    itemData->Item = nullptr;
    if (selectedItemPool) selectedItemPool->Recycle(std::move(itemData));
    if (item) SetMoveData(std::move(item));
}

// Called after a stack has lost an entry, to make whatever is now on top white and touchable. An
// empty stack is left alone.
void GameMediator::SetSpecialVisible(int index) {
    if (index < 0 || index >= board::kSpecialStacks) return;
    auto& list = runtimeGameData->specialArea[static_cast<std::size_t>(index)]->ItemDataList;
    if (list.empty() || !list.back() || !list.back()->Item) return;
    list.back()->Item->Touchable(true);
    list.back()->Item->SetColor(kWhite);
}

// ---- clear prop

GameMediator::ClearPlan GameMediator::PlanRandomClear(bool firstAttempt) const {
    // Only chooses and changes nothing, so RandomClear can still back out. The bar's run goes from
    // slot start down to slot last, start being the higher one; other tiles are named by cell and
    // depth or by stack and depth.
    ClearPlan plan;
    if (!CanUseClear()) return plan;
    const RuntimeGameData& data = *runtimeGameData;
    const std::shared_ptr<TargetGroupData>& targets = data.TargetGroupData;
    // Without target data no kind counts as a target, so any tile may be chosen in the first
    // searches.
    auto isTarget = [&targets](int type) { return targets && targets->GetTypeIndex(type) >= 0; };
    const int count = GetSelectedCount();
    auto slotType = [&data](int s) {
        const auto& entry = data.selectedArea[static_cast<std::size_t>(s)];
        return entry && entry->Item ? entry->Item->Type : -1;
    };

    // The longest run of non-target tiles in the bar, the rightmost among equals.
    if (firstAttempt) {
        // With A A B C C in slots 0 to 4, none of them targets, C is met first and gets start 4,
        // last 3 and length 2. The run of A is as long but not longer, so C stays.
        int previous = -1, runLength = 0, runHigh = -1, best = 0;
        for (int s = std::min(count, board::kSlots) - 1; s >= 0; --s) {
            const int type = slotType(s);
            if (type < 0 || isTarget(type)) continue;
            if (type == previous) {
                ++runLength;
            } else {
                runLength = 1;
                runHigh = s;
            }
            previous = type;
            if (plan.type < 0 || runLength > best) {
                plan.type = type;
                plan.start = runHigh;
                plan.last = s;
                best = runLength;
            }
        }
    }
    if (plan.type < 0) {
        // A start of -1 means that no bar slot takes part; RandomClear and RandomClearMove both
        // test for it.
        plan.start = -1;
        plan.last = 0;
    }

    const auto& cells = data.blockArray;
    const auto& stacks = data.specialArea;
    if (plan.type < 0) {
        // Each pile is searched from its top down. The break leaves only the inner loop; the outer
        // one stops through its own test of plan.type.
        for (int cell = board::kCells - 1; cell >= 0 && plan.type < 0; --cell) {
            const auto& record = cells[static_cast<std::size_t>(cell)];
            if (!record) continue;
            for (int j = static_cast<int>(record->ItemList.size()) - 1; j >= 0; --j) {
                const int type = record->ItemList[static_cast<std::size_t>(j)]->Type;
                if (!isTarget(type)) {
                    plan.type = type;
                    break;
                }
            }
        }
    }
    if (plan.type < 0) {
        // No tile on the board was free of the targets, so the top tile of the last occupied cell
        // is taken even though it is a target's.
        for (int cell = board::kCells - 1; cell >= 0; --cell) {
            const auto& record = cells[static_cast<std::size_t>(cell)];
            if (!record || record->ItemList.empty()) continue;
            plan.type = record->ItemList.back()->Type;
            break;
        }
    }
    if (plan.type < 0) {
        for (const auto& stack : stacks) {
            for (const auto& entry : stack->ItemDataList)
                if (entry && entry->Item && !isTarget(entry->Item->Type)) {
                    plan.type = entry->Item->Type;
                    break;
                }
            if (plan.type >= 0) break;
        }
    }
    if (plan.type < 0) {
        // The last resort, again without regard to targets: the bottom tile of the first stack
        // that has one.
        for (const auto& stack : stacks)
            if (!stack->ItemDataList.empty() && stack->ItemDataList.front()->Item) {
                plan.type = stack->ItemDataList.front()->Item->Type;
                break;
            }
    }
    if (plan.type < 0) return plan;

    // Takes up to need tiles of the chosen kind, covered ones included, from the board first and
    // then the stacks. Depths rise within a cell or stack, which RandomClear relies on when it
    // removes them in reverse. The lists start empty, so a second call replaces the first one's
    // result.
    auto gather = [&](int need) {
        plan.cells.clear();
        plan.stacks.clear();
        for (int cell = board::kCells - 1; cell >= 0 && need > 0; --cell) {
            const auto& record = cells[static_cast<std::size_t>(cell)];
            if (!record) continue;
            for (int j = 0; j < static_cast<int>(record->ItemList.size()) && need > 0; ++j)
                if (record->ItemList[static_cast<std::size_t>(j)]->Type == plan.type) {
                    plan.cells.emplace_back(cell, j);
                    --need;
                }
        }
        for (int k = 0; k < board::kSpecialStacks && need > 0; ++k) {
            const auto& list = stacks[static_cast<std::size_t>(k)]->ItemDataList;
            for (int d = 0; d < static_cast<int>(list.size()) && need > 0; ++d)
                if (list[static_cast<std::size_t>(d)]->Item && list[static_cast<std::size_t>(d)]->Item->Type == plan.type) {
                    plan.stacks.emplace_back(k, d);
                    --need;
                }
        }
    };
    // A run with start 4 and last 3 has length 2, so one more tile is gathered.
    const int runLength = plan.start >= 0 ? plan.start - plan.last + 1 : 0;
    gather(3 - runLength);

    // A kind chosen on the board may have its other tiles in the bar: short of a triple outside it,
    // the bar's run of that kind joins in.
    if (plan.start < 0 && plan.Gathered() < 3) {
        int low = -1, high = -1;
        for (int s = 0; s < std::min(count, board::kSlots); ++s)
            if (slotType(s) == plan.type) {
                if (low < 0) low = s;
                high = s;
            }
        // With one tile outside the bar and two in slots 2 and 3, the sum is 3: start becomes 3,
        // last 2, and gathering again with a need of 1 drops any surplus. If the sum falls short,
        // the plan stays incomplete.
        if (low >= 0 && high - low + 1 + plan.Gathered() >= 3) {
            plan.start = high;
            plan.last = low;
            gather(3 - (high - low + 1));
        }
    }
    return plan;
}

bool GameMediator::RandomClear(bool firstAttempt) {
    if (!CanUseClear()) return false;
    ClearPlan plan = PlanRandomClear(firstAttempt);
    if (!plan.Complete()) {
        // Nothing is removed unless a whole triple is there to remove.
        if (plan.type >= 0)
            fw::LogUtil::LogWaring(lang::Format("GameMediator::RandomClear->类型{0}只找到{1}块,不消除", plan.type,
                                                plan.Gathered()));
        return false;
    }
    randomCleaning = true;
    auto& data = *runtimeGameData;
    // The bar's length before its run is taken out; MatchClearMove needs it to find the tiles to
    // the right of the gap.
    const int count = GetSelectedCount();

    // The tiles are picked up while the plan's depths still hold. Bar tiles must come first,
    // because RandomClearMove sends the others off by their index: with two from the bar, only
    // item 2 flies.
    std::vector<std::shared_ptr<BlockItem>> items;
    items.reserve(3);
    for (int s = plan.start; plan.start >= 0 && s >= plan.last; --s)
        items.push_back(data.selectedArea[static_cast<std::size_t>(s)]->Item);
    for (const auto& [cell, depth] : plan.cells)
        items.push_back(data.blockArray[static_cast<std::size_t>(cell)]->ItemList[static_cast<std::size_t>(depth)]);
    for (const auto& [stack, depth] : plan.stacks)
        items.push_back(data.specialArea[static_cast<std::size_t>(stack)]->ItemDataList[static_cast<std::size_t>(depth)]->Item);

    // Deepest first within a cell or stack, so the depths still to take stay where they were.
    for (auto it = plan.cells.rbegin(); it != plan.cells.rend(); ++it) UpdateVisibleItem(it->first, it->second);
    for (auto it = plan.stacks.rbegin(); it != plan.stacks.rend(); ++it) {
        auto& list = data.specialArea[static_cast<std::size_t>(it->first)]->ItemDataList;
        std::shared_ptr<SelectedItemData> record = std::move(list[static_cast<std::size_t>(it->second)]);
        list.erase(list.begin() + it->second);
        if (record->PlayingAnimation && data.specialAnimationCount > 0) --data.specialAnimationCount;
        SetSpecialVisible(it->first);
        // Only the record is pooled here. The tile itself still has to fly and is recycled by
        // RecoveryRandomClearItem.
        record->Item = nullptr;
        if (selectedItemPool) selectedItemPool->Recycle(std::move(record));
    }

    // Kept in a member because UnlockGameScene needs the kind and the slots after the flights have
    // landed.
    clearing = plan;
    LockScene(true);
    // The bounds follow MatchClearMove: the slot before the gap and the gap's last slot. A run in
    // slots 3 and 4 gives 2 and 4; no run gives -1 and -1.
    RandomClearMove(lang::Action([this] { UnlockGameScene(); }), items, plan.last - 1, plan.start, count);
    return true;
}

void GameMediator::RandomClearMove(lang::Action completion, const std::vector<std::shared_ptr<BlockItem>>& items,
                                   int startIndex, int lastIndex, int curSelectedCount) {
    auto& area = runtimeGameData->selectedArea;
    const int low = startIndex + 1;
    const int runLength = lastIndex >= 0 ? lastIndex - startIndex : 0;
    // The slots are emptied at once and their records pooled without their tiles, which items
    // keeps until the flights are over.
    for (int s = low; runLength > 0 && s <= lastIndex; ++s) {
        std::shared_ptr<SelectedItemData> entry = std::move(area[static_cast<std::size_t>(s)]);
        area[static_cast<std::size_t>(s)] = nullptr;
        if (!entry) continue;
        entry->Item = nullptr;
        if (selectedItemPool) selectedItemPool->Recycle(std::move(entry));
    }

    struct Flight {
        std::size_t item;
        gui::Vector2 to;
        bool linear;
    };
    std::vector<Flight> flights;
    gui::Vector2 point;
    const float b = mapSetting.blockSize;
    // With a run in slots 3 and 4, the third tile flies to 3.5 blocks, between the two that stay.
    // A single bar tile is joined by both others at its own slot. Otherwise the three line up at
    // slots 0 to 2, with the point on the middle one.
    if (runLength == 2) {
        point = {b * static_cast<float>(low) + b / 2, 0};
        flights.push_back({2, point, false});
    } else if (runLength == 1) {
        point = {b * static_cast<float>(low), 0};
        flights.push_back({1, point, true});
        flights.push_back({2, point, true});
    } else {
        point = {b, 0};
        flights.push_back({0, {0, 0}, true});
        flights.push_back({1, {b, 0}, true});
        flights.push_back({2, {2 * b, 0}, true});
    }

    // Runs once, after the last landing. The gap is closed only if the bar gave tiles, and without
    // effects per slot, since the explosion stands for them. The completion comes last and unlocks
    // the scene.
    auto done = [this, completion, items, point, startIndex, lastIndex, curSelectedCount, runLength] {
        RecoveryRandomClearItem(items);
        PlayExplosion(point);
        if (runLength > 0) MatchClearMove(startIndex, lastIndex, curSelectedCount, false);
        completion.Invoke();
    };
    // Set to the full number before any flight starts and shared by the copies of landed, so a
    // tile that counts as landed at once cannot end the clear early.
    auto pending = std::make_shared<int>(static_cast<int>(flights.size()));
    lang::Action landed([pending, done] {
        if (--*pending == 0) done();
    });
    for (const Flight& flight : flights) {
        gui::GButton* view = flight.item < items.size() && items[flight.item] ? SetRandomClearItem(items[flight.item])
                                                                             : nullptr;
        // Without a view there is nothing to move. Not counting it as landed would leave the scene
        // locked.
        if (!view) {
            landed();
            continue;
        }
        tween::Tween move = tween::Move(view, flight.to, moveTime);
        if (flight.linear) move.SetEase(tween::Ease::Linear);
        move.OnComplete(landed);
    }
}

gui::GButton* GameMediator::SetRandomClearItem(const std::shared_ptr<BlockItem>& item) {
    if (!item) return nullptr;
    item->Touchable(false);
    item->SetColor(kWhite);
    gui::GButton* view = item->graphics;
    if (!view) return nullptr;
    // Stops any tween still running on the view, so that it does not pull against the flight about
    // to start.
    tween::Kill(view);
    if (selectedBox) {
        const gui::Vector2 global = view->LocalToGlobal({0, 0});
        selectedBox->AddChild(view);
        view->SetXY(selectedBox->GlobalToLocal(global));
    }
    return view;
}

void GameMediator::RecoveryRandomClearItem(const std::vector<std::shared_ptr<BlockItem>>& items) {
    for (const auto& item : items) {
        if (!item) continue;
        gui::GButton* view = item->graphics;
        if (!view) {
            if (itemPool) itemPool->Recycle(item);
            continue;
        }
        // The action holds the tile until the shrink ends; then the view goes back to its own
        // pool, followed by the tile.
        tween::Scale(view, {0.5f, 0.5f}, kClearShrinkSeconds).OnComplete(lang::Action([this, item, view] {
            itemIconPool->Recycle(view);
            if (itemPool) itemPool->Recycle(item);
        }));
    }
}

void GameMediator::PlayExplosion(gui::Vector2 point) { PlayExplosion(specialBox, point); }

void GameMediator::PlayExplosion(gui::GComponent* parent, gui::Vector2 point) {
    if (!poolManager) return;
    std::shared_ptr<ClearExplosionItem> effect = poolManager->Get<ClearExplosionItem>();
    if (!effect) return;
    if (effect->Container && !effect->Container->IsDisposed()) {
        effect->Container->SetVisible(true);
        if (parent) parent->AddChild(effect->Container);
        effect->Container->SetXY(point);
    }
    // The action holds the effect while it plays and returns it to the pool at the end.
    effect->Play(lang::Action([this, effect] { poolManager->Recycle(effect); }));
}

// Does for the clear prop what CheckMatch and MatchClear do for a matched triple: counts the group
// and takes it off its target. clearCountChanged makes UpdateCheckMatch test the goal, as no
// landing in the bar may follow.
void GameMediator::UnlockGameScene() {
    LockScene(false);
    ++runtimeGameData->clearGroupCount;
    randomCleaning = false;
    clearCountChanged = true;
    const std::shared_ptr<TargetGroupData>& targets = runtimeGameData->TargetGroupData;
    const int index = targets ? targets->GetTypeIndex(clearing.type) : -1;
    if (index < 0) return;
    targets->RemoveCount(index, 1);
    // The icons start from the middle of the bar's run: start 4 and last 3 give 3.5 blocks.
    const float x = (selectedBox ? selectedBox->x() : 0) +
                    mapSetting.blockSize * static_cast<float>(clearing.start + clearing.last) / 2;
    const float y = selectedBox ? selectedBox->y() : 0;
    FlyIcon(clearing.type, index, {x, y});
    auto remote = GameMgr::Instance()->RemoteData();
    if (remote && curLevel >= remote->ForceVideoLevel && targets->AllGroupCount == 1) ForceRedVideo();
}

}  // namespace game
