// GameMediator's life: creation, the containers, the level request, start, resume and reset.
#include "gameplay/GameMediator.h"

#include <set>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameScene.h"
#include "gameplay/PassLevelSettlement.h"
#include "gameplay/ShowGameSceneData.h"
#include "gameplay/board/ClearExplosionItem.h"
#include "gameplay/board/FuiItemIconPool.h"
#include "gameplay/board/ItemIcon.h"
#include "gameplay/board/MatchClearItem.h"
#include "gameplay/board/RuntimeGameData.h"
#include "lang/Format.h"
#include "rewards/ad/AutoAdMgr.h"
#include "platform/engine/Time.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLGlobalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"

namespace game {

namespace {

// White marks tiles that can be picked and tiles in the bar; grey marks covered ones.
const gui::Color kWhite{1, 1, 1, 1};
const gui::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void ShowGameScene(const ShowGameSceneData& data) {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<GameScene>(std::make_shared<ShowGameSceneData>(data));
}

void Raise(int id) {
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(id);
}

void Raise(int id, std::any args) {
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(id, std::move(args));
}

bool DebugFlag() {
    std::shared_ptr<PLGlobalData> global = PL::GlobalData();
    return global && global->debug;
}

// The extra slot is open while the account mirror says so, or while the saved board had it bought.
int CurrentAreaLength(const RuntimeGameData& saved) {
    auto remote = GameMgr::Instance()->RemoteData();
    return (remote && remote->ExtraGridState == 1) || saved.ExtraGridState == 1 ? 8 : 7;
}

}  // namespace

GameMediator::GameMediator() : passLevelSettlement(std::make_unique<PassLevelSettlement>()) {
    randomList.reserve(100);
    relifeSelectedItemData.reserve(3);
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// destroying them needs the complete types.
GameMediator::~GameMediator() = default;

void GameMediator::OnInit() {
    poolManager = fw::App::Module<fw::IObjectPoolManager>();
    // Each pool is created before it is fetched. Without the module the pool pointers stay null,
    // which the recycle methods check for.
    if (poolManager) {
        poolManager->CreateObjectPool<fw::ObjectPool<BlockItem>>();
        poolManager->CreateObjectPool<fw::ObjectPool<RuntimeBlockData>>();
        poolManager->CreateObjectPool<fw::ObjectPool<SelectedItemData>>();
        poolManager->CreateObjectPool<fw::ObjectPool<MatchClearItem>>();
        poolManager->CreateObjectPool<fw::ObjectPool<ClearExplosionItem>>();
        selectedItemPool = poolManager->GetPool<SelectedItemData>();
        pool = poolManager->GetPool<RuntimeBlockData>();
        itemPool = poolManager->GetPool<BlockItem>();
    } else {
        fw::LogUtil::LogError("GameMediator::OnInit->没有对象池模块");
    }
    itemIconPool = std::make_unique<FuiItemIconPool>();
    clearList.clear();

    auto* data = fw::App::Module<fw::IDataManager>();
    if (data) runtimeGameData = data->LoadData<RuntimeGameData>(RuntimeGameData::kDataKey);
    if (!runtimeGameData) {
        // A saved board that cannot be read back is replaced by an empty one; the next start builds.
        runtimeGameData = std::make_shared<RuntimeGameData>();
        if (data) data->SaveData<RuntimeGameData>(RuntimeGameData::kDataKey, runtimeGameData);
    }
    // Runs on a loaded record as well as on a fresh one, and before CheckShape, which decides
    // whether the saved board can be used at all.
    runtimeGameData->Initialize(board::kCells, board::kSlots);
    if (std::string wrong = runtimeGameData->CheckShape(); !wrong.empty()) {
        fw::LogUtil::LogError("GameMediator::OnInit->存档棋盘数据错误,重新开始 : " + wrong);
        runtimeGameData = std::make_shared<RuntimeGameData>();
        runtimeGameData->Initialize(board::kCells, board::kSlots);
        if (data) data->SaveData<RuntimeGameData>(RuntimeGameData::kDataKey, runtimeGameData);
    }

    itemArray.clear();
    for (int i = 0; i < board::kTypes; ++i) itemArray.push_back(lang::Format("ui://GameScene/UI_1_icon_{0}", i));
    // Read only after the shape check, so that a replaced record does not pass on the extra slot
    // of the rejected one.
    mapSetting.currentAreaLength = CurrentAreaLength(*runtimeGameData);
    // Updates are subscribed here, before any window has handed over its containers.
    fw::App::OnUpdate.Add(lang::Delegate<void(float, float)>(this, &GameMediator::Update));

    // The reply comes in a later frame, so the observers subscribed after the request hear it.
    RequestPropMain(nullptr);
    if (data) {
        data->Subscribe<PropReceiveData>(MessageType::GetPropCount,
                                         fw::IDataManager::Observer<PropReceiveData>(this, &GameMediator::OnPropUpdate));
        data->Subscribe<UnlockExtraGridReceiveData>(
            MessageType::UnlockExtraGrid,
            fw::IDataManager::Observer<UnlockExtraGridReceiveData>(this, &GameMediator::OnUnlockGridState));
    }
}

void GameMediator::Initialize(gui::GComponent* gameScene) {
    if (!gameScene) return;
    auto child = [gameScene](const char* name) -> gui::GComponent* {
        gui::GObject* found = gameScene->GetChild(name);
        return found ? found->As<gui::GComponent>() : nullptr;
    };
    Initialize(child("MainBox"), child("SelectedBox"), child("specialBox"));
}

void GameMediator::Initialize(gui::GComponent* mainBoxView, gui::GComponent* selectedBoxView,
                              gui::GComponent* specialBoxView) {
    // All checks come before the first assignment, so a rejected call leaves the containers of an
    // earlier one in place.
    if (!mainBoxView || !selectedBoxView || !specialBoxView) {
        fw::LogUtil::LogError("GameMediator::Initialize->棋盘容器缺失");
        return;
    }
    // Tiles are put into the child whose index is their layer, so the board needs one container
    // for each possible layer.
    if (mainBoxView->numChildren() < board::kLayers) {
        fw::LogUtil::LogError("GameMediator::Initialize->MainBox层级容器不足 : " +
                              std::to_string(mainBoxView->numChildren()));
        return;
    }
    mainBox = mainBoxView;
    selectedBox = selectedBoxView;
    specialBox = specialBoxView;
    gui::Vector2 resolution{720, 1280};
    if (auto* ui = fw::App::Module<fw::IUIManager>()) resolution = ui->Resolution();
    // Shorter screens get the smaller board: 1280 / 720 is about 1.78 and gives 0.6, while 1600 /
    // 720 is about 2.22 and gives 0.9. A width of zero skips the division and gives 0.9.
    const float scale = resolution.x > 0 && resolution.y / resolution.x < 1.9f ? 0.6f : 0.9f;
    mainBox->SetScale(scale, scale);
    initRefreshData();
}

// ---- the level request

void GameMediator::RequestLevelInfo(LevelInfoCallback callback) {
    INetManagerExtension::Request<LevelInfoNetReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::LevelInfo, nullptr, std::move(callback));
}

void GameMediator::StartRequestGame(StartGameCompleted onStartGameCompleted) {
    // A newer request takes over from a retry that is still waiting.
    if (levelRetryTimer != 0) {
        fw::TimeManager::Stop(levelRetryTimer);
        levelRetryTimer = 0;
    }
    StartLevelRequest(std::move(onStartGameCompleted));
}

void GameMediator::StartLevelRequest(StartGameCompleted onStartGameCompleted) {
    RequestLevelInfo(LevelInfoCallback([this, onStartGameCompleted](
                                           bool ok, std::shared_ptr<LevelInfoNetReceiveData> reply) {
        if (!ok || !reply) {
            // The caller hears of this failure at once and of nothing after it, because the retry
            // below carries no callback. A retry that fails comes through here again and sets the
            // next timer.
            onStartGameCompleted.Invoke(false);
            // Without the level the player would stay where they are for good: ask again.
            fw::LogUtil::LogWaring("GameMediator::StartRequestGame->关卡请求失败,稍后重试");
            levelRetryTimer = fw::TimeManager::StartDelay(kLevelRetrySeconds, lang::Action([this] {
                                                              // The timer has fired, so its id is dropped before
                                                              // asking again; otherwise a later StartRequestGame
                                                              // would try to stop a timer that is gone.
                                                              levelRetryTimer = 0;
                                                              StartLevelRequest(nullptr);
                                                          }));
            return;
        }
        // The account's level is set before the window is shown and before the caller is told, so
        // both find the new level.
        GameMgr::Instance()->RemoteData()->SetLevel(reply->level);
        ShowGameScene(ShowGameSceneData{reply->level, reply->levelCount});
        onStartGameCompleted.Invoke(true);
        AutoAdMgr::Instance()->StartInterAdLoop();
    }));
}

// ---- start, resume, reset

void GameMediator::StartGame(int level, bool reset) {
    // Without the containers there is nowhere to put tiles, so the call ends before any event is
    // raised.
    if (!mainBox) return;
    Raise(fw::BlockStartInit);
    // A saved board goes on only for the level the server names.
    const bool newBoard = reset || CheckGoalAccomplished() ||
                          GetSelectedCount() >= mapSetting.currentAreaLength ||
                          runtimeGameData->CurLevel != level;
    // A record without targets counts as accomplished, so a blank save leads to a new board. A
    // full bar does too: seven tiles end a board with seven usable slots, but with eight the board
    // can still be resumed.
    if (newBoard) {
        if (level != runtimeGameData->CurLevel) runtimeGameData->CurLevel = level;
        // The record must be emptied first, since SetGameItem builds into it without clearing it.
        Reset();
        SetGameItem(level);
    } else {
        // Set by hand only on this path; for a new board, the generation sets it while fetching
        // the layout.
        curLevel = level;
        // A resumed board keeps the extra slot bought for it.
        SetExtraGrid(runtimeGameData->ExtraGridState == 1);
        ResumeGame();
    }
    combeCount = 0;
}

void GameMediator::ResetGame() { StartGame(curLevel, true); }

void GameMediator::StopGame() { Reset(); }

void GameMediator::Reset() {
    // Comes first, so that no running shuffle goes on moving tiles that the steps below take away.
    AbortRefresh();
    initialized = false;
    // Work still pending for the old board is dropped, or the next update could carry it out on
    // the new one.
    needUpdatePosition = false;
    needCheckMatch = false;
    clearCountChanged = false;
    runtimeGameData->Reset(itemIconPool.get());
    // The extra slot ends with its board. A resume does not pass through here and takes the slot's
    // state from the saved record instead.
    SetExtraGrid(false);
    ResetProp();
    // Raised last, so listeners find the board already emptied.
    Raise(fw::GameReset);
}

void GameMediator::QuickPass() {
    if (!DebugFlag()) return;
    Reset();
    passLevelSettlement->OnPassLevelSuccess();
}

int GameMediator::GetBlockTypeNum() const {
    if (!DebugFlag() || !runtimeGameData) return 0;
    // The set keeps each type once: tiles of types 2, 2 and 5 count as 2. Tiles in the bar and on
    // the side stacks are left out.
    std::set<int> kinds;
    for (const auto& cell : runtimeGameData->blockArray) {
        if (!cell) continue;
        for (const auto& tile : cell->ItemList)
            if (tile) kinds.insert(tile->Type);
    }
    return static_cast<int>(kinds.size());
}

void GameMediator::ResumeGame() {
    // There is nothing to rebuild once the goal is met, but the event must still come, as it ends
    // the window's wait for the board.
    if (CheckGoalAccomplished()) {
        Raise(fw::BlockInitDone);
        return;
    }
    // Taps stay off until ResumeGameItem has placed the last view and turns them on again.
    if (mainBox) mainBox->SetTouchable(false);
    ResumeGameItem();
}

gui::GButton* GameMediator::TakeIconView(int type) {
    gui::GButton* view = itemIconPool->Get();
    // Views are reused, so the URL is set in either case; a type outside itemArray gets an empty
    // one instead of keeping the last tile's picture.
    if (gui::GLoader* image = board::IconImage(view))
        image->SetURL(type >= 0 && type < static_cast<int>(itemArray.size())
                          ? itemArray[static_cast<std::size_t>(type)]
                          : std::string());
    return view;
}

// Rebuilds the views from the saved records in three passes: board cells, slot bar, side stacks.
// Each pass takes a view from the pool, puts it into its container and sets its position, handler,
// touch state and colour anew, since a pooled view may still carry those of its last use.
void GameMediator::ResumeGameItem() {
    AbortRefresh();
    initialized = false;
    auto& data = *runtimeGameData;
    // A tile that still shows a view (a resume within the run) gives it back first.
    auto attach = [this](BlockItem& item) {
        if (item.graphics) itemIconPool->Recycle(item.graphics);
        item.SetGraphics(TakeIconView(item.Type));
    };
    for (int cell = 0; cell < board::kCells; ++cell) {
        const auto& block = data.blockArray[static_cast<std::size_t>(cell)];
        if (!block) continue;
        // visibleDic maps a cell to the position in its ItemList of the one tile that can be
        // picked. With an entry of 2 for a cell of three tiles, the last is white and takes taps
        // while the other two are grey; without an entry, the whole cell is grey.
        auto visible = data.visibleDic.find(cell);
        for (int j = 0; j < static_cast<int>(block->ItemList.size()); ++j) {
            BlockItem& item = *block->ItemList[static_cast<std::size_t>(j)];
            attach(item);
            gui::GButton* view = item.graphics;
            view->onClick().Set(gui::EventCallback1(this, &GameMediator::OnItemClick));
            // The view's data holds the tile's place: the cell number here, the slot in the bar,
            // the stack number on the side stacks. All views of one area share a handler, so the
            // number is what tells them apart.
            view->SetData(cell);
            if (auto* layer = mainBox->GetChildAt(item.Layer)->As<gui::GComponent>()) layer->AddChild(view);
            view->SetXY(block->Column * board::kCell, block->Row * board::kCell);
            const bool pickable = visible != data.visibleDic.end() && visible->second == j;
            item.Touchable(pickable);
            item.SetColor(pickable ? kWhite : kGrey);
        }
    }
    for (int i = 0; i < board::kSlots; ++i) {
        const auto& entry = data.selectedArea[static_cast<std::size_t>(i)];
        if (!entry) continue;
        BlockItem& item = *entry->Item;
        attach(item);
        gui::GButton* view = item.graphics;
        // A tile in the bar cannot be tapped, so a handler left from the view's earlier use is
        // removed.
        view->onClick().Clear();
        selectedBox->AddChild(view);
        view->SetXY(board::kBlock * entry->Index, 0);
        view->SetData(i);
        item.Touchable(false);
        item.SetColor(kWhite);
    }
    for (int i = 0; i < board::kSpecialStacks; ++i) {
        auto& list = data.specialArea[static_cast<std::size_t>(i)]->ItemDataList;
        for (int j = 0; j < static_cast<int>(list.size()); ++j) {
            auto& entry = list[static_cast<std::size_t>(j)];
            BlockItem& item = *entry->Item;
            attach(item);
            gui::GButton* view = item.graphics;
            view->onClick().Set(gui::EventCallback1(this, &GameMediator::OnSpecialClick));
            view->SetData(i);
            specialBox->AddChild(view);
            // Stacks lie side by side and grow towards smaller y. With the offset (176, 0), the
            // second tile (j = 1) of stack 2 stands at x = 2 * kBlock + 176 and y = -kCell.
            view->SetXY(board::kBlock * i + specialOffset.x, specialOffset.y - board::kCell * j);
            entry->Index = i;
            // The tile is placed at rest, so a flight that was under way when the board was saved
            // must not go on.
            entry->PlayingAnimation = false;
            entry->CurTime = 0;
            // Only the last tile of a stack can be tapped; those before it lie underneath.
            const bool top = j == static_cast<int>(list.size()) - 1;
            item.Touchable(top);
            item.SetColor(top ? kWhite : kGrey);
        }
    }
    // Set only once all three areas have their views, so code that checks the flag does not meet a
    // half-built board.
    initialized = true;
    mainBox->SetTouchable(true);
    // The clock counts from the start of the program, so a value saved in an earlier run means
    // nothing now; play time is counted from the resume.
    data.StartPlayTime = engine::Time::realtimeSinceStartup();
    // The targets are announced before the board is reported ready.
    Raise(fw::CreateTargetGroup, data.TargetGroupData);
    Raise(fw::BlockInitDone);
}

void GameMediator::Update(float deltaTime, float unscaleTime) {
    // The match check runs before the flights, so whatever UpdateAnimation changes in this frame
    // is judged in the next one.
    UpdateCheckMatch();
    updateRefreshFrame(deltaTime, unscaleTime);
    UpdateAnimation(deltaTime);
}

void GameMediator::RecycleSelectedItemData(std::shared_ptr<SelectedItemData> itemData) {
    if (!itemData) return;
    // Works from the inside out: the view goes back first, then the tile, then the record that
    // holds them, while each can still be reached through the next.
    if (itemData->Item) {
        if (itemData->Item->graphics) itemIconPool->Recycle(itemData->Item->graphics);
        if (itemPool) itemPool->Recycle(itemData->Item);
    }
    if (selectedItemPool) selectedItemPool->Recycle(std::move(itemData));
}

void GameMediator::RecycleRuntimeBlockData(std::shared_ptr<RuntimeBlockData> blockData) {
    if (!blockData) return;
    // Gives back the views and tiles of the whole cell before the cell's own record, since the
    // list is reached through that record.
    for (auto& item : blockData->ItemList) {
        if (!item) continue;
        if (item->graphics) itemIconPool->Recycle(item->graphics);
        if (itemPool) itemPool->Recycle(item);
    }
    if (pool) pool->Recycle(std::move(blockData));
}

// ---- accessors

bool GameMediator::CanGuide() const { return curLevel == 1 && runtimeGameData->clearGroupCount == 0; }

float GameMediator::GetPlayTime() const {
    // The start time is set anew by each finished build and each resume, so this covers only the
    // current stretch of play.
    return engine::Time::realtimeSinceStartup() - runtimeGameData->StartPlayTime;
}

int GameMediator::GetSelectedCount() const {
    int n = 0;
    // Checks each slot rather than stopping at the first empty one, so gaps in the bar do not end
    // the count.
    for (const auto& slot : runtimeGameData->selectedArea)
        if (slot) ++n;
    return n;
}

bool GameMediator::CheckGoalAccomplished() const {
    const auto& targets = runtimeGameData->TargetGroupData;
    // A missing target group counts as met, as does a count of zero or less. StartGame therefore
    // builds a new board for an empty record, and ResumeGame does not try to rebuild one.
    return !targets || targets->AllGroupCount <= 0;
}

}  // namespace game
