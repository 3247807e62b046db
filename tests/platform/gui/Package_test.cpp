/*
 * Checks how UI packages are added, looked up, turned into objects and removed. Descriptions come
 * from bundles in the fixtures folder or straight from strings in the tests, and created objects
 * are compared with them child by child. Packages and registered classes are shared by the whole
 * process, so a test begins with a GuiWorld that clears them, then adds packages, then registers
 * classes, and only then creates objects. Failures are expected to return null and leave a log
 * line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/assets/Paths.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GList.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/UIObjectFactory.h"
#include "platform/gui/UIPackage.h"
#include "tests/platform/gui/GuiWorld.h"

namespace {

using namespace gui;

// The fixtures lie beside this source and are found through the path it was compiled under, so the
// tests need the source tree when they run.
std::string FixtureRoot() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

class PackageTest : public ::testing::Test {
protected:
    // The root is shared by the whole process, so it is set for each test and reset in TearDown;
    // package paths such as "UI/Shared_Desc" are resolved below it.
    void SetUp() override { assets::Paths::SetRoot(FixtureRoot()); }
    void TearDown() override { assets::Paths::SetRoot(""); }

    // A failed ASSERT returns from this helper only, and the test that called it goes on, so a
    // missing fixture shows up here first and then again as later failures.
    static void AddBoth() {
        // Shared goes first because winMain in Sample has a child from it; without Shared that
        // child becomes a bare placeholder.
        ASSERT_NE(UIPackage::AddPackage("UI/Shared_Desc", "UI/Shared_Res"), nullptr);
        ASSERT_NE(UIPackage::AddPackage("UI/Sample_Desc", "UI/Sample_Res"), nullptr);
    }
};

// A view the way generated classes are written: members bound by index in the construction hook.
class CardView : public GComponent {
public:
    GGraph* back = nullptr;
    GTextField* label = nullptr;
    Controller* state = nullptr;
    Transition* pop = nullptr;
    int constructed = 0;

protected:
    void OnConstruct() override {
        // The base hook runs before any member is bound, so whatever it prepares is in place.
        GComponent::OnConstruct();
        ++constructed;
        // Binding by index works because controllers, children and transitions already exist when
        // the hook runs. The indices follow the order in the package description, so reordering
        // the item there breaks these lines.
        state = GetControllerAt(0);
        // As gives null when the child is of another kind, so a wrong index leaves the member null
        // instead of failing here.
        back = GetChildAt(0)->As<GGraph>();
        label = GetChildAt(1)->As<GTextField>();
        pop = GetTransitionAt(0);
    }
};

class OkButton : public GButton {
public:
    int constructed = 0;

protected:
    // Counts the calls, so a test can tell a class built once from one built twice or not at all.
    void OnConstruct() override { ++constructed; }
};

TEST_F(PackageTest, LoadsFromBundlesWithIdNameAndDependencies) {
    guitest::GuiWorld world;
    AddBoth();
    UIPackage* sample = UIPackage::GetByName("Sample");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->id(), "smpl0001");
    EXPECT_EQ(UIPackage::GetById("smpl0001"), sample);
    ASSERT_EQ(sample->dependencies().size(), 1u);
    EXPECT_EQ(sample->dependencies()[0].at("name"), "Shared");
    EXPECT_EQ(sample->dependencies()[0].at("id"), "shrd0001");
    EXPECT_EQ(UIPackage::GetItemURL("Sample", "card"), "ui://smpl0001c0001");
    EXPECT_EQ(UIPackage::GetItemURL("Sample", "nothing"), "");
    // Adding it again hands back the same package.
    EXPECT_EQ(UIPackage::AddPackage("ui/sample_desc", "ui/sample_res"), sample);
}

TEST_F(PackageTest, CreatesByNameWithChildrenAtTheirIndices) {
    guitest::GuiWorld world;
    AddBoth();
    GObject* made = UIPackage::CreateObject("Sample", "winMain");
    ASSERT_NE(made, nullptr);
    auto* win = made->As<GComponent>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->resourceURL(), "ui://smpl0001w0001");
    EXPECT_EQ(win->size(), Vector2(720, 1280));
    EXPECT_FALSE(win->opaque());

    // One row for each child of winMain: its index, its name and a test of its kind.
    struct Case {
        int index;
        const char* name;
        std::function<bool(GObject*)> isKind;
    };
    // As also accepts derived classes, so rows that mean a plain component or a plain text rule
    // out GButton and GRichTextField as well. Without that, a button in place of the card would
    // pass.
    const Case cases[] = {
        {0, "closeBg", [](GObject* o) { return o->As<GGraph>() != nullptr; }},
        {1, "card", [](GObject* o) { return o->As<GComponent>() && !o->As<GButton>(); }},
        {2, "btnOk", [](GObject* o) { return o->As<GButton>() != nullptr; }},
        {3, "g_top", [](GObject* o) { return o->As<GGroup>() != nullptr; }},
        {4, "t_title", [](GObject* o) { return o->As<GTextField>() && !o->As<GRichTextField>(); }},
        {5, "list", [](GObject* o) { return o->As<GList>() != nullptr; }},
        {6, "effect", [](GObject* o) { return o->As<GLoader3D>() != nullptr; }},
        {7, "finger", [](GObject* o) { return o->As<GComponent>() != nullptr; }},
        {8, "t_rich", [](GObject* o) { return o->As<GRichTextField>() != nullptr; }},
    };
    // The count is asserted before the loop, so a child too many is caught although the table
    // would not mention it.
    ASSERT_EQ(win->numChildren(), 9);
    for (const auto& c : cases) {
        GObject* child = win->GetChildAt(c.index);
        ASSERT_NE(child, nullptr) << c.index;
        EXPECT_EQ(child->name(), c.name) << c.index;
        EXPECT_TRUE(c.isKind(child)) << c.name;
        // Looking the child up by name must lead to the same object as the index.
        EXPECT_EQ(win->GetChild(c.name), child);
    }
    // One past the last index gives null rather than a clamped child.
    EXPECT_EQ(win->GetChildAt(9), nullptr);

    // Nested components are built from their items, with their own members and sizes.
    auto* card = win->GetChildAt(1)->As<GComponent>();
    EXPECT_EQ(card->resourceURL(), "ui://smpl0001c0001");
    EXPECT_EQ(card->xy(), Vector2(100, 200));
    EXPECT_EQ(card->size(), Vector2(200, 100));
    ASSERT_EQ(card->numChildren(), 2);
    EXPECT_EQ(card->GetChildAt(1)->As<GTextField>()->text(), "card");
    EXPECT_EQ(card->GetControllerAt(0)->name(), "state");
    EXPECT_EQ(card->GetControllerAt(0)->pageCount(), 2);
    EXPECT_EQ(card->GetChildAt(0)->As<GGraph>()->shape(), ShapeType::Rect);
    EXPECT_EQ(card->GetChildAt(0)->As<GGraph>()->color(), Color(1, 0, 0, 1));

    auto* button = win->GetChildAt(2)->As<GButton>();
    EXPECT_EQ(button->title(), "OK");
    // The button's title is shown by its child named "title", so both must hold the same text.
    EXPECT_EQ(button->GetChild("title")->As<GTextField>()->text(), "OK");

    // A child of another (loaded) package.
    auto* finger = win->GetChildAt(7)->As<GComponent>();
    EXPECT_EQ(finger->resourceURL(), "ui://shrd0001f0001");
    EXPECT_EQ(finger->GetController("circleState"), finger->GetControllerAt(0));
    EXPECT_NEAR(finger->GetTransition("t1")->duration(), 0.6f, 1e-6);

    EXPECT_EQ(win->GetControllerAt(0)->name(), "c1");
    // The description gives this window one controller, so index 1 gives null, as it does for
    // children.
    EXPECT_EQ(win->GetControllerAt(1), nullptr);
    EXPECT_EQ(win->GetTransitionAt(0)->name(), "appear");
    EXPECT_EQ(win->GetTransitionAt(1), win->GetTransition("idle"));
    // A group is itself a child in the list, and its members point to it; they are not nested
    // below it.
    EXPECT_EQ(win->GetChildAt(4)->group(), win->GetChildAt(3));
    EXPECT_EQ(win->GetChildAt(5)->As<GList>()->defaultItem(), "ui://smpl0001b0001");
    // The parsed text is what remains once the markup is taken out.
    EXPECT_EQ(win->GetChildAt(8)->As<GTextField>()->parsedText(), "满0.3元可提现");

    // The size relation to the parent made in the description.
    win->SetSize(1080, 1920);
    // Child 0 started with the window's size and is related to it, so it follows to 1080 by 1920.
    EXPECT_EQ(win->GetChildAt(0)->size(), Vector2(1080, 1920));
}

TEST_F(PackageTest, FactoryBuildsTheRegisteredClassDirectAndNested) {
    guitest::GuiWorld world;
    AddBoth();
    // Classes are registered by item URL, and this must come before the objects are made. The URL
    // may be asked for by name, as here, or written out, as below.
    UIObjectFactory::SetPackageItemExtension<CardView>(UIPackage::GetItemURL("Sample", "card"));
    UIObjectFactory::SetPackageItemExtension<OkButton>("ui://smpl0001b0001");

    auto* direct = dynamic_cast<CardView*>(UIPackage::CreateObject("Sample", "card"));
    ASSERT_NE(direct, nullptr);
    // The hook has to run exactly once for each object; a second run would bind the members again.
    EXPECT_EQ(direct->constructed, 1);
    ASSERT_NE(direct->back, nullptr);
    EXPECT_EQ(direct->back->name(), "back");
    EXPECT_EQ(direct->label->name(), "label");
    EXPECT_EQ(direct->state->name(), "state");
    EXPECT_EQ(direct->pop->name(), "pop");

    auto* win = UIPackage::CreateObject("Sample", "winMain")->As<GComponent>();
    // The registration also holds for an item built as a child of another, not just for one
    // created directly.
    auto* nested = dynamic_cast<CardView*>(win->GetChildAt(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->constructed, 1);
    EXPECT_EQ(nested->back, nested->GetChildAt(0));
    auto* ok = dynamic_cast<OkButton*>(win->GetChildAt(2));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->constructed, 1);

    auto* byUrl = dynamic_cast<CardView*>(UIPackage::CreateObjectFromURL("ui://smpl0001c0001"));
    ASSERT_NE(byUrl, nullptr);
    EXPECT_NE(byUrl, direct);
    EXPECT_NE(dynamic_cast<OkButton*>(UIPackage::CreateObjectFromURL("ui://Sample/btnOk")), nullptr);
}

TEST_F(PackageTest, AClassThatDoesNotFitTheItemKindIsRefused) {
    guitest::GuiWorld world;
    AddBoth();
    // b0001 is a button item, but CardView is a GComponent that is no GButton. The creation still
    // succeeds with an ordinary button and an error in the log, so callers expecting a button are
    // not left with null.
    UIObjectFactory::SetPackageItemExtension<CardView>("ui://smpl0001b0001");
    GObject* made = UIPackage::CreateObject("Sample", "btnOk");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->As<GButton>(), nullptr);
    EXPECT_EQ(dynamic_cast<CardView*>(made), nullptr);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "does not fit the item's kind"));
}

TEST_F(PackageTest, MissingPackagesAndItemsGiveNothing) {
    guitest::GuiWorld world;
    // Nothing is added yet: the world has just been cleared and AddBoth comes further down.
    EXPECT_EQ(UIPackage::CreateObject("Sample", "winMain"), nullptr);
    EXPECT_TRUE(world.log.Contains("package Sample is not added"));
    EXPECT_EQ(UIPackage::AddPackage("ui/none_desc", "ui/none_res"), nullptr);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "no bundle ui/none_desc"));
    AddBoth();
    EXPECT_EQ(UIPackage::CreateObject("Sample", "nothing"), nullptr);
    EXPECT_TRUE(world.log.Contains("no item nothing in package Sample"));
    // The package id smpl0001 is known, but the rest of the URL, zzzz, names no item in it.
    EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://smpl0001zzzz"), nullptr);
}

TEST_F(PackageTest, AChildOfAPackageNotLoadedKeepsItsPlace) {
    guitest::GuiWorld world;
    // Only Sample is added, so the child that comes from Shared cannot be built.
    ASSERT_NE(UIPackage::AddPackage("ui/sample_desc", "ui/sample_res"), nullptr);
    auto* win = UIPackage::CreateObject("Sample", "winMain")->As<GComponent>();
    // Still nine children: a placeholder without a resource URL stands at index 7. Were it left
    // out, the rich text would slide from 8 to 7, and classes that bind members by index would
    // pick up the wrong child.
    ASSERT_EQ(win->numChildren(), 9);
    EXPECT_EQ(win->GetChildAt(7)->resourceURL(), "");
    EXPECT_NE(win->GetChildAt(8)->As<GRichTextField>(), nullptr);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "refers to item f0001 of package shrd0001"));
}

TEST_F(PackageTest, MalformedDescriptionsAreRefused) {
    guitest::GuiWorld world;
    // In order: text that is not JSON, a list where an object belongs, a missing id, an unknown
    // item kind, two items with the same id, and dependencies that are not a list.
    const char* cases[] = {
        "not json",
        "[]",
        R"({"name": "X"})",
        R"({"id": "x1", "name": "X", "items": [{"id": "a", "name": "A", "kind": "spaceship"}]})",
        R"({"id": "x1", "name": "X", "items": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})",
        R"({"id": "x1", "name": "X", "dependencies": "Shared"})",
    };
    for (const char* text : cases) {
        // Cleared for each text, so the error found below belongs to this one and not to an
        // earlier case.
        world.log.Clear();
        EXPECT_EQ(UIPackage::AddPackageFromDescription(text), nullptr) << text;
        EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "bad package description")) << text;
    }
    // A refused description leaves no half-made package behind.
    EXPECT_TRUE(UIPackage::GetPackages().empty());
}

// A description parsed ahead on another thread serves the add of the very same text only: the add
// of a text that differs, or one prepared malformed, comes out as it would without it.
TEST_F(PackageTest, ADescriptionPreparedAheadServesOnlyItsOwnText) {
    guitest::GuiWorld world;
    // one and two share the package id and name and differ only in their items, so a prepared
    // result picked by id alone would wrongly serve two.
    const std::string one = R"({"id": "p1", "name": "P", "items": [{"id": "a", "name": "A", "width": 10}]})";
    const std::string two = R"({"id": "p1", "name": "P", "items": [{"id": "b", "name": "B", "width": 20}]})";
    const std::string bad = R"({"id": "p2", "name": "Q", "items": "none"})";
    std::thread worker([&] {
        UIPackage::PrepareDescription(one);
        UIPackage::PrepareDescription(bad);
    });
    // Waits for both preparations to finish, so the adds below meet finished results and the
    // outcome does not depend on thread timing.
    worker.join();

    UIPackage* added = UIPackage::AddPackageFromDescription(two);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->items().size(), 1u);
    // "B" comes from two itself; "A" would mean that the result prepared for one had been used.
    EXPECT_EQ(added->items()[0]->name, "B");
    // Both texts describe package p1, so the first has to go before the other is added.
    UIPackage::RemoveAllPackages();

    added = UIPackage::AddPackageFromDescription(one);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->items().size(), 1u);
    EXPECT_EQ(added->items()[0]->name, "A");
    EXPECT_EQ(added->items()[0]->width, 10);
    EXPECT_EQ(UIPackage::GetItemURL("P", "A"), "ui://p1a");
    UIPackage::RemoveAllPackages();
    // Taken once; the next add of that text parses it again.
    EXPECT_NE(UIPackage::AddPackageFromDescription(one), nullptr);

    // Preparing the malformed text reported nothing to the caller. The add is where it fails, with
    // null and the same error as without preparation.
    EXPECT_EQ(UIPackage::AddPackageFromDescription(bad), nullptr);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "bad package description"));
}

TEST_F(PackageTest, AsyncCreationCompletesOnALaterFrame) {
    guitest::GuiWorld world;
    AddBoth();
    GObject* got = nullptr;
    int calls = 0;
    // The callback writes to locals by reference, so they must live until the frame that runs it.
    // No call may come from inside CreateObjectAsync itself, hence the check for 0 before the
    // step.
    UIPackage::CreateObjectAsync("Sample", "card", [&](GObject* o) {
        got = o;
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    world.Step(1);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->resourceURL(), "ui://smpl0001c0001");

    // A package removed before the frame: the callback gets nothing.
    UIPackage::CreateObjectAsync("Sample", "card", [&](GObject* o) {
        got = o;
        ++calls;
    });
    // Removed between the request and the frame: the callback still comes once, so a caller
    // waiting for it is not left hanging.
    EXPECT_TRUE(UIPackage::RemovePackage("Sample"));
    world.Step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(got, nullptr);
}

TEST_F(PackageTest, RemovingAPackageKeepsObjectsMade) {
    guitest::GuiWorld world;
    AddBoth();
    UIPackage* sample = UIPackage::GetByName("Sample");
    GObject* card = UIPackage::CreateObject("Sample", "card");
    // A package can be removed by id or by name. The second call names the same package, finds it
    // gone and returns false.
    EXPECT_TRUE(UIPackage::RemovePackage("smpl0001"));
    EXPECT_FALSE(UIPackage::RemovePackage("Sample"));
    EXPECT_EQ(UIPackage::GetByName("Sample"), nullptr);
    // Looked up by name it is gone, yet the old pointer can still be read, and objects made from
    // the package live on undisposed.
    EXPECT_EQ(sample->name(), "Sample");  // the pointer handed out stays valid
    EXPECT_FALSE(card->IsDisposed());
    UIPackage::RemoveAllPackages();
    EXPECT_TRUE(UIPackage::GetPackages().empty());
}

}  // namespace
