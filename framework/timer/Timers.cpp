/*
 * Holds the counting rules of the timers. Update turns a tick into a step, of seconds or of one
 * frame, and passes the counter to DelayStep or LoopStep, which decide whether to fire or
 * complete. The counter is tested before it grows, so the tick that reaches a limit is followed by
 * the firing one. Callbacks run inside Guard, which keeps a throw from breaking the manager's
 * walk.
 */
#include "framework/timer/Timers.h"

#include <exception>
#include <string>

#include "framework/core/LogUtil.h"

namespace fw {

namespace {
// Rethrowing is the way to get at the type held by an exception_ptr.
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
    // Cleared after the callback, which therefore still sees a valid timer; if it throws, Guard
    // clears the flag instead.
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
    // With a delay of 2 frames the counter reads 0, 1, 2, so the third pass fires. A failed
    // command skips completion.
    if (!Guard(errorText, withTrace, [&] { Fire(); })) return;
    Guard(errorText, withTrace, [&] { Complete(); });
}

template <class N>
void TimerBase::LoopStep(int& loopNum, N interval, N& counter, bool keepRemainder,
                         std::string_view errorText) {
    // A loop of zero rounds completes on its first step without firing.
    if (loopNum == 0) {
        Guard(errorText, false, [&] { Complete(); });
    } else if (interval > 0) {
        if (counter < interval) return;
        // A failing command leaves loopNum and the counter as they were.
        Guard(errorText, false, [&] {
            Fire();
            // With interval 1 and counter 2.5, one firing leaves 1.5, so the next update fires
            // again; without the remainder it restarts at 0.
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

template <class N, TimerShape S>
void CountTimer<N, S>::Update(float deltaTime) {
    if (!isPlaying_) return;
    N step{1};
    // Frame timers ignore deltaTime, so scaled and unscaled ones count alike.
    if constexpr (!kFrames) step = deltaTime;
    if constexpr (S == TimerShape::Delay) {
        // Only the seconds delay logs a (empty) trace.
        DelayStep(delay, timer, ErrorText(), !kFrames);
        timer += step;
    } else if constexpr (S == TimerShape::Loop) {
        LoopStep(loopNum, interval, timer, true, ErrorText());
        timer += step;
    } else {
        // With delay 2 and interval 3 in frames, passes 1 and 2 use up the delay, and firings come
        // on passes 6 and 9.
        if (timer < delay) {
            timer += step;
            return;
        }
        LoopStep(loopNum, interval, loopTimer, false, ErrorText());
        loopTimer += step;
    }
}

template <class N, TimerShape S>
void CountTimer<N, S>::Reset() {
    TimerBase::Reset();
    loopNum = 0;
    interval = N{};
    loopTimer = N{};
    timer = N{};
    delay = N{};
}

// The member templates are defined only here, so a new kind needs its own line.
template class CountTimer<float, TimerShape::Delay>;
template class CountTimer<int, TimerShape::Delay>;
template class CountTimer<float, TimerShape::Loop>;
template class CountTimer<int, TimerShape::Loop>;
template class CountTimer<float, TimerShape::DelayLoop>;
template class CountTimer<int, TimerShape::DelayLoop>;

}  // namespace fw
