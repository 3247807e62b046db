/*
 * Owns the pools in one map keyed by name and ties them to the module life cycle: nothing happens
 * at start or per frame, and Terminate empties the map.
 */
#pragma once
// The pool module: shared pools reachable through App::Module<IObjectPoolManager>().
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/IGameModule.h"
#include "framework/pool/IObjectPoolManager.h"

namespace fw {

class BaseObjectPoolManager : public IObjectPoolManager, public IGameModule {
public:
    int Priority() const override { return 1; }
    void Initialize() final {}
    void Update(float) final {}
    void Terminate() final { Clear(); }

    void Clear() final;

    void CreatePoolByKey(std::string_view key, PoolFactory make) override;
    bool ContainsPoolByKey(std::string_view key) const final;
    // The map keeps ownership, so the pointer dangles after DestroyPoolByKey for that key or after
    // Clear.
    IPool* FindPoolByKey(std::string_view key) const final;
    void DestroyPoolByKey(std::string_view key) final;

private:
    // Together with std::equal_to<>, the transparent hash lets find take a string_view without
    // building a temporary std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::unique_ptr<IPool>, KeyHash, std::equal_to<>> poolDic_;
};

}  // namespace fw
