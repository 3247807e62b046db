/*
 * Keeps the playback clocks of rig instances, fires their start, complete and end events, and
 * holds the skin and slot attachments chosen for each. Create puts an instance in a process-wide
 * list and hooks Step into the engine's animation phase. Step hands the frame delta to each live
 * instance, whose Update scales it and passes it to the AnimationState, which advances its tracks
 * one by one. Event handlers may change tracks or create instances in the middle of this, so the
 * code works on copies and shared pointers and looks tracks up again after each event.
 */
#include "platform/rig/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace rig {

namespace {

// Frame deltas are floats; an animation of 1 s played in sixty frames of 1/60 s ends on the sixtieth.
constexpr double kEpsilon = 1e-5;

// Negative, infinite and NaN inputs become 0. Deltas, scales and delays pass through here, so a
// clock never runs backwards.
double Clean(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

// The weak pointer leaves ownership with the caller. born is the step count at creation.
struct Registered {
    std::weak_ptr<SkeletonAnimation> instance;
    std::uint64_t born = 0;
};

struct Registry {
    std::vector<Registered> instances;
    std::uint64_t step = 0;
    bool registered = false;
};

// Never destroyed: instances held by other statics may outlive it at exit.
Registry& R() {
    static Registry& registry = *new Registry;
    return registry;
}

void Step() {
    Registry& r = R();
    ++r.step;
    std::erase_if(r.instances, [](const Registered& e) { return e.instance.expired(); });
    // Handlers run by Update may call Create, which appends to the registry's list, so the loop
    // walks a copy. The lock in the loop keeps an instance alive through its own Update even if a
    // handler drops the last outside reference.
    auto snapshot = r.instances;
    float dt = engine::Time::deltaTime();
    for (const auto& e : snapshot) {
        if (e.born >= r.step) continue;  // made during this step: it starts with the next
        if (auto instance = e.instance.lock(); instance && !instance->IsDisposed()) instance->Update(dt);
    }
}

}  // namespace

// ---- AnimationState ----

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Returns null for a negative index, and for one past the end unless create is set. Growing the
// list may move the tracks, so a pointer from an earlier call must not be used after that.
AnimationState::Track* AnimationState::GetTrack(int track, bool create) {
    if (track < 0) return nullptr;
    auto index = static_cast<std::size_t>(track);
    if (index >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(index + 1);
    }
    return &tracks_[index];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const AnimationData& animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = &animation;
    entry->trackIndex_ = track;
    entry->loop_ = loop;
    return entry;
}

// Callers hold raw pointers to entries, so an entry taken off its track is kept here until the
// start of the next Update.
void AnimationState::Retire(const std::shared_ptr<TrackEntry>& entry) {
    if (entry) retired_.push_back(entry);
}

// The entry's own handlers run before those of the state.
void AnimationState::FireStart(const std::shared_ptr<TrackEntry>& entry) {
    entry->Start.Invoke(entry.get());
    Start.Invoke(entry.get());
}

void AnimationState::FireEnd(const std::shared_ptr<TrackEntry>& entry) {
    entry->End.Invoke(entry.get());
    End.Invoke(entry.get());
}

// A negative track is refused here too, so callers that get an animation back can rely on GetTrack
// with create set to return a track.
const AnimationData* AnimationState::FindAnimation(int track, std::string_view name) const {
    const AnimationData* animation = data_ ? data_->FindAnimation(name) : nullptr;
    if (!animation || track < 0) {
        engine::Debug::LogError("rig: no animation " + std::string(name) + " in " +
                                (data_ ? data_->name() : ""));
        return nullptr;
    }
    return animation;
}

// The track is emptied before End fires, so a handler finds it with no current entry. Queued
// entries are dropped without an event, as they never started. The reference must not be used
// after FireEnd, because a handler may grow the track list.
void AnimationState::EmptyTrack(Track& t) {
    auto old = std::move(t.current);
    t.current = nullptr;
    for (auto& queued : t.queue) Retire(queued);
    t.queue.clear();
    if (old) {
        Retire(old);
        FireEnd(old);
    }
}

// An unknown name returns before anything is touched, so the current animation plays on. Otherwise
// the old entry's End fires before the new entry's Start.
TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* animation = FindAnimation(track, name);
    if (!animation) return nullptr;
    EmptyTrack(*GetTrack(track, true));
    auto entry = NewEntry(track, *animation, loop);
    // Looked up a second time because End handlers may have grown the track list.
    GetTrack(track, true)->current = entry;
    FireStart(entry);
    return entry.get();
}

// A delay is stored as negative track time: 0.5 starts the clock at -0.5, and the animation begins
// when it reaches 0. On an empty track the entry becomes current and fires Start at once, before
// the delay has run; a queued entry counts its delay from the moment it takes over.
TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationData* animation = FindAnimation(track, name);
    if (!animation) return nullptr;
    auto entry = NewEntry(track, *animation, loop);
    entry->delay_ = static_cast<float>(Clean(delay));
    Track* t = GetTrack(track, true);
    if (!t->current) {
        entry->trackTime_ = -entry->delay_;
        t->current = entry;
        FireStart(entry);
    } else {
        t->queue.push_back(entry);
    }
    return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

int AnimationState::QueuedCount(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return 0;
    return static_cast<int>(tracks_[static_cast<std::size_t>(track)].queue.size());
}

void AnimationState::ClearTrack(int track) {
    if (Track* t = GetTrack(track, false)) EmptyTrack(*t);
}

// The size is read on each pass because End handlers may add tracks.
void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::SetTimeScale(float scale) { timeScale_ = static_cast<float>(Clean(scale)); }

void AnimationState::ClearHandlers() {
    Start.Clear();
    Complete.Clear();
    End.Clear();
    auto clear = [](TrackEntry* e) {
        if (!e) return;
        e->Start.Clear();
        e->Complete.Clear();
        e->End.Clear();
    };
    for (auto& t : tracks_) {
        clear(t.current.get());
        for (auto& q : t.queue) clear(q.get());
    }
}

// Entries retired since the last update are released here, before new events fire. A track that a
// handler adds during the loop is still advanced in this same update.
void AnimationState::Update(float seconds) {
    retired_.clear();
    double dt = Clean(seconds) * timeScale_;
    for (std::size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(static_cast<int>(i), dt);
}

// Walks the step one pass end at a time and carries the rest over. For a 1 s loop at 0.9 and a
// step of 1.3, it stops at 1.0 with 1.2 left, then at 2.0 with 0.2 left, and rests at 2.2 after
// two completions. Track time keeps growing over loops.
void AnimationState::AdvanceTrack(int index, double dt) {
    auto at = static_cast<std::size_t>(index);
    // Callbacks may set or queue animations, so the track is looked up again after each of them.
    auto changed = [&](const std::shared_ptr<TrackEntry>& cur) {
        return at >= tracks_.size() || tracks_[at].current != cur;
    };
    // Needs a non-empty queue. The old entry's End fires before the new one's Start, and false
    // means a handler changed the track, so the caller must stop working on it.
    auto takeOver = [&](const std::shared_ptr<TrackEntry>& cur) {
        Track& t = tracks_[at];
        auto next = t.queue.front();
        t.queue.erase(t.queue.begin());
        t.current = next;
        next->trackTime_ = -next->delay_;
        Retire(cur);
        FireEnd(cur);
        if (changed(next)) return false;
        FireStart(next);
        return !changed(next);
    };
    // Bounds the work of one step when a very short loop meets a long delta; time left over at the
    // limit is dropped.
    for (int guard = 0; guard < 100000; ++guard) {
        if (at >= tracks_.size()) return;
        auto cur = tracks_[at].current;
        if (!cur) return;
        // A held entry has finished and waits for a successor, so none of the step is spent on it.
        if (cur->held_) {
            if (tracks_[at].queue.empty() || !takeOver(cur)) return;
            continue;  // the next entry gets the whole step
        }
        double before = cur->trackTime_;
        double now = before + dt;
        double length = cur->animation_->duration;
        // Handled apart because the pass count below divides by the length. Such an entry
        // completes as soon as its delay has run, and a looping one completes again on each
        // update. With -0.2 on the clock and a step of 0.5, a queued successor receives 0.3.
        if (length <= 0) {
            if (now < -kEpsilon) {
                cur->trackTime_ = now;
                return;
            }
            cur->trackTime_ = 0;
            ++cur->completions_;
            cur->Complete.Invoke(cur.get());
            if (changed(cur)) return;
            Complete.Invoke(cur.get());
            if (changed(cur)) return;
            if (!tracks_[at].queue.empty()) {
                if (!takeOver(cur)) return;
                dt = std::max(0.0, now);
                continue;
            }
            if (!cur->loop_) cur->held_ = true;
            return;
        }
        // Counts the passes already completed: at 2.5 with a length of 1 it is 2, so the next
        // boundary is 3. The tolerance makes a clock resting on a boundary count that pass as
        // done, so it does not complete twice. Time still inside a delay counts as no passes.
        double passes = before < 0 ? 0 : std::floor((before + kEpsilon) / length);
        double boundary = (passes + 1) * length;
        if (now < boundary - kEpsilon) {
            cur->trackTime_ = now;
            return;
        }
        // The clock is put exactly on the boundary before the event, so Complete handlers do not
        // see an overshoot.
        cur->trackTime_ = boundary;
        ++cur->completions_;
        cur->Complete.Invoke(cur.get());
        if (changed(cur)) return;
        Complete.Invoke(cur.get());
        if (changed(cur)) return;
        dt = std::max(0.0, now - boundary);
        // A waiting entry takes over at the end of the current pass even when the current one
        // loops.
        if (!tracks_[at].queue.empty()) {
            if (!takeOver(cur)) return;
            continue;
        }
        // Read after the handlers, so a Complete handler can still switch looping on or off for
        // this entry.
        if (!cur->loop_) {
            cur->held_ = true;
            return;
        }
        if (dt <= 0) return;
    }
}

// ---- Skeleton ----

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Null data leaves the skeleton without skin or slots. The skin and slot pointers refer into
    // data_, which the skeleton keeps alive by sharing it.
    if (!data_) return;
    if (!data_->skins.empty()) skin_ = &data_->skins.front();
    for (const auto& s : data_->slots) {
        Slot slot;
        slot.data_ = &s;
        slot.attachment_ = s.attachment;
        slots_.push_back(std::move(slot));
    }
}

// An unknown name returns false without a log and keeps the current skin.
bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* skin = data_ ? data_->FindSkin(name) : nullptr;
    if (!skin) return false;
    skin_ = skin;
    return true;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (auto& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        engine::Debug::LogError("rig: no slot " + std::string(slotName));
        return false;
    }
    // An empty name clears the slot, and a text slot takes any name; other slots accept only names
    // on their list. A refusal leaves the attachment as it was.
    if (!attachment.empty() && !slot->data().text) {
        const auto& names = slot->data().attachments;
        if (std::find(names.begin(), names.end(), attachment) == names.end()) {
            engine::Debug::LogError("rig: slot " + std::string(slotName) + " has no attachment " +
                                    std::string(attachment));
            return false;
        }
    }
    slot->attachment_ = std::string(attachment);
    return true;
}

// ---- SkeletonAnimation ----

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::Create(std::shared_ptr<const SkeletonData> data) {
    if (!data) return nullptr;
    auto instance = std::make_shared<SkeletonAnimation>(std::move(data));
    Registry& r = R();
    if (!r.registered) {
        r.registered = true;
        // After the tweens (order 0) in the animation phase.
        engine::Engine::AddFrameStep(engine::FramePhase::Animation, Step, 20);
    }
    // Only instances made through Create are stepped by the engine. Step raises its count first,
    // so one born at count 4 is first updated in step 5.
    r.instances.push_back({instance, r.step});
    return instance;
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), skeleton_(data_), state_(data_) {
    // The parts above are built from data_, not from the moved-from parameter, so data_ must stay
    // declared before them in the class.
    if (data_ && data_->hasRenderer) renderer_ = std::make_unique<Renderer>(data_->material);
}

void SkeletonAnimation::SetTimeScale(float scale) { timeScale_ = static_cast<float>(Clean(scale)); }

// Applies to the entry now on track 0 as well as to names set later.
void SkeletonAnimation::SetLoop(bool loop) {
    loop_ = loop;
    if (TrackEntry* current = state_.GetCurrent(0)) current->SetLoop(loop);
}

std::string SkeletonAnimation::AnimationName() const {
    TrackEntry* current = state_.GetCurrent(0);
    return current ? current->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    if (name.empty())
        state_.ClearTrack(0);
    else
        state_.SetAnimation(0, name, loop_);
}

// This scale and the state's own multiply: a delta of 0.02 with 0.5 here and 2 on the state
// advances the tracks by 0.02.
void SkeletonAnimation::Update(float seconds) {
    if (disposed_) return;
    state_.Update(static_cast<float>(Clean(seconds) * timeScale_));
}

// The flag stops further updates, and clearing the handlers releases what they captured. A second
// call does nothing.
void SkeletonAnimation::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    state_.ClearHandlers();
}

// Expired entries stay listed until the next Step, so each one is checked here.
int LiveInstanceCount() {
    int count = 0;
    for (const auto& e : R().instances)
        if (auto instance = e.instance.lock(); instance && !instance->IsDisposed()) ++count;
    return count;
}

}  // namespace rig
