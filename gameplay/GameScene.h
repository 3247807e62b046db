#pragma once
// The in-game window: a scene that hands its board containers to the board logic, starts each level
// it is shown for, shows the level's targets and their flying icons, the top bar (level, red money,
// diamonds, avatar), the prop buttons and the interaction red-packet button.
#include <any>
#include <memory>
#include <string>

#include "shell/ui/BasePaneScene.h"
#include "shell/ui/PaneObjectPool.h"

namespace fw {
class IDataManager;
class IEventManager;
}  // namespace fw

namespace game {

struct HeartBeatReceiveData;
struct TaskRewardStateReceiveData;
struct UnlockExtraGridReceiveData;

namespace ui {
class vw_GameScene;
class vw_Item;
}  // namespace ui

class GameScene : public BasePaneScene {
public:
    static constexpr float kInterAdSeconds = 20.0f;
    static constexpr float kPropShineSeconds = 1.5f;

    GameScene();
    ~GameScene() override;

    std::string UIName() const override { return "GameScene"; }
    std::string PackageName() const override { return "GameScene"; }

    ui::vw_GameScene* GetView() const { return view; }

    // The handlers below are public for the window's own wiring and for tests; nothing else calls them.
    void UpdateCashMain();
    void RefreshPropState(const std::any& args);
    void UpdateHeadComp();
    void UpdateLevelMessage();
    void updateExtraGrid();
    void OnBlockStartInit();
    void OnBlockInitDone();
    void CreateTargetGroup(const std::any& args);
    void UpdateTargetGroup(const std::any& args);
    void FlyIcon(const std::any& args);
    void OnUnlockExtraGridState(std::shared_ptr<UnlockExtraGridReceiveData> data);
    void OnHeartData(std::shared_ptr<HeartBeatReceiveData> data);
    void RefreshState(std::shared_ptr<TaskRewardStateReceiveData> data);
    void loadInterAd();
    void PlayFlyPropAni(int type);
    void ShowRig() {}

    void OnPropMoveClick();
    void OnPropClearClick();
    void OnClickBtnRefresh();
    void OnClickMainCash();
    void OnClickHeadComp();
    void OnClickGM();
    void OnButtonDiamond();
    void OnUnlockClick();
    void OnTaskClick();
    void OnClickRestart();
    void OnSignClick();

protected:
    void OnInitialize() override;
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void InitComp();
    void InitInterAd();
    void RefreshUI();
    void OnPropClick(int type);
    void OnInterAdLoaded();

    ui::vw_GameScene* view = nullptr;
    fw::IDataManager* dataManager = nullptr;
    fw::IEventManager* eventManager = nullptr;
    std::unique_ptr<PaneObjectPool<ui::vw_Item>> itemPool;
    int interAdTimer = 0;
    int propFlyTimer = 0;
};

}  // namespace game
