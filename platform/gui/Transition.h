#pragma once
// A component's transition: a named timeline of a fixed length. The stand-in keeps its timing only
// (what it animates is package art): Play runs it on the engine's frame time and calls back when it
// has run its passes.
#include <string>

#include "lang/Delegate.h"
#include "platform/tween/Tween.h"

namespace gui {

class GComponent;

class Transition {
public:
    Transition(GComponent* owner, std::string name, float duration);
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    const std::string& name() const { return name_; }
    GComponent* owner() const { return owner_; }
    // One pass in seconds.
    float duration() const { return duration_; }

    void Play() { Play(1, 0, nullptr); }
    void Play(lang::Action onComplete) { Play(1, 0, std::move(onComplete)); }
    // times < 0 plays until stopped (onComplete never runs); 0 counts as 1. A negative delay counts
    // as 0. Playing again while it plays starts over and drops the earlier callback.
    void Play(int times, float delay, lang::Action onComplete);
    // Stops without calling back.
    void Stop();
    bool playing() const { return playing_; }

    // Stops; the owner's Dispose calls it.
    void Dispose() { Stop(); }

private:
    void StartTimer(float seconds);
    void OnTimer();

    GComponent* owner_;
    std::string name_;
    float duration_;
    bool playing_ = false;
    bool endless_ = false;
    lang::Action onComplete_;
    tween::Tween timer_;
};

}  // namespace gui
