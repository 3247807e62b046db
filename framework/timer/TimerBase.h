#pragma once
// Common state of the six timer kinds. A timer that completes, is stopped or whose callback fails
// becomes invalid and is swept out of its list by the next pass.
#include <string_view>

#include "framework/pool/IObjectPool.h"
#include "framework/timer/ITimer.h"

namespace fw {

class TimerBase : public ITimer, public IPoolObject {
public:
    int ID() const final { return id_; }
    bool IsValid() const final { return isValid_; }
    bool IsPlaying() const final { return isPlaying_; }
    bool IsUnscale() const final { return isUnscale_; }
    void SetIsUnscale(bool isUnscale) final { isUnscale_ = isUnscale; }
    const lang::Action& Command() const final { return command_; }
    void SetCommand(lang::Action command) final { command_ = std::move(command); }
    const lang::Action& OnCompleted() const final { return onCompleted_; }
    void SetOnCompleted(lang::Action onCompleted) final { onCompleted_ = std::move(onCompleted); }

    void Pause() final { isPlaying_ = false; }
    void Resume() final { isPlaying_ = true; }
    void Stop() final { isValid_ = false; }

    // Back to the fresh state; the id is kept.
    void Reset() override;

protected:
    enum class Kind : unsigned char { Delay, DelayFrame, Loop, LoopFrame, DelayLoop, DelayFrameLoop };
    explicit TimerBase(Kind kind) : kind_(kind) {}

    // Fires and completes once the delay has run; counter is what has been counted so far.
    template <class N>
    void DelayStep(N delay, N counter, std::string_view errorText, bool withTrace);
    // One update of the loop rules on counter (without growing it). keepRemainder: a firing takes
    // the interval off the counter instead of setting it back to 0.
    template <class N>
    void LoopStep(int& loopNum, N interval, N& counter, bool keepRemainder, std::string_view errorText);

    bool isPlaying_ = true;

private:
    friend class TimeManager;

    void Fire();
    void Complete();
    // Runs step; a throw ends the timer and is logged as errorText + message.
    template <class F>
    bool Guard(std::string_view errorText, bool withTrace, F&& step);

    bool isValid_ = true;
    int id_ = 0;
    bool isUnscale_ = false;
    lang::Action command_;
    lang::Action onCompleted_;

    // The intrusive links of the list the timer runs on.
    Kind kind_;
    TimerBase* prev_ = nullptr;
    TimerBase* next_ = nullptr;
};

}  // namespace fw
