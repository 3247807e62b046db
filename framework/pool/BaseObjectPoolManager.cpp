/*
 * Implements the keyed core under the typed pool templates: one owned pool per key, looked up by
 * raw pointer and cleared before it is dropped.
 */
#include "framework/pool/BaseObjectPoolManager.h"

namespace fw {

void BaseObjectPoolManager::CreatePoolByKey(std::string_view key, PoolFactory make) {
    // The first pool under a key wins; a second create leaves it untouched and never runs make.
    if (!make || poolDic_.find(key) != poolDic_.end()) return;
    std::unique_ptr<IPool> pool = make();
    if (pool) poolDic_.emplace(std::string(key), std::move(pool));
}

bool BaseObjectPoolManager::ContainsPoolByKey(std::string_view key) const {
    return poolDic_.find(key) != poolDic_.end();
}

IPool* BaseObjectPoolManager::FindPoolByKey(std::string_view key) const {
    auto it = poolDic_.find(key);
    return it == poolDic_.end() ? nullptr : it->second.get();
}

void BaseObjectPoolManager::DestroyPoolByKey(std::string_view key) {
    auto it = poolDic_.find(key);
    if (it == poolDic_.end()) return;
    // EngineObjectPool destroys its holder object in Clear, so erasing alone would leave that
    // object behind.
    it->second->Clear();
    poolDic_.erase(it);
}

void BaseObjectPoolManager::Clear() {
    for (auto& [key, pool] : poolDic_) pool->Clear();
    poolDic_.clear();
}

}  // namespace fw
