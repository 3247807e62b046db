#pragma once
// The explosion of the clear prop: "fx_bz" in an effect container of 88 x 100, loaded in the
// background once per pooled object. Pooled through the pool manager.
#include "framework/pool/IObjectPool.h"
#include "lang/Delegate.h"
#include "platform/engine/GameObject.h"

namespace game {

class UIRigContainer;
namespace ui {
class vw_effectContainer;
}

class ClearExplosionItem : public fw::IPoolObject {
public:
    ClearExplosionItem();

    engine::Weak<UIRigContainer> RigContainer;
    ui::vw_effectContainer* Container = nullptr;

    // Plays "animation" once, as soon as the effect has loaded, and then calls callback. Without a
    // container or rig the callback runs at once.
    void Play(lang::Action callback);
    // Hides the container.
    void Reset() override;
};

}  // namespace game
