#pragma once
// What the asynchronous loads hand out: a wait object that a routine can yield. It is done once an
// asset (or none) has been set; a routine that yields it goes on in the first frame after that.
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"

namespace fw {

class AssetRequestBase {
public:
    virtual ~AssetRequestBase() = default;
    bool IsDone() const { return done; }
    bool keepWaiting() const { return !done; }
    // Completes with the asset when it is of the request's type, else with none.
    virtual void Complete(std::shared_ptr<assets::Asset> asset) = 0;

protected:
    bool done = false;
};

template <class T>
class AssetRequest : public AssetRequestBase {
public:
    const std::shared_ptr<T>& Asset() const { return asset; }
    // Stores the asset, none included, and ends the wait.
    void SetAsset(std::shared_ptr<T> value) {
        asset = std::move(value);
        done = true;
    }
    void Complete(std::shared_ptr<assets::Asset> value) override {
        SetAsset(std::dynamic_pointer_cast<T>(std::move(value)));
    }

private:
    std::shared_ptr<T> asset;
};

// The asynchronous copy of a template: the new object, or its component T, or none. The scene owns the
// copy; the request only watches it.
template <class T>
class InstantiateRequest {
public:
    T* Instance() const { return instance.Get(); }
    bool IsDone() const { return done; }
    bool keepWaiting() const { return !done; }
    void SetInstance(T* value) {
        instance = engine::Weak<T>(value);
        done = true;
    }

private:
    engine::Weak<T> instance;
    bool done = false;
};

}  // namespace fw
