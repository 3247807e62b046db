#include "rewards/reward/WinGetReward.h"

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "rewards/reward/RewardData.h"
#include "rewards/reward/WinFlyReward.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/windows/RecordArg.h"

namespace game {

void WinGetReward::CalFlyStartPos(int addMoney, int addWXCoin, gui::Vector2& moneyStartPos,
                                  gui::Vector2& goldStartPos) const {
    gui::GComponent* view = View();
    auto global = [view](gui::Vector2 p) { return view ? view->LocalToGlobal(p) : p; };
    const gui::Vector2 centre = view ? gui::Vector2(view->width() / 2, view->height() / 2) : gui::Vector2();
    if (addWXCoin <= 0 && addMoney > 0) {
        moneyStartPos = global(centre);
        goldStartPos = global({0, 0});
    } else if (addMoney <= 0) {
        moneyStartPos = global({0, 0});
        goldStartPos = global(centre);
    } else {
        moneyStartPos = global(centre + gui::Vector2(kSideOffset, 0));
        goldStartPos = global(centre - gui::Vector2(kSideOffset, 0));
    }
}

void WinGetReward::OnClickGet() {
    if (std::shared_ptr<ShowGetRewardData> data = RecordArg<ShowGetRewardData>(Data())) {
        auto remote = GameMgr::Instance()->RemoteData();
        auto fly = std::make_shared<ShowFlyRewardData>();
        fly->AddMoney = static_cast<float>(data->AddMoney);
        fly->AddWXCoin = static_cast<float>(data->AddWXCoin);
        fly->TargetMoney = static_cast<float>(remote->curMoney);
        fly->TargetWXCoin = static_cast<float>(remote->curWxCoin);
        gui::Vector2 moneyStart;
        gui::Vector2 goldStart;
        CalFlyStartPos(data->AddMoney, data->AddWXCoin, moneyStart, goldStart);
        fly->MoneyStartGlobalPos = moneyStart;
        fly->GoldStartGlobalPos = goldStart;
        fly->Callback = data->Callback;
        if (auto* uiManager = fw::App::Module<fw::IUIManager>())
            uiManager->Show<WinFlyReward>(fly, -1, fw::UILayer::Top);
    }
    Close();
}

}  // namespace game
