#pragma once
// The entity module's base. A subclass names it; entities come from a pool per entity class, made on
// the first creation of that class.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset/IAssetsManager.h"
#include "framework/core/LogUtil.h"
#include "framework/entity/IEntityManager.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/pool/ObjectPool.h"

namespace fw {

class BaseEntityManager : public IEntityManager {
public:
    int Priority() const override { return 6; }
    void Initialize() override;
    void Update(float deltaTime) override;
    void Terminate() override;

    // A new entity bound to a copy of the asset; nullptr when the asset gives no object (the entity
    // then goes back to its pool, so it is never handed out while pooled).
    template <class T>
    std::shared_ptr<T> CreatEntity(const std::string& abName, const std::string& resPath, std::any data) {
        return Create<T>(assetsManager ? assetsManager->Instantiate(abName, resPath) : nullptr, std::move(data));
    }
    template <class T>
    std::shared_ptr<T> CreateEntity(const std::string& resPath, std::any data) {
        return Create<T>(assetsManager ? assetsManager->Instantiate(resPath) : nullptr, std::move(data));
    }

    void ResumeUpdate() override { updating = true; }
    void PauseUpdate() override { updating = false; }
    void EnableUpdate(UpdateAction updateAction) override;
    void DisableUpdate(const UpdateAction& updateAction) override;
    std::vector<std::shared_ptr<IEntity>> GetEntities(const std::string& name) override;
    void GetEntities(const std::string& name, std::vector<std::shared_ptr<IEntity>>& found) override;
    void Clear() override;
    std::shared_ptr<IEntity> FindEntity(int entityID) const override;
    std::shared_ptr<IEntity> FindEntity(const std::string& name) const override;
    void RecycleEntityByKey(std::string_view key, const std::shared_ptr<IEntity>& obj,
                            const std::function<void(IPool& pool)>& recycle) override;

    bool Updating() const { return updating; }
    std::size_t Count() const { return entities.size(); }

protected:
    template <class T>
    std::shared_ptr<T> Create(engine::GameObject* object, std::any data) {
        if (!objectPoolManager) {
            LogUtil::LogError("BaseEntityManager::CreateEntity->没有对象池模块");
            if (object) engine::GameObject::Destroy(object);
            return nullptr;
        }
        if (!objectPoolManager->ContainsPool<T>()) objectPoolManager->CreateObjectPool<ObjectPool<T>>();
        std::shared_ptr<T> entity = objectPoolManager->Get<T>();
        if (!object) {
            objectPoolManager->Recycle<T>(entity);
            return nullptr;
        }
        entity->Initialize(object, std::move(data));
        entities[entity->ID()] = entity;
        return entity;
    }

    bool updating = false;
    std::map<int, std::shared_ptr<IEntity>> entities;
    IAssetsManager* assetsManager = nullptr;
    IObjectPoolManager* objectPoolManager = nullptr;
    std::vector<UpdateAction> OnUpdateEvent;
};

}  // namespace fw
