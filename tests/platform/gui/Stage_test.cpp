/*
 * Checks how a screen point becomes a target and a tap becomes events. Most tests build a GuiWorld
 * and then a Scene of overlapping layers on the root it left fresh; the order matters, since the
 * world disposes the old root. Stage::Tap only queues a tap, and the next world.Step delivers it:
 * touch listeners on the root first, then the click from the object hit up through its parents.
 * The rest covers delegate identity, disposal during an event, content scaling and list selection.
 */
#include "platform/gui/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lang/Clock.h"
#include "platform/engine/Screen.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GList.h"
#include "platform/gui/GRoot.h"
#include "tests/platform/gui/GuiWorld.h"

namespace {

using namespace gui;

// The position is relative to the parent, so a box inside the button at (10, 10) lies at (110,
// 110) on the root.
GGraph* Box(GComponent* parent, const char* name, float x, float y, float w, float h) {
    auto* g = New<GGraph>();
    g->SetName(name);
    g->SetXY(x, y);
    g->SetSize(w, h);
    parent->AddChild(g);
    return g;
}

// Two layers on the root; the lower holds a button, the upper a panel with a box over the button.
struct Scene {
    GComponent* lower = New<GComponent>();
    GComponent* upper = New<GComponent>();
    GButton* button = New<GButton>();
    GGraph* icon = nullptr;
    GComponent* panel = New<GComponent>();
    GGraph* cover = nullptr;
    GGroup* group = New<GGroup>();

    // On the root, the button spans x 100 to 300 and y 100 to 200, its icon 110 to 160 both ways,
    // and the cover x 100 to 200 and y 100 to 150. The test points are chosen from these overlaps.
    Scene() {
        GRoot* root = GRoot::inst();
        // The later child lies on top, so lower has to be added before upper.
        for (auto* layer : {lower, upper}) {
            layer->MakeFullScreen();
            root->AddChild(layer);
        }
        lower->SetName("lower");
        upper->SetName("upper");
        button->SetName("button");
        button->SetXY(100, 100);
        button->SetSize(200, 100);
        lower->AddChild(button);
        icon = Box(button, "icon", 10, 10, 50, 50);
        panel->SetName("panel");
        panel->SetXY(0, 0);
        panel->SetSize(720, 400);
        upper->AddChild(panel);
        cover = Box(panel, "cover", 100, 100, 100, 50);
        // The group starts without members; the case that needs it puts the cover in and hides it.
        panel->AddChild(group);
    }
};

// Reads the name without a null check: a point that meets nothing else gives the root.
std::string HitName(float x, float y) { return Stage::HitTest(x, y)->name(); }

TEST(StageTest, HitsTheTopmostVisibleTouchableObject) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        float x, y;
        const char* expected;
    };
    // (150, 120) lies in the cover, the icon and the button at once, so hiding the cover reveals
    // the icon. (120, 155) is below the cover, which ends at 150, but still in the icon, which
    // ends at 160. In the last case the icon itself is touchable, yet its untouchable parent rules
    // it out too.
    const Case cases[] = {
        {"the cover lies above the button", [](Scene&) {}, 150, 120, "cover"},
        {"beside the cover: through the empty panel to the button", [](Scene&) {}, 250, 150, "button"},
        {"on the icon inside the button", [](Scene&) {}, 120, 155, "icon"},
        {"an invisible cover is skipped", [](Scene& s) { s.cover->SetVisible(false); }, 150, 120, "icon"},
        {"an untouchable cover is skipped", [](Scene& s) { s.cover->SetTouchable(false); }, 150, 120, "icon"},
        {"an untouchable layer is skipped whole", [](Scene& s) { s.upper->SetTouchable(false); }, 150, 120,
         "icon"},
        {"an opaque panel takes its empty area", [](Scene& s) { s.panel->SetOpaque(true); }, 250, 150,
         "panel"},
        {"a member of a hidden group is skipped",
         [](Scene& s) {
             s.cover->SetGroup(s.group);
             s.group->SetVisible(false);
         },
         150, 120, "icon"},
        {"outside everything: the root", [](Scene&) {}, 700, 1200, "GRoot"},
        {"an untouchable button with its icon",
         [](Scene& s) {
             s.cover->SetVisible(false);
             s.button->SetTouchable(false);
         },
         120, 120, "GRoot"},
    };
    for (const auto& c : cases) {
        // A new world and scene for each case, so a change made by one does not reach the next.
        guitest::GuiWorld world;
        Scene scene;
        c.change(scene);
        EXPECT_EQ(HitName(c.x, c.y), c.expected) << c.what;
    }
}

// Gives the delegate test a member function on distinct objects; object and method together
// identify a callback.
class Counter {
public:
    int clicks = 0;
    void OnClick() { ++clicks; }
};

TEST(StageTest, TapsRunAtTheInputPointOfTheNextFrame) {
    guitest::GuiWorld world;
    Scene scene;
    std::vector<std::string> journal;
    std::int64_t touchSeenAt = 0;
    GRoot::inst()->onTouchBegin().Add([&](EventContext* ctx) {
        journal.push_back("root touch " + ctx->initiator->name());
        touchSeenAt = lang::Clock::NowMs();
    });
    scene.button->onClick().Add(
        [&](EventContext* ctx) { journal.push_back("button click from " + ctx->initiator->name()); });
    scene.lower->onClick().Add([&] { journal.push_back("layer click"); });

    // (120, 170) is below both the cover and the icon but inside the button, so the button itself
    // is the initiator.
    Stage::Tap(120, 170);
    EXPECT_EQ(Stage::PendingTaps(), 1);
    EXPECT_TRUE(journal.empty());
    world.Step(1);
    // The root's touch listener comes first, then the click on the button, then the same click
    // bubbling to its layer.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root touch button", "button click from button", "layer click"}));
    EXPECT_EQ(Stage::LastTouchTime(), touchSeenAt);
    EXPECT_EQ(Stage::LastTouchTarget(), scene.button);

    // A tap on empty space still reaches the root's touch listeners.
    journal.clear();
    Stage::Tap(700, 1200);
    world.Step(1);
    // The root is the target itself, and neither the button nor its layer hears of a click.
    EXPECT_EQ(journal, (std::vector<std::string>{"root touch GRoot"}));
    EXPECT_GT(Stage::LastTouchTime(), 0);
}

TEST(StageTest, ClickHandlersByDelegateIdentity) {
    guitest::GuiWorld world;
    Scene scene;
    Counter a, b;
    auto& click = scene.button->onClick();
    click.Add(EventCallback0(&a, &Counter::OnClick));
    click.Add(EventCallback0(&a, &Counter::OnClick));  // wired twice, kept once
    // The same method on another object is a different callback, so this one counts and the total
    // is 2.
    click.Add(EventCallback0(&b, &Counter::OnClick));
    EXPECT_EQ(click.Count(), 2u);
    scene.button->FireClick();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 1);

    click.Remove(EventCallback0(&a, &Counter::OnClick));
    scene.button->FireClick();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 2);

    // Set replaces the whole list: b is dropped without a Remove and stays at 2.
    click.Set(EventCallback0(&a, &Counter::OnClick));
    scene.button->FireClick();
    EXPECT_EQ(a.clicks, 2);
    EXPECT_EQ(b.clicks, 2);
}

TEST(StageTest, NothingFiresOnADisposedObject) {
    guitest::GuiWorld world;
    Scene scene;
    int later = 0, parent = 0;
    // The button disposes itself while its own click is being delivered. The listener after this
    // one must not run, but the layer's must.
    scene.button->onClick().Add([&] { scene.button->Dispose(); });
    scene.button->onClick().Add([&] { ++later; });
    scene.lower->onClick().Add([&] { ++parent; });
    scene.cover->SetVisible(false);
    // With the cover hidden the point falls on the icon, so the click reaches the button by
    // bubbling.
    Stage::Tap(150, 150);
    world.Step(1);
    EXPECT_TRUE(scene.button->IsDisposed());
    EXPECT_EQ(later, 0);
    EXPECT_EQ(parent, 1);  // the click still bubbles on from the living parent
    EXPECT_EQ(scene.button->parent(), nullptr);
    EXPECT_EQ(scene.icon->parent(), nullptr);
    EXPECT_TRUE(scene.icon->IsDisposed());
    EXPECT_EQ(HitName(150, 150), "GRoot");
}

TEST(StageTest, ContentScaleMapsScreenPointsToTheRoot) {
    guitest::GuiWorld world;
    engine::Screen::SetResolution(1080, 2400);
    GRoot* root = GRoot::inst();
    // Matching the width gives 1080 / 720 = 1.5, and the root becomes 2400 / 1.5 = 1600 high, in
    // design units.
    root->SetContentScaleFactor(720, 1280, ScreenMatchMode::MatchWidth);
    EXPECT_FLOAT_EQ(root->contentScaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(root->width(), 720);
    EXPECT_FLOAT_EQ(root->height(), 1600);
    Scene scene;
    EXPECT_FLOAT_EQ(scene.upper->height(), 1600);  // full-screen layers follow the root
    // Hit tests take screen points, so the design point (150, 120) is multiplied by the scale
    // first.
    EXPECT_EQ(HitName(150 * 1.5f, 120 * 1.5f), "cover");
    Vector2 global = scene.cover->LocalToGlobal({0, 0});
    EXPECT_FLOAT_EQ(global.x, 150);
    EXPECT_FLOAT_EQ(global.y, 150);
    EXPECT_EQ(scene.cover->GlobalToLocal(global), Vector2(0, 0));
    // LocalToRoot stays in design units and gives (100, 100), where LocalToGlobal gives screen
    // units, 100 * 1.5 = 150.
    EXPECT_EQ(scene.cover->LocalToRoot({0, 0}), Vector2(100, 100));

    root->SetContentScaleFactor(720, 1280, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(root->contentScaleFactor(), 1.5f);  // min(1.5, 1.875)
    root->SetContentScaleFactor(720, 1280, ScreenMatchMode::MatchHeight);
    // 2400 / 1280 = 1.875, and the width follows as 1080 / 1.875 = 576.
    EXPECT_FLOAT_EQ(root->contentScaleFactor(), 1.875f);
    EXPECT_FLOAT_EQ(root->width(), 576);
    EXPECT_FLOAT_EQ(scene.lower->width(), 576);
    // A design width of zero cannot give a scale. The call is refused with a log line and the
    // earlier scale stays.
    root->SetContentScaleFactor(0, 1280, ScreenMatchMode::MatchWidth);
    EXPECT_TRUE(world.log.Contains("design size refused"));
    EXPECT_FLOAT_EQ(root->contentScaleFactor(), 1.875f);
}

TEST(StageTest, ClickingAListItemSelectsIt) {
    guitest::GuiWorld world;
    auto* list = New<GList>();
    list->SetSize(300, 300);
    GRoot::inst()->AddChild(list);
    for (int i = 0; i < 3; ++i) {
        auto* item = New<GButton>();
        item->SetName("item" + std::to_string(i));
        item->SetSize(300, 50);
        list->AddChild(item);
    }
    list->SetNumItems(3);  // lays the items out, 50 apart
    GObject* clicked = nullptr;
    // The event carries the item as a GObject*. The cast must name exactly that type; asking for
    // GButton* would throw.
    list->onClickItem().Add([&](EventContext* ctx) { clicked = std::any_cast<GObject*>(ctx->data); });
    // Items are 50 high, so y = 120 falls in the third, which spans 100 to 150 and has index 2.
    Stage::Tap(10, 120);
    world.Step(1);
    EXPECT_EQ(list->selectedIndex(), 2);
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->name(), "item2");
    EXPECT_TRUE(list->GetChildAt(2)->As<GButton>()->selected());
    EXPECT_FALSE(list->GetChildAt(0)->As<GButton>()->selected());
}

}  // namespace
