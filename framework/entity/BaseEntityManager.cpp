#include "framework/entity/BaseEntityManager.h"

#include <algorithm>

#include "framework/core/App.h"

namespace fw {

void BaseEntityManager::Initialize() {
    entities.clear();
    assetsManager = App::Module<IAssetsManager>();
    objectPoolManager = App::Module<IObjectPoolManager>();
    updating = true;
}

void BaseEntityManager::Update(float deltaTime) {
    if (!updating) return;
    // An action may add or remove actions; this frame runs the ones registered when it began.
    const std::vector<UpdateAction> actions = OnUpdateEvent;
    for (const auto& action : actions) action.Invoke(deltaTime);
}

void BaseEntityManager::Terminate() {
    Clear();
    assetsManager = nullptr;
    objectPoolManager = nullptr;
}

void BaseEntityManager::EnableUpdate(UpdateAction updateAction) {
    if (updateAction) OnUpdateEvent.push_back(std::move(updateAction));
}

void BaseEntityManager::DisableUpdate(const UpdateAction& updateAction) {
    auto it = std::find(OnUpdateEvent.rbegin(), OnUpdateEvent.rend(), updateAction);
    if (it != OnUpdateEvent.rend()) OnUpdateEvent.erase(std::next(it).base());
}

std::vector<std::shared_ptr<IEntity>> BaseEntityManager::GetEntities(const std::string& name) {
    std::vector<std::shared_ptr<IEntity>> found;
    for (const auto& [id, entity] : entities)
        if (entity->Name() == name) found.push_back(entity);
    return found;
}

void BaseEntityManager::GetEntities(const std::string& name, std::vector<std::shared_ptr<IEntity>>& found) {
    for (const auto& [id, entity] : entities)
        if (entity->Name() == name) found.push_back(entity);
}

void BaseEntityManager::Clear() {
    // Handed over as IEntity, under whose name no pool exists: the objects stay, the table empties.
    std::map<int, std::shared_ptr<IEntity>> all;
    all.swap(entities);
    if (objectPoolManager)
        for (auto& [id, entity] : all) objectPoolManager->Recycle<IEntity>(entity);
}

std::shared_ptr<IEntity> BaseEntityManager::FindEntity(int entityID) const {
    auto it = entities.find(entityID);
    return it == entities.end() ? nullptr : it->second;
}

std::shared_ptr<IEntity> BaseEntityManager::FindEntity(const std::string& name) const {
    for (const auto& [id, entity] : entities)
        if (entity->Name() == name) return entity;
    return nullptr;
}

void BaseEntityManager::RecycleEntityByKey(std::string_view key, const std::shared_ptr<IEntity>& obj,
                                           const std::function<void(IPool& pool)>& recycle) {
    if (!obj) return;
    std::shared_ptr<IEntity> keep = obj;  // the table may hold the last reference
    const int id = keep->ID();
    // The pool of the entity's class resets it, which destroys its object and takes it out of the table.
    if (objectPoolManager)
        if (IPool* pool = objectPoolManager->FindPoolByKey(key)) recycle(*pool);
    // Under the id it had: an entity whose object is already gone is unbound without hearing of it.
    entities.erase(id);
}

}  // namespace fw
