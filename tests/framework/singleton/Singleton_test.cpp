/*
 * Tests two kinds of lazily created singleton: plain objects, and components that live on a scene
 * object. For both, the first Instance call creates or finds the object, and later calls return
 * the same one. The component kind looks for an instance in the scene, can copy a template from
 * the paths its class names, and otherwise makes a new object named after the class. A plain
 * instance outlives its test, while a component goes with its scene object and is then replaced on
 * the next use.
 */
#include "framework/singleton/Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Debug.h"

namespace {

class Counter : public fw::Singleton<Counter> {
public:
    int inits = 0;
    Counter* seenInOnInit = nullptr;

protected:
    void OnInit() override {
        ++inits;
        // Asks for the instance while it is still being initialised. The object must already be
        // stored when OnInit runs, or this call would start a second creation.
        seenInOnInit = Instance();
    }
};

int fragileAttempts = 0;

class Fragile : public fw::Singleton<Fragile> {
    // The constructor is private, so the creator needs friendship to build the object.
    friend class fw::SingletonCreator;
    Fragile() {
        // The counter goes up before the throw, so the second attempt sees 2 and succeeds.
        if (++fragileAttempts == 1) throw std::runtime_error("first construction fails");
    }

protected:
    void OnInit() override {}
};

TEST(Singleton, FirstUseCreatesOnceAndOnInitSeesTheSameObject) {
    Counter* first = Counter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->seenInOnInit, first);
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(first->inits, 1);
}

// Needs to be the first use of Fragile in the process, since just the first construction throws. A
// failed creation must leave no half-made instance behind, or the second call would not construct
// again.
TEST(Singleton, ThrowingConstructorPropagatesAndTheNextUseTriesAgain) {
    EXPECT_THROW(Fragile::Instance(), std::runtime_error);
    Fragile* made = Fragile::Instance();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(fragileAttempts, 2);
    EXPECT_EQ(Fragile::Instance(), made);
}

}  // namespace

#include "framework/singleton/NodeSingleton.h"
#include "platform/engine/Engine.h"

namespace {

class Listener : public fw::NodeSingleton<Listener> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

class Placed : public fw::NodeSingleton<Placed> {
protected:
    void OnInit() override {}
};

class FromTemplate : public fw::NodeSingleton<FromTemplate> {
public:
    static std::vector<fw::SingletonPathAttribute> SingletonPaths() {
        // Tried in this order; a path that yields no object is passed over for the next.
        return {{"Missing/One"}, {"Prefabs/Listener"}};
    }

protected:
    void OnInit() override {}
};

class NodeSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::UseVirtualTime(); }
    // The instantiator is static and may hold a lambda that refers to locals of a finished test,
    // so it is taken out after each one.
    void TearDown() override { fw::NodeSingletonCreator::SetTemplateInstantiator(nullptr); }
};

TEST_F(NodeSingletonTest, WithoutASceneInstanceAnObjectNamedAfterTheClassIsMade) {
    Listener* made = Listener::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "ListenerSingleton");
    EXPECT_EQ(engine::GameObject::Find("ListenerSingleton"), made->gameObject());
    EXPECT_EQ(Listener::Instance(), made);
    EXPECT_EQ(made->inits, 1);
    EXPECT_FALSE(made->gameObject()->IsKeptOnLoad());

    // Gone with its object: the next use makes another.
    engine::Engine::LoadScene();
    engine::Engine::Step(1);
    Listener* next = Listener::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->inits, 1);
    EXPECT_EQ(engine::GameObject::Find("ListenerSingleton"), next->gameObject());
}

TEST_F(NodeSingletonTest, OneSceneInstanceIsUsedAndSeveralAreLoggedAndPassedOver) {
    Placed* placed = engine::GameObject::Create("Stage")->AddComponent<Placed>();
    EXPECT_EQ(Placed::Instance(), placed);

    // The destroyed object goes during the next step, so the frame has to pass before the scene is
    // searched again.
    engine::GameObject::Destroy(placed->gameObject());
    engine::Engine::Step(1);
    Placed* a = engine::GameObject::Create("A")->AddComponent<Placed>();
    Placed* b = engine::GameObject::Create("B")->AddComponent<Placed>();
    engine::LogCapture log;
    // With two candidates neither is picked: an error is logged and a third, newly made object
    // becomes the instance.
    Placed* chosen = Placed::Instance();
    EXPECT_NE(chosen, a);
    EXPECT_NE(chosen, b);
    EXPECT_EQ(chosen->gameObject()->name(), "PlacedSingleton");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "场景中超过一个的类实例，请检查场景实例，类名为"));
}

TEST_F(NodeSingletonTest, TemplateNamedByTheClassIsCopiedIntoTheScene) {
    std::vector<std::string> asked;
    fw::NodeSingletonCreator::SetTemplateInstantiator([&](const std::string& path) -> engine::GameObject* {
        asked.push_back(path);
        if (path != "Prefabs/Listener") return nullptr;
        engine::GameObject* copy = engine::GameObject::Create("Listener(Clone)");
        // The copy must carry the component, because the instance is the component found on it and
        // not the object.
        copy->AddComponent<FromTemplate>();
        return copy;
    });
    FromTemplate* made = FromTemplate::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Listener(Clone)");
    EXPECT_EQ(asked, (std::vector<std::string>{"Missing/One", "Prefabs/Listener"}));
}

}  // namespace
