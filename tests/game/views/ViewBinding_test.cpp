#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "tests/game/views/ViewsWorld.h"
#include "views/A_Common/A_CommonBinder.h"
#include "views/A_Common/vw_fingerCommon.h"
#include "views/A_Common/vw_winTip.h"

namespace {

using namespace game::ui;
using engine::LogLevel;

// A faulty A_Common: winTip has an image where its close area should be a graph and lacks the box;
// fingerCommon has neither its controller nor its transition.
constexpr const char* kFaultyCommon = R"({
  "id": "h1px0nlm", "name": "A_Common",
  "items": [
    {"id": "zps012j2m00", "name": "winTip", "kind": "component", "width": 720, "height": 1280,
     "children": [{"kind": "image", "name": "closeBg"}]},
    {"id": "kohwhk", "name": "fingerCommon", "kind": "component", "width": 100, "height": 100}
  ]
})";

TEST(ViewBinding, AMemberOfTheWrongKindOrMissingIsLoggedAndLeftNull) {
    viewstest::ViewsWorld world;
    ASSERT_NE(gui::UIPackage::AddPackageFromDescription(kFaultyCommon), nullptr);
    A_CommonBinder::BindAll();

    vw_winTip* tip = vw_winTip::CreateInstance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->closeBg, nullptr);
    EXPECT_EQ(tip->tmp, nullptr);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "vw_winTip: child 0 (closeBg) is not a GGraph"));
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "vw_winTip: child 1 is missing, expected vw_tipsTmp"));

    vw_fingerCommon* finger = vw_fingerCommon::CreateInstance();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->circleState, nullptr);
    EXPECT_EQ(finger->t1, nullptr);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "vw_fingerCommon: controller 0 is missing"));
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "vw_fingerCommon: transition 0 is missing"));
}

TEST(ViewBinding, CreateInstanceYieldsNothingWithoutItsPackageOrBinder) {
    viewstest::ViewsWorld world;
    EXPECT_EQ(vw_winTip::CreateInstance(), nullptr);

    // Loaded but not bound: the toolkit builds a plain component, which is not handed out as the view.
    ASSERT_NE(viewstest::AddGamePackage("A_Common"), nullptr);
    EXPECT_EQ(vw_winTip::CreateInstance(), nullptr);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "vw_winTip: A_Common/winTip was not built as vw_winTip"));

    A_CommonBinder::BindAll();
    EXPECT_NE(vw_winTip::CreateInstance(), nullptr);
}

}  // namespace
