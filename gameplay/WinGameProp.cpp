/*
 * Offers one prop for a video or for diamonds and passes the purchase to GameMediator. The prop
 * index comes in as the window's argument; RefreshUI writes it into the propType controller, and
 * the click handlers read it back from there through CurrentType. The mediator answers through a
 * callback: OnVideoResult closes the window on success and adds the coins after a delay, while
 * OnDiamondResult just closes it. Limits and prices are checked again at the click, since the
 * display is brought up to date only by RefreshUI.
 */
#include "gameplay/WinGameProp.h"

#include <algorithm>

#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "gameplay/GameMediator.h"
#include "lang/Format.h"
#include "lang/Life.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "sdk/bridge/PLRecords.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/GameScene/vw_ButtonGamePropGet.h"
#include "views/GameScene/vw_GamePropButton.h"
#include "views/GameScene/vw_WinGameProp.h"
#include "views/GameScene/vw_WinGamePropContent.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Both tables are indexed by prop type in the order remove, clear, shuffle. They hold types 0 to 2
// only, so their users check the range first; a new prop type needs an entry in each table and a
// wider check.
const char* const kTitles[] = {"道具-移除弹窗", "道具-消除弹窗", "道具-洗牌弹窗"};
const char* const kVideoButtons[] = {"道具-移除弹窗获得弹窗-开心收下", "道具-消除弹窗获得弹窗-开心收下",
                                     "道具-洗牌弹窗获得弹窗-开心收下"};

ui::vw_WinGamePropContent* ContentOf(ui::vw_WinGameProp* view) { return view ? view->Content : nullptr; }

}  // namespace

void WinGameProp::OnInitialize() { view = Component<ui::vw_WinGameProp>(); }

void WinGameProp::AddEvent() {
    ui::vw_WinGamePropContent* content = ContentOf(view);
    if (!content) return;
    if (content->btn_close) content->btn_close->onClick().Add(gui::EventCallback0(this, &WinGameProp::OnCloseClick));
    if (content->VideoButton)
        content->VideoButton->onClick().Add(gui::EventCallback0(this, &WinGameProp::OnVideoClick));
    if (content->DiamondButton)
        content->DiamondButton->onClick().Add(gui::EventCallback0(this, &WinGameProp::OnDiamondClick));
}

// Mirrors AddEvent pair by pair; a handler added there needs its counterpart here, or it would
// stay on the button after the events are taken off.
void WinGameProp::RemoveEvent() {
    ui::vw_WinGamePropContent* content = ContentOf(view);
    if (!content) return;
    if (content->btn_close) content->btn_close->onClick().Remove(gui::EventCallback0(this, &WinGameProp::OnCloseClick));
    if (content->VideoButton)
        content->VideoButton->onClick().Remove(gui::EventCallback0(this, &WinGameProp::OnVideoClick));
    if (content->DiamondButton)
        content->DiamondButton->onClick().Remove(gui::EventCallback0(this, &WinGameProp::OnDiamondClick));
}

void WinGameProp::OnShow() {
    BasePaneWindow::OnShow();
    RefreshUI();
    ui::vw_WinGamePropContent* content = ContentOf(view);
    if (!content) return;
    auto info = std::make_shared<ExpressAdInfo>();
    // The ad starts kExpressGap above the lower edge of the content: with y 200 and height 900,
    // Top is 200 + 900 - 130 = 970. The cast drops any fraction.
    info->Top = static_cast<int>(content->y() + content->height() - kExpressGap);
    ADManager::ShowExpress(info, false);
}

void WinGameProp::OnClose() { BasePaneWindow::OnClose(); }

void WinGameProp::RefreshUI() {
    ui::vw_WinGamePropContent* content = ContentOf(view);
    if (!content) return;
    // These defaults hold when the window has no argument: the negative total hides the chances
    // tip, and zero videos disables the video button. The prop type and the price text then stay
    // as they were.
    std::pair<int, int> counts{-1, -1};
    int videos = 0;
    GameMediator* mediator = GameMediator::Instance();
    if (std::shared_ptr<ShowGamePropData> data = RecordArg<ShowGamePropData>(Data())) {
        const int t = data->Type;
        if (content->propType) content->propType->SetSelectedIndex(t);
        if (content->DiamondButton && content->DiamondButton->TextValue) {
            const int cost = mediator->GetPropCost(t);
            // An unknown price shows as nothing rather than as a number.
            content->DiamondButton->TextValue->SetText(cost >= 0 ? lang::Format("{0}", cost) : std::string());
        }
        counts = mediator->GetRemainingCropCount(t);
        videos = mediator->GetRemainingVideoCount(t);
        // Sent on each refresh with a type from 0 to 2, so calling RefreshUI again during one
        // showing reports the title again.
        if (t >= 0 && t <= 2) ReportUtil2::Report(Report::EventName, Report::title_cy, kTitles[t]);
    }
    if (content->VideoCountTip) {
        // The second count is the limit and the first is what has been used: {1, 3} shows 2
        // chances left. A negative limit hides the tip, and the clamp keeps {4, 3} from showing
        // -1.
        content->VideoCountTip->SetVisible(counts.second >= 0);
        content->VideoCountTip->SetText(lang::Format("(本局还剩[color=#ff4800]{0}[/color]次机会)",
                                                     std::max(0, counts.second - counts.first)));
    }
    if (content->showVideo) content->showVideo->SetSelectedIndex(videos > 0 ? 1 : 0);
    // No video purchase left: the video button cannot be pressed.
    if (content->VideoButton) {
        content->VideoButton->SetTouchable(videos > 0);
        content->VideoButton->SetAlpha(videos > 0 ? 1.0f : 0.5f);
    }
}

// Gives the type shown on screen rather than the one in the argument. Without the content or its
// controller it falls back to 0, which is itself a valid prop type, so callers cannot tell the
// fallback from a real choice.
int WinGameProp::CurrentType() const {
    ui::vw_WinGamePropContent* content = ContentOf(view);
    return content && content->propType ? content->propType->selectedIndex() : 0;
}

void WinGameProp::OnVideoClick() {
    const int t = CurrentType();
    // The count is asked for again because the button was enabled by the last refresh and the
    // number may have changed since.
    if (GameMediator::Instance()->GetRemainingVideoCount(t) <= 0) {
        fw::LogUtil::LogWaring("WinGameProp::OnVideoClick->没有剩余视频次数 type " + std::to_string(t));
        return;
    }
    // The callback's type selects the AddProp overload for videos; OnDiamondClick reaches the
    // other one with a DiamondCallback. The window stays open until the result arrives.
    GameMediator::Instance()->AddProp(t, GameMediator::EndVideoCallback(this, &WinGameProp::OnVideoResult));
    // The report follows the request for the video, not its success, so a video broken off is
    // counted too.
    if (std::shared_ptr<ShowGamePropData> data = RecordArg<ShowGamePropData>(Data()))
        if (data->Type >= 0 && data->Type <= 2)
            ReportUtil2::Report(Report::EventName, Report::button_cy, kVideoButtons[data->Type]);
}

// An unsuccessful video leaves the window open, so the player can try again or pay with diamonds.
// After a success the window closes even if the reply is missing or carries an error; only the
// coins are then left out.
void WinGameProp::OnVideoResult(bool success, std::shared_ptr<EndVideoNetReceiveData> reply) {
    if (!success) return;
    Close();
    // The delayed action captures the reply alone and not the window, which is already closed when
    // the action runs. Holding the shared pointer keeps the reply alive for the 2.5 seconds.
    fw::TimeManager::StartDelay(kRewardDelaySeconds, lang::Action([reply] {
                                    if (!reply || reply->error != 0) return;
                                    AddRewardData reward;
                                    reward.RedCoin = reply->currentUMoney;
                                    reward.WxCoin = reply->currentWXCoin;
                                    reward.ShowGetRewardWindow = true;
                                    GameMgr::Instance()->AddCoin(reward);
                                }));
}

void WinGameProp::OnDiamondClick() {
    const int t = CurrentType();
    GameMediator* mediator = GameMediator::Instance();
    auto remote = GameMgr::Instance()->RemoteData();
    const int cost = mediator->GetPropCost(t);
    // A negative price means unknown and must stop here: it would pass the balance check below, as
    // no ordinary balance is smaller. A price of 0 is accepted.
    if (cost < 0) {
        fw::LogUtil::LogWaring("WinGameProp::OnDiamondClick->道具价格未知 type " + std::to_string(t));
        return;
    }
    // A balance equal to the price is enough: 100 diamonds buy a prop for 100, while 99 bring up
    // the notice. Missing remote data counts as too little.
    if (!remote || remote->curWxCoin < cost) {
        NoticeMgr::Instance()->Show("钻石不足", 2.5f, 30);
        return;
    }
    mediator->AddProp(t, GameMediator::DiamondCallback(this, &WinGameProp::OnDiamondResult));
}

// Takes no account of the outcome, so the window closes after a refused purchase as well, unlike
// after a failed video.
void WinGameProp::OnDiamondResult(bool, std::shared_ptr<DiamondReLifeReceiveData>) { Close(); }

}  // namespace game
