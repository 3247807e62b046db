/*
 * Polls the server for an offer state and carries out the account binding and the draw that
 * follow. The reply is stored in AliRTAResult, which steers the loop: an offer shows the window
 * and pauses polling, a pending state keeps it going, and other states stop it. A draw first makes
 * sure the account is bound, then asks the server, and on success moves the state to kStatePaid.
 */
#include "rewards/alipay/AlipayMgr.h"

#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/net/INetManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "rewards/alipay/WinAlipayRTA.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLGlobalData.h"
#include "sdk/user/PlatformData.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"

namespace game {

void AlipayMgr::Init() { StartRTACheck(); }

void AlipayMgr::StartRTACheck() {
    // The id is kept because checkRTA, the reply handler and KeepOffer all stop, pause or resume
    // this same loop.
    checkTimerId = fw::TimeManager::StartLoop(-1, kCheckInterval, lang::Action(this, &AlipayMgr::checkRTA));
}

bool AlipayMgr::CheckAlipayVKSOpen() const {
    // An absent or unreadable value counts as closed; any int other than 0 opens it.
    return RemoteConfigValue::TopLevelInt("alipay_fornewuser_open", "AlipayMgr::CheckAlipayVKSOpen")
               .value_or(0) != 0;
}

void AlipayMgr::checkRTA() {
    // Returns without stopping the loop, so a configuration that opens the switch later still
    // takes effect.
    if (!CheckAlipayVKSOpen()) return;
    GameMgr* mgr = GameMgr::Instance();
    std::shared_ptr<GameLocalData> local = mgr->Data();
    // Either condition is enough to go on: level 1 passes with no online time, and level 0 passes
    // once kMinOnlineSeconds is reached.
    if (mgr->RemoteData()->level <= 0 && local->DailyOnLineTime < kMinOnlineSeconds) return;
    // An offered state is asked for again too, so after KeepOffer resumes the loop a later reply
    // can bring the window back.
    if (local->AliRTAResult == kStateOffered || local->AliRTAResult == kStatePending) {
        RequestAlipayRTAState(StateCallback(this, &AlipayMgr::AlipayRTAStateCallBack));
        return;
    }
    if (checkTimerId >= 1) fw::TimeManager::Stop(checkTimerId);
}

void AlipayMgr::RequestAlipayRTAState(StateCallback callBack) {
    RequestAlipayRTAStateData body;
    // Without global data the request still goes out, with OAID at its default.
    if (std::shared_ptr<PLGlobalData> global = PL::GlobalData()) body.OAID = global->oaid;
    INetManagerExtension::Request<AlipayRTAStateNetReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::GetAliPayRTAState, body, std::move(callBack));
}

void AlipayMgr::AlipayRTAStateCallBack(bool result, std::shared_ptr<AlipayRTAStateNetReceiveData> data) {
    // A failed reply changes neither the state nor the timer, so the next tick of a running loop
    // asks again.
    if (!result || !data) return;
    GameMgr::Instance()->Data()->AliRTAResult = data->RTAState;
    if (data->RTAState == kStateOffered) {
        if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinAlipayRTA>();
        // Paused rather than stopped so that KeepOffer can resume it; a loop left running would
        // keep asking while the window is up.
        fw::TimeManager::Pause(checkTimerId);
        return;
    }
    if (data->RTAState == kStatePending) return;
    if (checkTimerId >= 1) fw::TimeManager::Stop(checkTimerId);
}

void AlipayMgr::KeepOffer() {
    // After a paid draw the state is no longer kStateOffered, so the loop stays paused.
    if (GameMgr::Instance()->Data()->AliRTAResult == kStateOffered && checkTimerId >= 1)
        fw::TimeManager::Resume(checkTimerId);
}

// Either of two checks can spare the player the login: CheckIsBindAlipay here, or the IsBindAlipay
// flag in LoginByBindAlipay.
void AlipayMgr::DrawCashFilterBindAlipay(BindCallback callBack) {
    if (GameMgr::Instance()->CheckIsBindAlipay()) {
        callBack.Invoke(true);
        return;
    }
    LoginByBindAlipay(lang::Action([callBack] { callBack.Invoke(true); }),
                      lang::Action([callBack] { callBack.Invoke(false); }));
}

void AlipayMgr::LoginByBindAlipay(lang::Action successCallBack, lang::Action failCallBack) {
    if (GameMgr::Instance()->RemoteData()->IsBindAlipay) {
        successCallBack.Invoke();
        return;
    }
    auto info = std::make_shared<LoginPlatformInfo>();
    info->PlatformType = "alipay";
    // The callbacks are captured by value because the login may answer after this method returns.
    // The manager is captured as a plain pointer and must still exist then.
    info->LoginSuccess = [this, successCallBack, failCallBack](std::shared_ptr<PlatformData> data) {
        OnLoginSuccessAlipay(std::move(data), successCallBack, failCallBack);
    };
    info->LoginError = [this, failCallBack](int) { OnLoginFailedAlipay(failCallBack); };
    IPlatformBridge* bridge = PL::PlatformBridge();
    if (!bridge) {
        fw::LogUtil::LogError("AlipayMgr::LoginByBindAlipay->没有平台桥");
        // Reports failure at once, so the caller isn't left waiting for a login that never starts.
        failCallBack.Invoke();
        return;
    }
    bridge->LoginPlatform(info);
}

void AlipayMgr::OnLoginSuccessAlipay(std::shared_ptr<PlatformData> data, lang::Action successCallBack,
                                     lang::Action failCallBack) {
    // Only the presence of data is checked; its contents are not used for the binding.
    if (!data) {
        failCallBack.Invoke();
        return;
    }
    OnBindAlipay(true, std::move(successCallBack), std::move(failCallBack));
}

void AlipayMgr::OnLoginFailedAlipay(lang::Action failCallBack) { failCallBack.Invoke(); }

void AlipayMgr::OnBindAlipay(bool success, lang::Action successCallBack, lang::Action failCallBack) {
    if (!success) {
        failCallBack.Invoke();
        return;
    }
    // The flag is set before the event and the callback, so listeners and the caller already see a
    // bound account, and the next LoginByBindAlipay succeeds without a login.
    GameMgr::Instance()->RemoteData()->IsBindAlipay = true;
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(fw::BindAlipaySuccess);
    successCallBack.Invoke();
}

// Binding comes first; a failed binding or an absent network module answers false with a null
// reply, and no draw request is sent.
void AlipayMgr::AlipayDrawRTA(DrawCallback callBack) {
    DrawCashFilterBindAlipay(BindCallback([callBack](bool bound) {
        if (!bound) {
            fw::LogUtil::LogWaring("AlipayMgr::AlipayDrawRTA->支付宝登录失败,不提现");
            callBack.Invoke(false, nullptr);
            return;
        }
        auto* net = fw::App::Module<fw::INetManager>();
        if (!net) {
            fw::LogUtil::LogError("AlipayMgr::AlipayDrawRTA->没有网络模块");
            callBack.Invoke(false, nullptr);
            return;
        }
        net->SendObjectReceiveAsync<DrawAlipayRTANetReceiveData>(
            MessageType::DrawAlipayRTA, nullptr,
            lang::Delegate<void(fw::NetResult<DrawAlipayRTANetReceiveData>)>(
                [callBack](fw::NetResult<DrawAlipayRTANetReceiveData> result) {
                    // A status of 200 alone is not enough: the reply must exist and carry error 0.
                    // On failure the caller still gets result.Data, which may be null.
                    const bool ok = result.Status == 200 && result.Data && result.Data->error == 0;
                    if (ok) {
                        GameMgr* mgr = GameMgr::Instance();
                        // Time stamp and state are written before the callback, so a KeepOffer
                        // called from it finds kStatePaid and does not restart polling.
                        mgr->Data()->MainAlipayCashStamp = mgr->NowTime();
                        mgr->Data()->AliRTAResult = kStatePaid;
                    }
                    callBack.Invoke(ok, result.Data);
                }));
    }));
}

}  // namespace game
