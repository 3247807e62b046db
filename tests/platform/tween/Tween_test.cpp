#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/GComponent.h"
#include "platform/tween/GuiTweens.h"
#include "tests/support/World.h"

namespace {

using testsupport::World;
using testsupport::WorldOptions;

// Frames of 0.05 s, so a second is twenty frames.
struct TweenWorld : World {
    TweenWorld() : World(WorldOptions{.frameSeconds = 0.05}) { tween::KillAll(); }
};

TEST(TweenTest, ValueAtStartMiddleAndEnd) {
    struct Case {
        tween::Ease ease;
        float middle;
    };
    const Case cases[] = {
        {tween::Ease::Linear, 50},
        {tween::kDefaultEase, 75},  // OutQuad: 1 - 0.5^2
        {tween::Ease::InQuart, 6.25f},
        {tween::Ease::InOutQuad, 50},
    };
    for (const auto& c : cases) {
        TweenWorld world;
        float v = 0;
        int done = 0;
        tween::To([&] { return v; }, [&](float x) { v = x; }, 100, 1.0f).SetEase(c.ease).OnComplete([&] {
            ++done;
        });
        EXPECT_EQ(v, 0);  // nothing moves before the first frame
        world.Step(10);
        EXPECT_NEAR(v, c.middle, 0.01) << static_cast<int>(c.ease);
        world.Step(9);
        EXPECT_EQ(done, 0);
        world.Step(1);
        EXPECT_EQ(v, 100);  // the end value exactly
        EXPECT_EQ(done, 1);
        world.Step(5);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(tween::ActiveCount(), 0);
    }
}

TEST(TweenTest, StartValueIsTakenWhenTheTweenStarts) {
    TweenWorld world;
    float v = 10;
    tween::To([&] { return v; }, [&](float x) { v = x; }, 20, 0.2f)
        .SetDelay(0.2f)
        .SetEase(tween::Ease::Linear);
    v = 0;  // changed after making, before the delay has run
    world.Step(4);
    EXPECT_NEAR(v, 0, 0.01);
    world.Step(2);
    EXPECT_NEAR(v, 10, 0.01);
    world.Step(2);
    EXPECT_EQ(v, 20);
}

// The toast's timeline: fade in and rise over 0.2 s, hold, then fade out and rise again.
TEST(TweenTest, SequenceInsertsAtPositions) {
    TweenWorld world;
    auto* view = gui::New<gui::GComponent>();
    view->SetXY(0, 500);
    view->SetAlpha(0);
    const float time = 1.0f;
    std::vector<std::string> done;
    auto seq = tween::Sequence::Create();
    seq.Insert(0, tween::Fade(view, 1, 0.2f))
        .Insert(0, tween::MoveY(view, 300, 0.2f))
        .Insert(0.2f, tween::MoveY(view, 300, time - 0.5f))
        .Insert(time - 0.3f, tween::Fade(view, 0, 0.3f))
        .Insert(time - 0.3f, tween::MoveY(view, 200, 0.3f).OnComplete([&] { done.push_back("last move"); }))
        .SetTarget(view, view->LifeToken())
        .SetRecyclable(true)
        .OnComplete([&] { done.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq.Duration(), time);
    world.Step(4);  // 0.2 s
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(view->y(), 300);
    world.Step(9);  // 0.65 s: held
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(view->y(), 300);
    world.Step(4);  // 0.85 s: halfway out
    EXPECT_LT(view->alpha(), 1);
    EXPECT_GT(view->alpha(), 0);
    EXPECT_LT(view->y(), 300);
    EXPECT_TRUE(done.empty());
    world.Step(3);  // 1.0 s
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->y(), 200);
    EXPECT_EQ(done, (std::vector<std::string>{"last move", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

// The coin flight: per icon a delayed timeline (scatter, then fly in), all inserted at 0 of the flight.
TEST(TweenTest, SequencesNestAppendAndHandOverEndValues) {
    TweenWorld world;
    gui::Vector2 pos(0, 0);
    auto move = [&](gui::Vector2 to, float d) {
        return tween::To([&] { return pos; }, [&](gui::Vector2 p) { pos = p; }, to, d)
            .SetEase(tween::Ease::Linear);
    };
    std::vector<std::string> journal;
    auto icon = tween::Sequence::Create();
    icon.Insert(0, move({10, 10}, 0.5f))
        .Append(move({100, 0}, 0.5f).SetEase(tween::Ease::InQuart))
        .AppendCallback([&] { journal.push_back("icon done"); })
        .SetDelay(0.1f);
    auto flight = tween::Sequence::Create();
    flight.Insert(0, icon).AppendInterval(0.2f).OnComplete([&] { journal.push_back("flight done"); });
    EXPECT_FLOAT_EQ(flight.Duration(), 1.3f);

    world.Step(12);  // 0.6 s: the icon's scatter has just ended
    EXPECT_NEAR(pos.x, 10, 0.01);
    world.Step(1);  // the fly-in starts from the scatter's end point
    EXPECT_GT(pos.x, 10);
    EXPECT_LT(pos.x, 11);
    EXPECT_NEAR(pos.y, 10, 0.01);
    world.Step(9);  // 1.1 s
    EXPECT_EQ(pos, gui::Vector2(100, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"icon done"});
    world.Step(3);
    EXPECT_EQ(journal, std::vector<std::string>{"icon done"});
    world.Step(1);  // 1.3 s
    EXPECT_EQ(journal, (std::vector<std::string>{"icon done", "flight done"}));

    // A started tween cannot join a sequence.
    auto late = move({0, 0}, 1);
    world.Step(1);
    auto other = tween::Sequence::Create();
    other.Insert(0, late);
    EXPECT_TRUE(world.log.Contains("refused to insert"));
    EXPECT_FLOAT_EQ(other.Duration(), 0);
}

TEST(TweenTest, KillByTarget) {
    TweenWorld world;
    auto* a = gui::New<gui::GComponent>();
    auto* b = gui::New<gui::GComponent>();
    int done = 0;
    tween::Move(a, {100, 0}, 1).OnComplete([&] { ++done; });
    tween::Fade(a, 0, 1).OnComplete([&] { ++done; });
    tween::Move(b, {100, 0}, 1).OnComplete([&] { ++done; });
    auto seq = tween::Sequence::Create();
    seq.Insert(0, tween::Scale(a, {2, 2}, 1));  // inside a sequence of no target
    EXPECT_TRUE(tween::IsTweening(a));
    world.Step(2);
    EXPECT_EQ(tween::Kill(a), 3);
    EXPECT_FALSE(tween::IsTweening(a));
    float ax = a->x(), ascale = a->scaleX();
    world.Step(30);
    EXPECT_EQ(a->x(), ax);
    EXPECT_EQ(a->scaleX(), ascale);
    EXPECT_EQ(b->x(), 100);
    EXPECT_EQ(done, 1);

    // With complete: the end values and the callbacks, at once.
    tween::Move(a, {50, 0}, 1).OnComplete([&] { ++done; });
    EXPECT_EQ(tween::Kill(a, true), 1);
    EXPECT_EQ(a->x(), 50);
    EXPECT_EQ(done, 2);
}

TEST(TweenTest, ADisposedTargetNeverCallsBack) {
    TweenWorld world;
    auto* view = gui::New<gui::GComponent>();
    auto* other = gui::New<gui::GComponent>();
    int done = 0;
    tween::Move(view, {100, 0}, 0.5f).OnComplete([&] { ++done; });
    // A target disposed while it sits in a sequence: only its own tween goes.
    auto seq = tween::Sequence::Create();
    seq.Insert(0, tween::Move(other, {100, 0}, 0.5f).OnComplete([&] { ++done; }))
        .Insert(0, tween::DelayedCall(0.5f, [&] { done += 10; }));
    world.Step(2);
    view->Dispose();
    other->Dispose();
    float x = view->x();
    world.Step(20);
    EXPECT_EQ(view->x(), x);
    EXPECT_EQ(done, 10);
    EXPECT_EQ(tween::ActiveCount(), 0);

    // A target whose token has already expired when the tween is made.
    tween::To([] { return 0.0f; }, [&](float) { ++done; }, 1, 0.1f).SetTarget(view, view->LifeToken());
    world.Step(5);
    EXPECT_EQ(done, 10);
}

TEST(TweenTest, NegativeAndZeroLengthsCountAsZero) {
    TweenWorld world;
    float v = 0;
    int done = 0;
    tween::To([&] { return v; }, [&](float x) { v = x; }, 5, -1.0f).SetDelay(-3).OnComplete([&] { ++done; });
    tween::DelayedCall(-2, [&] { ++done; });
    tween::Value(0, 1, 0, [&](float) {}).OnComplete([&] { ++done; });
    EXPECT_EQ(done, 0);
    world.Step(1);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(done, 3);
    auto seq = tween::Sequence::Create();
    seq.AppendInterval(-1).Insert(-5, tween::DelayedCall(0, [&] { ++done; }));
    EXPECT_FLOAT_EQ(seq.Duration(), 0);
    world.Step(1);
    EXPECT_EQ(done, 4);
}

TEST(TweenTest, PooledRecordsAndStaleHandles) {
    TweenWorld world;
    int first = 0, second = 0;
    tween::Tween a = tween::DelayedCall(0.05f, [&] { ++first; });
    world.Step(1);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_GE(tween::PooledCount(), 1);
    int pooled = tween::PooledCount();
    tween::Tween b = tween::DelayedCall(0.1f, [&] { ++second; });
    EXPECT_EQ(tween::PooledCount(), pooled - 1);  // the record came from the pool
    a.Kill();                                     // the stale handle must not touch the record's new user
    EXPECT_TRUE(b.IsActive());
    world.Step(2);
    EXPECT_EQ(second, 1);
}

TEST(TweenTest, ATweenMadeInACallbackStartsWithTheNextFrame) {
    TweenWorld world;
    std::vector<int> frames;
    int frame = 0;
    tween::DelayedCall(0.05f, [&] { tween::DelayedCall(0, [&] { frames.push_back(frame); }); });
    for (frame = 1; frame <= 3; ++frame) world.Step(1);
    EXPECT_EQ(frames, std::vector<int>{2});
}

}  // namespace
