/*
 * Builds the effect container and its rig once in the constructor, so a pooled item can be played
 * again without another load. Play starts the animation and Reset hides the container.
 */
#include "gameplay/board/ClearExplosionItem.h"

#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

ClearExplosionItem::ClearExplosionItem() {
    Container = ui::vw_effectContainer::CreateInstance();
    if (!Container) return;
    Container->SetSize(88, 100);
    RigContainer = RigUtil::CreateRig(Container->effectContent, "Rig/Game", "fx_bz/fx_bz", false);
}

// Visibility is left alone here, so an item hidden by Reset has to be shown by its user.
void ClearExplosionItem::Play(lang::Action callback) {
    UIRigContainer* rig = RigContainer.Get();
    if (!Container || Container->IsDisposed() || !rig || RigContainer.IsDestroyed()) {
        callback.Invoke();
        return;
    }
    rig->PlayRigOnInitialized("animation");
    // The lambda holds its own copy of callback, as the animation ends after Play has returned.
    rig->OnCompletedOnce(UIRigContainer::TrackEntryAction([callback](rig::TrackEntry*) { callback.Invoke(); }));
}

void ClearExplosionItem::Reset() {
    if (Container && !Container->IsDisposed()) Container->SetVisible(false);
}

}  // namespace game
