/*
 * Binds an entity to one engine object, from which Initialize takes the id and name. Both
 * activation setters go through the same switch and differ only in when the owner is notified, and
 * destruction passes from the disable hook to the engine object and then to the manager's table.
 */
#include "framework/entity/BaseEntity.h"

#include "framework/core/App.h"
#include "framework/entity/IEntityManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/util/ActiveSwitch.h"

namespace fw {

bool BaseEntity::Active() const { return IsActiveSelf(object_.Get()); }

void BaseEntity::SetName(std::string name) {
    name_ = std::move(name);
    if (engine::GameObject* object = object_.Get()) object->SetName(name_);
}

void BaseEntity::Initialize(engine::GameObject* gameObject, std::any data) {
    object_ = gameObject;
    id_ = gameObject ? gameObject->GetInstanceID() : -1;
    name_ = gameObject ? gameObject->name() : std::string();
    OnInitialize(std::move(data));
    // An object that starts inactive gets no OnEnable here.
    if (IsActiveSelf(gameObject)) OnEnable();
}

void BaseEntity::SetActiveFlag(bool active) {
    SwitchActive(object_.Get(), active, *this, NotifyOwner::BeforeFlag);
}

void BaseEntity::SetActive(bool active) {
    SwitchActive(object_.Get(), active, *this, NotifyOwner::AfterFlag);
}

void BaseEntity::OnDestroy() {
    // Addressed to the base class, under whose name no pool exists: the entity only leaves the table.
    auto self = weak_from_this().lock();
    // Null when no shared_ptr owns the entity.
    if (!self) return;
    if (auto* manager = App::Module<IEntityManager>()) manager->RecycleEntity<BaseEntity>(self);
}

void BaseEntity::Destroy() {
    engine::GameObject* object = object_.Get();
    if (IsActiveSelf(object)) OnDisable();
    engine::GameObject::Destroy(object);
    OnDestroy();
}

void BaseEntity::Destroy(float time) {
    // Held weakly, so a pending delay neither keeps the entity alive nor acts on one already gone.
    std::weak_ptr<BaseEntity> self = weak_from_this();
    TimeManager::StartDelay(time, [self] {
        if (auto entity = self.lock()) entity->Destroy();
    });
}

void BaseEntity::Reset() {
    // Destroy still needs object_, so the handle is cleared afterwards.
    if (object_.Get()) Destroy();
    object_.Reset();
    id_ = -1;
    name_.clear();
}

}  // namespace fw
