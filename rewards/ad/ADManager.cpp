/*
 * Runs a rewarded video from the caller's request to its payout, and wraps the feed, banner and
 * interstitial ads. ShowVideo asks the conditions, then gives the host callbacks that each carry a
 * copy of the context; the copies share one VideoRequestState, whose flags decide whether a later
 * signal may still pay. A closed video goes over the event bus to OnRewardADClosed, which asks the
 * server for the reward. A video that has neither started nor failed by the start check brings up
 * the loading window, and GetTimeOutReward handles the time-out event. Setup creates the
 * conditions and subscribes the handlers, so ShowVideo runs it first.
 */
#include "rewards/ad/ADManager.h"

#include <algorithm>
#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/ad/ABGroupKey.h"
#include "rewards/ad/ABGroupMgr.h"
#include "rewards/ad/WinVideoLoadingEffectContainer.h"
#include "rewards/cash/CashMediator.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportUtil.h"
#include "shell/ui/windows/RecordArg.h"
#include "shell/util/TimeUtil.h"

namespace game {

namespace {

// Shared by all the static methods. What belongs to a single video lives in its VideoRequestState
// instead, so that overlapping requests do not mix.
struct State {
    std::vector<std::shared_ptr<IVideoCondition>> conditions;
    std::shared_ptr<IBannerCondition> bannerCondition;
    bool isShowVideo = false;
    bool setUp = false;
    // The bus the handlers are on; a new event module (a new app) gets them again.
    fw::IEventManager* subscribedTo = nullptr;
};

State& state() {
    static State s;
    return s;
}

fw::IEventManager* Bus() { return fw::App::Module<fw::IEventManager>(); }

void Dispatch(int key, std::any args) {
    if (fw::IEventManager* bus = Bus()) bus->Dispatch(key, std::move(args));
}

// The loading window once made, else nullptr.
WinVideoLoadingEffectContainer* LoadingWindow() {
    auto* ui = fw::App::Module<fw::IUIManager>();
    WinVideoLoadingEffectContainer* found = nullptr;
    if (ui) {
        // The search is used for its side effect: the predicate hands the matching window out
        // through found, and a window of another type leaves found null.
        ui->IsOpenByPredicate([&found](fw::IUIWindow* window) {
            found = dynamic_cast<WinVideoLoadingEffectContainer*>(window);
            return found != nullptr;
        });
    }
    return found;
}

// Closes the loading window when it is open for this request; another request's window stays.
bool CloseOwnLoadingWindow(const ShowVideoContext& context) {
    WinVideoLoadingEffectContainer* window = LoadingWindow();
    // Holds compares by the request's address, so every copy of one context matches the same
    // window.
    if (!window || !window->IsOpen() || !window->Holds(context.request.get())) return false;
    window->Close();
    return true;
}

}  // namespace

// Assigning a fresh State also clears setUp and subscribedTo, so the next Setup creates the
// default conditions again and subscribes to the bus as if it were new.
void ADManager::Reset() { state() = State{}; }

// ---- set-up

void ADManager::Setup() {
    // Can be called any number of times: the conditions are created once, while the bus is
    // compared on every call. The order of adding is the order in which ShowVideo asks.
    State& s = state();
    if (!s.setUp) {
        s.setUp = true;
        s.bannerCondition = std::make_shared<ShowBannerCondition>();
        AddShowCondition(std::make_shared<VideoLimitCondition>());
        AddShowCondition(std::make_shared<VideoClickCondition>());
        AddShowCondition(std::make_shared<VideoDangerCondition>());
    }
    fw::IEventManager* bus = Bus();
    // With no bus yet, subscribedTo stays unchanged and a later call tries again.
    if (bus && bus != s.subscribedTo) {
        s.subscribedTo = bus;
        bus->Subscribe(fw::RewardADClosed, fw::EventDelegate2(&ADManager::OnRewardADClosed));
        bus->Subscribe(fw::PL_PLATFORM_ONSHOW, fw::EventDelegate2(&ADManager::OnAppResume));
    }
}

void ADManager::AddShowCondition(std::shared_ptr<IVideoCondition> condition) {
    auto& list = state().conditions;
    // Duplicates are recognised by pointer, so two separate objects of the same condition type are
    // both kept.
    if (!condition || std::find(list.begin(), list.end(), condition) != list.end()) return;
    list.push_back(std::move(condition));
}

void ADManager::RemoveShowCondition(const std::shared_ptr<IVideoCondition>& condition) {
    auto& list = state().conditions;
    list.erase(std::remove(list.begin(), list.end(), condition), list.end());
}

const std::vector<std::shared_ptr<IVideoCondition>>& ADManager::Conditions() {
    // Setup comes first so that the default conditions are in the list. The reference is to the
    // live list, and adding or removing a condition can invalidate its iterators.
    Setup();
    return state().conditions;
}

bool ADManager::CheckReportInfo(const std::string& eventName, const std::string& propertyName) {
    return !eventName.empty() && !propertyName.empty();
}

bool ADManager::IsShowVideo() { return state().isShowVideo; }

// ---- rewarded videos

void ADManager::ShowVideo(ShowVideoContext context) {
    Setup();
    ShowVideoContext copy = std::move(context);
    // A snapshot: a condition may change the list.
    const auto conditions = state().conditions;
    for (const auto& condition : conditions) {
        // The first refusal ends the request before any server message, start event or timer
        // exists; the caller only gets Failed.
        if (!condition->CanShow(copy)) {
            copy.Failed.Invoke();
            return;
        }
    }
    state().isShowVideo = false;
    // Must be created before the lambdas below copy the context: each copy then points to the same
    // flags, and a start noted by one callback is seen by the timer and the close handler.
    copy.request = std::make_shared<VideoRequestState>();

    if (auto* net = fw::App::Module<fw::INetManager>()) {
        auto start = std::make_shared<RequestStartVideoData>();
        start->type = copy.EndVideoType;
        // A caller's own path replaces the default start message. The reply is not used, and
        // without a network module the video still goes ahead.
        const std::string path =
            copy.VideoStartMessageType.empty() ? std::string(MessageType::StartVideo) : copy.VideoStartMessageType;
        net->SendObjectAsync(path, std::move(start), fw::INetManager::StatusCallback{}, true);
    } else {
        fw::LogUtil::LogError("ADManager::ShowVideo->没有网络模块");
    }

    auto info = std::make_shared<RewardAdInfo>();
    // The callbacks capture by value because they run after this call has returned and its local
    // context is gone.
    info->LoadSuccess = [copy] { OnRewardADLoadSuccess(copy); };
    info->LoadFail = [copy] { OnRewardADLoadFailed(copy); };
    info->Error = [copy] { OnRewardADError(copy); };
    info->Start = [copy] { OnRewardADStart(copy); };
    info->Click = [copy] { OnRewardADClick(copy); };
    info->AdPlayInfo = [copy](const AdPlayInfo& played) { OnRewardADGetPlayInfo(copy, played); };
    info->Close = [copy] { Close(copy); };
    info->Title = "温馨提示";
    info->Message = "观看完整视频才能获得视频奖励哦~";

    Dispatch(fw::RewardADStart, std::any());
    // The check is armed before the host is asked to show anything, so a host that never answers
    // still ends up in CheckVideoStarted.
    fw::TimeManager::StartDelay(kStartCheckSeconds, [copy] { CheckVideoStarted(copy); });

    IRule* rule = PL::Rule();
    if (!rule || !rule->RewardRule()) {
        fw::LogUtil::LogError("ADManager::ShowVideo->没有激励视频规则");
        return;
    }
    rule->RewardRule()->ShowByPosition(copy.PositionID, std::move(info));
}

void ADManager::CheckVideoStarted(const ShowVideoContext& context) {
    // Each request asks about itself: a start or a failure of another request says nothing of it, and
    // a request that already failed is not paid by a time-out as well.
    const VideoRequestState* request = context.request.get();
    // Either flag means the host has answered for this request, so no loading window is needed. A
    // context without a request counts as unanswered.
    if (request && (request->started || request->failed)) return;
    // Subscribed before the window is shown, so the handler is in place for any time-out that
    // follows.
    if (fw::IEventManager* bus = Bus())
        bus->Subscribe(fw::RewardAdTimeOut, fw::EventDelegate2(&ADManager::GetTimeOutReward));
    auto* ui = fw::App::Module<fw::IUIManager>();
    if (!ui) {
        fw::LogUtil::LogError("ADManager::CheckVideoStarted->没有窗口模块");
        return;
    }
    ui->Show<WinVideoLoadingEffectContainer>(std::any(context), 1, fw::UILayer::Top);
}

void ADManager::PhaseReport(const ShowVideoContext& context, const char* phase) {
    if (!CheckReportInfo(context.ReportEventName, context.ReportEventProperty)) return;
    ReportUtil::Report(context.ReportEventName, context.ReportEventProperty, phase);
}

void ADManager::Failed(const ShowVideoContext& context, const char* phase) {
    // Read before the flag is set, and the flag is set before the callback runs, so a failure
    // signal raised from within the callback is no longer the first. A load failure followed by an
    // error gives one Failed callback but two phase reports. Without a request, each signal counts
    // as the first.
    VideoRequestState* request = context.request.get();
    // The caller hears of a failure once, however many failure signals the host sends.
    const bool first = !request || !request->failed;
    if (request) request->failed = true;
    if (first) context.Failed.Invoke();
    CloseOwnLoadingWindow(context);
    PhaseReport(context, phase);
}

void ADManager::OnRewardADLoadSuccess(const ShowVideoContext&) {}

void ADManager::OnRewardADLoadFailed(const ShowVideoContext& context) { Failed(context, "视频拉去视频失败"); }

void ADManager::OnRewardADError(const ShowVideoContext& context) { Failed(context, "没看完视频"); }

void ADManager::OnRewardADStart(const ShowVideoContext& context) {
    state().isShowVideo = true;
    // From here on the start check and GetTimeOutReward both leave this request alone, so its
    // reward can only come from the close.
    if (context.request) context.request->started = true;
    // The time-out handler is removed only if this request's own loading window was open; a start
    // without one leaves the subscription as it is.
    if (CloseOwnLoadingWindow(context)) {
        if (fw::IEventManager* bus = Bus())
            bus->Unsubscribe(fw::RewardAdTimeOut, fw::EventDelegate2(&ADManager::GetTimeOutReward));
    }
    PhaseReport(context, "开始看视频");
    context.Start.Invoke();
}

void ADManager::OnRewardADClick(const ShowVideoContext& context) { context.Click.Invoke(); }

void ADManager::OnRewardADGetPlayInfo(const ShowVideoContext& context, const AdPlayInfo& info) {
    context.ADPlayInfo.Invoke(info);
}

void ADManager::Close(const ShowVideoContext& context) {
    PhaseReport(context, "看完视频");
    // The context travels inside the event, still pointing to the shared request flags, which
    // OnRewardADClosed needs to recognise a repeated close.
    Dispatch(fw::RewardADClosed, std::any(context));
}

void ADManager::OnRewardADClosed(const std::any&, const std::any& args) {
    const auto conditions = state().conditions;
    // The conditions hear of every close event, even one that carries no context or is turned away
    // below as a repeat.
    for (const auto& condition : conditions) condition->OnVideoClosed();
    std::shared_ptr<ShowVideoContext> context = RecordArg<ShowVideoContext>(args);
    if (!context) return;

    // One reward per request.
    if (VideoRequestState* request = context->request.get()) {
        if (request->closed) {
            fw::LogUtil::LogWaring("ADManager::OnRewardADClosed->同一个视频已经关闭过,不再请求奖励");
            return;
        }
        // Set before the other two tests, so a request refused for its time-out or failure also
        // counts as closed, and a second close event stops at the first test.
        request->closed = true;
        if (request->timedOut) {
            fw::LogUtil::LogWaring("ADManager::OnRewardADClosed->视频已经领过超时奖励,不再请求奖励");
            return;
        }
        if (request->failed) {
            fw::LogUtil::LogWaring("ADManager::OnRewardADClosed->视频已经失败,不再请求奖励");
            return;
        }
    }

    // The caller takes over the server request here; neither the standard end message nor
    // EndVideoNetCallback follows from this path.
    if (context->IsCustomRequestServer) {
        context->OnCustomRequestServer.Invoke();
        return;
    }
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("ADManager::OnRewardADClosed->没有网络模块");
        context->EndVideoNetCallback.Invoke(false, nullptr);
        return;
    }
    auto body = std::make_shared<RequestEndVideoData>();
    body->type = context->EndVideoType;
    body->extraParam = context->extraParam;
    // The reply arrives later, so the lambda needs a context of its own rather than a pointer into
    // the event's arguments.
    const ShowVideoContext copy = *context;
    net->SendObjectReceiveAsync<EndVideoNetReceiveData>(
        MessageType::EndVideo, std::move(body),
        lang::Delegate<void(fw::NetResult<EndVideoNetReceiveData>)>(
            [copy](fw::NetResult<EndVideoNetReceiveData> result) { OnEndVideoCallback(copy, result); }),
        true);
}

void ADManager::OnEndVideoCallback(const ShowVideoContext& context,
                                   const fw::NetResult<EndVideoNetReceiveData>& result) {
    // Success needs status 200, a parsed body and error 0 together. Any other result reaches the
    // caller as false with a null reply.
    if (result.Status == 200 && result.Data && result.Data->error == 0) {
        // Holding the reply here keeps it alive through the callback, since fakeDrawSend is read
        // afterwards.
        const std::shared_ptr<EndVideoNetReceiveData> reply = result.Data;
        context.EndVideoNetCallback.Invoke(true, reply);
        if (reply->fakeDrawSend > 0) CashMediator::Instance()->FakeDrawCacheSuccess(reply->fakeDrawSend);
        return;
    }
    context.EndVideoNetCallback.Invoke(false, nullptr);
}

void ADManager::GetTimeOutReward(const std::any&, const std::any& args) {
    std::shared_ptr<ShowVideoContext> context = RecordArg<ShowVideoContext>(args);
    if (context && context->request) {
        VideoRequestState& request = *context->request;
        // A request pays once: not after its own failure, its start, or an earlier time-out.
        if (request.started || request.failed || request.closed || request.timedOut) {
            fw::LogUtil::LogWaring("ADManager::GetTimeOutReward->视频已经开始、失败或领过奖励,不发超时奖励");
            return;
        }
        // Marked before the request is sent, so a repeated event cannot pay twice while the reply
        // is pending. A failed reply does not clear it, and a later close then brings no reward
        // either.
        request.timedOut = true;
    }
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("ADManager::GetTimeOutReward->没有网络模块");
        return;
    }
    net->SendObjectReceiveAsync<TimeOutVideoNetReceiveData>(
        MessageType::VideoTimeOut, nullptr,
        lang::Delegate<void(fw::NetResult<TimeOutVideoNetReceiveData>)>(
            [context](fw::NetResult<TimeOutVideoNetReceiveData> result) {
                // A failed reply ends silently: no coins are added and TimeOut is not invoked. On
                // success the coins are added before the caller hears of it.
                if (result.Status != 200 || !result.Data || result.Data->error != 0) return;
                AddRewardData reward;
                reward.RedCoin = result.Data->currentRedCoin;
                reward.WxCoin = result.Data->currentWxCoin;
                reward.ShowGetRewardWindow = true;
                reward.WinGetRewardType = 0;
                reward.OnlyFly = false;
                GameMgr::Instance()->AddCoin(reward);
                if (context) context->TimeOut.Invoke();
            }),
        true);
}

// ---- feed, banner and interstitial wrappers

void ADManager::ShowExpress(std::shared_ptr<ExpressAdInfo> info, bool /*force*/) {
    Setup();
    IRule* rule = PL::Rule();
    if (!rule || !rule->ExpressRule()) return;
    rule->ExpressRule()->Show(std::move(info));
}

void ADManager::ShowExpress() {
    auto* ui = fw::App::Module<fw::IUIManager>();
    if (!ui) return;
    const gui::Vector2 size = ui->Resolution();
    // Guards the division below. A resolution of 1080 by 2400 gives a ratio of about 2.22; a ratio
    // equal to the limit still shows nothing.
    if (size.x <= 0) return;
    const double ratio = static_cast<double>(size.y / size.x);
    if (ratio <= kTallScreenRatio) return;
    auto info = std::make_shared<ExpressAdInfo>();
    info->Top = static_cast<int>(size.y - static_cast<float>(kExpressBottomGap));
    ShowExpress(std::move(info), false);
}

void ADManager::CloseExpress() {
    Setup();
    IRule* rule = PL::Rule();
    if (!rule || !rule->ExpressRule()) return;
    rule->ExpressRule()->CloseAll();
}

void ADManager::ShowBanner(std::shared_ptr<BannerAdInfo> /*info*/, bool ShortScreenForceCancel) {
    // Creates bannerCondition, which is dereferenced below without a test.
    Setup();
    // The game shows no banner: the gate is asked and its answer dropped.
    (void)state().bannerCondition->CanShow(ShortScreenForceCancel);
}

void ADManager::CloseBanner() {
    Setup();
    IRule* rule = PL::Rule();
    if (!rule || !rule->BannerRule()) return;
    rule->BannerRule()->CloseAll();
}

void ADManager::CloseInterstitial() {
    Setup();
    IRule* rule = PL::Rule();
    if (!rule || !rule->InterstitialRule()) return;
    rule->InterstitialRule()->CloseAll();
}

// ---- interstitial policy

void ADManager::ShowInterstitial(std::shared_ptr<InterstitialAdInfo> info) {
    Setup();
    // No interstitial before level 2.
    if (GameMgr::Instance()->RemoteData()->level <= 1) return;
    IRule* rule = PL::Rule();
    if (!rule || !rule->InterstitialRule()) return;
    rule->InterstitialRule()->Show(std::move(info));
}

void ADManager::OnAppStart() {
    Setup();
    GameMgr* mgr = GameMgr::Instance();
    // On the creation day the switch is not even read. On later days an absent switch reads as 0
    // and shows nothing.
    if (TimeUtil::IsSameDay(mgr->RemoteData()->CreateTime, mgr->NowTime())) return;
    if (ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::LENGQIDONGKAIPING) > 0) {
        ShowInterstitial(nullptr);
    }
}

void ADManager::OnAppResume(const std::any&, const std::any&) {
    // An absent switch reads as 0 and therefore means an interstitial, not silence. A value of -1
    // shows nothing, and 3 asks for a splash with Delay 3.
    const int delay = ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::REQIDONGKAIPING);
    if (delay < 0) return;
    if (delay == 0) {
        ShowInterstitial(nullptr);
        return;
    }
    IPLConfig* config = PL::PLConfig();
    std::optional<ConfigAdBean> slot = config ? config->getHotSplashId() : std::nullopt;
    // Without a configured splash slot nothing is shown; there is no fallback to an interstitial.
    if (!slot) return;
    auto splash = std::make_shared<SplashAdInfo>();
    splash->Code = slot->code;
    splash->Type = 0;
    splash->Delay = delay;
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->ShowSplashAd(std::move(splash));
}

}  // namespace game
