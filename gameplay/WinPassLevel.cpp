/*
 * Shows the pass effect and leads on to the next level. The end of the effect and a timer both
 * call the same closing function, and the one that comes second finds the window closed and does
 * nothing. The request for the next game sits in OnClose, so it follows however the window is
 * closed.
 */
#include "gameplay/WinPassLevel.h"

#include "framework/timer/TimeManager.h"
#include "gameplay/GameMediator.h"
#include "lang/Life.h"
#include "rewards/ad/ABGroupKey.h"
#include "rewards/ad/ABGroupMgr.h"
#include "rewards/ad/ADManager.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/Tips/vw_WinPassLevel.h"

namespace game {

void WinPassLevel::OnInitialize() { view = Component<ui::vw_WinPassLevel>(); }

void WinPassLevel::OnShow() {
    BasePaneWindow::OnShow();
    lang::Weak<WinPassLevel> alive(this);
    // Captures only the weak handle, so it can be copied into both callbacks and may outlive the
    // window.
    auto closeIfOpen = [alive] {
        if (WinPassLevel* window = alive.Get(); window && window->IsOpen()) window->Close();
    };
    if (view && view->effect && view->effect->effectContent) {
        if (UIRigContainer* rig = RigUtil::CreateRig(view->effect->effectContent, "Rig/Other", "fx_gxgg2/fx_gxgg2")) {
            rig->OnInitializeCompleted(UIRigContainer::InitializeCompletedAction([closeIfOpen](UIRigContainer* loaded) {
                loaded->PlayRig("animation", false);
                loaded->OnCompletedOnce(UIRigContainer::TrackEntryAction([closeIfOpen](rig::TrackEntry*) { closeIfOpen(); }));
            }));
        }
    }
    fw::TimeManager::StartDelay(kCloseSeconds, lang::Action(closeIfOpen));

    const int tgcp = ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::TONGGUANCHAPING);
    auto remote = GameMgr::Instance()->RemoteData();
    // The switch is a level threshold: with 5, level 4 passes without an interstitial and level 5
    // gets one. Zero or less turns it off.
    if (tgcp > 0 && remote && remote->level >= tgcp) ADManager::ShowInterstitial(nullptr);
}

void WinPassLevel::OnClose() {
    BasePaneWindow::OnClose();
    GameMediator::Instance()->StartRequestGame(nullptr);
}

}  // namespace game
