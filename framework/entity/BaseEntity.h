#pragma once
// The base of an entity class: binds one engine object and turns its activation into OnEnable and
// OnDisable. Entities are made by an entity module from a pool (std::make_shared), so an entity can
// hand itself back.
#include <memory>
#include <string>

#include "framework/entity/IEntity.h"
#include "platform/engine/GameObject.h"

namespace fw {

class BaseEntity : public IEntity, public std::enable_shared_from_this<BaseEntity> {
public:
    int ID() const override { return id_; }
    bool Active() const override;
    engine::GameObject* gameObject() const override { return object_.Get(); }
    engine::GameObject* EntityTransform() const override { return object_.Get(); }
    const std::string& Name() const override { return name_; }
    void SetName(std::string name);

    void Initialize(engine::GameObject* gameObject, std::any data) override;
    virtual void Update(float /*deltaTime*/) {}
    void OnEnable() override {}
    void OnDisable() override {}
    // Takes the entity out of the entity module's table.
    void OnDestroy() override;
    void SetActive(bool active) override;
    void Destroy() override;
    // Destroy() after time seconds of scaled time.
    void Destroy(float time) override;
    // Back to the pool: destroys a bound object, then unbinds.
    void Reset() override;

protected:
    virtual void OnInitialize(std::any data) = 0;
    void SetActiveFlag(bool active);  // the protected Active setter

private:
    engine::Weak<engine::GameObject> object_;
    int id_ = -1;
    std::string name_;
};

}  // namespace fw
