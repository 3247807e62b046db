#include "shell/ui/windows/WinMask.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/gui/Stage.h"
#include "tests/game/shell/ui/windows/ShellUiFixture.h"
#include "views/GameScene/vw_WinMask.h"
#include "views/GameScene/vw_WinMask1.h"
#include "views/GameScene/vw_WinMask2.h"

namespace {

using game::WinMask;
using game::WinMask1;
using game::WinMask2;
using game::WinMaskContext;

class WinMaskTest : public uitest::ShellUi {
protected:
    template <class Window>
    Window* ShowMask(std::any context) {
        manager->Show<Window>(std::move(context), -1, fw::UILayer::Overlay);
        return OpenWindow<Window>();
    }

    static std::shared_ptr<WinMaskContext> Hole(gui::Vector2 pos, gui::Vector2 size,
                                                lang::Action callback = {}) {
        auto context = std::make_shared<WinMaskContext>();
        context->Pos = pos;
        context->Size = size;
        context->Callback = std::move(callback);
        return context;
    }
};

// The hole takes the context's place and size in each mask; only WinMask points its finger at it.
TEST_F(WinMaskTest, TheHoleAndTheFingerFollowTheContext) {
    const gui::Vector2 pos(167, 522), size(382, 175);

    WinMask* mask = ShowMask<WinMask>(Hole(pos, size));
    ASSERT_NE(mask, nullptr);
    auto* view = mask->Component<game::ui::vw_WinMask>();
    EXPECT_EQ(view->Mask->RectMask->xy(), pos);
    EXPECT_EQ(view->Mask->RectMask->size(), size);
    EXPECT_EQ(view->Finger->xy(), gui::Vector2(495, 640));
    EXPECT_EQ(mask->GetContainer()->parent(), manager->GetLayer(fw::UILayer::Overlay));
    EXPECT_EQ(mask->BlackMask(), nullptr);

    WinMask1* mask1 = ShowMask<WinMask1>(Hole(pos, size));
    ASSERT_NE(mask1, nullptr);
    auto* view1 = mask1->Component<game::ui::vw_WinMask1>();
    EXPECT_EQ(view1->Mask->RectMask->xy(), pos);
    EXPECT_EQ(view1->Mask->RectMask->size(), size);
    EXPECT_EQ(view1->Finger->xy(), gui::Vector2(400, 700));

    WinMask2* mask2 = ShowMask<WinMask2>(Hole(pos, size));
    ASSERT_NE(mask2, nullptr);
    auto* view2 = mask2->Component<game::ui::vw_WinMask2>();
    EXPECT_EQ(view2->Mask->RectMask->size(), size);
    EXPECT_EQ(view2->Finger->xy(), gui::Vector2(400, 700));

    // Without a context the hole keeps its last place.
    manager->Close<WinMask>();
    ASSERT_NE(ShowMask<WinMask>(std::any()), nullptr);
    EXPECT_EQ(view->Mask->RectMask->xy(), pos);
    EXPECT_EQ(view->Mask->RectMask->size(), size);
}

TEST_F(WinMaskTest, ATapOnTheTriggerCallsBackAndTheMaskStaysOpen) {
    int taps = 0;
    WinMask* mask = ShowMask<WinMask>(Hole({167, 522}, {382, 175}, [&] { ++taps; }));
    ASSERT_NE(mask, nullptr);
    // The trigger lies above everything else, the windows of the lower layers included.
    gui::Stage::Tap(300, 600);
    world.Step(1);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(manager->IsOpen<WinMask>());

    // Closed, it hears nothing.
    manager->Close<WinMask>();
    gui::Stage::Tap(300, 600);
    world.Step(1);
    EXPECT_EQ(taps, 1);

    // Without a callback a tap does nothing either.
    ASSERT_NE(ShowMask<WinMask>(Hole({0, 0}, {10, 10})), nullptr);
    gui::Stage::Tap(300, 600);
    world.Step(1);
    EXPECT_TRUE(manager->IsOpen<WinMask>());
}

// The usual callback of a guide: close the mask, which clears the context the callback came from.
TEST_F(WinMaskTest, ACallbackMayCloseItsOwnMask) {
    int taps = 0;
    ASSERT_NE(ShowMask<WinMask1>(Hole({100, 100}, {200, 200},
                                      [&] {
                                          manager->Close<WinMask1>();
                                          ++taps;
                                      })),
              nullptr);
    gui::Stage::Tap(200, 200);
    world.Step(1);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(manager->IsOpen<WinMask1>());
}

}  // namespace
