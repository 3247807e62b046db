/*
 * Owns one effect container with its rig from construction to destruction. Both Play forms start a
 * named animation on a loaded rig, and Destroy, also run by the destructor, releases everything.
 */
#include "gameplay/board/ReLifeEffectItem.h"

#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

ReLifeEffectItem::ReLifeEffectItem() {
    Container = ui::vw_effectContainer::CreateInstance();
    if (!Container) return;
    Container->SetSize(88, 100);
    RigContainer = RigUtil::CreateRig(Container->effectContent, "Rig/Game", "fx_revive/fx_revive", true);
}

ReLifeEffectItem::~ReLifeEffectItem() { Destroy(); }

void ReLifeEffectItem::Play(const char* name, bool loop) {
    UIRigContainer* rig = RigContainer.Get();
    if (!rig || RigContainer.IsDestroyed() || !rig->InitializeCompleted()) return;
    rig->PlayRig(name, loop);
}

// completed is not called when the rig is missing or not yet initialized, so no step that must
// happen may depend on it alone.
void ReLifeEffectItem::Play(const char* name, lang::Action completed) {
    UIRigContainer* rig = RigContainer.Get();
    if (!rig || RigContainer.IsDestroyed() || !rig->InitializeCompleted()) return;
    rig->PlayRig(name, false);
    rig->OnCompletedOnce(UIRigContainer::TrackEntryAction([completed](rig::TrackEntry*) { completed.Invoke(); }));
}

void ReLifeEffectItem::Destroy() {
    // Clearing Container at the end makes a second call harmless, such as the destructor's after
    // an explicit Destroy.
    if (!Container) return;
    if (!Container->IsDisposed()) {
        // The rig goes first, while the content that holds it still exists.
        RigUtil::DestroyRig(Container->effectContent);
        Container->RemoveFromParent();
        Container->Dispose();
    }
    Container = nullptr;
}

}  // namespace game
