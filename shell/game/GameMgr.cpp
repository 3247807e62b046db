/*
 * Keeps the account mirror in step with server replies and runs what depends on time: the server
 * clock, the day and night change, the daily reset and the delayed sign-in window. OnInit
 * subscribes the reply handlers, which drop a null or failed reply and otherwise copy its fields
 * into the object from RemoteData. The login reply also anchors NowTime, on which the day checks
 * rely. AddCoin raises the mirrored balances ahead of the server and chooses how the reward is
 * shown. The daily check starts with InitDataTimer, not with OnInit.
 */
#include "shell/game/GameMgr.h"

#include <cmath>
#include <functional>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/event/EventDefine.h"
#include "framework/net/INetManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GuideMediator.h"
#include "lang/Clock.h"
#include "lang/Format.h"
#include "platform/engine/Time.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/reward/RewardData.h"
#include "rewards/reward/WinFlyReward.h"
#include "rewards/reward/WinGetReward.h"
#include "rewards/signin/ShowSignInData.h"
#include "rewards/signin/SignInMediator.h"
#include "rewards/signin/WinSignIn.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/QueueEvent.h"
#include "sdk/user/IAccount.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/net/HttpNetManager.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/util/TimeUtil.h"
#include "shell/util/ViewUtil.h"

namespace game {

namespace {

// Calls show before returning, so the callers' lambdas may capture their locals by reference.
// Without a window module it logs an error and show is not called.
void Show(const std::function<void(fw::IUIManager&)>& show) {
    if (auto* uiManager = fw::App::Module<fw::IUIManager>()) {
        show(*uiManager);
    } else {
        fw::LogUtil::LogError("GameMgr->没有窗口模块");
    }
}

}  // namespace

void GameMgr::OnInit() {
    dataManager = fw::App::Module<fw::IDataManager>();
    // Every request is stamped with the server clock.
    HttpNetManager::NowTime = [] { return GameMgr::Instance()->NowTime(); };
    if (dataManager) {
        // One observer serves both the normal and the debug login, so the two fill the mirror in
        // the same way.
        const fw::IDataManager::Observer<UserLoginNetReceiveData> onLogin(this, &GameMgr::OnUserLoginReceive);
        dataManager->Subscribe<UserLoginNetReceiveData>(MessageType::UserLogin, onLogin);
        dataManager->Subscribe<UserLoginNetReceiveData>(MessageType::UserDebugLogin, onLogin);
        dataManager->Subscribe<HomeInfoReceiveData>(
            MessageType::Home,
            fw::IDataManager::Observer<HomeInfoReceiveData>(this, &GameMgr::OnHomeReceive));
        dataManager->Subscribe<EndVideoNetReceiveData>(
            MessageType::EndVideo,
            fw::IDataManager::Observer<EndVideoNetReceiveData>(this, &GameMgr::OnEndVideoReceive));
    } else {
        fw::LogUtil::LogError("GameMgr::OnInit->没有数据模块");
    }
    fw::TimeManager::StartLoop(-1, 1.0f, lang::Action(this, &GameMgr::UpdateBySecond));
}

// Returns the same object on each call and never null, which is why callers use it unchecked. A
// failed lookup is logged and ends in the local fallback, which is then kept for later calls as
// well.
std::shared_ptr<GameRemoteData> GameMgr::RemoteData() {
    if (remoteData) return remoteData;
    if (dataManager) {
        try {
            remoteData = dataManager->GetRuntimeData<GameRemoteData>(RuntimeDataKey::RemoteData);
        } catch (const std::exception& e) {
            fw::LogUtil::LogError(std::string("GameMgr::RemoteData->") + e.what());
        }
    }
    // Without a data module the mirror lives here only.
    if (!remoteData) remoteData = std::make_shared<GameRemoteData>();
    return remoteData;
}

// Loaded on first use and kept, so changes made through the returned pointer are seen by later
// callers.
std::shared_ptr<GameLocalData> GameMgr::Data() {
    if (data) return data;
    if (dataManager) {
        data = dataManager->LoadData<GameLocalData>(LocalDataKey::GameLocalData);
        if (!data) {
            // The stored counters could not be read (logged by the data module): start them afresh so
            // that the day's counting goes on and reaches the next save.
            data = std::make_shared<GameLocalData>();
            dataManager->SaveData<GameLocalData>(LocalDataKey::GameLocalData, data);
        }
    } else {
        data = std::make_shared<GameLocalData>();
    }
    return data;
}

std::int64_t GameMgr::NowTime() {
    auto remote = RemoteData();
    // Before a login reply with a usable time there is no server time to build on, so the device
    // clock answers.
    if (remote->LoginTime <= 0) return TimeUtil::DateNow();
    // Server time at login plus the engine time passed since. With LoginTime 1000000, a login at
    // engine second 12.5 and now 15.0, 2500 ms have passed and the result is 1002500. Changing the
    // device clock does not shift it.
    const double elapsedMs = (engine::Time::realtimeSinceStartupAsDouble() - loginEngineRealTime) * 1000.0;
    return remote->LoginTime + static_cast<std::int64_t>(std::trunc(elapsedMs));
}

bool GameMgr::IsNewPlayer() {
    auto remote = RemoteData();
    // New means that this login carries the very millisecond of the account's creation. The tests
    // above zero keep two unset times from counting as equal.
    return remote->LoginTime > 0 && remote->CreateTime > 0 && remote->LoginTime == remote->CreateTime;
}

void GameMgr::InitDataTimer() {
    fw::TimeManager::StartLoop(-1, kDayCheckInterval, lang::Action(this, &GameMgr::CheckDailyData));
}

void GameMgr::RequestHomeInfo() {
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("GameMgr::RequestHomeInfo->没有网络模块");
        return;
    }
    // The delegate is empty because the reply is handled by OnHomeReceive, which OnInit subscribed
    // to the Home message.
    net->SendObjectReceiveAsync<HomeInfoReceiveData>(
        MessageType::Home, nullptr, lang::Delegate<void(fw::NetResult<HomeInfoReceiveData>)>{});
}

// While CreateTime is still 0 the difference is the whole time since the epoch, so the answer is
// false.
bool GameMgr::Check24Player() { return NowTime() - RemoteData()->CreateTime < kDayMs; }
bool GameMgr::CheckIsBindWX() { return RemoteData()->IsBind; }
bool GameMgr::CheckIsBindAlipay() { return RemoteData()->IsBindAlipay; }

void GameMgr::UpdateBySecond() {
    // Relies on the one-second loop from OnInit: each tick counts as one second online.
    Data()->DailyOnLineTime += 1;
    CheckDayNight();
}

void GameMgr::CheckDayNight() {
    const std::int64_t now = NowTime();
    // On the first tick there is no earlier time to compare with, so it only records now.
    if (lastSecondTime > 0) {
        const int lastHour = TimeUtil::TickToDate(lastSecondTime).hour;
        const int hour = TimeUtil::TickToDate(now).hour;
        // Compares the hours of two successive ticks, so the event is queued once at the boundary:
        // 05:59:59 then 06:00:00 sends true, and 19:59:59 then 20:00:00 sends false.
        if (lastHour == 5 && hour == 6) QueueEvent(fw::DayNightChange, true);
        if (lastHour == 19 && hour == 20) QueueEvent(fw::DayNightChange, false);
    }
    lastSecondTime = now;
}

void GameMgr::CheckDailyData() {
    auto local = Data();
    const std::int64_t now = NowTime();
    // A fresh record takes now as its day and so leaves at the next line, without a reset or a
    // request.
    if (local->loginTime == 0) local->loginTime = now;
    if (TimeUtil::IsSameDay(local->loginTime, now)) return;
    // Moves the stored day forward; otherwise each later check would find a different day and
    // clear the counters again.
    local->loginTime = now;
    local->ResetDailyData();
    fw::LogUtil::Log("数据跨天了");
    RequestHomeInfo();
}

void GameMgr::OnUserLoginReceive(std::shared_ptr<UserLoginNetReceiveData> reply) {
    if (!reply || reply->error != 0) return;
    auto remote = RemoteData();
    remote->SetMoney(reply->redCoin);
    remote->SetWxCoin(reply->wxCoin);
    // A time beyond the calendar would overflow the clock built on it: the device clock stands in.
    auto inCalendar = [](const char* name, std::int64_t ms) -> std::int64_t {
        if (ms >= lang::DateTime::MinEpochMs && ms <= lang::DateTime::MaxEpochMs) return ms;
        fw::LogUtil::LogError(lang::Format("GameMgr::OnUserLoginReceive->{0}超出范围 : {1}", name, ms));
        return 0;
    };
    // An out-of-range time becomes 0, which NowTime reads as no login and IsNewPlayer as not new.
    remote->LoginTime = inCalendar("nowTime", reply->nowTime);
    remote->CreateTime = inCalendar("CreateTime", reply->CreateTime);
    // Belongs to the LoginTime stored above: NowTime adds the engine time since this moment, so
    // the two must be updated together.
    loginEngineRealTime = engine::Time::realtimeSinceStartupAsDouble();
    remote->IsBind = reply->isBind;
    remote->SetLevel(reply->idiomLevel);
    remote->roi = reply->roi;
    remote->userNearestEcpm20 = reply->playerValue;
    PL::Account()->SetEcpmAve(reply->playerValue);
    remote->videoRevenue = reply->videoValue;
    remote->DrawSum = reply->drawSum;
    // Without a binding, the name and icon already in HttpNetSetting stay as they are.
    if (reply->isBind && reply->userBindInfo) {
        HttpNetSetting::NickName = reply->userBindInfo->nickName;
        HttpNetSetting::IconUrl = reply->userBindInfo->avatarUrl;
    }
    // A negative count leaves the mirrored one unchanged; likewise, the two cash tables below are
    // replaced only when the reply carries them.
    if (reply->videoCount >= 0) remote->VideoCount = reply->videoCount;
    if (reply->drawBeanMap) CashMediator::CashRatioConfig = *reply->drawBeanMap;
    if (reply->drawBeanLevel) CashMediator::LevelConfig = *reply->drawBeanLevel;
}

void GameMgr::OnHomeReceive(std::shared_ptr<HomeInfoReceiveData> reply) {
    if (!reply || reply->error != 0) return;
    auto remote = RemoteData();
    remote->SetMoney(reply->uMoney);
    remote->SetWxCoin(reply->wxCoin);
    remote->VideoCount = reply->videoCount;
}

void GameMgr::OnEndVideoReceive(std::shared_ptr<EndVideoNetReceiveData> reply) {
    if (!reply || reply->error != 0) return;
    auto remote = RemoteData();
    // Each figure is judged alone: a negative one keeps its old value while the others are still
    // taken. Zero is a real value and is stored.
    if (reply->roi >= 0) remote->roi = reply->roi;
    if (reply->userNearestEcpm20 >= 0) remote->userNearestEcpm20 = reply->userNearestEcpm20;
    if (reply->VideoCount >= 0) remote->VideoCount = reply->VideoCount;
    if (reply->videoRevenue >= 0) remote->videoRevenue = reply->videoRevenue;
    // Comes last, so whatever the check reads from the mirror already includes this video.
    CashMediator::Instance()->CheckNeedPushWinCashMain(EPushWinCashMainType::Video, nullptr, true);
}

// Adds only positive amounts, then takes one of three ways: the fly animation, the reward window
// or a direct callback. OnlyFly wins when both display flags are set.
void GameMgr::AddCoin(AddRewardData r) {
    auto remote = RemoteData();
    if (r.RedCoin > 0) remote->SetMoney(remote->curMoney + r.RedCoin);
    if (r.WxCoin > 0) remote->SetWxCoin(remote->curWxCoin + r.WxCoin);

    if (r.RedCoin > 0 || r.WxCoin > 0) {
        // The page's pre-processor later overwrites the balances with the server's.
        CashMediator::Instance()->RequestMainCashInfo(nullptr);
        if (r.OnlyFly) {
            ShowFlyRewardData fly;
            fly.AddMoney = static_cast<float>(r.RedCoin);
            // The target is the balance after the addition: 200 plus a reward of 50 gives AddMoney
            // 50 and TargetMoney 250.
            fly.TargetMoney = static_cast<float>(remote->curMoney);
            fly.AddWXCoin = static_cast<float>(r.WxCoin);
            fly.TargetWXCoin = static_cast<float>(remote->curWxCoin);
            fly.Callback = r.Callback;
            Show([&fly](fw::IUIManager& ui) {
                ui.Show<WinFlyReward>(std::make_shared<ShowFlyRewardData>(std::move(fly)), -1,
                                      fw::UILayer::Top);
            });
            // The callback went to the window with the data, so returning here keeps it from also
            // being invoked below.
            return;
        }
        if (r.ShowGetRewardWindow) {
            ShowGetRewardData get;
            get.AddMoney = r.RedCoin;
            get.AddWXCoin = r.WxCoin;
            get.WinGetRewardType = r.WinGetRewardType;
            get.Callback = r.Callback;
            Show([&get](fw::IUIManager& ui) {
                ui.Show<WinGetReward>(std::make_shared<ShowGetRewardData>(std::move(get)));
            });
            return;
        }
    }
    // Reached when no positive amount was given or no display was asked for, so the caller still
    // gets its callback.
    r.Callback.Invoke();
}

void GameMgr::GuideOpenGame() {
    if (GuideMediator::Instance()->IsGuide) return;
    // The day checks run in PushSignInLater, after the delay, and so use the mirror and clock as
    // they are then.
    fw::TimeManager::StartDelay(kSignPushDelay, lang::Action(this, &GameMgr::PushSignInLater));
}

void GameMgr::PushSignInLater() {
    auto remote = RemoteData();
    const std::int64_t now = NowTime();
    // The account was made today.
    if (TimeUtil::IsSameDay(remote->CreateTime, now)) return;
    // Adding a day to the creation time gives a moment on the account's second day: created on the
    // 3rd at 15:00, it becomes the 4th at 15:00 and matches any time on the 4th.
    auto local = Data();
    // The first time on the account's second day only marks it.
    if (TimeUtil::IsSameDay(remote->CreateTime + kDayMs, now) && !local->HaveSecondDayFirstLogin) {
        // With the flag set, a later call on the same day passes this test and goes on to
        // PushNormalWindow.
        local->HaveSecondDayFirstLogin = true;
        return;
    }
    PushNormalWindow();
}

void GameMgr::PushNormalWindow() {
    SignInMediator* signIn = SignInMediator::Instance();
    // Queues nothing once all sign-ins are done or when none is possible now.
    if (signIn->CheckIsSignAll() || !signIn->CheckCanSign()) return;
    // A fresh action per push.
    ViewUtil::ShowWindowByQueue(
        lang::Action([] {
            Show([](fw::IUIManager& ui) {
                ui.Show<WinSignIn>(std::make_shared<ShowSignInData>(ShowSignInData{true}));
            });
        }),
        false);
}

}  // namespace game
