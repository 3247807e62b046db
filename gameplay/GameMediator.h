#pragma once
// The gameplay singleton: the board of the level being played, from the level request through
// generation or resume, taps, flights and matching to the goal.
//
// The board reaches the in-game window only through its three containers (MainBox with its 201 layer
// containers, SelectedBox, specialBox), the tile views of the tile-view pool, the queued board
// events and the window's lock; the window hands the containers over with Initialize.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "gameplay/GamePropData.h"
#include "gameplay/board/BoardRecords.h"
#include "gameplay/board/MapSetting.h"
#include "gameplay/board/RefreshRecords.h"
#include "lang/Delegate.h"
#include "platform/engine/Routine.h"
#include "platform/gui/Types.h"

namespace fw {
struct BaseNetReceiveData;
class BaseMapData;
struct BlockData;
class IObjectPoolManager;
struct LevelConfig;
template <class T>
class IObjectPool;
}  // namespace fw

namespace gui {
class EventContext;
class GComponent;
class GObject;
}  // namespace gui

namespace game {

struct DiamondReLifeReceiveData;
struct EndVideoNetReceiveData;
struct LevelInfoNetReceiveData;
struct MatchClearReceiveData;
struct PassLevelNetReceiveData;
struct PropReceiveData;
struct UnlockExtraGridReceiveData;
class ClearExplosionItem;
class FuiItemIconPool;
class PassLevelSettlement;
class RuntimeGameData;

class GameMediator : public fw::Singleton<GameMediator> {
public:
    using StartGameCompleted = lang::Delegate<void(bool)>;
    using LevelInfoCallback = lang::Delegate<void(bool, std::shared_ptr<LevelInfoNetReceiveData>)>;
    using MatchClearCallback = lang::Delegate<void(bool, std::shared_ptr<MatchClearReceiveData>)>;
    using PassLevelCallback = lang::Delegate<void(bool, std::shared_ptr<PassLevelNetReceiveData>)>;
    using PropCallback = lang::Delegate<void(bool, std::shared_ptr<PropReceiveData>)>;
    using EndVideoCallback = lang::Delegate<void(bool, std::shared_ptr<EndVideoNetReceiveData>)>;
    using DiamondCallback = lang::Delegate<void(bool, std::shared_ptr<DiamondReLifeReceiveData>)>;
    using BaseCallback = lang::Delegate<void(bool, std::shared_ptr<fw::BaseNetReceiveData>)>;
    using UnlockCallback = lang::Delegate<void(bool, std::shared_ptr<UnlockExtraGridReceiveData>)>;
    using ReLifeCallback = lang::Delegate<void(bool)>;

    static constexpr float kLevelRetrySeconds = 5.5f;
    static constexpr float kCombeSeconds = 5.0f;
    // A use or purchase holds back the next one until its reply; a reply that never comes (a video
    // that never reports back) lets go after this long.
    static constexpr float kPropRequestSeconds = 10.0f;
    static constexpr float kPropVideoSeconds = 60.0f;
    static constexpr float kReLifeMoveSeconds = 0.767f;
    // The relife ends by its effect's "end"; an effect that never loads or never ends lets go then.
    static constexpr float kReLifeEndTimeoutSeconds = 2.0f;

    // ---- life: request, start, resume, reset

    // Takes the window's children "MainBox", "SelectedBox" and "specialBox".
    void Initialize(gui::GComponent* gameScene);
    void Initialize(gui::GComponent* mainBox, gui::GComponent* selectedBox, gui::GComponent* specialBox);

    // Sends "idiom/levelinfo". A good reply sets the level, shows the in-game window, calls
    // onStartGameCompleted(true) and starts the idle-interstitial loop; any other reply calls it with false, and the request is sent again
    // kLevelRetrySeconds later.
    void StartRequestGame(StartGameCompleted onStartGameCompleted);
    // ok: status 200 and error 0, and then the reply; else (false, null).
    void RequestLevelInfo(LevelInfoCallback callback);
    // Resumes the saved board when it belongs to this level and can go on; else builds a new one.
    void StartGame(int level, bool reset);
    // A new board of the same level.
    void ResetGame();
    void StopGame();
    void Reset();
    void ResumeGame();
    void ResumeGameItem();
    // Debug shortcuts, only while the host's debug flag is set: the level passed at once (the board
    // reset, then the pass settlement), and the distinct tile kinds still in the board's cells (0
    // without the flag).
    void QuickPass();
    int GetBlockTypeNum() const;
    // Every frame: the match decision, the shuffle's step, the flights.
    void Update(float deltaTime, float unscaleTime);
    void RecycleSelectedItemData(std::shared_ptr<SelectedItemData> itemData);
    void RecycleRuntimeBlockData(std::shared_ptr<RuntimeBlockData> blockData);

    // ---- accessors
    bool Initialized() const { return initialized; }
    bool IsInitialized() const { return initialized; }
    const std::shared_ptr<RuntimeGameData>& GameData() const { return runtimeGameData; }
    const std::vector<std::string>& ItemArray() const { return itemArray; }
    const std::optional<std::vector<int>>& GetGuideList() const { return guideList; }
    // Level 1 with no triple cleared: the window opens the tap guide.
    bool CanGuide() const;
    float GetPlayTime() const;
    int GetSelectedCount() const;
    bool CheckGoalAccomplished() const;
    bool Passed() const { return CheckGoalAccomplished(); }
    MapSetting& GetMapSetting() { return mapSetting; }
    int CurLevel() const { return curLevel; }
    // Target icons in flight.
    int FlyingIconCount() const { return count; }
    int CombeCount() const { return combeCount; }
    gui::GComponent* MainBox() const { return mainBox; }
    gui::GComponent* SelectedBox() const { return selectedBox; }
    gui::GComponent* SpecialBox() const { return specialBox; }
    FuiItemIconPool* ItemIconPool() const { return itemIconPool.get(); }

    // ---- generation
    // Into an empty board record (the caller has reset it).
    void SetGameItem(int level);
    // The layout of level (rows cycle); sets curLevel. nullptr without a layout table.
    const fw::BaseMapData* GetMapData(int level);

    // ---- picking and the slot bar
    void OnItemClick(gui::EventContext* context);
    void MoveToSelectedArea(int selectedIndex);
    void SetMoveData(std::shared_ptr<BlockItem> blockItem);
    int GetInsertIndex(const std::shared_ptr<BlockItem>& blockItem);
    void UpdateVisibleItem(int selectedIndex);
    void UpdateVisibleItem(int selectedIndex, int layerIndex);
    // Covered: a tile of another cell within itemRange rows and columns lies on a higher layer.
    static bool IsOcclude(int layer, int row, int column, int itemRange,
                          const std::vector<std::shared_ptr<RuntimeBlockData>>& dataArray);
    // One cell holds a tile above layer.
    static bool IsOcclude(int layer, int row, int column,
                          const std::vector<std::shared_ptr<RuntimeBlockData>>& dataArray);
    void UpdateAnimation(float deltaTime);
    // A guided tap: as a tap on the cell's first tile view; a cell without a pickable tile is ignored.
    void GuideAssignClick(int selectedIndex);
    // Screen position of the top-left corner of the cell's first tile view; (0, 0) for none.
    gui::Vector2 GetGlobalPos(int selectedIndex) const;

    // ---- matching
    void UpdateCheckMatch();
    bool CheckMatch();
    bool MatchClear(int type, int currentIndex);
    bool MatchClearMove(int startIndex, int lastIndex, int curSelectedCount, bool playEffect);
    void RequestMatchClear(int type, MatchClearCallback callback);
    void ShowRed();
    // The forced red-packet video at the second-to-last target triple: a rewarded video without a
    // window, whose reward shows as the red-money toast and then flies.
    void ForceRedVideo();
    void PlayCombeAudio();
    void FlyIcon(int type, int index, gui::Vector2 startPos);

    // ---- the level's end
    // The pass animation, one step per frame: waits for the target icons in flight, clears the board,
    // the slot bar and the side stacks one piece a frame with a clear effect each, waits for the
    // effects, then hands over to the settlement.
    engine::Routine PassLevelAnimation();
    // Starts the pass animation unless one is running.
    void StartPassLevelAnimation();
    bool PassAnimationRunning() const;
    // Sends "idiom/passLevel". A good reply sets the account's level, calls back (true, reply), starts
    // the idle-interstitial loop and reports the pass; any other reply calls back (false, null).
    void RequestPassLevel(PassLevelCallback callback);
    PassLevelSettlement* Settlement() const { return passLevelSettlement.get(); }
    // ---- prop counts, purchase and use
    const GamePropData& PropData() const { return gamePropData; }
    // Sends "getPropCount"; calls back (good reply, the reply as received).
    void RequestPropMain(PropCallback callback);
    void OnPropUpdate(std::shared_ptr<PropReceiveData> data);
    bool ExistProp(int index) const;
    bool CanAddProp(int index) const;
    bool CanReLife() const;
    // (obtained, maximum); (-1, -1) while unknown or unlimited.
    std::pair<int, int> GetRemainingCropCount(int index) const;
    // -1 while the price is unknown.
    int GetPropCost(int index) const;
    // 0 while unknown.
    int GetRemainingVideoCount(int index) const;
    bool CanUseMoveOut() const;
    bool CanUseClear() const;
    bool CanUseShuffle() const;
    // By rewarded video.
    void AddProp(int index, EndVideoCallback callback);
    // For diamonds.
    void AddProp(int index, DiamondCallback callback);
    void RequestDiamondAddProp(int index, DiamondCallback callback);
    void UserProp(int index);
    void RequestUseProp(int index, BaseCallback callback);
    void ResetProp();
    void ResetPropCount(BaseCallback callback);
    void ReportProp(int index);
    // A prop use or purchase is waiting for its reply: another one is not sent meanwhile.
    bool PropBusy() const;

    // ---- move-out prop and side stacks
    bool MoveOut();
    void OnSpecialClick(gui::EventContext* context);
    void SpecialToSelected(std::shared_ptr<SelectedItemData> itemData);
    void SetSpecialVisible(int index);

    // ---- clear prop
    // Where the tiles of one clear come from, worked out before anything moves.
    struct ClearPlan {
        int type = -1;
        int start = -1;  // the bar run's highest slot; -1 for none
        int last = 0;    // its lowest slot
        std::vector<std::pair<int, int>> cells;   // (cell, depth) on the board
        std::vector<std::pair<int, int>> stacks;  // (stack, depth) on the side stacks
        int Gathered() const {
            return (start >= 0 ? start - last + 1 : 0) + static_cast<int>(cells.size() + stacks.size());
        }
        bool Complete() const { return type >= 0 && Gathered() == 3; }
    };
    ClearPlan PlanRandomClear(bool firstAttempt) const;
    bool RandomClear(bool firstAttempt);
    void RandomClearMove(lang::Action completion, const std::vector<std::shared_ptr<BlockItem>>& items,
                         int startIndex, int lastIndex, int curSelectedCount);
    gui::GButton* SetRandomClearItem(const std::shared_ptr<BlockItem>& item);
    void RecoveryRandomClearItem(const std::vector<std::shared_ptr<BlockItem>>& items);
    void PlayExplosion(gui::Vector2 point);
    void PlayExplosion(gui::GComponent* parent, gui::Vector2 point);
    bool RandomCleaning() const { return randomCleaning; }

    // ---- shuffle prop
    // The inner and outer orbit radius, the squared capture distance and the seconds of orbiting.
    static constexpr float CIRCLE_RADIUS_MIN = 100;
    static constexpr float CIRCLE_RADIUS_MAX = 250;
    static constexpr float CIRCLE_RANGE = 25;
    static constexpr float CIRCLE_TIME = 3;
    // The record pools and the orbit centre, the middle of the board container.
    void initRefreshData();
    // Starts a shuffle of the kinds of the tiles in the board cells; false when the board is not
    // initialized, a shuffle runs or the goal is met.
    bool StartRefresh();
    void getBlockPointList();
    // A new list of the same elements in an order drawn uniformly among all orders, by a generator
    // seeded afresh for the call; the input is not changed.
    template <class T>
    static std::vector<T> DisorderItems(const std::vector<T>& list) {
        const std::vector<std::size_t> places = DisorderPlaces(list.size());
        std::vector<T> result;
        result.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(places[i]), list[i]);
        return result;
    }
    // One frame of the shuffle; allocates nothing.
    void updateRefreshFrame(float deltaTime, float unscaleTime);
    bool RefreshRunning() const { return running; }

    // ---- relife and extra slot
    // For diamonds.
    void ReLife(ReLifeCallback callback);
    // By rewarded video.
    void ReLife(bool hasRed, EndVideoCallback callback);
    // The relife on the board: slots 0 to 2 go to the side stacks under the relife effect.
    void ReLife(lang::Action completed);
    bool ReLifeRunning() const { return relifeRunning; }
    void RequestUnlockExtraGrid(UnlockCallback callback);
    void OnUnlockGridState(std::shared_ptr<UnlockExtraGridReceiveData> data);

protected:
    void OnInit() override;

private:
    friend class fw::SingletonCreator;
    GameMediator();
    ~GameMediator() override;

    // Generation.
    void SetGuideItemInternal(const fw::BaseMapData& map);
    void SetGameItemInternal(int typeCount, const std::vector<fw::BlockData>& levelBlockData,
                             const fw::LevelConfig& levelConfig);
    // A tile for a block of the layout, its view in the block's layer container.
    std::shared_ptr<BlockItem> PlaceTile(const fw::BlockData& block, int type);
    void SetInitialVisible();
    // The end of every build: taps on, StartPlayTime, 1007 and 1005.
    void FinishBuild();
    // A build that placed nothing still ends the window's wait for the board.
    void FinishEmptyBuild();
    // The level row to play with this layout: the row of the level, or the next one that fits.
    const fw::LevelConfig* PickLevelRow(int level, const fw::BaseMapData& map);
    void CheckTables();

    // Picking.
    gui::GButton* TakeIconView(int type);
    void StartLevelRequest(StartGameCompleted onStartGameCompleted);
    void ClearOneTriple(int start, int cur);
    // Any failure inside the scan: the bar is put back to a consistent state.
    void RepairBar();
    void OnCombeEnd();
    void OnBarFull();

    // Shuffle: where each element of a list goes in turn, from 0 to the count placed before it.
    static std::vector<std::size_t> DisorderPlaces(std::size_t count);
    // A shuffle under way when its board is cleared or rebuilt ends at once.
    void AbortRefresh();

    // Props.
    void HoldPropRequests(float seconds);
    void ReleasePropRequests();
    void UnlockGameScene();
    void FinishReLife(lang::Action completed, bool timedOut);
    // "diamondAddProp" with the status as it came, so that a reply that never arrived can be told
    // from one that refused.
    using DiamondStatusCallback = lang::Delegate<void(int, std::shared_ptr<DiamondReLifeReceiveData>)>;
    void SendDiamondAddProp(int index, DiamondStatusCallback callback);
    // The usable bar length and the account mirror's extra-slot state, together.
    void SetExtraGrid(bool unlocked);
    gui::GComponent* mainBox = nullptr;
    gui::GComponent* selectedBox = nullptr;
    gui::GComponent* specialBox = nullptr;
    fw::IObjectPoolManager* poolManager = nullptr;
    float moveTime = 0.3f;
    int curLevel = 0;
    bool initialized = false;
    bool needUpdatePosition = false;
    bool needCheckMatch = false;
    bool clearCountChanged = false;
    bool randomCleaning = false;
    std::vector<std::string> itemArray;
    fw::IObjectPool<SelectedItemData>* selectedItemPool = nullptr;
    fw::IObjectPool<BlockItem>* itemPool = nullptr;
    fw::IObjectPool<RuntimeBlockData>* pool = nullptr;
    std::unique_ptr<FuiItemIconPool> itemIconPool;
    MapSetting mapSetting;
    std::unique_ptr<PassLevelSettlement> passLevelSettlement;
    std::shared_ptr<RuntimeGameData> runtimeGameData;
    gui::Vector2 specialOffset{176, 0};
    std::optional<std::vector<int>> guideList;
    std::vector<int> clearList;
    std::vector<int> randomList;
    int count = 0;
    std::vector<std::shared_ptr<SelectedItemData>> relifeSelectedItemData;
    GamePropData gamePropData;
    double propBusyUntil = 0;  // realtime; 0: nothing out
    bool relifeRunning = false;
    int relifeTimeoutTimer = 0;
    ClearPlan clearing;  // the clear under way
    std::vector<std::shared_ptr<FlyRefreshData>> flyRefreshes;
    std::vector<std::shared_ptr<ReturnRefreshData>> returnRefreshes;
    fw::IObjectPool<FlyRefreshData>* flyDataPool = nullptr;
    fw::IObjectPool<ReturnRefreshData>* returnDataPool = nullptr;
    gui::Vector2 circleCenter;  // in the board container
    bool running = false;
    int combeCount = 0;
    int combeTimer = 0;  // 0: none
    int levelRetryTimer = 0;
    int passAnimation = 0;  // routine id; 0: none
    bool tablesChecked = false;
    std::vector<bool> levelRowFits;  // by level row: usable at all
    std::vector<bool> layoutFits;    // by layout row
};

}  // namespace game
