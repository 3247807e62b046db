#include "rewards/cash/CashMediator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/net/INetManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/alipay/AlipayMgr.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/cash/WinLoginWXTips.h"
#include "rewards/cash/WinSuccessDrawCash.h"
#include "rewards/cash/WinTipCashAlipay.h"
#include "rewards/cash/WinTipForBindWX.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/facade/PL.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/windows/WinTip.h"
#include "shell/util/ViewUtil.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

std::shared_ptr<GameRemoteData> Remote() { return GameMgr::Instance()->RemoteData(); }

void ShowTip(const std::string& text) {
    auto data = std::make_shared<WinTipData>();
    data->tips = text;
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinTip>(data);
}

}  // namespace

void CashMediator::OnInit() {
    eventManager = fw::App::Module<fw::IEventManager>();
    uiManager = fw::App::Module<fw::IUIManager>();
    if (auto* data = fw::App::Module<fw::IDataManager>()) {
        data->SetPreProcessing<MainCashInfoReceiveData>(
            MessageType::MainCashInfo,
            fw::IDataManager::Observer<MainCashInfoReceiveData>(this, &CashMediator::MainCashInfoPreProcess));
    } else {
        fw::LogUtil::LogError("CashMediator::OnInit->没有数据模块");
    }
}

int CashMediator::RowCount() {
    return static_cast<int>(std::min({LevelConfig.size(), DayConfig.size(), CashRatioConfig.size()}));
}

// ---- the cash page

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
    auto remote = Remote();
    remote->SetDrawMoney(data->drawMoney);
    remote->SetMoney(data->uMoney);
    remote->SetWxCoin(data->wxCoin);
    hasCashOut = data->mCount > 0;
}

bool CashMediator::CanCash() const { return Remote()->DrawMoney() >= kMinCashOut; }

int CashMediator::GetCurConfigIndex() const {
    const int level = Remote()->Level();
    int index = 0;
    for (std::size_t i = 0; i < LevelConfig.size(); ++i) {
        if (LevelConfig[i] >= level) {
            index = i == 0 ? 0 : static_cast<int>(i) - 1;
            break;
        }
        index = static_cast<int>(i);
    }
    // A server level table longer than the others has rows the window cannot show.
    return std::clamp(index, 0, std::max(0, RowCount() - 1));
}

// ---- withdraw all

void CashMediator::DrawWxHandle() {
    const int drawMoney = Remote()->DrawMoney();
    if (drawMoney >= kMinCashOut) {
        RequestCashOut(nullptr, DrawCashType::WX, false);
    } else if (drawMoney > 0 && AlipayMgr::Instance()->CheckAlipayVKSOpen()) {
        auto data = std::make_shared<ShowTipCashAlipayData>();
        data->tips = kTipsWX;
        data->CashAction = lang::Action([this] { DrawAlipayHandle(true); });
        if (uiManager) uiManager->Show<WinTipCashAlipay>(data);
    } else {
        ShowTip(kTipsWX);
    }
}

void CashMediator::DrawAlipayHandle(bool isFromTip) {
    const int drawMoney = Remote()->DrawMoney();
    if (drawMoney <= 0) {
        ShowTip(kTipsAlipayMin);
    } else if (drawMoney <= 100) {
        RequestCashOut(nullptr, DrawCashType::Alipay, isFromTip);
    } else {
        ShowTip(kTipsAlipayMax);
    }
}

void CashMediator::RequestCashOut(ResultCallback callback) { RequestCashOut(std::move(callback), DrawCashType::WX, false); }

void CashMediator::RequestCashOut(ResultCallback callback, DrawCashType type, bool isFromTip) {
    (void)isFromTip;
    const bool refused = CheckCashCondition(true);
    // There is no Alipay withdrawal request: that road ends after the guard.
    if (type != DrawCashType::WX) return;
    if (refused) return;
    DrawCashFilterBindWX(lang::Action([this, callback] { MainCashOut(callback); }));
}

bool CashMediator::CheckCashCondition(bool isResetTime) {
    const std::int64_t now = GameMgr::Instance()->NowTime();
    if (now - preCashOutTime < kClickGapMs) {
        NoticeMgr::Instance()->Show(kTipsClickGap, 2.5f, 30);
        return true;
    }
    if (isResetTime) preCashOutTime = now;
    return false;
}

// ---- WeChat login and binding

void CashMediator::DrawCashFilterBindWX(lang::Action action) {
    if (Remote()->IsBind) {
        action.Invoke();
        return;
    }
    LoginByBindWX(action, lang::Action([this, action] {
                      auto data = std::make_shared<ShowTipForBindWXData>();
                      data->callBack = lang::Action([action] { action.Invoke(); });
                      if (uiManager) uiManager->Show<WinTipForBindWX>(data);
                  }));
}

void CashMediator::LoginByBindWX(lang::Action success, lang::Action failure) {
    if (Remote()->IsBind) {
        success.Invoke();
        return;
    }
    auto data = std::make_shared<WinLoginWXTipsData>();
    data->callBack = lang::Action([this, success, failure] {
        IPlatformBridge* bridge = PL::PlatformBridge();
        if (!bridge) {
            fw::LogUtil::LogError("CashMediator::LoginByBindWX->没有平台桥");
            failure.Invoke();
            return;
        }
        auto info = std::make_shared<LoginPlatformInfo>();
        info->LoginSuccess = [this, success, failure](std::shared_ptr<PlatformData> platformData) {
            OnLoginSuccess(std::move(platformData), success, failure);
            if (uiManager) uiManager->Close<WinLoginWXTips>();
        };
        info->LoginError = [failure](int code) {
            fw::LogUtil::LogWaring("CashMediator::LoginByBindWX->微信登录失败 " + std::to_string(code));
            failure.Invoke();
        };
        bridge->LoginPlatform(info);
    });
    if (uiManager) uiManager->Show<WinLoginWXTips>(data);
}

void CashMediator::OnLoginSuccess(std::shared_ptr<PlatformData> data, lang::Action success,
                                  lang::Action failure) {
    // A login result without the user's profile cannot be bound.
    if (!data || !data->userInfo) {
        fw::LogUtil::LogWaring("CashMediator::OnLoginSuccess->微信登录结果缺少用户信息");
        failure.Invoke();
        return;
    }
    HttpNetSetting::NickName = data->userInfo->nickName;
    HttpNetSetting::IconUrl = data->userInfo->iconUrl;
    RequestWeiXinBindData bind;
    bind.wxOpenId = data->openId;
    bind.unionId = data->unionId;
    bind.nickName = data->userInfo->nickName;
    bind.avatarUrl = data->userInfo->iconUrl;
    RequestBindWeiXin(bind, ResultCallback([success, failure](bool ok) {
                          if (ok)
                              success.Invoke();
                          else
                              failure.Invoke();
                      }));
}

void CashMediator::RequestBindWeiXin(const RequestWeiXinBindData& data, ResultCallback callback) {
    INetManagerExtension::Request<NoDataReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::BindWeiXin, data,
        lang::Delegate<void(bool, std::shared_ptr<NoDataReceiveData>)>(
            [this, callback](bool ok, std::shared_ptr<NoDataReceiveData>) {
                if (ok) {
                    Remote()->IsBind = true;
                    if (eventManager) eventManager->Dispatch(fw::BindWXSuccess);
                } else {
                    fw::LogUtil::LogWaring("CashMediator::RequestBindWeiXin->绑定微信失败");
                }
                callback.Invoke(ok);
            }));
}

// ---- the withdrawal

void CashMediator::MainCashOut(ResultCallback callback) {
    if (cashOutInFlight) {
        fw::LogUtil::LogWaring("CashMediator::MainCashOut->上一次提现尚未返回,不再发送");
        return;
    }
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("CashMediator::MainCashOut->没有网络模块");
        return;
    }
    cashOutInFlight = true;
    net->SendObjectReceiveAsync<MainCashOutReceiveData>(
        MessageType::MainCashOut, nullptr,
        lang::Delegate<void(fw::NetResult<MainCashOutReceiveData>)>(
            [this, callback](fw::NetResult<MainCashOutReceiveData> result) {
                OnMainCashCallback(result.Data, result.Status, callback, DrawCashType::WX, false);
            }));
}

void CashMediator::OnMainCashCallback(std::shared_ptr<MainCashOutReceiveData> data, int status,
                                      ResultCallback callback, DrawCashType type, bool isFromTip) {
    (void)isFromTip;
    cashOutInFlight = false;
    if (status != 200 || !data) {
        OnCashOutUnanswered(callback);
        return;
    }
    if (data->error != 0) {
        ShowTip(data->errorInfo);
        callback.Invoke(false);
        if (eventManager) eventManager->Dispatch(fw::CashOutFailed);
        RequestMainCashInfo(nullptr);
        return;
    }
    Remote()->DrawSum = data->drawSum;
    if (data->money > 0) {
        ShowCashOutSuccess(data->money, CashRecordType::MainCash, type == DrawCashType::Alipay, data->fake, 0,
                           true);
        ReportUtil2::Report(Report::EventName, "current_limit_cy", data->money);
        ReportUtil2::Report(Report::EventName, "current_limit_cy_all", data->drawSum);
        ReportUtil2::Report(Report::EventName, "current_limit_cy_all_today", data->dailyDrawSum);
    }
    callback.Invoke(true);
    ClearPushWinCashMainCount();
    RequestMainCashInfo(nullptr);
}

void CashMediator::OnCashOutUnanswered(const ResultCallback& callback) {
    fw::LogUtil::LogWaring("CashMediator::OnMainCashCallback->提现请求没有得到服务器的回复");
    ShowTip(kTipsNoAnswer);
    callback.Invoke(false);
    RequestMainCashInfo(nullptr);
}

// ---- the cash-window push

void CashMediator::ClearPushWinCashMainCount() {
    auto remote = Remote();
    remote->VideoByPushCashMain = 0;
    remote->EliminateCountByPushCashMain = 0;
}

bool CashMediator::CheckNeedPushWinCashMain(EPushWinCashMainType type, lang::Action callBack,
                                            bool needPushWinQueue) {
    auto remote = Remote();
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
    if (uiManager && uiManager->IsOpen<WinCashMain>()) return true;
    if (needPushWinQueue) {
        // A fresh action per push, so every due push is queued.
        ViewUtil::ShowWindowByQueue(lang::Action([this, callBack] { ShowWinCashMain(callBack); }), false);
    } else {
        ShowWinCashMain(callBack);
    }
    return true;
}

void CashMediator::ShowWinCashMain(lang::Action callBack) {
    auto data = std::make_shared<ShowCashMainData>();
    data->callBack = std::move(callBack);
    if (uiManager) uiManager->Show<WinCashMain>(data);
}

// ---- records

std::shared_ptr<CashRecordMap> CashMediator::Records() {
    auto* data = fw::App::Module<fw::IDataManager>();
    return data ? data->LoadData<CashRecordMap>(LocalDataKey::CashRecord) : nullptr;
}

void CashMediator::SaveRecords() {
    // Written at once: a withdrawal's record must outlive a process killed before the next pause.
    if (auto* data = fw::App::Module<fw::IDataManager>()) data->SaveLocalData();
}

void CashMediator::ShowCashOutSuccess(int money, CashRecordType cashType, bool isAlipay, bool isFalse,
                                      int titleType, bool isShowWin) {
    GameMgr* mgr = GameMgr::Instance();
    const std::int64_t now = mgr->NowTime();
    if (isAlipay) {
        mgr->Data()->MainAlipayCashStamp = now;
        if (isShowWin && uiManager) {
            auto data = std::make_shared<ShowSuccessDrawCashAlipayData>();
            data->money = money;
            data->IsFalse = isFalse;
            uiManager->Show<WinSuccessDrawCashAlipay>(data);
        }
    } else if (isShowWin && uiManager) {
        auto data = std::make_shared<ShowSuccessDrawCashData>();
        data->money = money;
        data->IsFalse = isFalse;
        uiManager->Show<WinSuccessDrawCash>(data);
    }

    std::shared_ptr<CashRecordMap> records = Records();
    if (!records) {
        fw::LogUtil::LogError("CashMediator::ShowCashOutSuccess->提现记录读取失败");
        return;
    }
    std::vector<CashLogVO>& list = (*records)[static_cast<int>(cashType)];
    if (list.size() >= kMaxRecords) list.erase(list.begin());
    list.push_back(CashLogVO{now, money, isAlipay ? 1 : 0, isFalse, titleType});
    SaveRecords();
}

void CashMediator::FakeDrawCacheSuccess(int drawmoney) {
    std::shared_ptr<CashRecordMap> records = Records();
    if (!records) return;
    auto list = records->find(static_cast<int>(CashRecordType::MainCash));
    if (list == records->end()) return;
    for (CashLogVO& record : list->second) {
        if (record.isFalse && record.money == drawmoney) {
            record.isFalse = false;
            SaveRecords();
            return;
        }
    }
}

// ---- the value of a red packet without a video

void CashMediator::RequestGetVideoValue(lang::Delegate<void(int)> callback) {
    double best = -1;
    if (IPlatformBridge* bridge = PL::PlatformBridge()) {
        if (std::optional<std::vector<AdPlayInfo>> loaded = bridge->GetRewardLoadedInfo()) {
            for (const AdPlayInfo& info : *loaded) best = std::max(best, info.ecpm);
        }
    }
    INetManagerExtension::Request<MainCashGetVideoValueReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::MainCashGetVideoValue, RequestCashMainGetVideoValue{best},
        lang::Delegate<void(bool, std::shared_ptr<MainCashGetVideoValueReceiveData>)>(
            [callback](bool ok, std::shared_ptr<MainCashGetVideoValueReceiveData> reply) {
                callback.Invoke(ok ? reply->noVideoMoney : -1);
            }));
}

}  // namespace game
