/*
 * Builds the effect container and its rig once in the constructor, for reuse through the pool.
 * Play runs the animation and reports its end through the callback, and Reset hides the container.
 */
#include "gameplay/board/MatchClearItem.h"

#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

MatchClearItem::MatchClearItem() {
    Container = ui::vw_effectContainer::CreateInstance();
    if (!Container) return;
    Container->SetSize(88, 100);
    RigContainer = RigUtil::CreateRig(Container->effectContent, "Rig/Game", "fx_disappear/fx_disappear");
}

void MatchClearItem::Play(lang::Action callback) {
    UIRigContainer* rig = RigContainer.Get();
    // The callback still comes when nothing can be shown, so a caller waiting for it goes on.
    if (!Container || Container->IsDisposed() || !rig || RigContainer.IsDestroyed()) {
        callback.Invoke();
        return;
    }
    // Play does not show the container; after a Reset its user has to.
    rig->PlayRigOnInitialized("animation");
    rig->OnCompletedOnce(UIRigContainer::TrackEntryAction(
        [callback](rig::TrackEntry*) { callback.Invoke(); }));
}

void MatchClearItem::Reset() {
    if (Container && !Container->IsDisposed()) Container->SetVisible(false);
}

}  // namespace game
