// GameMediator's play: the cover test, taps, the slot bar and its flights, the match scan, combos
// and the target bookkeeping.
#include <algorithm>
#include <stdexcept>

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/PassLevelSettlement.h"
#include "gameplay/WinGameReLife.h"
#include "gameplay/board/FuiItemIconPool.h"
#include "gameplay/board/MatchClearItem.h"
#include "gameplay/board/RuntimeGameData.h"
#include "lang/Format.h"
#include "lang/Json.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/tween/GuiTweens.h"
#include "rewards/ad/AutoAdMgr.h"
#include "rewards/redbag/RedBagMgr.h"
#include "rewards/redbag/WinEliminateRed.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

namespace {

const gui::Color kWhite{1, 1, 1, 1};
// Size at which a tile starts its flight to the bar; UpdateAnimation brings it down to 1 on the
// way.
constexpr float kEnterScale = 1.2f;
constexpr float kClearShrinkSeconds = 0.01f;
// Delays of the second and third icon in FlyIcon, both counted from the first.
constexpr int kSecondFlightFrames = 10;
constexpr int kThirdFlightFrames = 20;

void Raise(int id, std::any args) {
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(id, std::move(args));
}

void PlaySound(const char* name) {
    if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlaySound(name);
}

bool InGrid(int row, int column) {
    return row >= 0 && row < board::kRows && column >= 0 && column < board::kColumns;
}

}  // namespace

// ---- the cover test

bool GameMediator::IsOcclude(int layer, int row, int column, int itemRange,
                             const std::vector<std::shared_ptr<RuntimeBlockData>>& dataArray) {
    // Looks at the square of cells around the given one, leaving out that cell itself and whatever
    // lies off the grid. For range 1 at row 0, column 0 these are (0,1), (1,0) and (1,1).
    for (int r = row - itemRange; r <= row + itemRange; ++r) {
        if (r < 0 || r >= board::kRows) continue;
        for (int c = column - itemRange; c <= column + itemRange; ++c) {
            if (c < 0 || c >= board::kColumns || (r == row && c == column)) continue;
            if (IsOcclude(layer, r, c, dataArray)) return true;
        }
    }
    return false;
}

bool GameMediator::IsOcclude(int layer, int row, int column,
                             const std::vector<std::shared_ptr<RuntimeBlockData>>& dataArray) {
    const int cell = board::CellIndex(row, column);
    if (!InGrid(row, column) || cell >= static_cast<int>(dataArray.size())) return false;
    const auto& record = dataArray[static_cast<std::size_t>(cell)];
    if (!record) return false;
    // A single tile on a strictly higher layer is enough, wherever it lies in the pile; one on the
    // same layer does not cover.
    for (const auto& item : record->ItemList)
        if (item && item->Layer > layer) return true;
    return false;
}

// ---- taps

void GameMediator::OnItemClick(gui::EventContext* context) {
    if (!initialized) return;
    if (GetSelectedCount() >= mapSetting.currentAreaLength) return;
    gui::GObject* sender = context ? context->sender : nullptr;
    auto* view = sender ? sender->As<gui::GButton>() : nullptr;
    if (!view) return;
    const int* cell = std::any_cast<int>(&view->data());
    // Only a pickable tile can be tapped; anything else (a view already on its way) is ignored.
    if (!cell || !board::IsCell(*cell) || !runtimeGameData->visibleDic.contains(*cell)) return;
    const int selected = *cell;
    // This order is needed: MoveToSelectedArea finds the tile through visibleDic and the cell's
    // pile, and UpdateVisibleItem then removes it from both.
    MoveToSelectedArea(selected);
    UpdateVisibleItem(selected);
}

void GameMediator::MoveToSelectedArea(int selectedIndex) {
    auto& data = *runtimeGameData;
    // visibleDic maps a cell to the place of its pickable tile in the pile. The tile is only
    // passed on here and stays in the pile until UpdateVisibleItem erases it.
    auto visible = data.visibleDic.find(selectedIndex);
    if (!board::IsCell(selectedIndex) || visible == data.visibleDic.end()) return;
    const auto& record = data.blockArray[static_cast<std::size_t>(selectedIndex)];
    if (!record || visible->second < 0 || visible->second >= static_cast<int>(record->ItemList.size())) return;
    SetMoveData(record->ItemList[static_cast<std::size_t>(visible->second)]);
}

// Entry to the bar for tiles from the board and from the side stacks. The caller removes the tile
// from where it was; here it gets a slot, a record and a flight, which UpdateAnimation then
// carries out.
void GameMediator::SetMoveData(std::shared_ptr<BlockItem> blockItem) {
    if (!blockItem) return;
    // kSlots is the hard limit of the array, while the tap handlers stop at the level's own
    // currentAreaLength. GetInsertIndex shifts entries one place up, so a free slot must exist
    // before it is called.
    if (GetSelectedCount() >= board::kSlots) {
        fw::LogUtil::LogError("GameMediator::SetMoveData->槽位已满");
        return;
    }
    blockItem->Touchable(false);
    if (gui::GButton* view = blockItem->graphics; view && selectedBox) {
        const gui::Vector2 global = view->LocalToGlobal({0, 0});
        selectedBox->AddChild(view);
        view->SetXY(selectedBox->GlobalToLocal(global));
    }
    // Not a mere lookup: the call moves later entries aside, so that the returned slot is free to
    // be written.
    const int slot = GetInsertIndex(blockItem);
    std::shared_ptr<SelectedItemData> entry =
        selectedItemPool ? selectedItemPool->Get() : std::make_shared<SelectedItemData>();
    entry->Item = std::move(blockItem);
    entry->PlayingAnimation = true;
    entry->IsMainBoxToSelectArea = true;
    entry->CurTime = 0;
    entry->Index = slot;
    runtimeGameData->selectedArea[static_cast<std::size_t>(slot)] = entry;
    needUpdatePosition = true;
}

// Puts a tile right behind the last of its kind, which keeps equal tiles side by side as
// CheckMatch needs them. With A B C in the bar, a new A gets slot 1, and B and C move to slots 2
// and 3.
int GameMediator::GetInsertIndex(const std::shared_ptr<BlockItem>& blockItem) {
    auto& area = runtimeGameData->selectedArea;
    const int n = GetSelectedCount();
    int a = -1;
    for (int s = 0; s < board::kSlots; ++s) {
        const auto& entry = area[static_cast<std::size_t>(s)];
        if (entry && entry->Item && entry->Item->Type == blockItem->Type) a = s;
    }
    // No tile of this kind, or the last one at the end of the bar: the new tile goes to the end
    // and nothing moves.
    if (a < 0 || a == n - 1) return n;
    // Runs from the right so that no entry is overwritten. It relies on the slots up to n - 1
    // being filled, as each entry is used without a test.
    for (int s = n - 1; s >= a + 1; --s) {
        auto entry = std::move(area[static_cast<std::size_t>(s)]);
        area[static_cast<std::size_t>(s)] = nullptr;
        entry->Index = s + 1;
        entry->PlayingAnimation = true;
        entry->CurTime = 0;
        area[static_cast<std::size_t>(s + 1)] = std::move(entry);
    }
    return a + 1;
}

// For the pickable tile of a cell; a cell without one is left as it is.
void GameMediator::UpdateVisibleItem(int selectedIndex) {
    auto visible = runtimeGameData->visibleDic.find(selectedIndex);
    if (visible == runtimeGameData->visibleDic.end()) return;
    UpdateVisibleItem(selectedIndex, visible->second);
}

// Removes the tile at any depth, so the clear prop can take covered ones too, and then looks for
// tiles that this has uncovered.
void GameMediator::UpdateVisibleItem(int selectedIndex, int layerIndex) {
    auto& data = *runtimeGameData;
    if (!board::IsCell(selectedIndex)) return;
    // A copy of the pointer keeps the record alive after its cell is set to null, until it is
    // pooled at the end.
    std::shared_ptr<RuntimeBlockData> record = data.blockArray[static_cast<std::size_t>(selectedIndex)];
    if (!record || layerIndex < 0 || layerIndex >= static_cast<int>(record->ItemList.size())) return;
    record->ItemList.erase(record->ItemList.begin() + layerIndex);
    const bool emptied = record->ItemList.empty();
    if (emptied) data.blockArray[static_cast<std::size_t>(selectedIndex)] = nullptr;
    if (auto visible = data.visibleDic.find(selectedIndex); visible != data.visibleDic.end()) {
        if (visible->second == layerIndex)
            data.visibleDic.erase(visible);
        else if (visible->second > layerIndex)
            --visible->second;  // a tile below the pickable one left: the same tile, one place down
    }

    const int row = board::RowOf(selectedIndex);
    const int column = board::ColumnOf(selectedIndex);
    // A tile covers only cells within kCoverRange, so no others can have been freed. The cell
    // itself is included, because its next tile may now be pickable.
    for (int r = row - board::kCoverRange; r <= row + board::kCoverRange; ++r) {
        if (r < 0 || r >= board::kRows) continue;
        for (int c = column - board::kCoverRange; c <= column + board::kCoverRange; ++c) {
            if (c < 0 || c >= board::kColumns) continue;
            const int cell = board::CellIndex(r, c);
            if (data.visibleDic.contains(cell)) continue;
            const auto& around = data.blockArray[static_cast<std::size_t>(cell)];
            if (!around || around->ItemList.empty()) continue;
            const int top = static_cast<int>(around->ItemList.size()) - 1;
            BlockItem& tile = *around->ItemList[static_cast<std::size_t>(top)];
            if (IsOcclude(tile.Layer, r, c, board::kCoverRange, data.blockArray)) continue;
            // Keeps the lowest layer on which a tile has been uncovered; a negative value means
            // none so far. At 4, a freed tile on layer 2 sets it to 2.
            if (data.eliminateLayerProgress < 0 || data.eliminateLayerProgress > tile.Layer)
                data.eliminateLayerProgress = tile.Layer;
            tile.Touchable(true);
            tile.LerpColor(kWhite);
            // From here on OnItemClick accepts a tap on this cell.
            data.visibleDic[cell] = top;
        }
    }
    // Only an emptied record is pooled, and by now its cell no longer points to it.
    if (emptied && pool) pool->Recycle(std::move(record));
}

// ---- flights

void GameMediator::UpdateAnimation(float deltaTime) {
    auto& data = *runtimeGameData;
    // Slots have changed, so each bar tile takes its present place as the start and its slot's
    // place as the target. A shifted tile thus sets off from wherever it happens to be.
    if (needUpdatePosition) {
        for (auto& entry : data.selectedArea) {
            if (!entry || !entry->Item || !entry->Item->graphics) continue;
            entry->StartXY = entry->Item->graphics->xy();
            entry->TargetXY = {board::kBlock * entry->Index, 0};
        }
        needUpdatePosition = false;
    }
    auto step = [this, deltaTime](SelectedItemData& entry, bool scale) {
        // Capped at moveTime, so the last step puts the tile exactly on its target. Time also runs
        // for an entry without a view, otherwise its flight would never end.
        entry.CurTime = std::min(entry.CurTime + deltaTime, moveTime);
        const float t = std::clamp(entry.CurTime / moveTime, 0.0f, 1.0f);
        if (gui::GButton* view = entry.Item ? entry.Item->graphics : nullptr) {
            view->SetXY(entry.StartXY + (entry.TargetXY - entry.StartXY) * t);
            if (scale && entry.IsMainBoxToSelectArea) {
                // Shrinks evenly from 1.2 to 1: halfway through, the scale is 1.2 - 0.2 * 0.5 =
                // 1.1.
                const float s = kEnterScale + (1 - kEnterScale) * t;
                view->SetScale(s, s);
            }
        }
        return entry.CurTime >= moveTime;
    };
    for (auto& entry : data.selectedArea) {
        if (!entry || !entry->PlayingAnimation) continue;
        if (!step(*entry, true)) continue;
        entry->PlayingAnimation = false;
        // Reset so that later shifts along the bar move the tile without scaling it again.
        entry->IsMainBoxToSelectArea = false;
        entry->CurTime = 0;
        // A landing is what triggers the match scan, since CheckMatch passes over tiles in flight.
        needCheckMatch = true;
    }
    if (data.specialAnimationCount <= 0) return;
    for (auto& stack : data.specialArea) {
        for (auto& entry : stack->ItemDataList) {
            if (!entry || !entry->PlayingAnimation) continue;
            if (!step(*entry, false)) continue;
            // Pairs with the increment in MoveOut.
            --data.specialAnimationCount;
            entry->PlayingAnimation = false;
            entry->CurTime = 0;
            if (entry->Item) entry->Item->Touchable(true);
        }
    }
}

// ---- the tap guide's entry points

void GameMediator::GuideAssignClick(int selectedIndex) {
    if (!board::IsCell(selectedIndex)) return;
    const auto& record = runtimeGameData->blockArray[static_cast<std::size_t>(selectedIndex)];
    if (!record || record->ItemList.empty() || !runtimeGameData->visibleDic.contains(selectedIndex)) return;
    // The view serves only to name the cell through its data; the tile that moves is the one
    // visibleDic points to, even if this one lies at the bottom of the pile.
    gui::GButton* view = record->ItemList.front()->graphics;
    if (!view) return;
    gui::EventContext context;
    context.sender = view;
    context.initiator = view;
    context.type = "onClick";
    // Passing through the real handler keeps the guide under the same limits as a player's tap.
    OnItemClick(&context);
}

// Gives the place of the cell's bottom tile, or a default Vector2 when the cell is off the board,
// empty or without a view.
gui::Vector2 GameMediator::GetGlobalPos(int selectedIndex) const {
    if (!board::IsCell(selectedIndex)) return {};
    const auto& record = runtimeGameData->blockArray[static_cast<std::size_t>(selectedIndex)];
    if (!record || record->ItemList.empty() || !record->ItemList.front()->graphics) return {};
    return record->ItemList.front()->graphics->LocalToGlobal({0, 0});
}

// ---- matching

void GameMediator::UpdateCheckMatch() {
    // Works off the two requests left by landings and by the clear prop. The flag is cleared
    // first, so a request made during the scan is not lost.
    if (needCheckMatch) {
        needCheckMatch = false;
        if (CheckMatch()) {
            // A full bar loses the level only if nothing matched and nothing is in flight, because
            // a tile still on its way may complete a triple.
            if (CheckGoalAccomplished()) StartPassLevelAnimation();
        } else if (GetSelectedCount() >= mapSetting.currentAreaLength && runtimeGameData->AnimationCount() == 0) {
            OnBarFull();
        }
    }
    if (clearCountChanged) {
        // A clear by the prop that reaches the goal goes straight to the settlement, without the
        // pass animation.
        clearCountChanged = false;
        if (CheckGoalAccomplished()) passLevelSettlement->OnPassLevelSuccess();
    }
}

void GameMediator::OnBarFull() {
    fw::LogUtil::Log(lang::Format("GameMediator::UpdateCheckMatch->槽位已满 level {0} selected {1}", curLevel,
                                  GetSelectedCount()));
    // A relife is offered while the level's allowance lasts; without the server's counts none can be had.
    if (CanReLife()) {
        auto data = std::make_shared<ShowGameReLifeData>();
        // Groups still to clear: with 30 in all and 12 cleared, 18.
        data->RemainingCount = runtimeGameData->allGroupCount - runtimeGameData->clearGroupCount;
        if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinGameReLife>(data);
        return;
    }
    passLevelSettlement->OnPassLevelFailed();
}

void GameMediator::ClearOneTriple(int start, int cur) {
    auto& area = runtimeGameData->selectedArea;
    for (int s = start; s <= cur; ++s) {
        std::shared_ptr<SelectedItemData> entry = std::move(area.at(static_cast<std::size_t>(s)));
        // The slots are free at once, so MatchClearMove can fill them in the same frame while the
        // old views are still shrinking. The tween's action holds each record until then.
        area[static_cast<std::size_t>(s)] = nullptr;
        gui::GButton* view = entry && entry->Item ? entry->Item->graphics : nullptr;
        if (!view) {
            RecycleSelectedItemData(std::move(entry));
            continue;
        }
        tween::Kill(view);
        tween::Scale(view, {0.5f, 0.5f}, kClearShrinkSeconds).OnComplete(lang::Action([this, entry] {
            RecycleSelectedItemData(entry);
        }));
    }
}

// Scans the bar from the left for three equal landed tiles in a row. Triples are cleared as they
// are found, but the gaps are closed only after the scan, so slot numbers hold throughout.
bool GameMediator::CheckMatch() {
    clearList.clear();
    auto& area = runtimeGameData->selectedArea;
    const int n = GetSelectedCount();
    if (n == 0) return false;
    try {
        int runType = -1;
        int runCount = 0;
        bool clearedOne = false;
        for (int cur = 0; cur < n; ++cur) {
            const auto& entry = area.at(static_cast<std::size_t>(cur));
            if (!entry) throw std::runtime_error(lang::Format("slot {0} is empty", cur));
            // A tile in flight neither counts nor ends the run; its landing asks for another scan.
            if (entry->PlayingAnimation) continue;
            if (!entry->Item) throw std::runtime_error(lang::Format("slot {0} has no tile", cur));
            const int type = entry->Item->Type;
            if (type != runType) {
                runType = type;
                runCount = 1;
                continue;
            }
            if (++runCount < 3) continue;
            // The scan does not wait for the server's answer.
            RequestMatchClear(type, nullptr);
            if (type == board::kRedType) ShowRed();
            ++runtimeGameData->clearGroupCount;
            ClearOneTriple(cur - 2, cur);
            if (!clearedOne) {
                // Three numbers per triple: the slot before it, its last slot and the bar's length
                // at the start of the scan.
                clearList.insert(clearList.end(), {cur - 3, cur, n});
            } else {
                // Closing the first gap moves a second triple three places left. If slots 0 to 6
                // held AAABBBC, both triples are noted as -1, 2, 7: the first move brings C from
                // slot 6 to 3, the second from 3 to 0.
                clearList.insert(clearList.end(), {cur - 6, cur - 3, n});
            }
            // The targets are met, so further triples no longer matter; the gap of this one is
            // still closed below.
            if (MatchClear(type, cur)) break;
            // Starts a fresh run, so a following tile of the same kind does not count on from the
            // cleared three.
            runType = -1;
            runCount = 0;
            clearedOne = true;
        }
        if (clearList.empty()) return false;
        for (std::size_t i = 0; i + 2 < clearList.size(); i += 3)
            MatchClearMove(clearList[i], clearList[i + 1], clearList[i + 2], true);
        return true;
    } catch (const std::exception& e) {
        fw::LogUtil::LogError(std::string("消除错误 : ") + e.what() + " ,堆栈 : ");
        fw::LogUtil::LogError("消除数据信息 : " + lang::json::Dump(lang::json::ToJson(area)));
        fw::LogUtil::LogError(lang::Format("消除selectedAreaCount : {0}", n));
        // The exception may have struck between clearing and closing up, so the bar is put in
        // order before the next frame uses it.
        RepairBar();
        return false;
    }
}

void GameMediator::RepairBar() {
    // The cleared tiles are gone already; what is left closes up from slot 0, and an entry without a
    // tile is dropped.
    auto& area = runtimeGameData->selectedArea;
    // next never runs ahead of s, so an entry is only moved into a slot that has been read. A bar
    // of A, empty, C keeps A in slot 0 and sends C to slot 1.
    int next = 0;
    for (int s = 0; s < static_cast<int>(area.size()); ++s) {
        std::shared_ptr<SelectedItemData> entry = std::move(area[static_cast<std::size_t>(s)]);
        area[static_cast<std::size_t>(s)] = nullptr;
        if (!entry) continue;
        if (!entry->Item) {
            RecycleSelectedItemData(std::move(entry));
            continue;
        }
        if (entry->Index != next) {
            entry->Index = next;
            entry->PlayingAnimation = true;
            entry->CurTime = 0;
        }
        area[static_cast<std::size_t>(next++)] = std::move(entry);
    }
    needUpdatePosition = true;
}

// Closes a gap of any length. startIndex is the slot before the gap, lastIndex its last slot, and
// curSelectedCount the bar's length before the gap arose.
bool GameMediator::MatchClearMove(int startIndex, int lastIndex, int curSelectedCount, bool playEffect) {
    auto& area = runtimeGameData->selectedArea;
    for (int s = lastIndex + 1; s < curSelectedCount; ++s) {
        // Each entry moves left by lastIndex - startIndex: with a gap from slot 2 to 4, startIndex
        // is 1 and slot 5 moves to slot 2. Going from left to right, the slot it enters is already
        // empty.
        const int to = startIndex + 1 + (s - lastIndex - 1);
        if (s < 0 || s >= board::kSlots || to < 0 || to >= board::kSlots) continue;
        std::shared_ptr<SelectedItemData> entry = std::move(area[static_cast<std::size_t>(s)]);
        area[static_cast<std::size_t>(s)] = nullptr;
        if (!entry) continue;
        entry->Index = to;
        entry->PlayingAnimation = true;
        entry->CurTime = 0;
        area[static_cast<std::size_t>(to)] = std::move(entry);
    }
    needUpdatePosition = true;
    PlaySound("eliminate.ogg");
    // Called once per gap, so two triples found in one scan raise the combo by two.
    PlayCombeAudio();
    if (playEffect && poolManager && selectedBox) {
        // One effect for each slot of the gap. The clear prop passes playEffect as false, as it
        // has its own explosion.
        for (int slot = startIndex + 1; slot <= lastIndex; ++slot) {
            std::shared_ptr<MatchClearItem> effect = poolManager->Get<MatchClearItem>();
            if (!effect) continue;
            if (effect->Container && !effect->Container->IsDisposed()) {
                effect->Container->SetVisible(true);
                selectedBox->AddChild(effect->Container);
                effect->Container->SetXY(board::kBlock * slot, 0);
            }
            effect->Play(lang::Action([this, effect] { poolManager->Recycle(effect); }));
        }
    }
    return true;
}

// Takes a cleared triple off the targets and tells CheckMatch whether to stop. Without target data
// the answer is true, which ends the scan.
bool GameMediator::MatchClear(int type, int currentIndex) {
    const auto& targets = runtimeGameData->TargetGroupData;
    if (!targets) return true;
    const int p = targets->GetTypeIndex(type);
    if (p >= 0) {
        targets->RemoveCount(p, 1);
        // currentIndex is the triple's last slot, so one block less gives its middle: for slots 2
        // to 4 the icons start at slot 3.
        const float x = (selectedBox ? selectedBox->x() : 0) + board::kBlock * currentIndex - board::kBlock;
        const float y = selectedBox ? selectedBox->y() : 0;
        FlyIcon(type, p, {x, y});
        auto remote = GameMgr::Instance()->RemoteData();
        if (remote && curLevel >= remote->ForceVideoLevel && targets->AllGroupCount == 1) ForceRedVideo();
    }
    return targets->MissionCompleted();
}

void GameMediator::RequestMatchClear(int type, MatchClearCallback callback) {
    INetManagerExtension::Request<MatchClearReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::MatchClear, RequestMatchClearData{type},
        MatchClearCallback([callback](bool ok, std::shared_ptr<MatchClearReceiveData> reply) {
            if (!ok) {
                callback.Invoke(false, nullptr);
                return;
            }
            // Unlike in RequestPassLevel, an accepted request is passed on as true even if its
            // reply is null, so a callback has to test the reply.
            callback.Invoke(true, reply);
            AutoAdMgr::Instance()->AddMergeCNT();
        }));
}

void GameMediator::ShowRed() {
    auto* ui = fw::App::Module<fw::IUIManager>();
    // Avoids a second window when another triple of this kind is cleared while the first is still
    // open.
    if (!ui || ui->IsOpen<WinEliminateRed>()) return;
    ui->Show<WinEliminateRed>(std::make_shared<ShowEliminateRedData>());
}

void GameMediator::ForceRedVideo() {
    RedBagMgr::Instance()->CommonRedShowVideo(
        RedBagMgr::VideoCallback([](bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
            if (!ok || !reply) return;
            // The two amounts are copied out, so the inner action does not have to keep the reply.
            const int red = reply->currentUMoney, wx = reply->currentWXCoin;
            NoticeMgr::Instance()->ShowRedTips(
                red, lang::Action([red, wx] { RedBagMgr::FlyReward(red, wx); }), 1.0f);
        }),
        RewardAdPositionID::EliminateRed, static_cast<int>(VideoEndType::ForceEliminateRed), lang::Action());
}

void GameMediator::PlayCombeAudio() {
    ++combeCount;
    // Each clear restarts the time limit. If the old timer kept running, it would reset the combo
    // in the middle of a series.
    if (combeTimer != 0) fw::TimeManager::Stop(combeTimer);
    switch (combeCount) {
        // The first clear has no extra sound; the second to fourth each have their own, and from
        // the fifth on the last one repeats.
        case 1:
            break;
        case 2:
            PlaySound("good.ogg");
            break;
        case 3:
            PlaySound("great.ogg");
            break;
        case 4:
            PlaySound("excellent.ogg");
            break;
        default:
            PlaySound("unbelievable.ogg");
            break;
    }
    combeTimer = fw::TimeManager::StartDelay(kCombeSeconds, lang::Action([this] { OnCombeEnd(); }));
}

void GameMediator::OnCombeEnd() {
    combeCount = 0;
    // Zero marks that no timer is pending, so the next clear does not stop one that has already
    // run out.
    combeTimer = 0;
}

void GameMediator::FlyIcon(int type, int index, gui::Vector2 startPos) {
    auto data = std::make_shared<FlyIconData>();
    data->Type = type;
    data->Index = index;
    data->StartPos = startPos;
    // Must be run once for each icon that lands: it updates the target's display and lowers count.
    // While count stays above zero, PassLevelAnimation keeps waiting.
    data->Callback = lang::Action([this, index] {
        Raise(fw::UpdateTargetGroup, index);
        --count;
    });
    lang::Action fly([this, data] {
        ++count;
        Raise(fw::FlyIcon, data);
    });
    // Three icons leave for one cleared group: at once, after 10 frames and after 20. They share
    // one data object, and each raises count only when it starts.
    fly();
    fw::TimeManager::StartDelayFrame(kSecondFlightFrames, fly);
    fw::TimeManager::StartDelayFrame(kThirdFlightFrames, fly);
}

}  // namespace game
