/*
 * Turns toast requests into notice events. Each request fills a new shared record and dispatches
 * it through the event module fetched in OnInit, so the pointer inside the event keeps the data
 * alive after the caller returns. PreInit opens WinNotice, whose subscriptions draw the toasts, so
 * it has to run before the first request.
 */
#include "shell/notice/NoticeMgr.h"

#include <memory>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/ui/IUIManager.h"
#include "shell/notice/NoticeData.h"
#include "shell/notice/WinNotice.h"

namespace game {

void NoticeMgr::OnInit() { eventManager = fw::App::Module<fw::IEventManager>(); }

void NoticeMgr::PreInit() {
    if (auto* ui = fw::App::Module<fw::IUIManager>())
        ui->Show<WinNotice>(std::any(), -1, fw::UILayer::Dynamic);
}

void NoticeMgr::Show(const std::string& msg, float time, int size) {
    if (!eventManager) return;
    auto data = std::make_shared<ShowNoticeData>();
    data->Message = msg;
    data->Time = time;
    data->Size = size;
    eventManager->Dispatch(fw::NoticeShow, data);
}

void NoticeMgr::ShowRedTips(int money, lang::Action callback, float time) {
    // Without an event module the request is dropped, and its callback never runs.
    if (!eventManager) return;
    auto data = std::make_shared<ShowRedNoticeData>();
    data->Time = time;
    data->Money = money;
    // Moved because callback is this method's own copy.
    data->Callback = std::move(callback);
    eventManager->Dispatch(fw::NoticeShowRed, data);
}

void NoticeMgr::ShowRedTips(int money, float time) { ShowRedTips(money, nullptr, time); }

void NoticeMgr::ShowTipCash(int money, bool isAlipay) {
    if (!eventManager) return;
    auto data = std::make_shared<ShowNoticeTipCashData>();
    data->Money = money;
    data->IsAlipay = isAlipay;
    eventManager->Dispatch(fw::NoticeShowTipCash, data);
}

void NoticeMgr::showCashOutCDTips() { Show("两次点击提现的时间间隔要大于10秒哦！请勿频繁点击", 2.5f, 30); }

}  // namespace game
