/*
 * Checks skeleton animations frame by frame: loading their data, playing, looping and queuing,
 * changes made from inside completion handlers, skins and materials, and disposal. Each test
 * starts a RigWorld, makes instances from the "fx_shine" fixture and steps the world. Most timing
 * tests let Complete handlers write to a Journal while Advance counts the frames, so an expected
 * line such as "idle@20" pins both which animation ended and on which frame. The world is declared
 * first in each test and so outlives the instances made in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/rig/SkeletonAnimation.h"
#include "tests/support/World.h"

namespace {

using testsupport::World;
using testsupport::WorldOptions;

// Frames of 0.05 s: "appear" (0.5 s) is ten frames, "idle" (1 s) twenty.
struct RigWorld : World {
    RigWorld() : World(WorldOptions{.frameSeconds = 0.05}) {}
};

// The fixture folder is found from this source file's path, not the working directory. A bundle
// that fails to load gives null, which TemplatesLoadFromBundles asserts against; the other tests
// take the data as present.
std::shared_ptr<rig::SkeletonData> LoadShine() {
    auto folder = std::filesystem::path(__FILE__).parent_path() / "fixtures/StreamingAssets/rig/test";
    auto bundle = assets::AssetBundle::LoadFromFile(folder.string());
    return bundle ? bundle->LoadAsset<rig::SkeletonData>("fx_shine") : nullptr;
}

// Journal of completions as "name@frame".
struct Journal {
    std::vector<std::string> lines;
    int frame = 0;
    void Note(const std::string& what) { lines.push_back(what + "@" + std::to_string(frame)); }
};

// The count goes up before the step, so a completion raised during the first step is noted as
// frame 1. Stepping the world directly would leave the journal's frame behind.
void Advance(World& world, Journal& journal, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++journal.frame;
        world.Step(1);
    }
}

TEST(RigTest, TemplatesLoadFromBundles) {
    RigWorld world;
    auto data = LoadShine();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name(), "fx_shine");
    ASSERT_EQ(data->animations.size(), 3u);
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 1.0f);
    EXPECT_EQ(data->FindAnimation("none"), nullptr);
    EXPECT_EQ(data->skins.front().name, "default");
    ASSERT_NE(data->material, nullptr);
    EXPECT_EQ(data->material->name(), "shine_mat");

    // Empty text, a top-level array, an object with no animations and an animations value that is
    // not a list: each must give null and a reason.
    const char* bad[] = {"", "[]", R"({"skins": ["a"]})", R"({"animations": 3})"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(rig::SkeletonData::Parse(text, "x", &error), nullptr) << text;
        EXPECT_FALSE(error.empty());
    }
    // Skins may be left out, a negative duration is clamped to 0, and "renderer": false leaves the
    // instance with a null renderer.
    auto noRenderer =
        rig::SkeletonData::Parse(R"({"animations": [{"name": "a", "duration": -2}], "renderer": false})");
    ASSERT_NE(noRenderer, nullptr);
    EXPECT_EQ(noRenderer->animations[0].duration, 0);
    EXPECT_EQ(rig::SkeletonAnimation(noRenderer).renderer(), nullptr);
}

TEST(RigTest, ALoopingAnimationCompletesEachPass) {
    RigWorld world;
    auto anim = rig::SkeletonAnimation::Create(LoadShine());
    Journal journal;
    anim->state().Complete.Add([&](rig::TrackEntry* e) { journal.Note(e->animationName()); });
    anim->SetLoop(true);
    anim->state().SetAnimation(0, "idle", true);
    // One frame more than three passes of twenty, so the third completion falls inside the run and
    // a fourth cannot.
    Advance(world, journal, 61);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"idle@20", "idle@40", "idle@60"}));
    EXPECT_EQ(anim->AnimationName(), "idle");
    EXPECT_EQ(anim->state().GetCurrent(0)->completions(), 3);
}

TEST(RigTest, AOnceAnimationCompletesOnceAndHolds) {
    RigWorld world;
    auto anim = rig::SkeletonAnimation::Create(LoadShine());
    Journal journal;
    auto* entry = anim->state().SetAnimation(0, "appear", false);
    ASSERT_NE(entry, nullptr);
    // Handlers on the entry run before those on the state, even within the same frame, as the
    // expected order below shows.
    entry->Complete.Add([&](rig::TrackEntry*) { journal.Note("entry"); });
    anim->state().Complete.Add([&](rig::TrackEntry*) { journal.Note("state"); });
    Advance(world, journal, 40);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"entry@10", "state@10"}));
    EXPECT_EQ(anim->AnimationName(), "appear");  // holds its last frame
    // Forty frames are 2 s of game time, yet the track time stops at the animation's length.
    EXPECT_FLOAT_EQ(anim->state().GetCurrent(0)->trackTime(), 0.5f);
}

TEST(RigTest, QueuedAnimationsFollowTheirPredecessor) {
    struct Case {
        const char* what;
        bool firstLoops;
        int framesBeforeQueue;
        bool loopOffOnQueue;  // as the container's AddRig does
        std::vector<std::string> expected;
    };
    // "appear" takes 10 frames and "idle" 20. Queued at frame 15 behind a finished "appear",
    // "idle" starts at once and completes at 15 + 20 = 35. Behind a looping "appear" it waits for
    // the pass under way to end at 20, so it completes at 40. Turning the loop off in mid-pass
    // gives the same frames, as the pass is still played out.
    const Case cases[] = {
        {"after a single pass", false, 0, false, {"appear@10", "idle@30", "idle@50"}},
        {"queued after it has already ended", false, 15, false, {"appear@10", "idle@35", "idle@55"}},
        {"after the current pass of a loop", true, 15, false, {"appear@10", "appear@20", "idle@40"}},
        {"a loop turned off ends its pass", true, 15, true, {"appear@10", "appear@20", "idle@40"}},
    };
    for (const auto& c : cases) {
        RigWorld world;
        auto anim = rig::SkeletonAnimation::Create(LoadShine());
        Journal journal;
        anim->state().Complete.Add([&](rig::TrackEntry* e) { journal.Note(e->animationName()); });
        anim->SetLoop(c.firstLoops);
        anim->SetAnimationName("appear");
        Advance(world, journal, c.framesBeforeQueue);
        if (c.loopOffOnQueue) anim->SetLoop(false);
        anim->state().AddAnimation(0, "idle", true, 0);
        // The total is 56 frames whatever the queuing point, enough for the latest expected
        // completion, at 55.
        Advance(world, journal, 56 - c.framesBeforeQueue);
        EXPECT_EQ(journal.lines, c.expected) << c.what;
        EXPECT_EQ(anim->AnimationName(), "idle") << c.what;
    }
}

TEST(RigTest, TimeScaleAndSpeed) {
    RigWorld world;
    auto anim = rig::SkeletonAnimation::Create(LoadShine());
    Journal journal;
    anim->state().Complete.Add([&](rig::TrackEntry* e) { journal.Note(e->animationName()); });
    // At double speed the 0.5 s of "appear" pass in 0.25 s, which is five frames.
    anim->SetTimeScale(2);
    anim->state().SetAnimation(0, "appear", false);
    Advance(world, journal, 5);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"appear@5"});
    anim->state().SetAnimation(0, "idle", true);
    anim->SetTimeScale(0);  // paused
    Advance(world, journal, 100);
    EXPECT_EQ(journal.lines.size(), 1u);
    // A negative scale is clamped to 0, so time can be paused but not run backwards.
    anim->SetTimeScale(-3);
    EXPECT_EQ(anim->timeScale(), 0);
}

TEST(RigTest, HandlersMayChangeTheStateWhileItRuns) {
    RigWorld world;
    auto anim = rig::SkeletonAnimation::Create(LoadShine());
    Journal journal;
    // Declared before it is assigned, so that the lambda can refer to it and remove itself from
    // the event while that event is being raised.
    lang::Event<rig::TrackEntry*>::Handler once;
    once = [&](rig::TrackEntry* e) {
        journal.Note("once " + e->animationName());
        anim->state().Complete.Remove(once);
        anim->state().SetAnimation(0, "idle", false);
    };
    anim->state().Complete.Add([&](rig::TrackEntry* e) { journal.Note("every " + e->animationName()); });
    anim->state().Complete.Add(once);
    anim->state().SetAnimation(0, "appear", false);
    Advance(world, journal, 35);
    // At frame 10 both handlers run in the order they were added, and the second starts "idle",
    // which ends 20 frames later. By then only "every" is still subscribed. "idle" does not loop,
    // so the last five frames add nothing.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"every appear@10", "once appear@10", "every idle@30"}));
}

TEST(RigTest, ZeroLengthAnimationsCompleteEachStep) {
    RigWorld world;
    auto anim = rig::SkeletonAnimation::Create(LoadShine());
    Journal journal;
    anim->state().Complete.Add([&](rig::TrackEntry* e) { journal.Note(e->animationName()); });
    // "flash" has no length, so a loop of it completes once per step and does not spin within a
    // single one.
    anim->state().SetAnimation(0, "flash", true);
    Advance(world, journal, 3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"flash@1", "flash@2", "flash@3"}));
    // An unknown name gives a null entry and an error in the log, so callers must check before
    // using the entry.
    EXPECT_EQ(anim->state().SetAnimation(0, "missing", true), nullptr);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "no animation missing"));
}

TEST(RigTest, SkinsSlotsAndMaterials) {
    RigWorld world;
    auto data = LoadShine();
    auto a = rig::SkeletonAnimation::Create(data);
    auto b = rig::SkeletonAnimation::Create(data);
    auto& skeleton = a->skeleton();
    EXPECT_EQ(skeleton.skin()->name, "default");
    EXPECT_TRUE(skeleton.SetSkin("gold"));
    // A refused skin or attachment returns false and leaves the current one in place.
    EXPECT_FALSE(skeleton.SetSkin("silver"));
    EXPECT_EQ(skeleton.skin()->name, "gold");
    EXPECT_EQ(skeleton.FindSlot("icon")->attachment(), "coin");
    EXPECT_TRUE(skeleton.SetAttachment("icon", "gem"));
    EXPECT_FALSE(skeleton.SetAttachment("icon", "star"));
    EXPECT_FALSE(skeleton.SetAttachment("wing", "gem"));
    EXPECT_EQ(skeleton.FindSlot("icon")->attachment(), "gem");
    // A text slot shows whatever text it is given.
    EXPECT_EQ(skeleton.FindSlot("label")->attachment(), "0");
    EXPECT_TRUE(skeleton.SetAttachment("label", "12"));
    EXPECT_EQ(skeleton.FindSlot("label")->attachment(), "12");
    skeleton.SetScaleX(-1);
    EXPECT_EQ(skeleton.scaleX(), -1);

    // Instances share their template's material until one gets its own copy.
    a->renderer()->sharedMaterial()->EnableKeyword("_Gray");
    EXPECT_TRUE(b->renderer()->sharedMaterial()->IsKeywordEnabled("_Gray"));
    // The clone is taken while the keyword is on and keeps it. Turning it off on the shared
    // material afterwards therefore reaches only the first instance.
    b->renderer()->SetMaterialOverride(b->renderer()->sharedMaterial()->Clone());
    a->renderer()->sharedMaterial()->DisableKeyword("_Gray");
    EXPECT_TRUE(b->renderer()->sharedMaterial()->IsKeywordEnabled("_Gray"));
    EXPECT_FALSE(a->renderer()->sharedMaterial()->IsKeywordEnabled("_Gray"));
}

TEST(RigTest, ADisposedInstanceStopsForGood) {
    RigWorld world;
    auto anim = rig::SkeletonAnimation::Create(LoadShine());
    int completions = 0;
    anim->state().Complete.Add([&](rig::TrackEntry*) {
        ++completions;
        // The looping "flash" would complete on each of the five steps; disposing during the first
        // completion must stop the rest, though the state is still running its handlers.
        anim->Dispose();  // from inside its own completion
    });
    anim->state().SetAnimation(0, "flash", true);
    world.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(anim->IsDisposed());
    // Counted while the disposed instance is still held. Releasing it changes nothing, so disposal
    // alone had already taken it out of the count.
    int before = rig::LiveInstanceCount();
    anim.reset();
    world.Step(1);
    EXPECT_EQ(rig::LiveInstanceCount(), before);
    // An instance the frame step no longer sees once nothing holds it.
    auto other = rig::SkeletonAnimation::Create(LoadShine());
    EXPECT_EQ(rig::LiveInstanceCount(), before + 1);
    other.reset();
    EXPECT_EQ(rig::LiveInstanceCount(), before);
}

}  // namespace
