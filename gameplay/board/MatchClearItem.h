#pragma once
// The effect played on each slot of a cleared triple: "fx_disappear" in an effect container of
// 88 x 100. Pooled through the pool manager.
#include "framework/pool/IObjectPool.h"
#include "lang/Delegate.h"
#include "platform/engine/GameObject.h"

namespace game {

class UIRigContainer;
namespace ui {
class vw_effectContainer;
}

class MatchClearItem : public fw::IPoolObject {
public:
    MatchClearItem();

    engine::Weak<UIRigContainer> RigContainer;
    ui::vw_effectContainer* Container = nullptr;

    // Plays "animation" once, as soon as the effect has loaded, and then calls callback. Without a
    // container (its package is not loaded) the callback runs at once.
    void Play(lang::Action callback);
    // Hides the container; it stays where it was added last.
    void Reset() override;
};

}  // namespace game
