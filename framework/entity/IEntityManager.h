#pragma once
// The entity module: makes entities from assets, keeps them pooled and addressable by id or name, and
// runs per-frame actions that entities register.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/IGameModule.h"
#include "framework/entity/IEntity.h"
#include "framework/pool/IObjectPool.h"
#include "lang/Delegate.h"
#include "lang/TypeName.h"

namespace fw {

class IEntityManager : public IGameModule {
public:
    using UpdateAction = lang::Delegate<void(float)>;

    virtual void ResumeUpdate() = 0;
    virtual void PauseUpdate() = 0;
    virtual void EnableUpdate(UpdateAction updateAction) = 0;
    // Removes the most recently added equal action.
    virtual void DisableUpdate(const UpdateAction& updateAction) = 0;
    virtual std::vector<std::shared_ptr<IEntity>> GetEntities(const std::string& name) = 0;
    virtual void GetEntities(const std::string& name, std::vector<std::shared_ptr<IEntity>>& entities) = 0;
    virtual void Clear() = 0;

    // The entity under that id, or null.
    virtual std::shared_ptr<IEntity> FindEntity(int entityID) const = 0;
    // The first entity of that name, or null.
    virtual std::shared_ptr<IEntity> FindEntity(const std::string& name) const = 0;
    // Hands obj to the pool registered under key (the entity class's simple name), when there is one,
    // through recycle; then drops it from the table.
    virtual void RecycleEntityByKey(std::string_view key, const std::shared_ptr<IEntity>& obj,
                                    const std::function<void(IPool& pool)>& recycle) = 0;

    template <class T>
    std::shared_ptr<T> GetEntity(int entityID) const {
        return std::dynamic_pointer_cast<T>(FindEntity(entityID));
    }
    template <class T>
    std::shared_ptr<T> GetEntity(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(FindEntity(name));
    }
    template <class T>
    void RecycleEntity(std::shared_ptr<T> obj) {
        if (!obj) return;
        std::shared_ptr<IEntity> entity = obj;
        RecycleEntityByKey(lang::TypeName<T>(), entity, [obj](IPool& pool) {
            if (auto* typed = dynamic_cast<IObjectPool<T>*>(&pool)) typed->Recycle(obj);
        });
    }
};

}  // namespace fw
