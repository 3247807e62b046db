#pragma once
// Step-wise routines on C++20 coroutines.
//
// A function returning engine::Routine runs in steps, started on a component with
// Component::StartCoroutine. Its first step runs at once; after that the engine resumes it once per
// frame, in the routine phase, according to what the last step yielded:
//   co_yield nullptr;                      resume in the next frame
//   co_yield WaitForSeconds(1.5f);         any object with bool keepWaiting(): checked from the next
//                                          frame on, resume at the first check that gives false
//   co_yield std::move(op) / op / opPtr;   an AsyncOperation (or other wait) by value, by reference,
//                                          by pointer or by shared_ptr; a reference or pointer must
//                                          outlive the wait, a temporary or shared_ptr is kept alive
//   co_yield Inner();                      a nested routine: it starts at once, and the outer routine
//                                          resumes in the same frame, right after the inner one ends
// An exception that leaves a nested routine is thrown again at the outer routine's co_yield; one that
// leaves the outermost routine is logged ("exception: " + what()) and ends it. Other routines go on.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

template <class W>
concept Waitable = requires(W& w) {
    { w.keepWaiting() } -> std::convertible_to<bool>;
};

// What a routine's last step handed to the scheduler.
struct Yielded {
    enum class Kind : unsigned char { None, NextFrame, Wait, Nested };
    Kind kind = Kind::None;
    void* wait = nullptr;
    bool (*keepWaiting)(void*) = nullptr;
    std::shared_ptr<void> owned;  // keeps a yielded temporary or shared object alive while waited on
};

template <class T>
bool KeepWaiting(void* wait) {
    return static_cast<bool>(static_cast<T*>(wait)->keepWaiting());
}

struct RoutineEntry;

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::Yielded yielded;
        Handle nested;                   // a nested routine, until the scheduler takes it
        std::exception_ptr error;        // what escaped this routine's body
        std::exception_ptr nestedError;  // what escaped a nested routine; thrown again at its co_yield

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (nested) nested.destroy();
        }

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept {
            yielded = {};
            yielded.kind = detail::Yielded::Kind::NextFrame;
            return {};
        }

        struct NestedAwaiter {
            promise_type* self;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const {
                if (self->nestedError) std::rethrow_exception(std::exchange(self->nestedError, nullptr));
            }
        };
        NestedAwaiter yield_value(Routine inner) noexcept {
            yielded = {};
            yielded.kind = detail::Yielded::Kind::Nested;
            nested = inner.Release();
            return NestedAwaiter{this};
        }

        template <class W>
        requires detail::Waitable<std::remove_reference_t<W>> std::suspend_always yield_value(W&& wait) {
            using T = std::remove_reference_t<W>;
            if constexpr (std::is_lvalue_reference_v<W>) {
                SetWait<T>(const_cast<std::remove_cv_t<T>*>(&wait), nullptr);
            } else {
                auto kept = std::make_shared<std::remove_cv_t<T>>(std::move(wait));
                SetWait<std::remove_cv_t<T>>(kept.get(), kept);
            }
            return {};
        }

        template <class T>
        requires detail::Waitable<T> std::suspend_always yield_value(std::shared_ptr<T> wait) {
            if (!wait) return yield_value(nullptr);
            SetWait<T>(const_cast<std::remove_cv_t<T>*>(wait.get()), wait);
            return {};
        }

        template <class T>
        requires detail::Waitable<T> std::suspend_always yield_value(T* wait) {
            if (!wait) return yield_value(nullptr);
            SetWait<T>(const_cast<std::remove_cv_t<T>*>(wait), nullptr);
            return {};
        }

    private:
        template <class T>
        void SetWait(void* wait, std::shared_ptr<const void> kept) {
            yielded = {};
            yielded.kind = detail::Yielded::Kind::Wait;
            yielded.wait = wait;
            yielded.keepWaiting = &detail::KeepWaiting<T>;
            yielded.owned = std::const_pointer_cast<void>(std::move(kept));
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Whether it holds a routine that has not been handed on.
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the caller (the scheduler).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// What StartCoroutine returns: lets the owner ask whether the routine is over, stop it, or wait for it
// (co_yield a handle resumes once that routine has ended).
class RoutineHandle {
public:
    RoutineHandle() = default;
    // True once the routine has run to its end, failed or been stopped; true for an empty handle.
    bool IsDone() const;
    bool keepWaiting() const { return !IsDone(); }
    // Whether the handle refers to a routine at all (StartCoroutine refused gives an empty handle).
    explicit operator bool() const { return static_cast<bool>(entry_); }
    bool operator==(const RoutineHandle& other) const { return entry_ == other.entry_; }

private:
    friend struct detail::RoutineEntry;
    friend class Component;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<detail::RoutineEntry> entry_;
};

// Waits for scaled game time (Time::time), measured from when it is made.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds);
    bool keepWaiting() const;

private:
    double until_;
};

// Waits for real time (Time::realtimeSinceStartup), measured from when it is made.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds);
    bool keepWaiting() const;

private:
    double until_;
};

// Waits until the function returns true (an empty function does not wait).
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> done) : done_(std::move(done)) {}
    bool keepWaiting() const { return done_ && !done_(); }

private:
    std::function<bool()> done_;
};

// Waits while the function returns true (an empty function does not wait).
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> busy) : busy_(std::move(busy)) {}
    bool keepWaiting() const { return busy_ && busy_(); }

private:
    std::function<bool()> busy_;
};

// A load or other engine operation that finishes later. Layers that load things derive from it and
// call Complete once, on the main thread. A routine that yields it resumes in the routine phase of the
// first frame after it has completed.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool keepWaiting() const { return !done_; }
    // The callback runs when the operation completes, or at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

protected:
    void SetProgress(float progress);
    // Marks it done with progress 1 and runs the completion callbacks (each guarded: what one throws is
    // logged). Later calls do nothing.
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

}  // namespace engine
