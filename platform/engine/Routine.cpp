/*
 * Runs component routines as stacks of coroutines and completes the operations they may wait for.
 * StartCoroutine queues an entry and runs its first step through Advance; StepRoutines then checks
 * each queued entry's owner and wait, and calls Advance again when the wait is over. Stopping may
 * happen in the middle of a step, so a running entry is only flagged and its frames are freed once
 * control is back in the scheduler. Finished entries stay in the list until a later sweep, so the
 * code tests the finished flag before touching a stack. The shared list has no lock.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineInternal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace detail {

// One started routine: the outermost coroutine at the bottom of the stack, the one running on top.
struct RoutineEntry {
    lang::Weak<const Component> owner;
    std::vector<Routine::Handle> stack;
    int waitFrame = 0;  // the frame of the last yield; waits are checked from the frame after
    // Also set while a wait's keepWaiting is called, because that call too may stop the routine.
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace {

struct SchedulerState {
    std::vector<std::shared_ptr<RoutineEntry>> entries;  // start order
};

SchedulerState& Scheduler() {
    static SchedulerState* state = new SchedulerState();
    return *state;
}

// Frees the coroutine frames, innermost first. Their locals' destructors may start or stop routines.
void DestroyStack(RoutineEntry& entry) {
    // Set before any frame is freed, so a Stop made from a local's destructor returns at once
    // instead of destroying the frames twice.
    entry.finished = true;
    auto stack = std::move(entry.stack);
    entry.stack.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

void Stop(const std::shared_ptr<RoutineEntry>& entry) {
    if (entry->finished) return;
    entry->stopRequested = true;
    // A coroutine that is executing cannot be destroyed; for a running entry, Advance or
    // StepRoutines frees the stack when the call returns.
    if (!entry->running) DestroyStack(*entry);
}

// Resumes the top coroutine and keeps going while it ends (resume its parent) or yields a nested
// routine (start it), until something has to wait for a later frame.
void Advance(const std::shared_ptr<RoutineEntry>& entry) {
    entry->running = true;
    while (!entry->stack.empty()) {
        Routine::Handle top = entry->stack.back();
        top.resume();
        if (entry->stopRequested) break;
        auto& promise = top.promise();
        if (top.done()) {
            // Taken out before destroy, because the promise lives inside the coroutine frame.
            std::exception_ptr error = std::exchange(promise.error, nullptr);
            entry->stack.pop_back();
            top.destroy();
            // Destroying the frame also destroys the coroutine's parameters, and their destructors
            // may have stopped this routine.
            if (entry->stopRequested) break;
            if (entry->stack.empty()) {
                if (error) LogException(error);
                break;
            }
            // The parent's co_yield throws this when the loop resumes it; a null error lets it
            // carry on normally.
            entry->stack.back().promise().nestedError = error;
            continue;
        }
        if (promise.yielded.kind == Yielded::Kind::Nested) {
            Routine::Handle inner = std::exchange(promise.nested, {});
            if (inner) {
                // The entry now owns the inner coroutine. With the stack at outer, inner, the next
                // turn resumes inner; when it ends it is popped and outer continues in the same
                // call.
                entry->stack.push_back(inner);
                continue;
            }
            promise.yielded.kind = Yielded::Kind::NextFrame;  // an empty routine was yielded
        }
        // A yield in frame 10 is skipped by any check in frame 10 and first looked at in frame 11.
        entry->waitFrame = Time::frameCount();
        entry->running = false;
        return;
    }
    entry->running = false;
    DestroyStack(*entry);
}

bool OwnerActive(const RoutineEntry& entry) {
    // A destroyed owner gets no more steps, as it gets no more updates.
    const Component* owner = entry.owner.Live();
    return owner && owner->isActiveAndEnabled();
}

template <class Pred>
void StopWhere(Pred pred) {
    auto entries = Scheduler().entries;  // stopping runs destructors, which may start routines
    for (auto& e : entries)
        if (!e->finished && pred(*e)) Stop(e);
}

}  // namespace

void StepRoutines() {
    auto& entries = Scheduler().entries;
    const int frame = Time::frameCount();
    // Routines started during this pass are appended behind count and have already run their first
    // step, so they wait for the next pass. Appending may move the vector's storage, hence the
    // index and the copied shared_ptr.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineEntry> entry = entries[i];
        if (entry->finished) continue;
        if (!OwnerActive(*entry)) {
            Stop(entry);
            continue;
        }
        if (entry->waitFrame >= frame) continue;
        auto& yielded = entry->stack.back().promise().yielded;
        if (yielded.kind == Yielded::Kind::Wait) {
            bool keep = false;
            // Keeps the promise, and the wait object it may own, alive if keepWaiting stops this
            // very routine.
            entry->running = true;
            try {
                keep = yielded.keepWaiting(yielded.wait);
            } catch (...) {
                // A throwing wait ends the whole routine; the exception is not passed to its
                // co_yield.
                LogException(std::current_exception());
                entry->running = false;
                DestroyStack(*entry);
                continue;
            }
            entry->running = false;
            if (entry->stopRequested) {
                DestroyStack(*entry);
                continue;
            }
            if (keep) continue;
        }
        Advance(entry);
    }
    std::erase_if(entries, [](const std::shared_ptr<RoutineEntry>& e) { return e->finished; });
}

void StopRoutinesOf(const Component* owner) {
    // Get rather than Live, so that routines of a component already destroyed but not yet freed
    // are still found.
    StopWhere([owner](const RoutineEntry& e) { return e.owner.Get() == owner; });
}

void StopAllRoutines() {
    // Destructors of freed frames may start new routines, so the sweep repeats; the cap of 8
    // rounds ends it even if they keep doing so.
    for (int round = 0; round < 8 && !Scheduler().entries.empty(); ++round) {
        StopWhere([](const RoutineEntry&) { return true; });
        std::erase_if(Scheduler().entries,
                      [](const std::shared_ptr<RoutineEntry>& e) { return e->finished; });
    }
}

}  // namespace detail

bool RoutineHandle::IsDone() const { return !entry_ || entry_->finished; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine) {
        Debug::LogWarning("StartCoroutine: no routine given on " + name());
        return {};
    }
    if (IsDestroyed() || !isActiveAndEnabled()) {
        Debug::LogError("StartCoroutine: object " + name() + " is inactive or destroyed");
        return {};
    }
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->owner = this;
    entry->stack.push_back(routine.Release());
    // Queued before the first step, so that StopAllCoroutines called inside that step finds it. A
    // routine that ends in its first step still gives a non-empty handle, with IsDone true.
    detail::Scheduler().entries.push_back(entry);
    detail::Advance(entry);
    return RoutineHandle(entry);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (!handle.entry_ || handle.entry_->owner.Get() != this) return;
    detail::Stop(handle.entry_);
}

void Component::StopAllCoroutines() { detail::StopRoutinesOf(this); }

// Waits

WaitForSeconds::WaitForSeconds(float seconds) : until_(Time::timeAsDouble() + seconds) {}

// The tolerance lets a frame whose time lands a rounding error short of until_ count as reached.
// Made at time 10 with 1.5 seconds, it waits until 11.5.
bool WaitForSeconds::keepWaiting() const { return Time::timeAsDouble() + detail::kTimeEpsilon < until_; }

WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds)
    : until_(Time::realtimeSinceStartupAsDouble() + seconds) {}

bool WaitForSecondsRealtime::keepWaiting() const {
    return Time::realtimeSinceStartupAsDouble() + detail::kTimeEpsilon < until_;
}

// AsyncOperation

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        detail::Guarded([&] { callback(*this); });
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) {
    if (!done_) progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    if (done_) return;
    // Set before the callbacks run, so one that registers another has it called at once rather
    // than added to a list already taken.
    done_ = true;
    progress_ = 1;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) detail::Guarded([&] { callback(*this); });
}

}  // namespace engine
