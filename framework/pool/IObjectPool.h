#pragma once
// Pool interfaces. Pooled objects are handed out as shared pointers: a record that is dropped
// instead of recycled simply goes away, and one recycled twice is never freed twice.
#include <memory>

namespace fw {

// An object that can be pooled; Reset returns it to its fresh state.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void Reset() = 0;
};

class IPool {
public:
    virtual ~IPool() = default;
    virtual void Clear() = 0;
};

template <class T>
class IObjectPool : public IPool {
public:
    virtual void Preload(int count) = 0;
    virtual std::shared_ptr<T> Get() = 0;
    virtual void Recycle(std::shared_ptr<T> obj) = 0;
};

}  // namespace fw
