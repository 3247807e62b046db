// A withdrawal end to end: an account with red money on the development server, the scripted player
// opening the cash window from the board, logging in and binding WeChat on the simulated phone and
// withdrawing; the server's account, the client's balance and the saved record agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/App.h"
#include "framework/data/SaveUtil.h"
#include "framework/ui/IUIManager.h"
#include "lang/Json.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/CashRecord.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/cash/WinCashMainNotice.h"
#include "rewards/cash/WinCashMainRecord.h"
#include "platform/gui/GTextField.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/BasePaneManager.h"
#include "tests/support/GameBoot.h"
#include "tools/player/ScriptedPlayer.h"
#include "views/CashMain/vw_CashMainNoticeTmp.h"
#include "views/CashMain/vw_NoticeContent.h"
#include "views/CashMain/vw_winCashMainNotice.h"

namespace {

constexpr const char* kOpenId = "sim-device-0001";  // the simulated phone's device id

// The "CashRecord" lists as the save file holds them now, without a pause.
std::optional<game::CashRecordMap> SavedRecords(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() != "GameData.bytes") continue;
        auto table = fw::SaveUtil::Load<std::map<std::string, lang::json::Json>>(it->path().string());
        if (!table || !table->contains(game::LocalDataKey::CashRecord)) return std::nullopt;
        return lang::json::FromJson<game::CashRecordMap>(table->at(game::LocalDataKey::CashRecord));
    }
    return std::nullopt;
}

TEST(WithdrawalEndToEnd, TheScriptedPlayerBindsWeChatAndWithdrawsWhatTheAccountHolds) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    devserver::Account account;
    account.redCoin = 55;  // credited before the run, so all of it is withdrawable
    game.server.PutAccount(kOpenId, account);
    ASSERT_TRUE(game.RunToLobby());

    player::ScriptedPlayer finger;
    finger.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.server.FindAccount(kOpenId)->drawSum > 0; }, 240))
        << "no withdrawal reached the server";
    // The page read after the withdrawal, and the windows closed by the player.
    game.RunFor(8);
    finger.Stop();

    const devserver::Account after = *game.server.FindAccount(kOpenId);
    // One withdrawal of the whole sum: the 55 held before the run and what play granted until then.
    EXPECT_GE(after.drawSum, 55);
    EXPECT_TRUE(after.isBind);
    EXPECT_EQ(after.nickName, "模拟玩家");
    auto remote = game::GameMgr::Instance()->RemoteData();
    EXPECT_EQ(remote->Money(), after.redCoin);
    EXPECT_EQ(remote->DrawMoney(), after.drawMoney);
    EXPECT_EQ(remote->DrawSum, after.drawSum);
    EXPECT_TRUE(remote->IsBind);

    // Kept on disk as soon as it was made: its write was queued then, so once the save worker has
    // written what it was given (on the real clock, not the game's) the file holds it.
    fw::SaveUtil::WaitForSaves();
    const std::optional<game::CashRecordMap> saved = SavedRecords(game.DataFolder());
    ASSERT_TRUE(saved && saved->contains(static_cast<int>(game::CashRecordType::MainCash)));
    const auto& list = saved->at(static_cast<int>(game::CashRecordType::MainCash));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].money, after.drawSum);
    EXPECT_EQ(list[0].type, 0);

    // The record window shows it.
    auto* panes = dynamic_cast<game::BasePaneManager*>(fw::App::Module<fw::IUIManager>());
    ASSERT_NE(panes, nullptr);
    EXPECT_FALSE(panes->IsOpen<game::WinCashMain>());
    auto arg = std::make_shared<game::ShowCashMainRecordData>();
    panes->Show<game::WinCashMainRecord>(arg);
    ASSERT_TRUE(game.RunUntil([&] { return panes->IsOpen<game::WinCashMainRecord>(); }, 2));
    ASSERT_EQ(panes->GetUI<game::WinCashMainRecord>()->Rows().size(), 1u);
    EXPECT_EQ(panes->GetUI<game::WinCashMainRecord>()->Rows()[0].money, after.drawSum);

    // Nothing of the WeChat identity in the log.
    for (const auto& line : game.TimedLines()) {
        EXPECT_EQ(line.text.find("sim-wx-openid-0001"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("sim-wx-unionid-0001"), std::string::npos) << line.text;
    }
}

TEST(WithdrawalEndToEnd, TheNoticeWindowShowsTheNoticeServersText) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    ASSERT_TRUE(game.RunToLobby());
    auto* panes = dynamic_cast<game::BasePaneManager*>(fw::App::Module<fw::IUIManager>());
    ASSERT_NE(panes, nullptr);
    panes->Show<game::WinCashMainNotice>();
    ASSERT_TRUE(game.RunUntil([&] { return panes->IsOpen<game::WinCashMainNotice>(); }, 2));
    gui::GTextField* desc = panes->GetUI<game::WinCashMainNotice>()->View()->g_all->descComp->t_desc;
    ASSERT_TRUE(game.RunUntil([&] { return desc->text() != game::WinCashMainNotice::kLoading; }, 5));
    EXPECT_EQ(desc->text(), devserver::Server::kCashRuleText);
    EXPECT_EQ(game.server.RequestCount("config/10001/CashRule.txt"), 1);
}

}  // namespace
