// Nothing in the running game opens the debug panel or its message window, so its fake-withdrawal
// buttons stay out of reach: not the settings window's hidden group, not the host's debug flag with
// the in-game debug button, not the remote configuration's export switch.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "framework/core/App.h"
#include "framework/data/IDataManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "rewards/cash/CashRecord.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameRemoteData.h"
#include "shell/debug/ExportPlayerMediator.h"
#include "shell/debug/WinGM.h"
#include "shell/debug/WinGMMessage.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/BasePaneManager.h"
#include "shell/ui/windows/WinSetting.h"
#include "tests/support/GameBoot.h"
#include "views/A_Common/vw_BtnGM.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/Setting/vw_SetContent.h"
#include "views/Setting/vw_Setting.h"

namespace {

// Boots the whole game for a row of settings, tries the ways that could lead to the debug panel,
// and then checks that neither the panel nor a fake withdrawal came of it. The row's profile patch
// goes in through the boot options, and its two flags are what the running game should then
// report. Order matters: the settings window is opened, tapped and closed first, the in-game
// button is clicked next, and the panes and cash records are read last, so one set of checks
// covers both routes.
struct RouteCase {
    const char* name;
    const char* profilePatch;
    bool debug;
    bool exportSwitch;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in messages
// instead of the struct's bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class DebugPanelRoutes : public testing::TestWithParam<RouteCase> {};

TEST_P(DebugPanelRoutes, NothingOpensThePanel) {
    const RouteCase& c = GetParam();
    testsupport::World world;
    testsupport::GameBootOptions options;
    options.profilePatch = c.profilePatch;
    testsupport::GameBoot game(world, options);
    ASSERT_TRUE(game.RunToLobby(30));
    ASSERT_TRUE(game.RunUntil([] { return game::GameMediator::Instance()->Initialized(); }, 10));
    game.RunFor(2);
    auto* panes = dynamic_cast<game::BasePaneManager*>(fw::App::Module<fw::IUIManager>());
    ASSERT_NE(panes, nullptr);
    // Proves that the patch reached the game; without it the second row could pass with the export
    // switch still off.
    EXPECT_EQ(game::ExportPlayerMediator::Instance()->IsOpenExportPlayer(), c.exportSwitch);

    // The settings window's hidden group, revealed.
    game::GameMgr::Instance()->RemoteData()->IsBind = true;
    game::GameScene* scene = panes->GetUI<game::GameScene>();
    ASSERT_NE(scene, nullptr);
    game::ui::vw_GameScene* sceneView = scene->GetView();
    sceneView->ButtonHead->onClick().Call();
    ASSERT_TRUE(game.RunUntil([&] { return panes->IsOpen<game::WinSetting>(); }, 2));
    auto* content = panes->GetUI<game::WinSetting>()->Component<game::ui::vw_Setting>()->comContent;
    for (int i = 0; i < 6; ++i) {
        content->btnGM->onClick().Call();
        game.RunFor(0.1);
    }
    // Shows that the six taps did reveal the group, so the missing panel further down is not due
    // to an untried route.
    EXPECT_TRUE(content->Bottom->visible());
    panes->Close<game::WinSetting>();
    game.RunFor(0.5);

    // The in-game debug button: shown and working only with the flag, and it only passes the level.
    EXPECT_EQ(sceneView->btnGm->visible(), c.debug);
    // The click is raised on the button's own event, not by a tap on the stage, so the handler is
    // tried even in the row where the button is hidden.
    sceneView->btnGm->onClick().Call();
    game.RunFor(2);
    EXPECT_EQ(world.log.Contains("send->idiom/passLevel, message->"), c.debug);

    EXPECT_FALSE(panes->IsContains<game::WinGM>());
    EXPECT_FALSE(panes->IsContains<game::WinGMMessage>());
    auto records =
        fw::App::Module<fw::IDataManager>()->LoadData<game::CashRecordMap>(game::LocalDataKey::CashRecord);
    ASSERT_NE(records, nullptr);
    for (const auto& [type, list] : *records)
        for (const game::CashLogVO& record : list) EXPECT_FALSE(record.isFalse) << "a fake withdrawal";
}

// The lambda makes the row's name the test's suffix, as in
// Cases/DebugPanelRoutes.NothingOpensThePanel/AnOrdinaryPhone, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugPanelRoutes,
    testing::Values(RouteCase{"AnOrdinaryPhone", "", false, false},
                    RouteCase{"DebugFlagAndExportSwitchOn",
                              R"({"startup":{"debug":true},"remoteConfig":{"downloadUrl":{"open":1}}})", true,
                              true}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

}  // namespace
