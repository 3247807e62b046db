/*
 * Registers timers, drives them from App's three ticks and sweeps the ended ones. A start takes a
 * pooled timer, gives it its numbers, an id and its callbacks, and links it at the tail of one
 * list. A tick walks that list: valid timers are updated, invalid ones are unlinked, and their
 * object, map node and id are given back for reuse. Everything hangs off one State made on demand,
 * and nothing here locks, so calls belong on one thread.
 */
#include "framework/timer/TimeManager.h"

#include <memory>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "framework/core/App.h"
#include "framework/pool/ObjectPool.h"
#include "framework/timer/IDPool.h"
#include "framework/timer/Timers.h"

namespace fw {

namespace {
constexpr int kLists = static_cast<int>(TimerUpdateType::Max);

// Both ends are null or neither is. The links sit in the timers themselves, so unlinking one needs
// no search.
struct TimerList {
    TimerBase* head = nullptr;
    TimerBase* tail = nullptr;
};
}  // namespace

struct TimeManager::State {
    using Dic = std::unordered_map<int, std::shared_ptr<TimerBase>>;

    TimerList Timers[kLists];
    // Owns every registered timer; the lists link the same objects.
    Dic TimerDic;
    // Map nodes of swept timers, reused so that starting a timer allocates nothing once warm.
    std::vector<Dic::node_type> spareNodes;

    // One pool per kind.
    std::tuple<ObjectPool<DelayTimer>, ObjectPool<DelayFrameTimer>, ObjectPool<LoopTimer>,
               ObjectPool<LoopFrameTimer>, ObjectPool<DelayLoopTimer>, ObjectPool<DelayFrameLoopTimer>>
        pools;
    IDPool idPool{1};

    State() {
        // The handlers are static and fetch the State through state(), so the events hold no
        // pointer to this object.
        App::OnUpdate.Add(&TimeManager::OnUpdate);
        App::OnFixedUpdate.Add(&TimeManager::OnFixedUpdate);
        App::OnLateUpdate.Add(&TimeManager::OnLateUpdate);
    }
};

std::unique_ptr<TimeManager::State>& TimeManager::slot() {
    static std::unique_ptr<State> s;
    return s;
}

// Made on first use, which is when it starts listening to App's ticks.
TimeManager::State& TimeManager::state() {
    auto& s = slot();
    if (!s) s = std::make_unique<State>();
    return *s;
}

void TimeManager::Reset() { slot().reset(); }

namespace {
// Max is 3 and so fails the upper test: only 0, 1 and 2 may index Timers.
void CheckUpdateType(TimerUpdateType updateType) {
    const int list = static_cast<int>(updateType);
    if (list < 0 || list >= kLists) throw std::out_of_range("TimeManager::Start->updateType out of range");
}
}  // namespace

int TimeManager::Register(std::shared_ptr<TimerBase> owned, lang::Action command, lang::Action onCompleted,
                          TimerUpdateType updateType, bool isUnscale) {
    State& s = state();
    // Taken before owned is moved into the map; the raw pointer stays good because the map then
    // owns the same object.
    TimerBase* timer = owned.get();
    const int id = s.idPool.Get();
    timer->id_ = id;
    timer->command_ = std::move(command);
    timer->onCompleted_ = std::move(onCompleted);
    timer->isUnscale_ = isUnscale;

    TimerList& list = s.Timers[static_cast<int>(updateType)];
    // Appending at the tail makes timers of one list run in the order they were started. With ids
    // 1 and 2 started on an empty list, head is 1, tail is 2, and each links to the other.
    timer->prev_ = list.tail;
    timer->next_ = nullptr;
    if (list.tail)
        list.tail->next_ = timer;
    else
        list.head = timer;
    list.tail = timer;

    if (s.spareNodes.empty()) {
        s.TimerDic.emplace(id, std::move(owned));
    } else {
        auto node = std::move(s.spareNodes.back());
        s.spareNodes.pop_back();
        // A map key can be changed only while its node is extracted. The id is not in use, so the
        // insert below finds no duplicate.
        node.key() = id;
        node.mapped() = std::move(owned);
        s.TimerDic.insert(std::move(node));
    }
    return id;
}

template <class T, class N>
int TimeManager::StartTimer(N delay, int loopNum, N interval, lang::Action command, lang::Action onCompleted,
                            TimerUpdateType updateType, bool isUnscale) {
    // Checked before state() is touched, so a bad type takes no timer from a pool and uses up no
    // id.
    CheckUpdateType(updateType);
    std::shared_ptr<T> timer = std::get<ObjectPool<T>>(state().pools).Get();
    timer->SetData(delay, loopNum, interval);
    return Register(std::move(timer), std::move(command), std::move(onCompleted), updateType, isUnscale);
}

int TimeManager::StartDelay(float delay, lang::Action command, lang::Action onCompleted,
                            TimerUpdateType updateType, bool isUnscale) {
    // N is deduced from both delay and interval, so the unused interval must be 0.0f here and a
    // plain 0 in the frame variants.
    return StartTimer<DelayTimer>(delay, 0, 0.0f, std::move(command), std::move(onCompleted), updateType,
                                  isUnscale);
}

int TimeManager::StartDelayFrame(int delay, lang::Action command, lang::Action onCompleted,
                                 TimerUpdateType updateType, bool isUnscale) {
    return StartTimer<DelayFrameTimer>(delay, 0, 0, std::move(command), std::move(onCompleted), updateType,
                                       isUnscale);
}

int TimeManager::StartLoop(int loopNum, float interval, lang::Action command, lang::Action onCompleted,
                           TimerUpdateType updateType, bool isUnscale) {
    return StartTimer<LoopTimer>(0.0f, loopNum, interval, std::move(command), std::move(onCompleted),
                                 updateType, isUnscale);
}

int TimeManager::StartLoopFrame(int loopNum, int interval, lang::Action command, lang::Action onCompleted,
                                TimerUpdateType updateType, bool isUnscale) {
    return StartTimer<LoopFrameTimer>(0, loopNum, interval, std::move(command), std::move(onCompleted),
                                      updateType, isUnscale);
}

int TimeManager::StartDelayLoop(float delay, int loopNum, float interval, lang::Action command,
                                lang::Action onCompleted, TimerUpdateType updateType, bool isUnscale) {
    return StartTimer<DelayLoopTimer>(delay, loopNum, interval, std::move(command), std::move(onCompleted),
                                      updateType, isUnscale);
}

int TimeManager::StartDelayFrameLoop(int delay, int loopNum, int interval, lang::Action command,
                                     lang::Action onCompleted, TimerUpdateType updateType, bool isUnscale) {
    return StartTimer<DelayFrameLoopTimer>(delay, loopNum, interval, std::move(command),
                                           std::move(onCompleted), updateType, isUnscale);
}

// Also finds timers that have ended but are not swept yet. The map keeps ownership, so the pointer
// is good only until the sweep and should not be stored.
ITimer* TimeManager::Find(int id) {
    State& s = state();
    auto it = s.TimerDic.find(id);
    return it == s.TimerDic.end() ? nullptr : it->second.get();
}

bool TimeManager::IsUpdate(int id) { return Find(id) != nullptr; }

void TimeManager::Pause(int id) {
    if (ITimer* timer = Find(id)) timer->Pause();
}

void TimeManager::Resume(int id) {
    if (ITimer* timer = Find(id)) timer->Resume();
}

// Only marks the timer; unlinking is left to the next walk. That lets a callback stop its own
// timer, or any other, while the list is being walked.
void TimeManager::Stop(int id) {
    if (ITimer* timer = Find(id)) timer->Stop();
}

void TimeManager::OnUpdate(float deltaTime, float unscaleDeltaTime) {
    UpdateTimer(deltaTime, unscaleDeltaTime, static_cast<int>(TimerUpdateType::Update));
}

void TimeManager::OnFixedUpdate(float deltaTime, float unscaleDeltaTime) {
    UpdateTimer(deltaTime, unscaleDeltaTime, static_cast<int>(TimerUpdateType::FixedUpdate));
}

void TimeManager::OnLateUpdate(float deltaTime, float unscaleDeltaTime) {
    UpdateTimer(deltaTime, unscaleDeltaTime, static_cast<int>(TimerUpdateType::LateUpdate));
}

// One walk both updates and sweeps. In a list A, B, C where A's callback stops B, the walk reaches
// B, unlinks it and still updates C in the same pass. A timer that ends during its own update has
// already been passed and waits for the next walk.
void TimeManager::UpdateTimer(float deltaTime, float unscaleDeltaTime, int index) {
    State& s = state();
    TimerList& list = s.Timers[index];
    TimerBase* node = list.head;
    while (node) {
        if (node->isValid_) {
            node->Update(node->isUnscale_ ? unscaleDeltaTime : deltaTime);
            // Read after the call: a timer started by the callback is appended behind this one.
            node = node->next_;
            continue;
        }
        // Saved first, because the links are cleared below and the timer may be back in its pool
        // by the time the walk moves on.
        TimerBase* next = node->next_;
        if (node->prev_)
            node->prev_->next_ = next;
        else
            list.head = next;
        if (next)
            next->prev_ = node->prev_;
        else
            list.tail = node->prev_;
        node->prev_ = nullptr;
        node->next_ = nullptr;
        // Comes after the unlinking, so a timer never reaches its pool while a list still points
        // at it.
        RecycleTimer(node);
        node = next;
    }
}

void TimeManager::RecycleTimer(TimerBase* timer) {
    State& s = state();
    const int id = timer->id_;
    auto node = s.TimerDic.extract(id);
    if (node.empty()) return;
    // Moved out so the spare node keeps no timer alive, while this local keeps the object readable
    // until the function returns.
    std::shared_ptr<TimerBase> owned = std::move(node.mapped());
    s.spareNodes.push_back(std::move(node));
    // Given back only once the map has let go of the id, so the two never disagree on what is in
    // use.
    s.idPool.Recycle(id);
    // Back to the pool of its kind.
    std::apply(
        [&](auto&... pool) {
            // Tried on each of the six pools; every kind has its own KindOf value, so just one
            // matches. That match is also what makes the static cast valid, since the constructor
            // sets kind_ from the same KindOf. The Get inside decltype is never run, and the cast
            // copies the pointer, so owned stays set for the remaining comparisons.
            auto into = [&](auto& kindPool) {
                using T = typename decltype(kindPool.Get())::element_type;
                if (owned && timer->kind_ == T::KindOf()) kindPool.Recycle(std::static_pointer_cast<T>(owned));
            };
            (into(pool), ...);
        },
        s.pools);
}

}  // namespace fw
