#pragma once
// A wait object that carries a value: a routine that yields it goes on once the value is set, possibly
// from another thread. The flag is published with release order after the value and read with acquire
// order, so a reader that sees it set also sees the value.
#include <atomic>
#include <utility>

namespace fw {

template <class T>
class CoroutineValue {
public:
    // Read it once keepWaiting() is false.
    const T& Value() const { return value; }
    void SetValue(T v) {
        value = std::move(v);
        assigned.store(true, std::memory_order_release);
    }
    // Ends the wait without a value (the producer failed); Value() then gives a default T.
    void SetFaulted() {
        value = T{};
        faulted = true;
        assigned.store(true, std::memory_order_release);
    }
    bool IsFaulted() const { return assigned.load(std::memory_order_acquire) && faulted; }
    bool keepWaiting() const { return !assigned.load(std::memory_order_acquire); }

private:
    T value{};
    bool faulted = false;
    std::atomic<bool> assigned{false};
};

}  // namespace fw
