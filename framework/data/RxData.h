#pragma once
// One observed value with its observers. Observers hear only a different object: publishing the object
// already held does nothing, so each published value is a fresh std::shared_ptr.
#include <algorithm>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "lang/Delegate.h"
#include "lang/TypeName.h"

namespace fw {

class IRxData {
public:
    virtual ~IRxData() = default;
    virtual std::type_index ValueType() const = 0;
    virtual std::string_view ValueTypeName() const = 0;
};

template <class T>
class RxData : public IRxData {
public:
    using Observer = lang::Delegate<void(std::shared_ptr<T>)>;

    void SetData(std::shared_ptr<T> value) {
        if (value == data) return;
        data = value;
        // A snapshot: observers may subscribe or unsubscribe while they are called.
        std::vector<Observer> observers = onValueChanged;
        for (const Observer& observer : observers) observer.Invoke(value);
    }
    std::shared_ptr<T> GetData() const { return data; }

    // A repeat moves the observer to the end; the current value is not delivered.
    void SubScribe(const Observer& observer) {
        if (!observer) return;
        Unsubscribe(observer);
        onValueChanged.push_back(observer);
    }
    void Unsubscribe(const Observer& observer) {
        auto it = std::find(onValueChanged.begin(), onValueChanged.end(), observer);
        if (it != onValueChanged.end()) onValueChanged.erase(it);
    }

    std::type_index ValueType() const override { return typeid(T); }
    std::string_view ValueTypeName() const override { return lang::TypeName<T>(); }

private:
    std::vector<Observer> onValueChanged;
    std::shared_ptr<T> data;
};

}  // namespace fw
