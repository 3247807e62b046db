// Entities: made from assets into a pool per class, found by id and name, recycled, destroyed on a
// timer, and the per-frame actions of the module.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/core/App.h"
#include "framework/entity/BaseEntity.h"
#include "framework/entity/BaseEntityManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/assets/GameObjectTemplate.h"
#include "platform/engine/Time.h"
#include "tests/support/World.h"

namespace {

// Shared by all entities of this program and not tied to one test, so the fixture empties it
// before each.
std::vector<std::string> journal;

class Ball : public fw::BaseEntity {
public:
    // Whatever was passed to CreateEntity, kept so that a test can check that it arrived, such as
    // the 8 of the second ball.
    std::any data;
    void OnEnable() override { journal.push_back("enable " + Name()); }
    void OnDisable() override { journal.push_back("disable " + Name()); }

protected:
    void OnInitialize(std::any d) override { data = std::move(d); }
};

// Adds nothing but a type of its own: a Crate is a Ball but a Ball is no Crate, so a lookup by id
// can find an entity and still refuse it.
class Crate : public Ball {};

// Built-in resources of the test: templates "Ball" and "Crate"; nothing else loads.
class TestAssets : public fw::AssetManager {
public:
    std::shared_ptr<assets::Asset> LoadResource(const std::string& resPath, const assets::AssetType&) override {
        // A null here stands for an asset that cannot be found, which is how the test of missing
        // assets gets its failure.
        if (resPath != "Ball" && resPath != "Crate") return nullptr;
        return assets::GameObjectTemplate::Create({resPath, true, {}, {}});
    }
};

// Supplies only the module's name, so the behaviour under test is that of the base class.
class Entities : public fw::BaseEntityManager {
public:
    std::string Name() const override { return "Entities"; }
};

// Passes each frame of the world on to the app, so stepping the world also drives the modules,
// including delayed destroys and update actions.
class Ticker : public engine::Component {
public:
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

class EntitiesTest : public ::testing::Test {
protected:
    EntitiesTest() {
        journal.clear();
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<TestAssets>());
        fw::App::RegisterModule(std::make_unique<Entities>());
        fw::App::Initialize();
        world.Spawn<Ticker>("Ticker");
        // The app owns the module; this pointer is borrowed and must not be used after Terminate.
        entities = dynamic_cast<Entities*>(fw::App::Module<fw::IEntityManager>());
    }
    // The body runs before the members are destroyed, so the modules end while the world still
    // exists.
    ~EntitiesTest() override { fw::App::Terminate(); }

    testsupport::World world;
    Entities* entities = nullptr;
};

TEST_F(EntitiesTest, CreatedEntitiesAreFoundByIdAndName) {
    auto a = entities->CreateEntity<Ball>("Ball", 7);
    auto b = entities->CreateEntity<Ball>("Ball", 8);
    auto c = entities->CreateEntity<Crate>("Crate", {});
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a->ID(), b->ID());
    EXPECT_EQ(std::any_cast<int>(b->data), 8);
    EXPECT_EQ(journal, (std::vector<std::string>{"enable Ball", "enable Ball", "enable Crate"}));

    EXPECT_EQ(entities->GetEntity<Ball>(a->ID()), a);
    EXPECT_EQ(entities->GetEntity<Ball>(b->ID()), b);
    EXPECT_EQ(entities->GetEntity<Crate>(a->ID()), nullptr);  // not a Crate
    EXPECT_EQ(entities->GetEntity<Ball>("Ball"), a);          // the first of that name
    EXPECT_EQ(entities->GetEntity<Crate>("Ball"), nullptr);
    EXPECT_EQ(entities->GetEntities("Ball").size(), 2u);
    EXPECT_TRUE(entities->GetEntities("nobody").empty());

    // Renames the game object along with the entity, and the lookup by name follows at once.
    a->SetName("Red");
    EXPECT_EQ(a->gameObject()->name(), "Red");
    EXPECT_EQ(entities->GetEntity<Ball>("Red"), a);
}

TEST_F(EntitiesTest, AnAssetThatGivesNoObjectGivesNoEntity) {
    EXPECT_EQ(entities->CreateEntity<Ball>("Missing", {}), nullptr);
    EXPECT_EQ(entities->CreatEntity<Ball>("nobundle", "Missing", {}), nullptr);
    // A failed creation must leave no entry behind in the table.
    EXPECT_EQ(entities->Count(), 0u);
    // The entity went back to its pool and is handed out next.
    auto next = entities->CreateEntity<Ball>("Ball", {});
    ASSERT_TRUE(next);
    EXPECT_EQ(entities->Count(), 1u);
}

TEST_F(EntitiesTest, RecycleDestroysTheObjectAndThePoolHandsTheEntityOutAgain) {
    auto a = entities->CreateEntity<Ball>("Ball", {});
    // Saved first, because recycling resets the entity's own id to -1.
    const int id = a->ID();
    // A weak handle does not keep the object alive and tests false once it is destroyed, here
    // after the next frame.
    engine::Weak<engine::GameObject> object = a->gameObject();
    entities->RecycleEntity<Ball>(a);
    EXPECT_EQ(journal.back(), "disable Ball");
    EXPECT_EQ(a->ID(), -1);
    EXPECT_EQ(entities->GetEntity<Ball>(id), nullptr);
    world.Step(1);
    EXPECT_FALSE(object);

    auto again = entities->CreateEntity<Ball>("Ball", {});
    EXPECT_EQ(again, a);  // the same pooled entity, bound to a new object
    // The reused entity gets a new id, so an id remembered from its earlier life does not find it.
    EXPECT_NE(again->ID(), id);
}

TEST_F(EntitiesTest, ADelayedDestroyLeavesTheTableWhenItsTimerFires) {
    auto a = entities->CreateEntity<Ball>("Ball", {});
    const int id = a->ID();
    a->Destroy(2.0f);
    // 1.9 seconds is still short of the 2.0 asked for, so the entity stays in the table; another
    // 0.2 makes 2.1 and the timer has fired.
    world.RunFor(1.9);
    EXPECT_EQ(entities->GetEntity<Ball>(id), a);
    world.RunFor(0.2);
    EXPECT_EQ(entities->GetEntity<Ball>(id), nullptr);
    EXPECT_EQ(journal.back(), "disable Ball");
}

TEST_F(EntitiesTest, ClearEmptiesTheTableAndPausedActionsStayRegistered) {
    auto a = entities->CreateEntity<Ball>("Ball", {});
    int calls = 0;
    // Held in a variable because DisableUpdate has to be given the action that EnableUpdate got.
    fw::IEntityManager::UpdateAction count = [&](float) { ++calls; };
    entities->EnableUpdate(count);
    world.Step(3);
    EXPECT_EQ(calls, 3);
    entities->PauseUpdate();
    world.Step(3);
    EXPECT_EQ(calls, 3);
    entities->ResumeUpdate();
    world.Step(1);
    // Three calls before the pause, none during it, and one after: the action came back without
    // being registered again.
    EXPECT_EQ(calls, 4);
    entities->DisableUpdate(count);
    world.Step(1);
    EXPECT_EQ(calls, 4);

    entities->Clear();
    EXPECT_EQ(entities->Count(), 0u);
    // Clear drops the entries only; the game object of an entity still held elsewhere lives on.
    EXPECT_TRUE(a->gameObject());  // the objects stay
}

TEST(EntityWithoutModule, DestroyWithNoEntityModuleOnlyDestroysTheObject) {
    testsupport::World world;
    auto ball = std::make_shared<Ball>();
    // Binds the entity by hand, as no module is registered in this test to create it or to be told
    // of its end.
    ball->Initialize(engine::GameObject::Create("Loose"), {});
    ball->Destroy();
    world.Step(1);
    EXPECT_FALSE(ball->gameObject());
    Ball onStack;  // not made as a shared object: OnDestroy has no one to tell
    onStack.OnDestroy();
}

}  // namespace
