#include "framework/timer/Timers.h"

#include <exception>
#include <string>

#include "framework/core/LogUtil.h"

namespace fw {

namespace {
std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

void TimerBase::Reset() {
    isUnscale_ = false;
    isValid_ = true;
    isPlaying_ = true;
    command_ = nullptr;
    onCompleted_ = nullptr;
}

// The callbacks are copied first, so one that replaces itself runs to its end.
void TimerBase::Fire() {
    if (!command_) return;
    lang::Action command = command_;
    command();
}

void TimerBase::Complete() {
    if (onCompleted_) {
        lang::Action onCompleted = onCompleted_;
        onCompleted();
    }
    isValid_ = false;
    isPlaying_ = false;
}

template <class F>
bool TimerBase::Guard(std::string_view errorText, bool withTrace, F&& step) {
    try {
        step();
        return true;
    } catch (...) {
        isValid_ = false;
        std::string line(errorText);
        line += Message(std::current_exception());
        if (withTrace) line += " , Trace : ";
        LogUtil::LogError(line);
        return false;
    }
}

template <class N>
void TimerBase::DelayStep(N delay, N counter, std::string_view errorText, bool withTrace) {
    // For frames, delay <= 0 is delay < 1.
    if (delay > 0 && counter < delay) return;
    if (!Guard(errorText, withTrace, [&] { Fire(); })) return;
    Guard(errorText, withTrace, [&] { Complete(); });
}

template <class N>
void TimerBase::LoopStep(int& loopNum, N interval, N& counter, bool keepRemainder,
                         std::string_view errorText) {
    if (loopNum == 0) {
        Guard(errorText, false, [&] { Complete(); });
    } else if (interval > 0) {
        if (counter < interval) return;
        // A failing command leaves loopNum and the counter as they were.
        Guard(errorText, false, [&] {
            Fire();
            counter = keepRemainder ? counter - interval : N{};
            if (loopNum > 0 && --loopNum == 0) Complete();
        });
    } else if (loopNum >= 1) {
        Guard(errorText, false, [&] {
            Fire();
            if (--loopNum == 0) Complete();
        });
    }
}

void DelayTimer::Update(float deltaTime) {
    if (!isPlaying_) return;
    DelayStep(delay, timer, "DelayTimer Invoke Error Message : ", true);
    timer += deltaTime;
}

void DelayTimer::Reset() {
    TimerBase::Reset();
    delay = 0;
    timer = 0;
}

void DelayFrameTimer::SetData(int delay, lang::Action command, lang::Action onCompleted) {
    this->delay = delay;
    SetCommand(std::move(command));
    SetOnCompleted(std::move(onCompleted));
}

void DelayFrameTimer::Update(float) {
    if (!isPlaying_) return;
    DelayStep(delay, timer, "DelayFrameTimer Invoke Error Message : ", false);
    timer += 1;
}

void DelayFrameTimer::Reset() {
    TimerBase::Reset();
    delay = 0;
    timer = 0;
}

void LoopTimer::SetData(int loopNum, float interval, lang::Action command, lang::Action onCompleted) {
    this->loopNum = loopNum;
    this->interval = interval;
    SetCommand(std::move(command));
    SetOnCompleted(std::move(onCompleted));
}

void LoopTimer::Update(float deltaTime) {
    if (!isPlaying_) return;
    LoopStep(loopNum, interval, timer, true, "LoopTimer Invoke Error Message : ");
    timer += deltaTime;
}

void LoopTimer::Reset() {
    TimerBase::Reset();
    loopNum = 0;
    interval = 0;
    timer = 0;
}

void LoopFrameTimer::SetData(int loopNum, int interval, lang::Action command, lang::Action onCompleted) {
    this->loopNum = loopNum;
    this->interval = interval;
    SetCommand(std::move(command));
    SetOnCompleted(std::move(onCompleted));
}

void LoopFrameTimer::Update(float) {
    if (!isPlaying_) return;
    LoopStep(loopNum, interval, timer, true, "LoopFrameTimer Invoke Error Message : ");
    timer += 1;
}

void LoopFrameTimer::Reset() {
    TimerBase::Reset();
    loopNum = 0;
    interval = 0;
    timer = 0;
}

void DelayLoopTimer::SetData(float delay, int loopNum, float interval, lang::Action command,
                             lang::Action onCompleted) {
    this->delay = delay;
    this->loopNum = loopNum;
    this->interval = interval;
    SetCommand(std::move(command));
    SetOnCompleted(std::move(onCompleted));
}

void DelayLoopTimer::Update(float deltaTime) {
    if (!isPlaying_) return;
    if (timer < delay) {
        timer += deltaTime;
        return;
    }
    LoopStep(loopNum, interval, loopTimer, false, "DelayLoopTimer Invoke Error Message : ");
    loopTimer += deltaTime;
}

void DelayLoopTimer::Reset() {
    TimerBase::Reset();
    loopNum = 0;
    interval = 0;
    loopTimer = 0;
    timer = 0;
    delay = 0;
}

void DelayFrameLoopTimer::SetData(int delay, int loopNum, int interval, lang::Action command,
                                  lang::Action onCompleted) {
    this->delay = delay;
    this->loopNum = loopNum;
    this->interval = interval;
    SetCommand(std::move(command));
    SetOnCompleted(std::move(onCompleted));
}

void DelayFrameLoopTimer::Update(float) {
    if (!isPlaying_) return;
    if (timer < delay) {
        timer += 1;
        return;
    }
    LoopStep(loopNum, interval, loopTimer, false, "DelayFrameLoopTimer Invoke Error Message : ");
    loopTimer += 1;
}

void DelayFrameLoopTimer::Reset() {
    TimerBase::Reset();
    loopNum = 0;
    interval = 0;
    loopTimer = 0;
    timer = 0;
    delay = 0;
}

}  // namespace fw
