/*
 * Tests timers that are started through static calls, advanced by the App update functions and
 * addressed by integer ids. A start call puts a timer on one of several update lists and returns
 * its id; each pass over that list lets the timer check what has elapsed and then add the new time
 * or frame. A timer that has ended or been stopped stays registered until a later pass sweeps it,
 * and only then does IsUpdate turn false. The last test covers the id source on its own. Callbacks
 * capture test locals by reference, so timers must not outlive the locals they use.
 */
#include "framework/timer/TimeManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/timer/IDPool.h"
#include "platform/engine/Debug.h"

using fw::App;
using fw::TimeManager;
using fw::TimerUpdateType;
using Start = std::function<int(lang::Action command, lang::Action onCompleted)>;

namespace {

std::vector<float> Each(float delta, int updates) {
    return std::vector<float>(static_cast<size_t>(updates), delta);
}

// The six kinds with their numbers, as a start of the timer under test.
Start Delay(float delay) {
    // Captures by value, because the start is stored in a case table and called after this
    // function has returned.
    return [=](lang::Action c, lang::Action d) { return TimeManager::StartDelay(delay, c, d); };
}
Start DelayFrames(int delay) {
    return [=](lang::Action c, lang::Action d) { return TimeManager::StartDelayFrame(delay, c, d); };
}
// A loopNum of -1 repeats without end and 0 completes without firing. An endless loop with an
// interval of 0 s does not fire at all, which lets other tests use it as a silent timer.
Start Loop(int loopNum, float interval) {
    return [=](lang::Action c, lang::Action d) { return TimeManager::StartLoop(loopNum, interval, c, d); };
}
Start LoopFrames(int loopNum, int interval) {
    return
        [=](lang::Action c, lang::Action d) { return TimeManager::StartLoopFrame(loopNum, interval, c, d); };
}
// The delay comes before the first interval: with 1 s, then 2 x 0.5 s, at 0.25 s an update, the
// delay is over in update 5 and the command runs in updates 7 and 9.
Start DelayLoop(float delay, int loopNum, float interval) {
    return [=](lang::Action c, lang::Action d) {
        return TimeManager::StartDelayLoop(delay, loopNum, interval, c, d);
    };
}
// The delay and the first interval can end in one update: with both at 0 frames the first firing
// is in update 1.
Start DelayFrameLoop(int delay, int loopNum, int interval) {
    return [=](lang::Action c, lang::Action d) {
        return TimeManager::StartDelayFrameLoop(delay, loopNum, interval, c, d);
    };
}

// The expected updates follow from one rule: a timer compares first and adds the delta afterwards.
// A 1 s delay at 0.25 s an update has 0.75 s in hand when update 4 compares and 1.0 s in update 5,
// so it fires in 5. A delay of 0 or less therefore fires in update 1, and 10 frames fire in update
// 11.
struct TimerCase {
    const char* name;
    Start start;
    // Big deltas show how loops treat surplus time. A loop fires at most once an update and keeps
    // the remainder: an interval of 0.5 s with one delta of 2 s fires in updates 2, 3, 4 and 5. A
    // delay loop drops the remainder: an interval of 1 s at 0.75 s an update fires in 3, 5 and 7,
    // where the plain loop fires in 3, 4, 5 and 7.
    std::vector<float> deltas;  // one App::Update per entry
    std::vector<int> fires;     // updates (from 1) in which the command ran
    std::vector<int> completes;
    // Paused time does not count but earlier time is kept. For the 1 s delay, update 1 adds 0.25
    // s, updates 2 and 3 are skipped, and updates 4 to 6 add the rest, so it fires in 7 instead of
    // 5.
    int pauseBefore = 0;  // update before which the timer is paused, resumed, stopped (0: never)
    int resumeBefore = 0;
    int stopBefore = 0;
    // Stopping from within the command cancels the firings still to come. If that firing was the
    // last one, completion is still reported: a loop of 2 stopped in its second firing completes,
    // a loop of 3 stopped in its first does not.
    int stopInCommandAt = 0;  // the firing whose command stops its own timer
};

}  // namespace

// The cases run one after another, so each kind's pooled timer objects are reused with their state
// reset in between.
TEST(TimeManager, FiringSchedule) {
    // clang-format off
    const TimerCase cases[] = {
        // name, start, deltas, fires, completes[, pause, resume, stop before update; stop in firing]
        {"delay 1 s",            Delay(1.0f),               Each(0.25f, 6),     {5},         {5}},
        {"delay 0 s",            Delay(0.0f),               Each(0.25f, 2),     {1},         {1}},
        {"delay -1 s",           Delay(-1.0f),              Each(0.25f, 2),     {1},         {1}},
        {"delay 10 frames",      DelayFrames(10),           Each(0.25f, 12),    {11},        {11}},
        {"delay 0 frames",       DelayFrames(0),            Each(0.25f, 2),     {1},         {1}},
        {"loop 3 x 0.5 s",       Loop(3, 0.5f),             Each(0.25f, 8),     {3, 5, 7},   {7}},
        {"loop 0 times",         Loop(0, 0.5f),             Each(0.25f, 2),     {},          {1}},
        {"loop 3 x 0 s",         Loop(3, 0.0f),             Each(0.25f, 5),     {1, 2, 3},   {3}},
        {"endless 0 s",          Loop(-1, 0.0f),            Each(0.25f, 3),     {},          {}},
        {"endless 30 s",         Loop(-1, 30.0f),           Each(10, 10),       {4, 7, 10},  {}},
        {"loop remainder",       Loop(-1, 1.0f),            Each(0.75f, 7),     {3, 4, 5, 7}, {}},
        {"loop catching up",     Loop(-1, 0.5f),            {2, 0, 0, 0, 0, 0}, {2, 3, 4, 5}, {}},
        {"frame loop 2 x 3",     LoopFrames(2, 3),          Each(0.25f, 8),     {4, 7},      {7}},
        {"frame loop 2 x 0",     LoopFrames(2, 0),          Each(0.25f, 3),     {1, 2},      {2}},
        {"1 s, 2 x 0.5 s",       DelayLoop(1.0f, 2, 0.5f),  Each(0.25f, 10),    {7, 9},      {9}},
        {"delay loop restarts",  DelayLoop(0.0f, -1, 1.0f), Each(0.75f, 7),     {3, 5, 7},   {}},
        {"2 frames, 2 x 2",      DelayFrameLoop(2, 2, 2),   Each(0.25f, 8),     {5, 7},      {7}},
        {"0 frames, 2 x 0",      DelayFrameLoop(0, 2, 0),   Each(0.25f, 3),     {1, 2},      {2}},
        {"paused delay",         Delay(1.0f),               Each(0.25f, 8),     {7},         {7}, 2, 4},
        {"paused frame loop",    LoopFrames(-1, 2),         Each(0.25f, 8),     {3, 7},      {},  4, 6},
        {"stopped at once",      Delay(0.0f),               Each(0.25f, 2),     {},          {},  0, 0, 1},
        {"stopped endless",      Loop(-1, 0.5f),            Each(0.25f, 8),     {3},         {},  0, 0, 4},
        {"stops in last firing", Loop(2, 0.0f),             Each(0.25f, 4),     {1, 2},      {2}, 0, 0, 0, 2},
        {"stops in first of 3",  Loop(3, 0.0f),             Each(0.25f, 4),     {1},         {},  0, 0, 0, 1},
        {"stops in delay",       Delay(0.0f),               Each(0.25f, 2),     {1},         {1}, 0, 0, 0, 1},
        {"stops in endless",     Loop(-1, 0.5f),            Each(0.25f, 8),     {3},         {},  0, 0, 0, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::vector<int> fires, completes;
        int update = 0;
        int id = 0;
        // The command reads id by reference. That works because starting does not run the command:
        // the first firing comes in an update, when id already holds the returned value.
        id = c.start(
            [&] {
                fires.push_back(update);
                if (static_cast<int>(fires.size()) == c.stopInCommandAt) TimeManager::Stop(id);
            },
            [&] { completes.push_back(update); });
        for (float delta : c.deltas) {
            ++update;
            // Applied before the update of the same number, so a stop before update 1 prevents
            // even a zero delay from firing.
            if (update == c.pauseBefore) TimeManager::Pause(id);
            if (update == c.resumeBefore) TimeManager::Resume(id);
            if (update == c.stopBefore) TimeManager::Stop(id);
            App::Update(delta, delta);
        }
        EXPECT_EQ(fires, c.fires) << c.name;
        EXPECT_EQ(completes, c.completes) << c.name;
        // Harmless for timers that have already ended. An endless one must go here, since its
        // callbacks refer to variables of this iteration; the empty update then sweeps it.
        TimeManager::Stop(id);
        App::Update(0, 0);
        EXPECT_FALSE(TimeManager::IsUpdate(id)) << c.name;
    }
}

TEST(TimeManager, IdsCountFromOneAndStaleIdsAddressNothing) {
    int firstFired = 0, secondFired = 0;
    const int first = TimeManager::StartDelay(0.0f, [&] { ++firstFired; });
    const int second = TimeManager::StartLoop(-1, 0.0f, nullptr);
    // Holds only if no timer has taken an id from the sequence before this test.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Max is the bound of the list types and not a list. The failed start uses up no id, as the
    // next successful start gets 3.
    EXPECT_THROW(TimeManager::StartDelay(0.0f, nullptr, nullptr, TimerUpdateType::Max), std::out_of_range);

    App::Update(0.1f, 0.1f);
    EXPECT_EQ(firstFired, 1);
    EXPECT_TRUE(TimeManager::IsUpdate(first));  // completed, not yet swept
    App::Update(0.1f, 0.1f);
    EXPECT_FALSE(TimeManager::IsUpdate(first));

    // The swept id is not handed out again; the stale id reaches no timer.
    const int third = TimeManager::StartLoop(-1, 0.0f, nullptr);
    // Compares with 0 frames in the first update below and with 1 in the second, where it fires.
    const int fourth = TimeManager::StartDelayFrame(1, [&] { ++secondFired; });
    EXPECT_EQ(third, 3);
    EXPECT_EQ(fourth, 4);
    // If these stale calls reached a live timer, the third would be gone or the fourth would not
    // have fired by the checks below.
    TimeManager::Stop(first);
    TimeManager::Pause(first);
    TimeManager::Resume(first);
    EXPECT_FALSE(TimeManager::IsUpdate(first));
    App::Update(0.1f, 0.1f);
    App::Update(0.1f, 0.1f);
    EXPECT_EQ(secondFired, 1);
    EXPECT_TRUE(TimeManager::IsUpdate(third));
    TimeManager::Stop(42);  // never issued
    EXPECT_FALSE(TimeManager::IsUpdate(42));
}

// With 1 s of scaled time a tick, a 1 s delay is reached when tick 2 compares. With 0.5 s of
// unscaled time a tick it takes until tick 3.
TEST(TimeManager, EachListRunsOnItsOwnTickWithItsOwnTime) {
    struct Case {
        const char* name;
        TimerUpdateType list;
        bool unscaled;
        // Not called; it is compared below to find out which list the case is about.
        void (*tick)(float, float);
        std::vector<int> fires;
    } cases[] = {
        {"update, scaled", TimerUpdateType::Update, false, &App::Update, {2}},
        {"update, unscaled", TimerUpdateType::Update, true, &App::Update, {3}},
        {"fixed update", TimerUpdateType::FixedUpdate, false, &App::FixedUpdate, {2}},
        {"late update", TimerUpdateType::LateUpdate, false, &App::LateUpdate, {2}},
    };
    for (const auto& c : cases) {
        std::vector<int> fires;
        int tick = 0;
        const int id = TimeManager::StartDelay(
            1.0f, [&] { fires.push_back(tick); }, nullptr, c.list, c.unscaled);
        for (tick = 1; tick <= 4; ++tick) {
            // Only the timer's own tick moves it; scaled time is 1 s and unscaled time 0.5 s a tick.
            App::Update(1.0f, 0.5f);
            App::FixedUpdate(1.0f, 0.5f);
            App::LateUpdate(1.0f, 0.5f);
            // Moves the Update list once more for timers on other lists. If they listened to
            // Update as well, they would fire in tick 1 instead of tick 2.
            if (c.tick != &App::Update) App::Update(1.0f, 0.5f);
        }
        EXPECT_EQ(fires, c.fires) << c.name;
        TimeManager::Stop(id);
    }
}

// A pass also visits timers added while it runs, so a zero delay started in a callback fires
// before the pass ends. A callback that keeps starting zero delays on its own list would keep the
// pass going.
TEST(TimeManager, TimerStartedInAPassRunsInThatPassOnItsList) {
    std::vector<std::string> fired;
    TimeManager::StartDelay(0.0f, [&] {
        fired.push_back("outer");
        TimeManager::StartDelay(0.0f, [&] { fired.push_back("same list"); });
        TimeManager::StartDelay(
            0.0f, [&] { fired.push_back("late list"); }, nullptr, TimerUpdateType::LateUpdate);
    });
    App::Update(0.1f, 0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "same list"}));
    App::LateUpdate(0.1f, 0.1f);
    EXPECT_EQ(fired.back(), "late list");
}

// An exception from the command or the completion is caught and logged as one error, and ends that
// timer. A failing command also means that completion is not called.
TEST(TimeManager, FailingCallbackIsLoggedAndEndsOnlyItsTimer) {
    struct Case {
        const char* name;
        Start start;
        std::string line;
    } cases[] = {
        {"delay", Delay(0.0f), "DelayTimer Invoke Error Message : boom , Trace : "},
        {"frame delay", DelayFrames(0), "DelayFrameTimer Invoke Error Message : boom"},
        {"loop", Loop(2, 0.0f), "LoopTimer Invoke Error Message : boom"},
        {"frame loop", LoopFrames(2, 0), "LoopFrameTimer Invoke Error Message : boom"},
        {"delay loop", DelayLoop(0.0f, 2, 0.0f), "DelayLoopTimer Invoke Error Message : boom"},
        {"frame delay loop", DelayFrameLoop(0, 2, 0), "DelayFrameLoopTimer Invoke Error Message : boom"},
    };
    for (const auto& c : cases) {
        for (bool commandFails : {true, false}) {
            engine::LogCapture log;
            int commands = 0, completions = 0, neighbour = 0;
            const int id = c.start(
                [&] {
                    ++commands;
                    if (commandFails) throw std::runtime_error("boom");
                },
                [&] {
                    ++completions;
                    throw std::runtime_error("boom");
                });
            // Both are started after the failing timer, so they sit behind it in the same list and
            // show whether the pass goes on after the exception.
            const int after = TimeManager::StartLoop(-1, 0.0f, nullptr);
            const int counted = TimeManager::StartLoopFrame(-1, 1, [&] { ++neighbour; });
            for (int i = 0; i < 4; ++i) App::Update(0.25f, 0.25f);
            // Loop kinds here fire twice before completing; a failing command ends them at the first firing.
            const int expectedCommands = (commandFails || c.line.find("Loop") == std::string::npos) ? 1 : 2;
            EXPECT_EQ(commands, expectedCommands) << c.name << commandFails;
            EXPECT_EQ(completions, commandFails ? 0 : 1) << c.name << commandFails;
            // Fatal on purpose, because the lines below index the first entry.
            ASSERT_EQ(log.Lines().size(), 1u) << c.name << commandFails;
            EXPECT_EQ(log.Lines()[0].text, c.line) << c.name << commandFails;
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_FALSE(TimeManager::IsUpdate(id)) << c.name;
            // Interval of 1 frame over 4 updates: the first compares with 0, the other three fire.
            // An aborted pass would lower the count.
            EXPECT_EQ(neighbour, 3) << c.name;  // the timers behind it ran on
            TimeManager::Stop(after);
            // Must be stopped and swept before the iteration ends, as its callback refers to
            // neighbour.
            TimeManager::Stop(counted);
            App::Update(0, 0);
        }
    }
}

TEST(IDPool, WrapsBelowTheLargestIntAndSkipsIdsInUse) {
    // Starts close to the limit so that a few calls reach the wrap. INT_MAX itself is not handed
    // out; after INT_MAX - 1 the pool goes back to its starting value and searches upwards for a
    // free id.
    fw::IDPool pool(INT_MAX - 3);
    EXPECT_EQ(pool.PoolName(), "IDPool");
    EXPECT_EQ(pool.Get(), INT_MAX - 3);
    EXPECT_EQ(pool.Get(), INT_MAX - 2);
    pool.Recycle(INT_MAX - 2);
    pool.Recycle(12345);                 // not in use: ignored
    EXPECT_EQ(pool.Get(), INT_MAX - 1);  // not reused before the wrap
    EXPECT_EQ(pool.Get(), INT_MAX - 2);  // wrapped: INT_MAX - 3 is still in use

    fw::IDPool fromZero;
    EXPECT_EQ(fromZero.Get(), 0);
    // Freed, but the pool moves on to 1, so an id kept by mistake does not soon refer to something
    // new.
    fromZero.Recycle(0);
    EXPECT_EQ(fromZero.Get(), 1);
}
