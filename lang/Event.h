#pragma once
// Multicast event. Handlers run in the order they were added; Remove takes out the most recently
// added equal handler. The handler list is replaced as a whole on every change, so an Invoke goes
// through the list as it stood when the call began, whatever its handlers add or remove.
#include <memory>
#include <mutex>
#include <vector>

#include "lang/Delegate.h"

namespace lang {

template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler handler) {
        if (!handler) return;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<std::vector<Handler>>(list_ ? *list_ : std::vector<Handler>{});
        next->push_back(std::move(handler));
        list_ = std::move(next);
    }

    void Remove(const Handler& handler) {
        std::lock_guard lock(mutex_);
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == handler) {
                auto next = std::make_shared<std::vector<Handler>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Invoke(A... args) const {
        auto snapshot = Snapshot();
        if (!snapshot) return;
        for (const auto& h : *snapshot) h(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

    void Clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }
    std::size_t Count() const {
        auto snapshot = Snapshot();
        return snapshot ? snapshot->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    std::shared_ptr<const std::vector<Handler>> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace lang
