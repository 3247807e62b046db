#pragma once
#include "lang/Delegate.h"

namespace fw {

// The list a timer runs on. Max is the number of lists, not a list.
enum class TimerUpdateType : int { Update = 0, FixedUpdate = 1, LateUpdate = 2, Max = 3 };

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual int ID() const = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsUnscale() const = 0;
    virtual void SetIsUnscale(bool isUnscale) = 0;
    virtual const lang::Action& Command() const = 0;
    virtual void SetCommand(lang::Action command) = 0;
    virtual const lang::Action& OnCompleted() const = 0;
    virtual void SetOnCompleted(lang::Action onCompleted) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
};

}  // namespace fw
