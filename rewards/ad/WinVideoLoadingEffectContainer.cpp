/*
 * Takes the window from opening to time-out through two delays in a row: the animation's end or
 * the animation wait, whichever comes first, starts the close timer, and its expiry raises the
 * event. The showing number goes up on both open and close, so a callback that captured an older
 * number is ignored. Callbacks hold the window weakly and do nothing once it is gone.
 */
#include "rewards/ad/WinVideoLoadingEffectContainer.h"

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/timer/TimeManager.h"
#include "lang/Life.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/A_Common/vw_videoLoadingEffectContainer.h"

namespace game {

void WinVideoLoadingEffectContainer::OnInitialize() {
    view = Component<ui::vw_videoLoadingEffectContainer>();
    SetShowMask(false);
    // Without these parts there is no rig, and the wait started in OnShow alone leads to the
    // time-out.
    if (!view || !view->effect || !view->effect->effectContent) return;
    UIRigContainer* rig = RigUtil::CreateRig(view->effect->effectContent, "Rig/Other", "loading_j/loading_j");
    rigContainer = rig;
    // Loaded while the window is open: the animation plays then.
    if (rig) {
        rig->onInitializeCompleted = [self = lang::Weak<WinVideoLoadingEffectContainer>(this)](UIRigContainer*) {
            if (auto* window = self.Live()) window->PlayLoading();
        };
    }
}

void WinVideoLoadingEffectContainer::OnShow() {
    BasePaneWindow::OnShow();
    closeTimeID = 0;
    param = RecordArg<ShowVideoContext>(Data());
    const int current = ++showing;
    animationWaitID = fw::TimeManager::StartDelay(
        kAnimationWaitSeconds, [self = lang::Weak<WinVideoLoadingEffectContainer>(this), current] {
            auto* window = self.Live();
            if (!window) return;
            window->animationWaitID = 0;
            window->StartCloseTimer(current);
        });
    // Plays at once if the rig is already loaded, as it can be on a later showing; otherwise this
    // returns and onInitializeCompleted tries again.
    PlayLoading();
}

void WinVideoLoadingEffectContainer::PlayLoading() {
    UIRigContainer* rig = rigContainer.Get();
    // With the close timer already running, a rig that loads late is not played.
    if (!rig || !rig->InitializeCompleted() || !IsOpen() || closeTimeID > 0) return;
    const int current = showing;
    rig->PlayRig("animation", false, 1.0f);
    rig->OnCompletedOnce([self = lang::Weak<WinVideoLoadingEffectContainer>(this), current](rig::TrackEntry*) {
        if (auto* window = self.Live()) window->StartCloseTimer(current);
    });
}

void WinVideoLoadingEffectContainer::StartCloseTimer(int current) {
    // Both the animation's end and the wait arrive here, and the later one finds closeTimeID set.
    // An animation of 2 s gives a time-out about 7 s after it starts; one that never loads gives
    // about 10 s after opening.
    if (current != showing || !IsOpen() || closeTimeID > 0) return;
    if (animationWaitID > 0) {
        fw::TimeManager::Stop(animationWaitID);
        animationWaitID = 0;
    }
    closeTimeID = fw::TimeManager::StartDelay(kCloseSeconds, [self = lang::Weak<WinVideoLoadingEffectContainer>(this)] {
        auto* window = self.Live();
        if (!window) return;
        // This timer has fired, so its id is cleared before closing and StopTimers won't try to
        // stop it.
        window->closeTimeID = 0;
        window->OnTimeOut();
    });
}

void WinVideoLoadingEffectContainer::OnTimeOut() {
    // OnClose drops param, so the request is held here first for the event.
    std::shared_ptr<ShowVideoContext> request = param;
    Close();
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Dispatch(fw::RewardAdTimeOut, request ? std::any(*request) : std::any());
    NoticeMgr::Instance()->Show("亲！广告加载有点慢，请重新试试", 2.5f, 30);
}

void WinVideoLoadingEffectContainer::StopTimers() {
    if (closeTimeID > 0) fw::TimeManager::Stop(closeTimeID);
    if (animationWaitID > 0) fw::TimeManager::Stop(animationWaitID);
    closeTimeID = 0;
    animationWaitID = 0;
}

void WinVideoLoadingEffectContainer::OnClose() {
    BasePaneWindow::OnClose();
    StopTimers();
    param.reset();
    ++showing;
}

bool WinVideoLoadingEffectContainer::Holds(const VideoRequestState* request) const {
    // Compares the shared state by address: copies of one accepted request match, while another
    // request for the same slot does not.
    return IsOpen() && param && param->request.get() == request;
}

}  // namespace game
