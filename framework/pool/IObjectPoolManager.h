#pragma once
// Pools kept under the simple name of their element type. The typed operations are templates over
// a small keyed core that a manager implements.
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/pool/IObjectPool.h"
#include "lang/TypeName.h"

namespace fw {

namespace detail {
// The key of a pool type: the simple name of its first type argument, or "" when it has none.
template <class TPool>
struct PoolKey {
    static constexpr std::string_view value{};
};
template <template <class...> class P, class T, class... Rest>
struct PoolKey<P<T, Rest...>> {
    static constexpr std::string_view value = lang::TypeName<T>();
};
// Fixed at compile time, so a lookup costs no name scan.
template <class TObject>
inline constexpr std::string_view ElementKey = lang::TypeName<TObject>();
}  // namespace detail

class IObjectPoolManager {
public:
    using PoolFactory = std::unique_ptr<IPool> (*)();

    virtual ~IObjectPoolManager() = default;

    // Makes and registers a TPool unless its key is taken already.
    template <class TPool>
    void CreateObjectPool() {
        static_assert(std::is_base_of_v<IPool, TPool>, "TPool must be a pool");
        CreatePoolByKey(detail::PoolKey<TPool>::value,
                        []() -> std::unique_ptr<IPool> { return std::make_unique<TPool>(); });
    }

    template <class TObject>
    bool ContainsPool() const {
        return ContainsPoolByKey(detail::ElementKey<TObject>);
    }

    template <class TObject>
    bool TryGetPool(IObjectPool<TObject>*& pool) const {
        pool = GetPool<TObject>();
        return pool != nullptr;
    }

    // Non-owning; nullptr when no pool is registered. A pool of another element type under the same
    // simple name throws std::bad_cast.
    template <class TObject>
    IObjectPool<TObject>* GetPool() const {
        IPool* pool = FindPoolByKey(detail::ElementKey<TObject>);
        if (!pool) return nullptr;
        auto* typed = dynamic_cast<IObjectPool<TObject>*>(pool);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    template <class TObject>
    void DestroyPool() {
        DestroyPoolByKey(detail::ElementKey<TObject>);
    }

    // nullptr when there is no pool.
    template <class TObject>
    std::shared_ptr<TObject> Get() {
        IObjectPool<TObject>* pool = GetPool<TObject>();
        return pool ? pool->Get() : nullptr;
    }

    // Does nothing when there is no pool.
    template <class TObject>
    void Recycle(std::shared_ptr<TObject> obj) {
        if (IObjectPool<TObject>* pool = GetPool<TObject>()) pool->Recycle(std::move(obj));
    }

    virtual void Clear() = 0;

    // The keyed core.
    virtual void CreatePoolByKey(std::string_view key, PoolFactory make) = 0;
    virtual bool ContainsPoolByKey(std::string_view key) const = 0;
    virtual IPool* FindPoolByKey(std::string_view key) const = 0;
    virtual void DestroyPoolByKey(std::string_view key) = 0;
};

}  // namespace fw
