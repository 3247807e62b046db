#pragma once
// The six timer kinds. Seconds are frame time; frames are passes of the timer's list.
#include "framework/timer/TimerBase.h"

namespace fw {

class DelayTimer : public TimerBase {
public:
    DelayTimer() : TimerBase(Kind::Delay) {}
    void SetData(float delay) { this->delay = delay; }
    void Update(float deltaTime) override;
    void Reset() override;

private:
    float delay = 0;
    float timer = 0;
};

class DelayFrameTimer : public TimerBase {
public:
    DelayFrameTimer() : TimerBase(Kind::DelayFrame) {}
    void SetData(int delay, lang::Action command, lang::Action onCompleted);
    void Update(float deltaTime) override;
    void Reset() override;

private:
    int delay = 0;
    int timer = 0;
};

class LoopTimer : public TimerBase {
public:
    LoopTimer() : TimerBase(Kind::Loop) {}
    void SetData(int loopNum, float interval, lang::Action command, lang::Action onCompleted);
    void Update(float deltaTime) override;
    void Reset() override;

private:
    int loopNum = 0;  // firings left; negative: endless
    float interval = 0;
    float timer = 0;
};

class LoopFrameTimer : public TimerBase {
public:
    LoopFrameTimer() : TimerBase(Kind::LoopFrame) {}
    void SetData(int loopNum, int interval, lang::Action command, lang::Action onCompleted);
    void Update(float deltaTime) override;
    void Reset() override;

private:
    int loopNum = 0;
    int interval = 0;
    int timer = 0;
};

class DelayLoopTimer : public TimerBase {
public:
    DelayLoopTimer() : TimerBase(Kind::DelayLoop) {}
    void SetData(float delay, int loopNum, float interval, lang::Action command, lang::Action onCompleted);
    void Update(float deltaTime) override;
    void Reset() override;

private:
    int loopNum = 0;
    float interval = 0;
    float loopTimer = 0;  // counted since the last firing
    float timer = 0;      // counted of the delay
    float delay = 0;
};

class DelayFrameLoopTimer : public TimerBase {
public:
    DelayFrameLoopTimer() : TimerBase(Kind::DelayFrameLoop) {}
    void SetData(int delay, int loopNum, int interval, lang::Action command, lang::Action onCompleted);
    void Update(float deltaTime) override;
    void Reset() override;

private:
    int loopNum = 0;
    int interval = 0;
    int loopTimer = 0;
    int timer = 0;
    int delay = 0;
};

}  // namespace fw
