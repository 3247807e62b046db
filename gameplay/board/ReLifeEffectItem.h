#pragma once
// The relife effect on one slot tile: "fx_revive" ("appear", "move", "end") in an effect container
// of 88 x 100, loaded at once. Made anew for each tile of every relife.
#include "lang/Delegate.h"
#include "platform/engine/GameObject.h"

namespace game {

class UIRigContainer;
namespace ui {
class vw_effectContainer;
}

class ReLifeEffectItem {
public:
    ReLifeEffectItem();
    ~ReLifeEffectItem();
    ReLifeEffectItem(const ReLifeEffectItem&) = delete;
    ReLifeEffectItem& operator=(const ReLifeEffectItem&) = delete;

    engine::Weak<UIRigContainer> RigContainer;
    ui::vw_effectContainer* Container = nullptr;

    // Plays name; nothing without a loaded rig.
    void Play(const char* name, bool loop);
    // Plays name once and calls completed at its end; without a rig completed never comes.
    void Play(const char* name, lang::Action completed);
    // Takes the container off its parent and disposes it with its rig.
    void Destroy();
};

}  // namespace game
