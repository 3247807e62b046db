/*
 * Checks the GameFail package's views in two steps: the catalogue must list exactly the expected
 * URL and class pairs, and a window built from the loaded packages must have its nested members
 * bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/views/ViewsWorld.h"
#include "tests/support/ViewCatalog.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/GameFail/vw_GameFailBtn1.h"
#include "views/GameFail/vw_WinGameOverFail.h"
#include "views/GameFail/vw_WinGameOverFailContent.h"

namespace {

using namespace game::ui;

TEST(GameFailViews, TheBinderRegistersTheThreeItemsInItsTableOrder) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"ui://6oy7338ulsfvc", "vw_WinGameOverFail"},
        {"ui://6oy7338utw4h0", "vw_WinGameOverFailContent"},
        {"ui://6oy7338utw4h9", "vw_GameFailBtn1"},
    };
    // Whole lists are compared, so a missing, extra or reordered entry fails.
    std::vector<std::pair<std::string, std::string>> views;
    for (const auto& package : testsupport::views::Packages())
        if (std::string(package.package) == "GameFail")
            for (const auto& v : package.views()) views.emplace_back(v.url, v.view);
    EXPECT_EQ(views, table);
}

TEST(GameFailViews, TheWindowBindsItsContentButtonsTextsAndCharacterHolder) {
    viewstest::ViewsWorld world;
    // The character holder, content->effect, is a view of A_Common, so that package is loaded as
    // well.
    ASSERT_NE(viewstest::LoadGamePackage("A_Common"), nullptr);
    ASSERT_NE(viewstest::LoadGamePackage("GameFail"), nullptr);
    vw_WinGameOverFail* window = vw_WinGameOverFail::CreateInstance();
    ASSERT_NE(window, nullptr);
    // Fatal checks guard the pointers that later lines follow; plain members get non-fatal ones,
    // so one run reports every missing member.
    ASSERT_NE(window->Content, nullptr);
    vw_WinGameOverFailContent* content = window->Content;
    EXPECT_NE(content->btn_ok, nullptr);
    EXPECT_NE(content->btn_ok->lightEffect, nullptr);
    EXPECT_NE(content->btn_ok->breath, nullptr);
    EXPECT_NE(content->btn_cancel, nullptr);
    EXPECT_NE(content->txt_rank, nullptr);
    EXPECT_NE(content->txt_tips2, nullptr);
    EXPECT_NE(content->failTip, nullptr);
    ASSERT_NE(content->effect, nullptr);
    EXPECT_NE(content->effect->effectContent, nullptr);
    EXPECT_NE(content->appear, nullptr);
    // The window was never added to a parent, so the test disposes of it itself.
    window->Dispose();
}

}  // namespace
