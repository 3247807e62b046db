/*
 * Runs tweens, delayed calls and sequences from a pool of records that handles address by slot and
 * serial. The factories take a record through Make, which also registers the per-frame step on
 * first use. Update adds the frame's time to the top-level records and passes it to Goto, which
 * applies a value or hands the time down to a sequence's children; Finish then runs the completion
 * callback. Callbacks may make or kill tweens, so a kill only marks the record, and RecycleDead
 * returns it to the pool once the busy count is back at zero.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace tween {

namespace {

using Vals = std::array<float, 4>;

// Frame deltas are floats; a tween of 0.2 s run in twelve frames of 1/60 s must end on the twelfth.
constexpr double kEpsilon = 1e-5;

// A Value writes interpolated numbers, a Sequence drives its children, an Interval waits out its
// duration, and a Callback finishes as soon as its time is reached.
enum class Kind : unsigned char { Value, Sequence, Interval, Callback };

// Refers to a record by slot and serial instead of a pointer, so a reused slot is noticed. The
// position is measured on the parent sequence's timeline and stays 0 in the top-level list.
struct Child {
    double at = 0;
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;
};

struct Node {
    std::uint32_t serial = 1;
    bool used = false;
    bool killed = false;
    // Completed is not killed: a finished child keeps its record, which Goto skips, until its
    // sequence is killed and takes it along.
    bool completed = false;
    bool started = false;
    bool inSequence = false;
    bool locked = false;  // a started sequence, or one that sits in another sequence
    bool recyclable = false;
    Kind kind = Kind::Value;
    Vals from{};
    Vals to{};
    std::function<Vals()> get;
    std::function<void(const Vals&)> set;
    Ease ease = kDefaultEase;
    double delay = 0;
    double duration = 0;  // a sequence: the end of its timeline
    double elapsed = 0;
    lang::Action onComplete;
    lang::Action onUpdate;
    const void* target = nullptr;
    lang::Life::Token life;
    std::vector<Child> children;
    std::uint64_t born = 0;
};

struct State {
    std::deque<Node> nodes;  // stable addresses; a slot is reused through the free list
    std::vector<std::uint32_t> free;
    std::vector<Child> top;           // top-level tweens and sequences in order of making
    std::vector<std::uint32_t> dead;  // killed or finished, recycled once nothing runs
    std::uint64_t step = 0;
    // Depth of running steps and kills. A kill made from a callback raises it from 1 to 2 and back
    // to 1, so the records the outer step still uses are not recycled under it.
    int busy = 0;
    bool registered = false;
};

// Never destroyed: tweens may be touched from other statics' destructors at exit.
State& S() {
    static State& state = *new State;
    return state;
}

// Negative, infinite and NaN times become 0. A NaN added to an elapsed time would stay there, and
// the tween would never reach its end.
double Clean(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return seconds;
}

void EnsureRegistered() {
    State& s = S();
    if (s.registered) return;
    // Set once and not reset, so the step is added a single time however many tweens are made.
    s.registered = true;
    engine::Engine::AddFrameStep(
        engine::FramePhase::Animation, [] { Update(engine::Time::deltaTime()); }, 0);
}

// Returns nullptr for a handle whose record has been recycled, because the serial no longer
// matches. A killed record is still found until then, so callers test that flag themselves.
Node* Find(std::uint32_t slot, std::uint32_t serial) {
    State& s = S();
    if (serial == 0 || slot >= s.nodes.size()) return nullptr;
    Node& n = s.nodes[slot];
    return n.used && n.serial == serial ? &n : nullptr;
}

bool Alive(std::uint32_t slot, std::uint32_t serial) {
    Node* n = Find(slot, serial);
    return n && !n->killed;
}

}  // namespace

struct Access {
    static Tween MakeTween(std::uint32_t slot, std::uint32_t serial) { return Tween(slot, serial); }
    static Sequence MakeSequence(std::uint32_t slot, std::uint32_t serial) { return Sequence(slot, serial); }
    static Node* NodeOf(const Tween& t) { return Find(t.slot_, t.serial_); }
};

namespace {

// A record without a life token counts as present, so a tween with no target runs to its end.
bool TargetGone(const Node& n) { return n.life && n.life->ended; }

void Recycle(std::uint32_t slot) {
    State& s = S();
    Node& n = s.nodes[slot];
    // The new serial makes old handles to this slot stale. Zero is skipped on wrap-around, since
    // Find takes it to mean no record.
    std::uint32_t next = n.serial + 1;
    if (next == 0) next = 1;
    n = Node{};
    n.serial = next;
    s.free.push_back(slot);
}

void RecycleDead() {
    State& s = S();
    if (s.busy > 0) return;
    // Resetting a record destroys its callbacks and whatever they captured, so the loop works on a
    // list of its own that such a destructor cannot change.
    auto dead = std::move(s.dead);
    s.dead.clear();
    for (auto slot : dead) Recycle(slot);
    std::erase_if(s.top, [](const Child& c) { return !Alive(c.slot, c.serial); });
}

// Marks the node and everything inside it as killed; the records are recycled once nothing runs.
void MarkKilled(std::uint32_t slot) {
    State& s = S();
    Node& n = s.nodes[slot];
    // A slot queued twice would enter the free list twice and be handed to two tweens at once.
    if (n.killed) return;
    n.killed = true;
    for (const auto& c : n.children)
        if (Alive(c.slot, c.serial)) MarkKilled(c.slot);
    s.dead.push_back(slot);
}

std::pair<std::uint32_t, std::uint32_t> Make(Kind kind) {
    EnsureRegistered();
    State& s = S();
    std::uint32_t slot;
    if (!s.free.empty()) {
        slot = s.free.back();
        s.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.nodes.size());
        s.nodes.emplace_back();
    }
    Node& n = s.nodes[slot];
    n.used = true;
    n.kind = kind;
    // Update skips records born in the step it runs, so one made inside a step waits for the next.
    n.born = s.step;
    s.top.push_back({0, slot, n.serial});
    return {slot, n.serial};
}

double FullLength(const Node& n) { return n.delay + n.duration; }

void Finish(std::uint32_t slot) {
    Node& n = S().nodes[slot];
    // Set before the callback runs, so inside it the handle is already inactive and a Kill on it
    // does nothing.
    n.completed = true;
    // The setter or the update callback may have ended the target just before this, and then the
    // completion callback must not run.
    if (TargetGone(n)) {
        MarkKilled(slot);
        return;
    }
    lang::Action callback = n.onComplete;
    callback.Invoke();
}

// Brings a record to time t on its parent's clock, with its own delay still included. Callers hold
// the busy count up, so the record stays in place even when a callback kills it. Records that are
// over are ignored, which lets a sequence offer the time to all its children at each step.
void Goto(std::uint32_t slot, std::uint32_t serial, double t) {
    Node* found = Find(slot, serial);
    if (!found || found->killed || found->completed) return;
    Node& n = *found;
    if (TargetGone(n)) {
        MarkKilled(slot);
        return;
    }
    // A child at 0.5 with a delay of 0.2 gets t = 0.1 when its sequence is at 0.6; its local time
    // is -0.1, so it does not start yet.
    double local = t - n.delay;
    if (local < -kEpsilon) return;
    switch (n.kind) {
        case Kind::Value: {
            if (!n.started) {
                n.started = true;
                // The start value is read when the delay is over, not when the tween is made, so
                // it continues from whatever earlier tweens left.
                if (n.get) n.from = n.get();
            }
            // A zero duration is done at once, which also keeps it out of the division below. A
            // done tween writes the end value itself, free of rounding.
            bool done = n.duration <= 0 || local >= n.duration - kEpsilon;
            Vals v = n.to;
            if (!done) {
                // From 10 to 20 over 1 s with OutQuad, local time 0.5 gives e = 0.75 and the value
                // 17.5.
                float e = Evaluate(n.ease, static_cast<float>(std::max(0.0, local) / n.duration));
                for (int i = 0; i < 4; ++i) v[i] = n.from[i] + (n.to[i] - n.from[i]) * e;
            }
            if (n.set) {
                auto set = n.set;
                set(v);
            }
            if (!Alive(slot, serial)) return;
            if (n.onUpdate) {
                // Runs on a copy, because the callback may call OnUpdate on this same tween and
                // replace the stored one.
                lang::Action update = n.onUpdate;
                update.Invoke();
                if (!Alive(slot, serial)) return;
            }
            if (done) Finish(slot);
            return;
        }
        case Kind::Interval:
            n.started = true;
            if (local >= n.duration - kEpsilon) Finish(slot);
            return;
        case Kind::Callback:
            n.started = true;
            Finish(slot);
            return;
        case Kind::Sequence: {
            n.started = true;
            n.locked = true;
            // Children run in order of position, each catching up fully before the next, so a long
            // frame still fires callbacks in timeline order. A child may kill the whole sequence,
            // hence the check after each one.
            std::size_t count = n.children.size();
            for (std::size_t i = 0; i < count; ++i) {
                Child c = S().nodes[slot].children[i];
                Goto(c.slot, c.serial, local - c.at);
                if (!Alive(slot, serial)) return;
            }
            if (local >= S().nodes[slot].duration - kEpsilon) Finish(slot);
            return;
        }
    }
}

Tween MakeValue(std::function<Vals()> get, std::function<void(const Vals&)> set, Vals end, float duration) {
    auto [slot, serial] = Make(Kind::Value);
    Node& n = S().nodes[slot];
    n.get = std::move(get);
    n.set = std::move(set);
    n.to = end;
    n.duration = Clean(duration);
    return Access::MakeTween(slot, serial);
}

}  // namespace

namespace {
// Stricter than Alive: a completed record is rejected too, so the setters and getters below have
// no effect on, or give defaults for, a tween that is over.
Node* Live(const Tween& t) {
    Node* n = Access::NodeOf(t);
    return n && !n->killed && !n->completed ? n : nullptr;
}
}  // namespace

bool Tween::IsActive() const { return Live(*this) != nullptr; }

Tween& Tween::SetEase(Ease ease) {
    if (Node* n = Live(*this)) n->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Node* n = Live(*this);
    if (!n) return *this;
    // The sequence added this item's delay to its own length at the insert, so a later change
    // would leave that length wrong.
    if (n->started || n->inSequence) {
        engine::Debug::LogWarning(
            "tween: the delay cannot change once the tween has started or sits in a sequence");
        return *this;
    }
    n->delay = Clean(seconds);
    return *this;
}

Tween& Tween::OnComplete(lang::Action callback) {
    if (Node* n = Live(*this)) n->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(lang::Action callback) {
    if (Node* n = Live(*this)) n->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const void* target, lang::Life::Token life) {
    if (Node* n = Live(*this)) {
        n->target = target;
        n->life = std::move(life);
    }
    return *this;
}

Tween& Tween::SetRecyclable(bool recyclable) {
    if (Node* n = Live(*this)) n->recyclable = recyclable;
    return *this;
}

void Tween::Kill(bool complete) {
    Node* n = Live(*this);
    if (!n) return;
    State& s = S();
    ++s.busy;
    // A time far beyond usual lengths makes the tween write its end value and run its callbacks; a
    // sequence passes it on to its children in order. An item inside a sequence is killed without
    // this jump.
    if (complete && !n->inSequence) Goto(slot_, serial_, 1e30);
    // Completing does not mark the record as killed, while a callback may already have done so.
    if (Alive(slot_, serial_)) MarkKilled(slot_);
    --s.busy;
    RecycleDead();
}

float Tween::Duration() const {
    Node* n = Live(*this);
    return n ? static_cast<float>(n->duration) : 0;
}

float Tween::Delay() const {
    Node* n = Live(*this);
    return n ? static_cast<float>(n->delay) : 0;
}

float Tween::Elapsed() const {
    Node* n = Live(*this);
    return n ? static_cast<float>(n->elapsed) : 0;
}

const void* Tween::Target() const {
    Node* n = Live(*this);
    return n ? n->target : nullptr;
}

Sequence Sequence::Create() {
    auto [slot, serial] = Make(Kind::Sequence);
    return Access::MakeSequence(slot, serial);
}

// Places an item on the timeline and moves it from the top-level list into the sequence, which
// then supplies its time. An item that is over, started or already owned is refused, so no record
// is driven by two parents.
Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    Node* seq = Live(*this);
    if (!seq) return *this;
    if (seq->locked) {
        engine::Debug::LogWarning("tween: a sequence takes no more items once it has started");
        return *this;
    }
    Node* item = Live(tween);
    if (!item || item == seq || item->inSequence || item->started) {
        engine::Debug::LogWarning(
            "tween: refused to insert a tween that is over, started, in a sequence or the sequence itself");
        return *this;
    }
    item->inSequence = true;
    // The parent measures the inner sequence now, so it must not grow afterwards.
    if (item->kind == Kind::Sequence) item->locked = true;
    double at = Clean(atPosition);
    State& s = S();
    std::erase_if(s.top, [&](const Child& c) { return c.slot == tween.slot_ && c.serial == tween.serial_; });
    Child child{at, tween.slot_, tween.serial_};
    // The upper bound puts an item behind those at the same position. A callback appended after a
    // 0.5 s tween at 0 lands at 0.5 and runs after it.
    auto pos = std::upper_bound(seq->children.begin(), seq->children.end(), child,
                                [](const Child& a, const Child& b) { return a.at < b.at; });
    seq->children.insert(pos, child);
    // An item at 0.3 with delay 0.1 and duration 0.4 ends at 0.8, so a sequence of length 0.5
    // grows to 0.8; one that is already longer keeps its length.
    seq->duration = std::max(seq->duration, at + FullLength(*item));
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    Node* seq = Live(*this);
    if (!seq) return *this;
    return Insert(static_cast<float>(seq->duration), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    Node* seq = Live(*this);
    if (!seq) return *this;
    if (seq->locked) {
        engine::Debug::LogWarning("tween: a sequence takes no more items once it has started");
        return *this;
    }
    // No record is made: the end of the timeline moves, and later appends start from there.
    seq->duration += Clean(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(lang::Action callback) {
    Node* seq = Live(*this);
    if (!seq) return *this;
    return InsertCallback(static_cast<float>(seq->duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, lang::Action callback) {
    if (!Live(*this)) return *this;
    auto [slot, serial] = Make(Kind::Callback);
    // A callback is a zero-length item whose completion callback is the action, so it is ordered
    // among the children like a tween.
    S().nodes[slot].onComplete = std::move(callback);
    return Insert(atPosition, Access::MakeTween(slot, serial));
}

namespace {
// All value types travel as four floats, which lets one interpolation loop serve numbers, vectors
// and colours. The unused places stay 0.
Vals Pack(float v) { return {v, 0, 0, 0}; }
Vals Pack(gui::Vector2 v) { return {v.x, v.y, 0, 0}; }
Vals Pack(gui::Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    std::function<Vals()> get;
    if (getter) get = [getter = std::move(getter)] { return Pack(getter()); };
    std::function<void(const Vals&)> set;
    if (setter) set = [setter = std::move(setter)](const Vals& v) { setter(v[0]); };
    return MakeValue(std::move(get), std::move(set), Pack(endValue), duration);
}

Tween To(std::function<gui::Vector2()> getter, std::function<void(gui::Vector2)> setter,
         gui::Vector2 endValue, float duration) {
    std::function<Vals()> get;
    if (getter) get = [getter = std::move(getter)] { return Pack(getter()); };
    std::function<void(const Vals&)> set;
    if (setter) set = [setter = std::move(setter)](const Vals& v) { setter(gui::Vector2(v[0], v[1])); };
    return MakeValue(std::move(get), std::move(set), Pack(endValue), duration);
}

Tween To(std::function<gui::Color()> getter, std::function<void(gui::Color)> setter, gui::Color endValue,
         float duration) {
    std::function<Vals()> get;
    if (getter) get = [getter = std::move(getter)] { return Pack(getter()); };
    std::function<void(const Vals&)> set;
    if (setter)
        set = [setter = std::move(setter)](const Vals& v) { setter(gui::Color(v[0], v[1], v[2], v[3])); };
    return MakeValue(std::move(get), std::move(set), Pack(endValue), duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    std::function<void(const Vals&)> set;
    if (onValue) set = [onValue = std::move(onValue)](const Vals& v) { onValue(v[0]); };
    Tween t = MakeValue(nullptr, std::move(set), Pack(to), duration);
    // With no getter, Goto leaves this start value as it is.
    if (Node* n = Access::NodeOf(t)) n->from = Pack(from);
    return t;
}

Tween DelayedCall(float seconds, lang::Action callback) {
    auto [slot, serial] = Make(Kind::Interval);
    Node& n = S().nodes[slot];
    n.duration = Clean(seconds);
    n.onComplete = std::move(callback);
    return Access::MakeTween(slot, serial);
}

int Kill(const void* target, bool complete) {
    if (!target) return 0;
    State& s = S();
    std::vector<Child> hits;
    // Scans the records instead of the top-level list, so items inside sequences are found too.
    // Hits are collected first because completing one may run callbacks that make or kill others.
    for (std::uint32_t i = 0; i < s.nodes.size(); ++i) {
        const Node& n = s.nodes[i];
        if (n.used && !n.killed && !n.completed && n.target == target) hits.push_back({0, i, n.serial});
    }
    int killed = 0;
    ++s.busy;
    for (const auto& h : hits) {
        Node* n = Find(h.slot, h.serial);
        // A hit that went down with an earlier one, such as a child of a killed sequence, is not
        // counted again.
        if (!n || n->killed) continue;
        if (complete && !n->inSequence) Goto(h.slot, h.serial, 1e30);
        if (Alive(h.slot, h.serial)) MarkKilled(h.slot);
        ++killed;
    }
    --s.busy;
    RecycleDead();
    return killed;
}

bool IsTweening(const void* target) {
    if (!target) return false;
    for (const Node& n : S().nodes)
        if (n.used && !n.killed && !n.completed && n.target == target) return true;
    return false;
}

// Killing the top-level records is enough, since a sequence takes its children with it. No
// completion callbacks run.
void KillAll() {
    State& s = S();
    auto top = s.top;
    ++s.busy;
    for (const auto& c : top)
        if (Alive(c.slot, c.serial)) MarkKilled(c.slot);
    --s.busy;
    RecycleDead();
}

void Update(float seconds) {
    State& s = S();
    double dt = Clean(seconds);
    ++s.step;
    ++s.busy;
    // Iterates over a copy, because callbacks may add tweens or move them into sequences while the
    // loop runs.
    auto top = s.top;
    for (const auto& c : top) {
        Node* n = Find(c.slot, c.serial);
        // A tween made by a callback in step 7 has born 7 and is skipped there; step 8 is the
        // first to advance it.
        if (!n || n->killed || n->inSequence || n->born >= s.step) continue;
        // The elapsed time includes the delay. Only top-level records gather it; a child's time is
        // derived from its sequence.
        n->elapsed += dt;
        Goto(c.slot, c.serial, n->elapsed);
        n = Find(c.slot, c.serial);
        // A finished top-level record has no parent to release it, so it is marked here and
        // recycled below.
        if (n && !n->killed && n->completed) MarkKilled(c.slot);
    }
    --s.busy;
    RecycleDead();
}

// A sequence counts as one, whatever it holds.
int ActiveCount() {
    int count = 0;
    for (const auto& c : S().top)
        if (Alive(c.slot, c.serial)) ++count;
    return count;
}

int PooledCount() { return static_cast<int>(S().free.size()); }

}  // namespace tween
