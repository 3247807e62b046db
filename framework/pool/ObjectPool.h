#pragma once
// The plain pool: a stack of idle objects, unbounded, never shrinking. Recycle resets the object.
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPool.h"

namespace fw {

template <class T>
class ObjectPool : public IObjectPool<T> {
    static_assert(std::is_base_of_v<IPoolObject, T>, "pooled objects implement IPoolObject");
    static_assert(std::is_default_constructible_v<T>, "pooled objects need a parameterless constructor");

public:
    void Preload(int count) override {
        for (int i = 0; i < count; ++i) objs_.push_back(std::make_shared<T>());
    }

    std::shared_ptr<T> Get() override {
        if (objs_.empty()) return std::make_shared<T>();
        std::shared_ptr<T> obj = std::move(objs_.back());
        objs_.pop_back();
        return obj;
    }

    // No check for an object already idle: recycle each object once.
    void Recycle(std::shared_ptr<T> obj) override {
        if (!obj) {
            LogUtil::LogError("ObjectPool::Recycle->obj is null");
            return;
        }
        obj->Reset();
        objs_.push_back(std::move(obj));
    }

    void Clear() override { objs_.clear(); }

private:
    std::vector<std::shared_ptr<T>> objs_;
};

}  // namespace fw
