/*
 * Checks how a rig container loads a rig into a GLoader3D, plays animations, runs completion
 * callbacks and lets go of its instance. The fixture registers the pool and asset modules and puts
 * one loader on the root; tests attach a container to it through RigUtil and then step the world,
 * since asynchronous loads and animations advance only with frames. Loaded() hands out a container
 * that is ready to play, Completions() turns callbacks into frame numbers, and Live() shows
 * whether instances were released. Loads finish inside the call or some frames later, so the order
 * of creating, setting callbacks and stepping matters.
 */
#include "shell/ui/rig/UIRigContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/core/App.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/assets/Paths.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GRoot.h"
#include "platform/rig/SkeletonAnimation.h"
#include "shell/ui/rig/RigUtil.h"
#include "tests/game/shell/ui/PaneTestSupport.h"
#include "tests/support/World.h"

namespace {

using game::RigUtil;
using game::UIRigContainer;

// Frames of 0.05 s: "appear" (0.5 s) takes ten frames, "idle" (1 s) twenty.
class RigContainerTest : public ::testing::Test {
protected:
    RigContainerTest() : world(testsupport::WorldOptions{.frameSeconds = 0.05}) {}

    // The root path and both modules are in place before a load can start. GRoot is one shared
    // object, so it is disposed first to drop what an earlier test left on it.
    void SetUp() override {
        assets::Paths::SetRoot(panetest::FixtureRoot());
        gui::GRoot::inst()->Dispose();
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<fw::AssetManager>());
        fw::App::Initialize();
        loader = gui::New<gui::GLoader3D>();
        loader->SetSize(200, 100);
        // The pivot is at the middle of the bottom edge; the anchor check in the first test
        // depends on it and on the size above.
        loader->SetPivot(0.5f, 1.0f);
        gui::GRoot::inst()->AddChild(loader);
        // Taken before the fixture loads a rig, so Live() ignores instances that existed before
        // this test.
        liveBefore = rig::LiveInstanceCount();
    }
    // The root goes first, so the loader and its rig are disposed while the pool and asset modules
    // are still registered.
    void TearDown() override {
        gui::GRoot::inst()->Dispose();
        fw::App::Terminate();
        assets::Paths::SetRoot("");
    }

    // Returns the container only when its load has completed, otherwise nullptr, so a test can
    // stop at its ASSERT_NE. The asynchronous path waits at most one second of game time, which is
    // 20 frames.
    UIRigContainer* Loaded(bool sync = true) {
        UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Test", "fx_light", sync);
        if (!sync) world.RunUntil([rig] { return rig->InitializeCompleted(); }, 1.0);
        return rig && rig->InitializeCompleted() ? rig : nullptr;
    }

    // Completions as "name@frame", frames counted from the call.
    std::vector<std::string> Completions(UIRigContainer* rig, int frames, bool once = false) {
        std::vector<std::string> seen;
        int frame = 0;
        // Captures frame by reference: the loop below sets it before each step, so a completion
        // during the tenth step is noted as "@10".
        UIRigContainer::TrackEntryAction note = [&seen, &frame](rig::TrackEntry* entry) {
            seen.push_back(entry->animationName() + "@" + std::to_string(frame));
        };
        if (once) {
            rig->OnCompletedOnce(note);
        } else {
            rig->OnCompleted(note);
        }
        for (frame = 1; frame <= frames; ++frame) world.Step(1);
        // The callback refers to the locals seen and frame, so it must be off the rig before they
        // go out of scope.
        rig->ClearCompleted();
        return seen;
    }

    int Live() const { return rig::LiveInstanceCount() - liveBefore; }

    testsupport::World world;
    gui::GLoader3D* loader = nullptr;
    int liveBefore = 0;
};

TEST_F(RigContainerTest, LoadsSynchronouslyOrAsARoutine) {
    int completed = 0;
    UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Test", "fx_light", false);
    ASSERT_NE(rig, nullptr);
    // Setting the callback after CreateRig is early enough here because the asynchronous load has
    // not finished when the call returns.
    rig->onInitializeCompleted = [&completed, rig](UIRigContainer* container) {
        EXPECT_EQ(container, rig);
        ++completed;
    };
    EXPECT_FALSE(rig->InitializeCompleted());
    // Until the load ends the two lookups differ: Contains() already knows the loader, while
    // GetUIRigContainer() gives nothing to play on.
    EXPECT_EQ(RigUtil::GetUIRigContainer(loader), nullptr) << "still loading";
    EXPECT_TRUE(RigUtil::Contains(loader));
    ASSERT_TRUE(world.RunUntil([rig] { return rig->InitializeCompleted(); }, 1.0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(RigUtil::GetUIRigContainer(loader), rig);
    ASSERT_NE(loader->rig(), nullptr);
    EXPECT_EQ(rig->Animation(), loader->rig());
    // Wrapped at the loader's size, its origin at the loader's pivot.
    EXPECT_FLOAT_EQ(loader->rigWidth(), 200);
    EXPECT_FLOAT_EQ(loader->rigHeight(), 100);
    // The size times the pivot: 200 * 0.5 = 100 across and 100 * 1.0 = 100 down.
    EXPECT_EQ(loader->rigAnchor(), gui::Vector2(100, 100));
    EXPECT_TRUE(rig->IsSameRig("Rig/Test", "fx_light"));

    // A synchronous reload on the same loader reuses the container and runs the callback again.
    EXPECT_EQ(RigUtil::CreateRig(loader, "Rig/Test", "fx_light", true), rig);
    EXPECT_TRUE(rig->InitializeCompleted());
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Live(), 1) << "the loader released the earlier instance";
}

TEST_F(RigContainerTest, AMissingTemplateLeavesTheContainerUnloaded) {
    ASSERT_NE(Loaded(), nullptr);
    int completed = 0;
    // This synchronous load fails before a callback can be set, so Initialize() repeats it below
    // with the callback in place; only then does a count of 0 prove that a failed load does not
    // report completion.
    UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Test", "fx_none", true);
    rig->onInitializeCompleted = [&completed](UIRigContainer*) { ++completed; };
    rig->Initialize(loader, "Rig/Test", "fx_none", true);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "加载rig失败Rig/Test/fx_none"));
    EXPECT_FALSE(rig->InitializeCompleted());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(rig->IsSameRig("Rig/Test", "fx_light")) << "the last successful load";
    // Playing on an unloaded container does nothing, even though the last successful load had this
    // animation.
    rig->PlayRig("idle", true);
    EXPECT_FALSE(rig->IsPlaying("idle"));
}

TEST_F(RigContainerTest, PlaysQueuesAndDefers) {
    UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Test", "fx_light", false);
    rig->PlayRigOnInitialized("appear");
    rig->PlayRigOnInitialized("idle", true);
    ASSERT_TRUE(world.RunUntil([rig] { return rig->InitializeCompleted(); }, 1.0));
    EXPECT_TRUE(rig->IsPlaying("idle")) << "only the last deferred action survives";

    rig->PlayRig("appear");
    rig->AddRig("idle", true);
    // "appear" ends after 0.5 / 0.05 = 10 frames. The queued "idle" starts there and needs 20
    // frames a pass, so it completes at 30 and 50.
    EXPECT_EQ(Completions(rig, 50), (std::vector<std::string>{"appear@10", "idle@30", "idle@50"}));
    EXPECT_TRUE(rig->IsPlaying("idle"));
    EXPECT_EQ(rig->GetAnimationName(), "idle");

    rig->PlayRig("", true);
    EXPECT_TRUE(rig->IsPlaying("idle")) << "an empty name is ignored";
}

TEST_F(RigContainerTest, CompletionCallbacksRunPerPassAndOnce) {
    UIRigContainer* rig = Loaded();
    ASSERT_NE(rig, nullptr);
    rig->PlayRig("idle", true);
    EXPECT_EQ(Completions(rig, 60), (std::vector<std::string>{"idle@20", "idle@40", "idle@60"}));
    rig->PlayRig("idle", true);
    // Passes also end at frames 40 and 60, but the one-time callback is gone after the first.
    EXPECT_EQ(Completions(rig, 60, true), std::vector<std::string>{"idle@20"});
}

TEST_F(RigContainerTest, CallbacksMayReplaceThemselvesWhileRunning) {
    UIRigContainer* rig = Loaded();
    ASSERT_NE(rig, nullptr);
    std::vector<std::string> seen;
    const std::string tag(64, 'x');  // big enough to live on the heap inside the callback
    // The callback replaces itself and only then reads tag. The container must therefore keep the
    // running function alive until it returns; if the replacement destroyed it, tag would be read
    // after being freed.
    rig->OnCompleted([rig, &seen, tag](rig::TrackEntry*) {
        rig->OnCompleted([&seen](rig::TrackEntry*) { seen.push_back("second"); });
        seen.push_back("first" + tag.substr(0, 1));
    });
    rig->OnCompletedOnce([rig, &seen, tag](rig::TrackEntry*) {
        rig->OnCompletedOnce([&seen](rig::TrackEntry*) { seen.push_back("never"); });
        seen.push_back("once" + tag.substr(0, 1));
    });
    rig->PlayRig("appear", true);
    // Twenty frames are two passes of the looping "appear". The first pass runs both original
    // callbacks, the second runs the replacement set by OnCompleted.
    world.Step(20);
    // A next-completion callback registered by the once-callback is cleared with it.
    EXPECT_EQ(seen, (std::vector<std::string>{"firstx", "oncex", "second"}));
}

TEST_F(RigContainerTest, StopAndResume) {
    UIRigContainer* rig = Loaded();
    ASSERT_NE(rig, nullptr);
    rig->PlayRig("idle", true, 2.0f);
    rig->Stop();
    EXPECT_FLOAT_EQ(rig->Animation()->timeScale(), 0);
    rig->Resume();
    EXPECT_FLOAT_EQ(rig->Animation()->timeScale(), 2);
    rig->Stop();
    rig->Stop();  // keeps the paused scale 0
    // The second Stop() remembered 0, and restoring that would leave the rig frozen, so Resume()
    // falls back to 1.
    rig->Resume();
    EXPECT_FLOAT_EQ(rig->Animation()->timeScale(), 1);
}

TEST_F(RigContainerTest, DisposeUnloadsButALoadInFlightStillLands) {
    UIRigContainer* rig = Loaded();
    ASSERT_NE(rig, nullptr);
    rig->Dispose();
    EXPECT_FALSE(rig->InitializeCompleted());
    EXPECT_EQ(loader->rig(), nullptr);
    EXPECT_EQ(Live(), 0);
    RigUtil::DestroyRig(loader);  // nothing left to release

    RigUtil::CreateRig(loader, "Rig/Test", "fx_light", false);
    // CreateRig reuses the loader's container, so this disposes rig while its new load is under
    // way. Dispose() does not cancel that load, and the container ends up loaded again.
    rig->Dispose();
    ASSERT_TRUE(world.RunUntil([rig] { return rig->InitializeCompleted(); }, 1.0));

    // A loader that never had a rig: destroying is harmless and does not attach a container as a
    // side effect.
    gui::GLoader3D* bare = gui::New<gui::GLoader3D>();
    RigUtil::DestroyRig(bare);
    EXPECT_FALSE(RigUtil::Contains(bare));
}

TEST_F(RigContainerTest, ALoadThatEndsAfterItsLoaderWasDisposedIsDropped) {
    int completed = 0;
    UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Test", "fx_light", false);
    rig->onInitializeCompleted = [&completed](UIRigContainer*) { ++completed; };
    loader->Dispose();
    // Thirty frames are 1.5 s, longer than the second the other tests allow a load. The checks use
    // the callback count, the instance count and the log, not the container, whose loader is gone.
    world.Step(30);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Live(), 0);
    EXPECT_TRUE(world.log.Contains("UIRigContainer::LoadRigAsync->加载结束时3D加载器已销毁"));
}

TEST_F(RigContainerTest, SkinsSlotsFlipAndGray) {
    UIRigContainer* rig = Loaded();
    ASSERT_NE(rig, nullptr);
    rig::SkeletonAnimation* instance = rig->Animation();
    rig->SetSkin("gold");
    EXPECT_EQ(instance->skeleton().skin()->name, "gold");
    // An unknown skin falls back to "default" and does not keep the "gold" set before.
    rig->SetSkin("ruby");
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "未找到皮肤，皮肤名字ruby"));
    EXPECT_EQ(instance->skeleton().skin()->name, "default");

    rig->ReplaceSlots("icon", "gem");
    EXPECT_EQ(instance->skeleton().FindSlot("icon")->attachment(), "gem");
    rig->Flip(-1);
    EXPECT_FLOAT_EQ(instance->skeleton().scaleX(), -1);

    // Without a material copy the template's material grays every instance.
    rig->Gray(true);
    EXPECT_TRUE(instance->renderer()->sharedMaterial()->IsKeywordEnabled("_Gray"));
    EXPECT_FALSE(instance->renderer()->hasOverride());
    // The keyword sits on the shared material, so it is switched off again; otherwise the later
    // check that this instance is not gray would fail.
    rig->Gray(false);

    gui::GLoader3D* other = gui::New<gui::GLoader3D>();
    // The last argument asks for a material copy, so graying this rig leaves the first one's
    // material alone.
    UIRigContainer* own = RigUtil::CreateRig(other, "Rig/Test", "fx_light", true, 0, 0, true);
    own->Gray(true);
    EXPECT_TRUE(own->Animation()->renderer()->sharedMaterial()->IsKeywordEnabled("_Gray"));
    EXPECT_FALSE(instance->renderer()->sharedMaterial()->IsKeywordEnabled("_Gray"));

    // Hiding acts on the loader itself, not just on the rig inside it.
    rig->Hide();
    EXPECT_FALSE(loader->visible());
}

}  // namespace
