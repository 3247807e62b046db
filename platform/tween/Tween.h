#pragma once
// Tweens and sequences, advanced once per frame on the engine's scaled frame time (the animation
// phase of the frame, see platform/engine/Engine.h).
//
// - A tween changes a value from where it stands when it starts (after its delay) to an end value
//   over its duration, with an easing curve (kDefaultEase unless set). It starts counting in the
//   first animation step after it was made; one made during a step starts in the next one. It is
//   complete once its delay and duration have run: the end value is written exactly, then its
//   completion callback runs, and the record goes back to the pool.
// - A sequence holds tweens, intervals and callbacks at positions on its own timeline. Insert puts one
//   at a position, Append at the current end of the timeline. A tween that sits in a sequence is
//   driven by it: it takes its start value when the sequence reaches its position, and its own
//   completion callback runs when the sequence passes its end. Items are processed in position
//   order, so one that ends where the next begins hands over its end value. A sequence takes no
//   more items once it has started; its completion runs after all its items.
// - A negative (or non-finite) duration, delay or position counts as zero. A zero-length tween
//   completes at its first step.
// - A tween may name a target (any address) and the target's life token: once the target has
//   ended the tween is killed at its next step and never calls back. Kill(target) kills every
//   tween (and sequence) on that target, also inside sequences.
// - Every record is reused from a pool once it is over. Handles carry a serial number, so a handle
//   kept past the end of its tween is inactive and killing it does nothing to the record's next user.
//   SetRecyclable is kept as the caller's statement of intent; all records are pooled.
#include <cstdint>
#include <functional>
#include <memory>

#include "lang/Delegate.h"
#include "lang/Life.h"
#include "platform/gui/Types.h"
#include "platform/tween/Ease.h"

namespace tween {

class Sequence;

class Tween {
public:
    Tween() = default;

    // Exists, has not been killed and has not completed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    Tween& SetEase(Ease ease);
    // Refused (logged) once the tween has started or sits in a sequence.
    Tween& SetDelay(float seconds);
    // Replaces the completion callback.
    Tween& OnComplete(lang::Action callback);
    // Called after every change of the value.
    Tween& OnUpdate(lang::Action callback);
    Tween& SetTarget(const void* target, lang::Life::Token life = {});
    Tween& SetRecyclable(bool recyclable);

    // Stops the tween; with complete, it first jumps to its end (end values, completion callbacks).
    void Kill(bool complete = false);

    // One pass in seconds, delay not included (a sequence: its whole timeline); 0 when inactive.
    float Duration() const;
    float Delay() const;
    // Seconds since it started counting, delay included.
    float Elapsed() const;
    const void* Target() const;

protected:
    friend class Sequence;
    friend struct Access;
    Tween(std::uint32_t slot, std::uint32_t serial) : slot_(slot), serial_(serial) {}

    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;  // 0: empty handle
};

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // Positions and intervals below zero count as zero. A tween that has started, that is already
    // in a sequence, or that is this sequence is refused (logged).
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(lang::Action callback);
    Sequence& InsertCallback(float atPosition, lang::Action callback);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& OnComplete(lang::Action callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& SetTarget(const void* target, lang::Life::Token life = {}) {
        Tween::SetTarget(target, std::move(life));
        return *this;
    }
    Sequence& SetRecyclable(bool recyclable) {
        Tween::SetRecyclable(recyclable);
        return *this;
    }

private:
    friend struct Access;
    Sequence(std::uint32_t slot, std::uint32_t serial) : Tween(slot, serial) {}
};

// Tweens a value from its current value (read through getter when the tween starts) to endValue.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<gui::Vector2()> getter, std::function<void(gui::Vector2)> setter,
         gui::Vector2 endValue, float duration);
Tween To(std::function<gui::Color()> getter, std::function<void(gui::Color)> setter, gui::Color endValue,
         float duration);
// Tweens a plain number from a fixed start, handing each value to onValue.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
// Runs callback once the seconds have run.
Tween DelayedCall(float seconds, lang::Action callback);

// Kills every tween on the target; returns how many were killed.
int Kill(const void* target, bool complete = false);
bool IsTweening(const void* target);
void KillAll();

// Advances every running tween by seconds. The engine's animation step calls it once per frame with
// the frame's scaled delta; the step is registered when the first tween is made.
void Update(float seconds);

// Running top-level tweens and sequences, and records waiting in the pool.
int ActiveCount();
int PooledCount();

}  // namespace tween
