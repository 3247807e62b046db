#pragma once
// A scene object with behaviour: one engine object made from an asset, with a lifecycle.
#include <any>
#include <string>

#include "framework/pool/IObjectPool.h"

namespace engine {
class GameObject;
}

namespace fw {

class IEntity : public IPoolObject {
public:
    // The bound object's instance id; -1 when none is bound.
    virtual int ID() const = 0;
    virtual bool Active() const = 0;
    virtual engine::GameObject* gameObject() const = 0;
    // The object's transform: the object itself here, which carries its place in the hierarchy.
    virtual engine::GameObject* EntityTransform() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void Initialize(engine::GameObject* gameObject, std::any data) = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void OnDestroy() = 0;
    virtual void SetActive(bool active) = 0;
    virtual void Destroy() = 0;
    virtual void Destroy(float time) = 0;
};

}  // namespace fw
