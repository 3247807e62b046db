/*
 * Sells one more life for a video or for diamonds and otherwise restarts the level. Both ways of
 * paying meet in SpendReLife, which asks the server to use up the relife and repeats the request
 * on failure, and then in RunReLife, which revives the board. The reply of the video is handed
 * along this path; a null reply marks a diamond purchase. While the spending runs, the spending
 * flag makes the four click handlers return at once, so no second payment or restart can cut in.
 */
#include "gameplay/WinGameReLife.h"

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/GameScene/vw_ButtonDiamond.h"
#include "views/GameScene/vw_GameRelifeBtn1.h"
#include "views/GameScene/vw_WinGameRelife.h"
#include "views/GameScene/vw_WinGameRelifeContent.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

ui::vw_WinGameRelifeContent* ContentOf(ui::vw_WinGameRelife* view) { return view ? view->Content : nullptr; }

}  // namespace

void WinGameReLife::OnInitialize() { view = Component<ui::vw_WinGameRelife>(); }

void WinGameReLife::AddEvent() {
    ui::vw_WinGameRelifeContent* content = ContentOf(view);
    if (!content) return;
    if (content->btn_ok) content->btn_ok->onClick().Add(gui::EventCallback0(this, &WinGameReLife::OnVideoClick));
    if (content->ButtonDiamond)
        content->ButtonDiamond->onClick().Add(gui::EventCallback0(this, &WinGameReLife::DiamondClick));
    if (content->btn_cancel)
        content->btn_cancel->onClick().Add(gui::EventCallback0(this, &WinGameReLife::OnGiveUpClick));
    if (content->btn_close)
        content->btn_close->onClick().Add(gui::EventCallback0(this, &WinGameReLife::OnCloseClick));
}

void WinGameReLife::RemoveEvent() {
    ui::vw_WinGameRelifeContent* content = ContentOf(view);
    if (!content) return;
    if (content->btn_ok) content->btn_ok->onClick().Remove(gui::EventCallback0(this, &WinGameReLife::OnVideoClick));
    if (content->ButtonDiamond)
        content->ButtonDiamond->onClick().Remove(gui::EventCallback0(this, &WinGameReLife::DiamondClick));
    if (content->btn_cancel)
        content->btn_cancel->onClick().Remove(gui::EventCallback0(this, &WinGameReLife::OnGiveUpClick));
    if (content->btn_close)
        content->btn_close->onClick().Remove(gui::EventCallback0(this, &WinGameReLife::OnCloseClick));
}

void WinGameReLife::OnShow() {
    BasePaneWindow::OnShow();
    // Cleared at each showing, since a flag left set from an earlier one would make all the
    // buttons dead.
    spending = false;
    ReportUtil2::Report(Report::EventName, Report::title_cy, "复活弹窗");
    ui::vw_WinGameRelifeContent* content = ContentOf(view);
    if (!content) return;
    if (content->showVideo) content->showVideo->SetSelectedIndex(1);
    if (content->ButtonDiamond && content->ButtonDiamond->TextValue) {
        // Index 3 is the relife, the same index that SpendReLife sends. A negative price is
        // unknown and shows as an empty text.
        const int cost = GameMediator::Instance()->GetPropCost(3);
        content->ButtonDiamond->TextValue->SetText(cost >= 0 ? lang::Format("{0}", cost) : std::string());
    }
}

void WinGameReLife::OnClose() { BasePaneWindow::OnClose(); }

void WinGameReLife::OnVideoClick() {
    if (spending) return;
    // ReLife has several overloads: this one starts the video, the one in DiamondClick takes a
    // ReLifeCallback, and the one in RunReLife takes a plain action and revives the board.
    GameMediator::Instance()->ReLife(false,
                                     GameMediator::EndVideoCallback(this, &WinGameReLife::OnVideoCloseCallBack));
    ReportUtil2::Report(Report::EventName, Report::button_cy, "复活弹窗-立即复活");
}

void WinGameReLife::OnVideoCloseCallBack(bool success, std::shared_ptr<EndVideoNetReceiveData> reply) {
    // A video broken off, a missing reply and an error code all end the offer: the window closes
    // and the level starts again, with no second try.
    if (!success || !reply || reply->error != 0) {
        Close();
        Restart();
        return;
    }
    SpendReLife(std::move(reply), 1);
}

// An unknown price or too small a balance only returns, so the offer stays open and the video can
// still be chosen. Once the request has been sent, a failure costs the level, as OnReLifeCallback
// restarts it.
void WinGameReLife::DiamondClick() {
    if (spending) return;
    const int cost = GameMediator::Instance()->GetPropCost(3);
    auto remote = GameMgr::Instance()->RemoteData();
    if (cost < 0) {
        fw::LogUtil::LogWaring("WinGameReLife::DiamondClick->复活价格未知");
        return;
    }
    // Having exactly the price is enough: with a price of 50, a balance of 50 passes and 49 does
    // not.
    if (!remote || remote->curWxCoin < cost) {
        NoticeMgr::Instance()->Show("钻石不足", 2.5f, 30);
        return;
    }
    GameMediator::Instance()->ReLife(GameMediator::ReLifeCallback(this, &WinGameReLife::OnReLifeCallback));
}

// This path closes the window before the spending starts, whereas the video path leaves it open
// until RunReLife. The Close there is therefore a second one for diamonds.
void WinGameReLife::OnReLifeCallback(bool success) {
    Close();
    if (!success) {
        Restart();
        return;
    }
    // The null reply tells RunReLife that there is no video reward to add; attempts count from 1.
    SpendReLife(nullptr, 1);
}

// Sends the request at most kSpendAttempts times. With 3, a failure of attempt 1 or 2 waits one
// second and calls this method again with the next number; a failure of attempt 3 goes on to
// RunReLife. The first success ends the series at once. The video reply is passed through each
// round, so its reward survives the retries.
void WinGameReLife::SpendReLife(std::shared_ptr<EndVideoNetReceiveData> video, int attempt) {
    spending = true;
    Lock(true);
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(true);
    GameMediator::Instance()->RequestUseProp(
        3, GameMediator::BaseCallback([this, video, attempt](bool ok, std::shared_ptr<fw::BaseNetReceiveData>) {
            if (ok) {
                RunReLife(video);
                return;
            }
            // Paid for already: the spending is sent again rather than the level lost.
            if (attempt < kSpendAttempts) {
                fw::LogUtil::LogWaring(lang::Format("WinGameReLife::SpendReLife->复活扣除失败,重试 {0}", attempt));
                fw::TimeManager::StartDelay(kSpendRetrySeconds, lang::Action([this, video, attempt] {
                                                SpendReLife(video, attempt + 1);
                                            }));
                return;
            }
            fw::LogUtil::LogWaring("WinGameReLife::SpendReLife->复活扣除失败,已付费,继续复活");
            RunReLife(video);
        }));
}

// Reached after a successful spending and also after the last failed one, so it must not assume
// that the server has counted the relife. The flag and the window's lock are released before it
// closes.
void WinGameReLife::RunReLife(std::shared_ptr<EndVideoNetReceiveData> video) {
    spending = false;
    Lock(false);
    Close();
    GameMediator* mediator = GameMediator::Instance();
    if (!video) {
        // After diamonds the prop data is requested afresh, and the action handed to ReLife is
        // empty because there is nothing to add.
        mediator->RequestPropMain(nullptr);
        mediator->ReLife(lang::Action([] {}));
        return;
    }
    // The coins are added in the action given to ReLife, so they follow the relife. It captures
    // the reply and not the window, which has been closed by then.
    mediator->ReLife(lang::Action([video] {
        AddRewardData reward;
        reward.RedCoin = video->currentUMoney;
        reward.WxCoin = video->currentWXCoin;
        reward.ShowGetRewardWindow = true;
        GameMgr::Instance()->AddCoin(reward);
    }));
}

void WinGameReLife::OnGiveUpClick() {
    if (spending) return;
    Close();
    Restart();
    ReportUtil2::Report(Report::EventName, Report::button_cy, "复活弹窗-忍痛放弃");
}

// Has the same effect as giving up, but sends no button report, so the statistics hold only the
// explicit choice.
void WinGameReLife::OnCloseClick() {
    if (spending) return;
    Close();
    Restart();
}

void WinGameReLife::Restart() { GameMediator::Instance()->ResetGame(); }

}  // namespace game
