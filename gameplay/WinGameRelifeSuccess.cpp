/*
 * Plays the effect of a granted relife and closes when the effect ends or when the timer runs out,
 * whichever is first. Both callbacks check that the window still exists and is open before closing
 * it. closeTimer holds the pending timer, with 0 for none, and OnClose stops it so that it cannot
 * reach into a later showing.
 */
#include "gameplay/WinGameRelifeSuccess.h"

#include "framework/timer/TimeManager.h"
#include "lang/Life.h"
#include "rewards/ad/ABGroupKey.h"
#include "rewards/ad/ABGroupMgr.h"
#include "rewards/ad/ADManager.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/GameScene/vw_WinGameRelifeSuccess.h"

namespace game {

void WinGameRelifeSuccess::OnInitialize() {
    view = Component<ui::vw_WinGameRelifeSuccess>();
    SetShowMask(false);
}

void WinGameRelifeSuccess::OnShow() {
    BasePaneWindow::OnShow();
    // The callbacks may run after the window is gone, so they ask this weak handle before they
    // touch any member through this.
    lang::Weak<WinGameRelifeSuccess> alive(this);
    if (view && view->effect && view->effect->effectContent) {
        if (UIRigContainer* rig = RigUtil::CreateRig(view->effect->effectContent, "Rig/Other", "fx_fhcg/fx_fhcg")) {
            rig->onInitializeCompleted = [this, alive](UIRigContainer* loaded) {
                loaded->PlayRig("animation", false);
                loaded->OnCompletedOnce(UIRigContainer::TrackEntryAction([this, alive](rig::TrackEntry*) {
                    if (alive.Get() && IsOpen()) Close();
                }));
            };
        }
    }
    // A timer left from an earlier showing would close this one too soon.
    if (closeTimer != 0) fw::TimeManager::Stop(closeTimer);
    closeTimer = fw::TimeManager::StartDelay(kCloseSeconds, lang::Action([this, alive] {
                                                 if (!alive.Get()) return;
                                                 // Cleared before Close, because OnClose would
                                                 // otherwise try to stop the timer that is just
                                                 // firing.
                                                 closeTimer = 0;
                                                 if (IsOpen()) Close();
                                             }));
    if (ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::FUHUOCHAPING) > 0) ADManager::ShowInterstitial(nullptr);
}

void WinGameRelifeSuccess::OnClose() {
    BasePaneWindow::OnClose();
    if (closeTimer != 0) {
        fw::TimeManager::Stop(closeTimer);
        closeTimer = 0;
    }
}

}  // namespace game
