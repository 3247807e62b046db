#include "rewards/cash/CashMediator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/core/App.h"
#include "framework/net/INetManager.h"
#include "framework/ui/IUIManager.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "shell/util/ViewUtil.h"

namespace game {

namespace {

// The cash window and the two withdrawal success windows come with their own packages; the cash
// window is found open by its key.
bool IsWinCashMainOpen() {
    auto* uiManager = fw::App::Module<fw::IUIManager>();
    return uiManager && uiManager->IsOpenWindow("WinCashMain");
}

void ShowSuccessWindow(int money, bool isFalse, bool isAlipay) {
    (void)money;
    (void)isFalse;
    fw::LogUtil::LogWaring(std::string("CashMediator::ShowCashOutSuccess->") +
                           (isAlipay ? "WinSuccessDrawCashAlipay" : "WinSuccessDrawCash") +
                           "窗口未接入,跳过显示");
}

}  // namespace

void CashMediator::OnInit() {
    if (auto* data = fw::App::Module<fw::IDataManager>()) {
        data->SetPreProcessing<MainCashInfoReceiveData>(
            MessageType::MainCashInfo,
            fw::IDataManager::Observer<MainCashInfoReceiveData>(this, &CashMediator::MainCashInfoPreProcess));
    } else {
        fw::LogUtil::LogError("CashMediator::OnInit->没有数据模块");
    }
}

void CashMediator::RequestMainCashInfo(lang::Action callback) {
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("CashMediator::RequestMainCashInfo->没有网络模块");
        callback.Invoke();
        return;
    }
    lang::Delegate<void(fw::NetResult<MainCashInfoReceiveData>)> onReply;
    if (callback) onReply = [callback](fw::NetResult<MainCashInfoReceiveData>) { callback.Invoke(); };
    net->SendObjectReceiveAsync<MainCashInfoReceiveData>(MessageType::MainCashInfo, nullptr, onReply);
}

void CashMediator::MainCashInfoPreProcess(std::shared_ptr<MainCashInfoReceiveData> data) {
    if (!data || data->error != 0) return;
    auto remote = GameMgr::Instance()->RemoteData();
    remote->SetDrawMoney(data->drawMoney);
    remote->SetMoney(data->uMoney);
    remote->SetWxCoin(data->wxCoin);
    hasCashOut = data->mCount > 0;
}

void CashMediator::RequestGetVideoValue(lang::Delegate<void(int)> callback) {
    double best = -1;
    if (IPlatformBridge* bridge = PL::PlatformBridge()) {
        if (std::optional<std::vector<AdPlayInfo>> loaded = bridge->GetRewardLoadedInfo()) {
            for (const AdPlayInfo& info : *loaded) best = std::max(best, info.ecpm);
        }
    }
    INetManagerExtension::Request<MainCashGetVideoValueReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::MainCashGetVideoValue,
        RequestCashMainGetVideoValue{best},
        lang::Delegate<void(bool, std::shared_ptr<MainCashGetVideoValueReceiveData>)>(
            [callback](bool ok, std::shared_ptr<MainCashGetVideoValueReceiveData> reply) {
                callback.Invoke(ok ? reply->noVideoMoney : -1);
            }));
}

bool CashMediator::CanCash() const { return GameMgr::Instance()->RemoteData()->DrawMoney() >= kMinCashOut; }

void CashMediator::ClearPushWinCashMainCount() {
    auto remote = GameMgr::Instance()->RemoteData();
    remote->VideoByPushCashMain = 0;
    remote->EliminateCountByPushCashMain = 0;
}

bool CashMediator::CheckNeedPushWinCashMain(EPushWinCashMainType type, lang::Action callBack,
                                            bool needPushWinQueue) {
    auto remote = GameMgr::Instance()->RemoteData();
    bool due = false;
    switch (type) {
        case EPushWinCashMainType::PassLevel:
            due = true;
            break;
        case EPushWinCashMainType::Eliminate:
            due = ++remote->EliminateCountByPushCashMain > kPushCount;
            break;
        case EPushWinCashMainType::Video:
            due = ++remote->VideoByPushCashMain > kPushCount;
            break;
    }
    if (!CanCash() || !due) {
        callBack.Invoke();
        return false;
    }
    ClearPushWinCashMainCount();
    if (IsWinCashMainOpen()) return true;
    if (needPushWinQueue) {
        // A fresh action per push, so every due push is queued.
        ViewUtil::ShowWindowByQueue(lang::Action([this, callBack] { ShowWinCashMain(callBack); }), false);
    } else {
        ShowWinCashMain(callBack);
    }
    return true;
}

void CashMediator::ShowWinCashMain(lang::Action callBack) {
    (void)callBack;
    fw::LogUtil::LogWaring("CashMediator::CheckNeedPushWinCashMain->WinCashMain窗口未接入,跳过显示");
}

void CashMediator::ShowCashOutSuccess(int money, CashRecordType cashType, bool isAlipay, bool isFalse,
                                      int titleType, bool isShowWin) {
    GameMgr* mgr = GameMgr::Instance();
    const std::int64_t now = mgr->NowTime();
    if (isAlipay) {
        mgr->Data()->MainAlipayCashStamp = now;
        if (isShowWin) ShowSuccessWindow(money, isFalse, true);
    } else if (isShowWin) {
        ShowSuccessWindow(money, isFalse, false);
    }

    auto* data = fw::App::Module<fw::IDataManager>();
    std::shared_ptr<CashRecordMap> records =
        data ? data->LoadData<CashRecordMap>(LocalDataKey::CashRecord) : nullptr;
    if (!records) {
        fw::LogUtil::LogError("CashMediator::ShowCashOutSuccess->提现记录读取失败");
        return;
    }
    std::vector<CashLogVO>& list = (*records)[static_cast<int>(cashType)];
    if (list.size() >= kMaxRecords) list.erase(list.begin());
    list.push_back(CashLogVO{now, money, isAlipay ? 1 : 0, isFalse, titleType});
}

void CashMediator::FakeDrawCacheSuccess(int drawmoney) {
    auto* data = fw::App::Module<fw::IDataManager>();
    std::shared_ptr<CashRecordMap> records =
        data ? data->LoadData<CashRecordMap>(LocalDataKey::CashRecord) : nullptr;
    if (!records) return;
    auto list = records->find(static_cast<int>(CashRecordType::MainCash));
    if (list == records->end()) return;
    for (CashLogVO& record : list->second) {
        if (record.isFalse && record.money == drawmoney) {
            record.isFalse = false;
            return;
        }
    }
}

}  // namespace game
