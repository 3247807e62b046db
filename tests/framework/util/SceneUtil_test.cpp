// Scene loads by name: single and additive, synchronous and guarded asynchronous, and what a guarded
// call asked for while another runs gets.
#include "framework/util/SceneUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/World.h"

namespace {

using fw::SceneUtil;

// Passes each engine frame on to the framework with both scaled and unscaled time, so stepping the
// world also advances fw::App.
class Ticker : public engine::Component {
public:
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

// The world is a member, so it is already built when the constructor body starts creating objects
// in it. Each test then begins in a start scene holding one object, with three more scenes ready
// to load by name.
class SceneUtilTest : public ::testing::Test {
protected:
    SceneUtilTest() {
        // The scene manager is static and outlives a single test, so the build list and loaded
        // scenes are cleared first.
        engine::SceneManager::Reset();
        // The scenes of this build; each leaves one marker object.
        for (const char* name : {"Loading", "A", "B"})
            engine::SceneManager::AddToBuild(name, [name](engine::GameObject* root) {
                // The lambda copies only the pointer, which stays valid after the loop because it
                // points at a string literal.
                engine::GameObject::Create(std::string("in ") + name, root);
            });
        engine::GameObject* ticker = engine::GameObject::Create("Ticker");
        ticker->AddComponent<Ticker>();
        // A single load destroys the objects of the scene it replaces; without this the ticker
        // would go too, and the framework would get no more updates.
        engine::GameObject::DontDestroyOnLoad(ticker);
        engine::GameObject::Create("start object");
    }

    // Names of the loaded scenes' marker objects present now.
    static std::vector<std::string> Present() {
        // Names come back in the fixed order of the list below, not in load order, so tests can
        // compare whole vectors.
        std::vector<std::string> names;
        for (const char* n : {"start object", "in Loading", "in A", "in B"})
            if (engine::GameObject::Find(n)) names.push_back(n);
        return names;
    }

    testsupport::World world;
    std::vector<std::string> heard;
    // Records the name of the scene handed to the callback, which after an additive load is the
    // active scene and not the one just loaded.
    SceneUtil::SceneLoaded Loaded() {
        return [this](engine::Scene scene) { heard.push_back("loaded " + scene.name); };
    }
    SceneUtil::SceneUnLoaded Unloaded() {
        return [this](bool ok) { heard.push_back(ok ? "unloaded" : "not unloaded"); };
    }
};

TEST_F(SceneUtilTest, SynchronousLoadsReportTheActiveSceneOneFrameLater) {
    SceneUtil::Load("A", Loaded());
    EXPECT_TRUE(heard.empty());
    world.Step(2);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded A"});
    EXPECT_EQ(Present(), std::vector<std::string>{"in A"});

    SceneUtil::LoadAdditive("B", Loaded());
    world.Step(2);
    EXPECT_EQ(heard.back(), "loaded A");  // additive: the active scene stays
    EXPECT_EQ(Present(), (std::vector<std::string>{"in A", "in B"}));
    EXPECT_TRUE(SceneUtil::GetScene("B").IsValid());

    // Loading A again in single mode also removes the additive B, while the count of heard
    // callbacks stays at two.
    SceneUtil::Load("A", nullptr);  // no callback to call
    world.Step(3);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(Present(), std::vector<std::string>{"in A"});
}

TEST_F(SceneUtilTest, SingleAsyncGoesThroughLoadingAndAdditiveAsyncKeepsTheRest) {
    SceneUtil::LoadSingleAsync("A", Loaded());
    // The guard is already up when the call returns, before any frame has run.
    EXPECT_TRUE(SceneUtil::SceneProcessing());
    world.Step(1);
    // After one frame the start scene has been replaced by the loading scene, and A is not there
    // yet.
    EXPECT_EQ(Present(), std::vector<std::string>{"in Loading"});
    ASSERT_TRUE(world.RunUntil([&] { return !heard.empty(); }, 1));
    EXPECT_EQ(heard, std::vector<std::string>{"loaded A"});
    EXPECT_EQ(Present(), std::vector<std::string>{"in A"});
    EXPECT_FALSE(SceneUtil::SceneProcessing());

    SceneUtil::LoadAdditiveAsync("B", Loaded());
    ASSERT_TRUE(world.RunUntil([&] { return heard.size() == 2; }, 1));
    EXPECT_EQ(heard.back(), "loaded A");
    EXPECT_EQ(Present(), (std::vector<std::string>{"in A", "in B"}));
}

TEST_F(SceneUtilTest, AGuardedCallDuringAnotherWaitsForItAndIsAnswered) {
    SceneUtil::LoadAdditiveAsync("B", Loaded());
    // Both unloads are asked for while B is still loading. The first can only succeed by waiting
    // for that load; the second names a scene that was never loaded and must still be answered,
    // with false.
    SceneUtil::UnloadAsync("B", Unloaded());
    SceneUtil::UnloadAsync("nowhere", Unloaded());
    ASSERT_TRUE(world.RunUntil([&] { return heard.size() == 3; }, 2));
    // The answers arrive in the order of the calls. The first names Start because the additive
    // load of B left the start scene active.
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded Start", "unloaded", "not unloaded"}));
    EXPECT_EQ(Present(), std::vector<std::string>{"start object"});
    EXPECT_FALSE(SceneUtil::SceneProcessing());
}

TEST_F(SceneUtilTest, AnUnknownSceneLoadsNothingAndStillCallsBack) {
    SceneUtil::LoadSingleAsync("Missing", Loaded());
    ASSERT_TRUE(world.RunUntil([&] { return !heard.empty(); }, 1));
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(world.log.Contains("Scene 'Missing' couldn't be loaded"));
    // The extra frames would expose a second, late callback for the same request.
    world.Step(2);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(SceneUtil::SceneProcessing());
}

}  // namespace
