#pragma once
// The six timer kinds: one class that counts seconds of frame time (float) or frames, passes of the
// timer's list (int), and fires once after a delay, in a loop, or in a loop after a delay.
#include <string_view>
#include <type_traits>

#include "framework/timer/TimerBase.h"

namespace fw {

enum class TimerShape { Delay, Loop, DelayLoop };

template <class N, TimerShape S>
class CountTimer final : public TimerBase {
public:
    using Count = N;

    CountTimer() : TimerBase(KindOf()) {}
    // The kind's numbers; what a kind does not use stays 0.
    void SetData(N delay, int loopNum, N interval) {
        this->delay = delay;
        this->loopNum = loopNum;
        this->interval = interval;
    }
    void Update(float deltaTime) override;
    void Reset() override;

    static constexpr bool kFrames = !std::is_floating_point_v<N>;
    static constexpr Kind KindOf() {
        if constexpr (S == TimerShape::Delay) return kFrames ? Kind::DelayFrame : Kind::Delay;
        if constexpr (S == TimerShape::Loop) return kFrames ? Kind::LoopFrame : Kind::Loop;
        return kFrames ? Kind::DelayFrameLoop : Kind::DelayLoop;
    }
    // The start of the log line of a failed callback.
    static constexpr std::string_view ErrorText() {
        constexpr std::string_view texts[] = {
            "DelayTimer Invoke Error Message : ",     "DelayFrameTimer Invoke Error Message : ",
            "LoopTimer Invoke Error Message : ",      "LoopFrameTimer Invoke Error Message : ",
            "DelayLoopTimer Invoke Error Message : ", "DelayFrameLoopTimer Invoke Error Message : "};
        return texts[static_cast<int>(KindOf())];
    }

private:
    int loopNum = 0;  // firings left; negative: endless
    N interval{};
    N loopTimer{};  // a loop after a delay: counted since the last firing
    N timer{};      // counted of the delay, or of the loop
    N delay{};
};

using DelayTimer = CountTimer<float, TimerShape::Delay>;
using DelayFrameTimer = CountTimer<int, TimerShape::Delay>;
using LoopTimer = CountTimer<float, TimerShape::Loop>;
using LoopFrameTimer = CountTimer<int, TimerShape::Loop>;
using DelayLoopTimer = CountTimer<float, TimerShape::DelayLoop>;
using DelayFrameLoopTimer = CountTimer<int, TimerShape::DelayLoop>;

}  // namespace fw
