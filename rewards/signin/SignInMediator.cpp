/*
 * Keeps the last sign-in page from the server and decides from it whether a day can be drawn. Init
 * installs a pre-processor that copies each good page into ShowList and DrawHistroy, and the
 * checks then read those lists without going to the network. Sign runs the Alipay binding first,
 * then the draw request, and after a good draw asks for the page again to bring the lists up to
 * date.
 */
#include "rewards/signin/SignInMediator.h"

#include <algorithm>

#include "framework/core/App.h"
#include "framework/net/INetManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/alipay/AlipayMgr.h"
#include "rewards/signin/WinSignIn.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/util/ViewUtil.h"

namespace game {

void SignInMediator::Init() {
    if (auto* data = fw::App::Module<fw::IDataManager>()) {
        data->Subscribe<EndVideoNetReceiveData>(
            MessageType::EndVideo,
            fw::IDataManager::Observer<EndVideoNetReceiveData>(this, &SignInMediator::OnEndVideoReceive));
        // Installed before the request below, so the first page is already stored by the time its
        // observers see it.
        data->SetPreProcessing<SignHomePageReceiveData>(
            MessageType::SignHomePage, fw::IDataManager::Observer<SignHomePageReceiveData>(
                                           this, &SignInMediator::OnPreSignHomePageReceiveData));
    } else {
        fw::LogUtil::LogError("SignInMediator::Init->没有数据模块");
    }
    RequestSignInHomeData(nullptr);
}

void SignInMediator::RequestSignInHomeData(HomeCallback callback) {
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("SignInMediator::RequestSignInHomeData->没有网络模块");
        callback.Invoke(false, nullptr);
        return;
    }
    lang::Delegate<void(fw::NetResult<SignHomePageReceiveData>)> onReply;
    // A null callback leaves the reply handler empty; the page still reaches the lists through the
    // pre-processor.
    if (callback) {
        onReply = [callback](fw::NetResult<SignHomePageReceiveData> result) {
            // All three conditions are needed: status 200 with error 3 gives false, but the reply
            // is still passed on so the caller can read the error.
            const bool ok = result.Status == 200 && result.Data && result.Data->error == 0;
            callback.Invoke(ok, result.Data);
        };
    }
    net->SendObjectReceiveAsync<SignHomePageReceiveData>(MessageType::SignHomePage, nullptr, onReply);
}

void SignInMediator::OnPreSignHomePageReceiveData(std::shared_ptr<SignHomePageReceiveData> data) {
    // A failed page leaves the previous lists, or the built-in defaults, in place.
    if (!data || data->error != 0) return;
    ShowList = data->showList;
    DrawHistroy = data->drawHistroy;
}

bool SignInMediator::CanDrawNow() const {
    if (GameMgr::Instance()->RemoteData()->level < 2) return false;
    if (!AlipayMgr::Instance()->CheckAlipayVKSOpen()) return false;
    // Looks for a state of exactly 0: {1, 1, 0, -1, -1, -1, -1} can be drawn, {1, 1, -1, -1, -1,
    // -1, -1} cannot.
    return std::find(DrawHistroy.begin(), DrawHistroy.end(), 0) != DrawHistroy.end();
}

bool SignInMediator::CheckCanSign() const { return !GameMgr::Instance()->Data()->TodaySignShowed && CanDrawNow(); }

void SignInMediator::Sign(SignCallback callBack) {
    // The callback is captured by value in both lambdas because it has to outlive this call.
    AlipayMgr::Instance()->DrawCashFilterBindAlipay(AlipayMgr::BindCallback([this, callBack](bool bound) {
        if (!bound) {
            fw::LogUtil::LogWaring("SignInMediator::Sign->支付宝登录失败,不签到");
            callBack.Invoke(false, nullptr);
            return;
        }
        auto* net = fw::App::Module<fw::INetManager>();
        if (!net) {
            fw::LogUtil::LogError("SignInMediator::Sign->没有网络模块");
            callBack.Invoke(false, nullptr);
            return;
        }
        net->SendObjectReceiveAsync<SignDrawByDayReceiveData>(
            MessageType::SignDrawByDay, nullptr,
            lang::Delegate<void(fw::NetResult<SignDrawByDayReceiveData>)>(
                [this, callBack](fw::NetResult<SignDrawByDayReceiveData> result) {
                    if (result.Status == 200 && result.Data && result.Data->error == 0) {
                        // The caller is told before the page is requested again, so during the
                        // callback the lists still hold the state from before the draw.
                        callBack.Invoke(true, result.Data);
                        RequestSignInHomeData(nullptr);
                        return;
                    }
                    callBack.Invoke(false, result.Data);
                }));
    }));
}

namespace {

// The UI manager is looked up when the queue runs the action, not when it is queued.
void QueueWindow() {
    ViewUtil::ShowWindowByQueue(lang::Action([] {
                                    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinSignIn>();
                                }),
                                false);
}

}  // namespace

bool SignInMediator::CheckPushSignByVideo() {
    if (!CheckCanSign()) return false;
    int& count = GameMgr::Instance()->Data()->PushSignByVideoCount;
    // Counted after the check above, so videos watched while no sign-in is on offer do not move
    // the count. Calls that reach 5 or 10 return true; 4, 6 and 11 return false.
    ++count;
    if (count != kPushByVideoFirst && count != kPushByVideoSecond) return false;
    fw::TimeManager::StartDelay(0.5f, lang::Action([] { QueueWindow(); }));
    return true;
}

bool SignInMediator::CheckPushSignByDrawCash() {
    if (!CheckCanSign()) return false;
    QueueWindow();
    return true;
}

// With the switch off the answer is true, as if nothing were left to sign. Otherwise one state of
// 0 or below makes it false, as the initial seven entries of -1 do.
bool SignInMediator::CheckIsSignAll() const {
    if (!AlipayMgr::Instance()->CheckAlipayVKSOpen()) return true;
    return std::all_of(DrawHistroy.begin(), DrawHistroy.end(), [](int state) { return state >= 1; });
}

}  // namespace game
