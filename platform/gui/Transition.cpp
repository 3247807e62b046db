#include "platform/gui/Transition.h"

#include <cmath>

#include "platform/gui/GComponent.h"

namespace gui {

Transition::Transition(GComponent* owner, std::string name, float duration)
    : owner_(owner),
      name_(std::move(name)),
      duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

void Transition::Play(int times, float delay, lang::Action onComplete) {
    Stop();
    if (owner_ && owner_->IsDisposed()) return;
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    if (times == 0) times = 1;
    playing_ = true;
    endless_ = times < 0;
    onComplete_ = std::move(onComplete);
    // A finite run is one timer over all its passes, so no time is lost between passes.
    StartTimer(delay + duration_ * static_cast<float>(endless_ ? 1 : times));
}

void Transition::StartTimer(float seconds) {
    timer_ = tween::DelayedCall(seconds, lang::Action(this, &Transition::OnTimer));
    // Its own address as target: killing the tweens of the owner leaves its transitions alone.
    if (owner_) timer_.SetTarget(this, owner_->LifeToken());
}

void Transition::OnTimer() {
    if (endless_) {
        StartTimer(duration_);
        return;
    }
    playing_ = false;
    lang::Action done = std::move(onComplete_);
    onComplete_ = nullptr;
    done.Invoke();
}

void Transition::Stop() {
    timer_.Kill();
    timer_ = {};
    playing_ = false;
    endless_ = false;
    onComplete_ = nullptr;
}

}  // namespace gui
