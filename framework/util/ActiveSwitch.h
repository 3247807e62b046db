#pragma once
// Turning the engine object bound to an entity or a window on or off, with the owner's OnEnable or
// OnDisable; nothing when the object is gone or already so.
#include "platform/engine/GameObject.h"

namespace fw {

inline bool IsActiveSelf(const engine::GameObject* object) { return object && object->activeSelf(); }

// When the owner hears of the change: after the flag has changed (SetActive), or before it (the
// protected Active setters).
enum class NotifyOwner { AfterFlag, BeforeFlag };

template <class Owner>
void SwitchActive(engine::GameObject* object, bool active, Owner& owner, NotifyOwner when) {
    if (!object || object->activeSelf() == active) return;
    if (when == NotifyOwner::AfterFlag) object->SetActive(active);
    if (active)
        owner.OnEnable();
    else
        owner.OnDisable();
    if (when == NotifyOwner::BeforeFlag) object->SetActive(active);
}

}  // namespace fw
