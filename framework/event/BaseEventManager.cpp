/*
 * Holds handlers in six tables, persistent and one-shot for each of the three signatures, and
 * carries events to them. An event passes through a queue of pooled records that Update empties,
 * or goes straight to delivery; both paths end in Deliver, which visits the tables one by one.
 * Handler lists are never edited in place: a change builds a new list and swaps it in, so handlers
 * may subscribe, unsubscribe or clear while they are being called.
 */
#include "framework/event/BaseEventManager.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/pool/ObjectPool.h"

namespace fw {

namespace {

template <class D>
using HandlerList = std::shared_ptr<const std::vector<D>>;

// Backs both Once and Subscribe. An equal handler already listed is left out of the new list and
// the action goes last, so a handler is held once per table and key, and adding it again moves it
// to the end: adding A to [A, B] gives [B, A].
template <class D>
void Add(std::unordered_map<int, HandlerList<D>>& map, int key, D&& action) {
    if (!action) return;
    // Creates a null entry for a new key. The reference holds to the end because nothing else is
    // inserted into the map meanwhile.
    HandlerList<D>& entry = map[key];
    auto next = std::make_shared<std::vector<D>>();
    if (entry) {
        next->reserve(entry->size() + 1);
        for (const D& d : *entry)
            if (!(d == action)) next->push_back(d);
    }
    next->push_back(std::move(action));
    // Replaces only the table's pointer; a delivery under way still owns the old list through its
    // snapshot.
    entry = std::move(next);
}

template <class D>
void Remove(std::unordered_map<int, HandlerList<D>>& map, int key, const D& action) {
    if (!action) return;
    auto it = map.find(key);
    if (it == map.end() || !it->second) return;
    // Copied rather than erased from, since a running delivery may be iterating over the current
    // list.
    auto next = std::make_shared<std::vector<D>>();
    next->reserve(it->second->size());
    for (const D& d : *it->second)
        if (!(d == action)) next->push_back(d);
    it->second = std::move(next);  // the entry stays, possibly empty
}

void LogInvokeError(int key, std::string_view message) {
    std::string line = "Event Invoke Error , Key = ";
    line += std::to_string(key);
    line += " ,Error Message ";
    line += message;
    line += " , Trace : ";
    LogUtil::LogError(line);
}

// Runs one step of a delivery; a handler that throws ends the step. Returns false when it threw.
template <class D, class Call>
bool RunStep(const HandlerList<D>& list, int key, Call&& call) {
    // Caught per step, so a throw skips the remaining handlers of this list only. With [A, B, C]
    // and B throwing, C misses the event, but Deliver still goes on to the next table.
    try {
        for (const D& handler : *list) call(handler);
        return true;
    } catch (const std::exception& e) {
        LogInvokeError(key, e.what());
    } catch (...) {
        LogInvokeError(key, "unknown error");
    }
    return false;
}

template <class D, class Call>
void Persistent(const std::unordered_map<int, HandlerList<D>>& map, int key, Call&& call) {
    auto it = map.find(key);
    if (it == map.end() || !it->second || it->second->empty()) return;
    // Keeps the list alive while handlers run. They may replace the entry or make the map rehash,
    // so the iterator is not used after this point.
    HandlerList<D> snapshot = it->second;
    RunStep<D>(snapshot, key, call);
}

// One-shot handlers go once they all returned; after a throw they stay for the next delivery.
template <class D, class Call>
void OneShot(std::unordered_map<int, HandlerList<D>>& map, int key, Call&& call) {
    auto it = map.find(key);
    if (it == map.end() || !it->second || it->second->empty()) return;
    HandlerList<D> snapshot = it->second;
    // Erases by key, not by iterator, because a handler may have changed or cleared the map during
    // the step.
    if (RunStep<D>(snapshot, key, call)) map.erase(key);
}

// A literal would otherwise travel as const char* and miss every std::string receiver.
std::any Normalize(std::any value) {
    // An empty any reports typeid(void) and passes through unchanged. Copying the text also frees
    // a queued event from depending on the caller's buffer; a null pointer becomes an empty
    // string.
    if (value.type() == typeid(const char*)) {
        const char* text = std::any_cast<const char*>(value);
        return std::string(text ? text : "");
    }
    return value;
}

}  // namespace

void BaseEventManager::Initialize() {
    // Handlers subscribed before this point are kept.
    objectPoolManager_ = App::Module<IObjectPoolManager>();
    if (objectPoolManager_) {
        objectPoolManager_->CreateObjectPool<ObjectPool<EventData>>();
    } else {
        LogUtil::LogError(
            "BaseEventManager::Initialize->no object pool module, event records are not pooled");
    }
    initialized_ = true;
}

void BaseEventManager::Terminate() { Clear(); }

void BaseEventManager::Update(float) {
    while (!eventQueue_.empty()) {
        // Taken off the queue before delivery, so a handler that queues more events or calls Clear
        // cannot disturb the record in use.
        std::shared_ptr<EventData> data = std::move(eventQueue_.front());
        eventQueue_.pop_front();
        Deliver(data->Key, data->Sender, data->Args);
        // Comes after Deliver because handlers receive references to the Sender and Args inside
        // this record.
        if (objectPoolManager_) objectPoolManager_->Recycle<EventData>(std::move(data));
    }
}

void BaseEventManager::Once(int key, EventDelegate2 action) {
    Add(onceDelegate2Dic_, key, std::move(action));
}
void BaseEventManager::Once(int key, EventDelegate1 action) {
    Add(onceDelegate1Dic_, key, std::move(action));
}
void BaseEventManager::Once(int key, EventDelegate action) { Add(onceDelegateDic_, key, std::move(action)); }
void BaseEventManager::Subscribe(int key, EventDelegate2 action) {
    Add(delegate2Dic_, key, std::move(action));
}
void BaseEventManager::Subscribe(int key, EventDelegate1 action) {
    Add(delegate1Dic_, key, std::move(action));
}
void BaseEventManager::Subscribe(int key, EventDelegate action) { Add(delegateDic_, key, std::move(action)); }
// Looks in the persistent tables only; a handler added with Once stays until it is delivered or
// Clear runs.
void BaseEventManager::Unsubscribe(int key, EventDelegate2 action) { Remove(delegate2Dic_, key, action); }
void BaseEventManager::Unsubscribe(int key, EventDelegate1 action) { Remove(delegate1Dic_, key, action); }
void BaseEventManager::Unsubscribe(int key, EventDelegate action) { Remove(delegateDic_, key, action); }

void BaseEventManager::Dispatch(int key) { Dispatch(key, std::any(), std::any()); }
void BaseEventManager::Dispatch(int key, std::any args) { Dispatch(key, std::any(), std::move(args)); }

void BaseEventManager::Dispatch(int key, std::any sender, std::any args) {
    // Before Initialize there is no queue to drain yet; the event is lost, loudly.
    if (!initialized_) {
        LogUtil::LogError("BaseEventManager::Dispatch->event module not initialized, event dropped, Key = " +
                          std::to_string(key));
        return;
    }
    std::shared_ptr<EventData> data = objectPoolManager_ ? objectPoolManager_->Get<EventData>() : nullptr;
    // The pools are gone after the pool module terminated; a fresh record does the same job.
    if (!data) data = std::make_shared<EventData>();
    // All three fields are written, so nothing from a pooled record's earlier use shows through.
    data->Key = key;
    data->Sender = Normalize(std::move(sender));
    data->Args = Normalize(std::move(args));
    eventQueue_.push_back(std::move(data));
}

// Overtakes events still waiting in the queue, and does not depend on Initialize having run.
void BaseEventManager::DispatchNow(int key) { Deliver(key, std::any(), std::any()); }
void BaseEventManager::DispatchNow(int key, std::any args) {
    Deliver(key, std::any(), Normalize(std::move(args)));
}
void BaseEventManager::DispatchNow(int key, std::any sender, std::any args) {
    Deliver(key, Normalize(std::move(sender)), Normalize(std::move(args)));
}

// Persistent handlers run before one-shot ones, and within each group those with fewer arguments
// run first. Each step looks up its table only when its turn comes: an EventDelegate handler that
// subscribes an EventDelegate1 under the same key makes the new one receive this very event.
void BaseEventManager::Deliver(int key, const std::any& sender, const std::any& args) {
    Persistent(delegateDic_, key, [](const EventDelegate& h) { h(); });
    Persistent(delegate1Dic_, key, [&](const EventDelegate1& h) { h(args); });
    Persistent(delegate2Dic_, key, [&](const EventDelegate2& h) { h(sender, args); });
    OneShot(onceDelegateDic_, key, [](const EventDelegate& h) { h(); });
    OneShot(onceDelegate1Dic_, key, [&](const EventDelegate1& h) { h(args); });
    OneShot(onceDelegate2Dic_, key, [&](const EventDelegate2& h) { h(sender, args); });
}

// Called from a handler, this lets the current step finish on its snapshot; the later steps then
// find no handlers and Update finds an empty queue.
void BaseEventManager::Clear() {
    eventQueue_.clear();
    delegate2Dic_.clear();
    delegate1Dic_.clear();
    delegateDic_.clear();
    onceDelegate2Dic_.clear();
    onceDelegate1Dic_.clear();
    onceDelegateDic_.clear();
}

}  // namespace fw
