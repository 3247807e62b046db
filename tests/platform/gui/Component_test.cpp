/*
 * Exercises the UI object tree and the widgets built on it: child order, controllers, transitions,
 * size relations, coordinates, engine objects, lists, progress bars, texts and rig loaders. A test
 * begins by constructing a World, which resets the toolkit's shared state, and only then makes UI
 * objects. Where time matters, the world gets a fixed frame length and Step(n) advances n frames,
 * so durations turn into exact frame counts. Refused calls are checked twice, through unchanged
 * state and through the world's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GList.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GProgressBar.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/UIConfig.h"
#include "platform/gui/UIPackage.h"
#include "platform/rig/SkeletonAnimation.h"
#include "platform/tween/GuiTweens.h"
#include "tests/platform/gui/GuiWorld.h"

namespace {

using namespace gui;
using World = guitest::GuiWorld;
using testsupport::WorldOptions;

// Builds a parent that is not attached to the root, with its children in the order of the names.
// One-letter names let Order() show the whole child order as a short string.
GComponent* WithChildren(std::vector<std::string> names) {
    auto* parent = New<GComponent>();
    for (auto& n : names) {
        auto* child = New<GGraph>();
        child->SetName(n);
        parent->AddChild(child);
    }
    return parent;
}

std::string Order(const GComponent* c) {
    std::string out;
    for (auto* child : c->children()) out += child->name();
    return out;
}

TEST(ComponentTest, ChildIndicesAreClamped) {
    World world;
    auto* p = WithChildren({"a", "b", "c"});
    GObject* a = p->GetChild("a");
    // An index past the end means the last place and a negative one the first, so 999 turns "abc"
    // into "bca" and -5 turns it back.
    p->SetChildIndex(a, 999);
    EXPECT_EQ(Order(p), "bca");
    p->SetChildIndex(a, -5);
    EXPECT_EQ(Order(p), "abc");
    p->SetChildIndex(a, 1);
    EXPECT_EQ(Order(p), "bac");
    EXPECT_EQ(p->GetChildIndex(a), 1);

    // Adding a child it already has moves it to the end; AddChildAt clamps.
    p->AddChild(a);
    EXPECT_EQ(Order(p), "bca");
    auto* d = New<GGraph>();
    d->SetName("d");
    p->AddChildAt(d, 99);
    EXPECT_EQ(Order(p), "bcad");

    // Another parent takes it away.
    auto* q = New<GComponent>();
    // Adding to q is enough: the child leaves p by itself, and p then reports index -1 for it.
    q->AddChild(d);
    EXPECT_EQ(Order(p), "bca");
    EXPECT_EQ(d->parent(), q);
    EXPECT_EQ(p->GetChildIndex(d), -1);

    // No cycles.
    q->AddChild(p);
    // q is now the parent of p, so putting q into p would close a loop. Both this and adding p to
    // itself are refused with null, which the caller can test for.
    EXPECT_EQ(p->AddChild(q), nullptr);
    EXPECT_EQ(p->AddChild(p), nullptr);

    p->RemoveChildAt(0);
    EXPECT_EQ(Order(p), "ca");
    // An end index of -1 means through to the last child, and the flag disposes what is removed;
    // a, which was still in p, shows it.
    p->RemoveChildren(0, -1, true);
    EXPECT_EQ(p->numChildren(), 0);
    EXPECT_TRUE(a->IsDisposed());
}

TEST(ComponentTest, ControllerPageChanges) {
    World world;
    auto* c = New<GComponent>();
    Controller* ctrl = c->AddController("state", {"off", "on", "done"});
    std::vector<std::string> seen;
    // Records "previous>selected" as seen from inside the event, so both indices have to be up to
    // date before listeners run.
    ctrl->onChanged.Add([&](Controller* x) {
        seen.push_back(std::to_string(x->previousIndex()) + ">" + std::to_string(x->selectedIndex()));
    });
    EXPECT_EQ(ctrl->selectedIndex(), 0);
    EXPECT_EQ(ctrl->selectedPage(), "off");
    ctrl->SetSelectedIndex(1);
    ctrl->SetSelectedIndex(1);  // the same page: no event
    ctrl->SetSelectedPage("done");
    EXPECT_EQ(seen, (std::vector<std::string>{"0>1", "1>2"}));
    EXPECT_EQ(ctrl->selectedPage(), "done");

    // Three ways to name a missing page: one past the last index, a negative index and an unknown
    // name. Each leaves page 2 selected, fires nothing and logs one line, hence the count of 3.
    ctrl->SetSelectedIndex(3);
    ctrl->SetSelectedIndex(-1);
    ctrl->SetSelectedPage("nope");
    EXPECT_EQ(ctrl->selectedIndex(), 2);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(world.log.Count("has no page"), 3);

    // With no pages there is nothing to select, so the index is -1 rather than 0.
    EXPECT_EQ(c->AddController("empty", {})->selectedIndex(), -1);
    c->Dispose();
    ctrl->SetSelectedIndex(0);
    EXPECT_EQ(seen.size(), 2u);  // listeners detached
}

TEST(ComponentTest, TransitionsCompleteAfterTheirDuration) {
    // At 0.05 s a frame, the 0.5 s transition lasts 10 frames: after 9 (0.45 s) it is still
    // playing, and the tenth completes it.
    World world(WorldOptions{.frameSeconds = 0.05});
    auto* c = New<GComponent>();
    Transition* t = c->AddTransition("appear", 0.5f);
    int done = 0;
    t->Play([&] { ++done; });
    EXPECT_TRUE(t->playing());
    world.Step(9);
    EXPECT_EQ(done, 0);
    world.Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t->playing());

    // Two passes after a delay of 0.1 s: 1.1 s.
    t->Play(2, 0.1f, [&] { ++done; });
    // The delay counts once and the callback comes once, after the last pass: 0.1 + 2 * 0.5 = 1.1
    // s, which is 22 frames, so 21 are still too few.
    world.Step(21);
    EXPECT_EQ(done, 1);
    world.Step(1);
    EXPECT_EQ(done, 2);

    // Endless until stopped, and stopping never calls back.
    t->Play(-1, 0, [&] { ++done; });
    // 100 frames are 5 s, ten times the duration, and still no completion is reported.
    world.Step(100);
    EXPECT_TRUE(t->playing());
    t->Stop();
    EXPECT_FALSE(t->playing());
    world.Step(20);
    EXPECT_EQ(done, 2);

    // Playing again starts over and drops the earlier callback.
    int first = 0, second = 0;
    t->Play([&] { ++first; });
    world.Step(5);
    // Restarted at frame 5. The first play would have ended 5 frames into the next 9, so first
    // staying 0 shows that its callback was dropped, and second needs its own full 10 frames.
    t->Play([&] { ++second; });
    world.Step(9);
    EXPECT_EQ(second, 0);
    world.Step(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A disposed owner's transition never calls back.
    t->Play([&] { ++done; });
    c->Dispose();
    world.Step(20);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(t->playing());
}

TEST(ComponentTest, TweeningTheOwnerLeavesItsTransitionsAlone) {
    World world(WorldOptions{.frameSeconds = 0.05});
    auto* c = New<GComponent>();
    int done = 0;
    c->AddTransition("t0", 0.2f)->Play([&] { ++done; });
    tween::Move(c, {100, 0}, 1.0f);
    // Only the Move tween is counted and killed, although a transition of the same object is
    // running. Were transitions killed with their owner's tweens, done would stay 0 after the 4
    // frames (0.2 s).
    EXPECT_EQ(tween::Kill(c), 1);
    world.Step(4);
    EXPECT_EQ(done, 1);
}

TEST(ComponentTest, SizeRelationsFollowTheirTarget) {
    World world;
    GRoot* root = GRoot::inst();
    auto* layer = New<GComponent>();
    layer->MakeFullScreen();
    root->AddChild(layer);
    auto* view = New<GComponent>();
    view->SetSize(720, 1280);
    auto* mask = New<GGraph>();
    mask->DrawRect(720, 1280, 0, Color::Black(), Color(0, 0, 0, 0.8f));
    // The relation starts from the sizes at this moment. Both are 720 by 1280 here, so the mask
    // goes on matching the view exactly.
    mask->AddRelation(view, RelationType::Size);
    auto* bar = New<GGraph>();
    bar->SetSize(100, 10);
    // A width relation passes on the change in width, not the width itself: the view grows by 1000
    // - 720 = 280, so the bar goes from 100 to 380 and its height stays 10.
    bar->AddRelation(view, RelationType::Width);
    view->SetSize(1000, 2000);
    EXPECT_EQ(mask->size(), Vector2(1000, 2000));
    EXPECT_EQ(bar->size(), Vector2(380, 10));
    EXPECT_EQ(layer->size(), root->size());
    root->SetSize(800, 1400);
    EXPECT_EQ(layer->size(), Vector2(800, 1400));

    // A cycle of relations ends.
    view->AddRelation(mask, RelationType::Size);
    // View and mask now follow each other. The call has to return, with the size that was asked
    // for, instead of passing the change around forever.
    view->SetSize(10, 10);
    EXPECT_EQ(view->size(), Vector2(10, 10));
    mask->Dispose();
    view->SetSize(20, 20);  // the disposed dependent is gone
    // The mask keeps the 10 it had when it was disposed; the later change to 20 did not reach it.
    EXPECT_EQ(mask->size().x, 10);
}

TEST(ComponentTest, CoordinatesWithPivotAndScale) {
    World world;
    auto* parent = New<GComponent>();
    parent->SetXY(100, 50);
    GRoot::inst()->AddChild(parent);
    auto* child = New<GGraph>();
    child->SetSize(100, 40);
    child->SetXY(10, 20);
    child->SetPivot(0.5f, 0.5f);
    child->SetScale(2, 2);
    parent->AddChild(child);
    // The pivot (50, 20) stays where it is; the top-left corner moves out by the scale.
    EXPECT_EQ(child->LocalToGlobal({50, 20}), Vector2(160, 90));
    EXPECT_EQ(child->LocalToGlobal({0, 0}), Vector2(60, 50));
    EXPECT_EQ(child->GlobalToLocal({60, 50}), Vector2(0, 0));
    // With the third argument set, the child's xy places the pivot instead of the corner, so local
    // (50, 20) lands on (110, 70).
    child->SetPivot(0.5f, 0.5f, true);  // the position is the pivot's place
    EXPECT_EQ(child->LocalToGlobal({50, 20}), Vector2(110, 70));
    EXPECT_EQ(child->RootToLocal(child->LocalToRoot({7, 3})), Vector2(7, 3));
}

TEST(ComponentTest, EngineObjectsFollowTheTree) {
    World world;
    auto* layer = New<GComponent>();
    GRoot::inst()->AddChild(layer);
    // The name is given to the engine object, not to the component, because Find looks among
    // engine objects.
    layer->gameObject()->SetName("Normal");
    auto* container = New<GComponent>();
    layer->AddChild(container);
    engine::GameObject* go = container->gameObject();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->parent(), layer->gameObject());
    EXPECT_EQ(layer->gameObject()->parent(), GRoot::inst()->gameObject());
    EXPECT_EQ(engine::GameObject::Find("Normal"), layer->gameObject());

    auto* other = New<GComponent>();
    GRoot::inst()->AddChild(other);
    other->AddChild(container);
    EXPECT_EQ(go->parent(), other->gameObject());
    container->RemoveFromParent();
    EXPECT_EQ(go->parent(), nullptr);

    // The weak handle does not keep the engine object alive, so it can tell when the object is
    // gone. The component lets go of it at once in Dispose; the handle is checked after a frame.
    engine::Weak<engine::GameObject> weak(go);
    container->Dispose();
    EXPECT_EQ(container->gameObject(), nullptr);
    world.Step(1);
    EXPECT_FALSE(weak);
}

TEST(ComponentTest, ListsRenderTheirItems) {
    World world;
    ASSERT_NE(UIPackage::AddPackageFromDescription(R"({"id": "lst00001", "name": "Lists", "items": [
        {"id": "r1", "name": "row", "kind": "button", "width": 300, "height": 50,
         "children": [{"kind": "text", "name": "title"}]}]})"),
              nullptr);
    auto* list = New<GList>();
    list->SetSize(300, 120);
    list->SetDefaultItem("ui://lst00001r1");
    std::vector<int> rendered;
    list->itemRenderer = [&](int index, GObject* item) {
        rendered.push_back(index);
        item->As<GButton>()->SetTitle("row " + std::to_string(index));
    };
    list->SetNumItems(4);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->numChildren(), 4);
    // Rows are 50 high with no gap, so row 3 starts at 3 * 50 = 150.
    EXPECT_EQ(list->GetChildAt(3)->y(), 150);
    list->SetNumItems(2);
    EXPECT_EQ(list->numChildren(), 2);
    // Shrinking from 4 rows to 2 keeps the surplus 2 in the pool for reuse.
    EXPECT_EQ(list->itemPool().count(), 2);

    // Virtual: only the rows in view (120 high, rows of 50: three rows), with their item indices.
    list->RemoveChildrenToPool();
    list->SetVirtual();
    ASSERT_TRUE(list->isVirtual());
    rendered.clear();
    // 120 / 50 = 2.4, so a third row is partly in view. The list reports 10 items but has 3
    // children, which is why child and item indices must be converted from here on.
    list->SetNumItems(10);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->numItems(), 10);
    EXPECT_EQ(list->numChildren(), 3);
    rendered.clear();
    list->ScrollToView(7);
    // Row 7 ends at 400 and the view is 120 high, so scrolling just far enough gives 280. The
    // first row in view is then 280 / 50 = 5.6, that is row 5, placed at 250 - 280 = -30.
    EXPECT_FLOAT_EQ(list->scrollPos(), 7 * 50 + 50 - 120);
    EXPECT_EQ(rendered, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(list->ChildIndexToItemIndex(2), 7);
    EXPECT_EQ(list->ItemIndexToChildIndex(5), 0);
    // Item 0 is scrolled out and has no child, which is reported as -1.
    EXPECT_EQ(list->ItemIndexToChildIndex(0), -1);
    EXPECT_EQ(list->GetChildAt(0)->As<GButton>()->title(), "row 5");
    EXPECT_FLOAT_EQ(list->GetChildAt(0)->y(), 250 - list->scrollPos());

    // No default item is set here, and the request to become virtual is refused with a log line.
    auto* plain = New<GList>();
    plain->SetVirtual();
    EXPECT_FALSE(plain->isVirtual());
    EXPECT_TRUE(world.log.Contains("cannot be virtual"));
}

TEST(ComponentTest, AListLaysOutTheChildrenAddedByHand) {
    World world;
    auto* list = New<GList>();
    list->SetSize(300, 400);
    list->SetLineGap(10);
    std::vector<GObject*> rows;
    for (float height : {80.0f, 50.0f, 30.0f}) {
        auto* row = New<GComponent>();
        row->SetSize(200, height);
        list->AddChild(row);
        rows.push_back(row);
    }
    // Reads positions in child order, not in the order of rows, so a move shows up in the result.
    auto ys = [&] {
        std::vector<float> seen;
        for (GObject* child : list->children()) seen.push_back(child->y());
        return seen;
    };
    // Each row starts at the end of the one before plus the gap of 10: 80 + 10 = 90, then 90 + 50
    // + 10 = 150. Moving the 30 high row to the front gives 30 + 10 = 40 and 40 + 80 + 10 = 130.
    EXPECT_EQ(ys(), (std::vector<float>{0, 90, 150}));
    list->SetChildIndex(rows[2], 0);
    EXPECT_EQ(ys(), (std::vector<float>{0, 40, 130}));
    list->RemoveChild(rows[0], true);
    EXPECT_EQ(ys(), (std::vector<float>{0, 40}));
}

TEST(ComponentTest, ProgressBarTweensItsValue) {
    World world(WorldOptions{.frameSeconds = 0.1});
    auto* bar = New<GProgressBar>();
    bar->SetMax(100);
    int done = 0;
    bar->TweenValue(100, 1.0f).OnComplete([&] { ++done; });
    world.Step(5);
    // 5 frames of 0.1 s are half of the 1 s tween. The tolerance allows for rounding in the summed
    // frame times; the end value is compared exactly.
    EXPECT_NEAR(bar->value(), 50, 0.01);
    EXPECT_NEAR(bar->percent(), 0.5, 0.0001);
    world.Step(5);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(done, 1);
}

TEST(ComponentTest, TextsMeasureAndUseTheDefaultFont) {
    World world;
    // Set before the field is made, which has no font of its own until SetFont and reports this
    // one.
    UIConfig::defaultFont = "微软雅黑";
    auto* text = New<GTextField>();
    EXPECT_EQ(text->font(), "微软雅黑");
    text->SetFont("Arial");
    EXPECT_EQ(text->font(), "Arial");
    text->SetFontSize(20);
    text->SetAutoSize(AutoSizeType::Both);
    text->SetText("ab钻石");
    // A Latin letter measures half the font size and a Chinese character all of it: 2 * 10 + 2 *
    // 20 = 60 wide. The one line is 24 high at size 20.
    EXPECT_EQ(text->size(), Vector2(2 * 10 + 2 * 20, 24));
    text->SetUBBEnabled(true);
    text->SetText("[color=#ff0000]12[/color]元");
    EXPECT_EQ(text->parsedText(), "12元");
    // The markup takes no room: "12元" measures 2 * 10 + 20 = 40.
    EXPECT_FLOAT_EQ(text->width(), 40);
    // A size of zero is refused and the earlier 20 stays.
    text->SetFontSize(0);
    EXPECT_EQ(text->fontSize(), 20);
}

TEST(ComponentTest, ALoaderHoldsOneRig) {
    World world;
    auto data = rig::SkeletonData::Parse(R"({"animations": [{"name": "idle", "duration": 1}]})", "fx");
    ASSERT_NE(data, nullptr);
    auto* loader = New<GLoader3D>();
    auto first = rig::SkeletonAnimation::Create(data);
    loader->SetRig(first, 100, 50, {50, 25});
    EXPECT_EQ(loader->rig(), first.get());
    EXPECT_EQ(loader->rigAnchor(), Vector2(50, 25));
    auto second = rig::SkeletonAnimation::Create(data);
    loader->SetRig(second, 100, 50, {0, 0});
    // The loader disposes the rig it held when it is given another, and its current one when it is
    // disposed itself. The test's own handles keep both objects readable afterwards.
    EXPECT_TRUE(first->IsDisposed());
    loader->Dispose();
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_EQ(loader->rig(), nullptr);
}

}  // namespace
