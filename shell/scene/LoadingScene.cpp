/*
 * Shows the loading view and decides when the launch splash counts as over. OnInitialize settles
 * the length of the wait, starts a timer and listens for the host's splash replies; a
 * configuration that arrives later can shorten or lengthen the wait. Timer, replies and late
 * configuration all end in LaunchAdOver, where launchSplashOver lets just the first of them
 * dispatch the event. The button handlers deal with the agreement tick and the animation, and do
 * not touch the wait.
 */
#include "shell/scene/LoadingScene.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/timer/TimeManager.h"
#include "lang/Clock.h"
#include "rewards/ad/ABGroupKey.h"
#include "rewards/ad/ABGroupMgr.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/listener/NativeListener.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/loading/vw_loadingscene.h"

namespace game {

namespace {

constexpr const char* kMaxTimeKey = "splashads_loading_max_time";

// The configured wait: nullopt without a configuration or without the key. A value that is not an
// int is logged and leaves the wait as it is.
std::optional<int> ConfiguredMaxTime(bool& hasKey) {
    // Cleared first, so that each early return below reports a missing key.
    hasKey = false;
    std::shared_ptr<const nlohmann::ordered_json> config = PL::PLConfig()->ConfigJObject();
    if (!config || !config->is_object() || !config->contains(kMaxTimeKey)) return std::nullopt;
    // Set before the value is parsed: a key with an unusable value still counts as present, and
    // OnInitialize then does not wait for a later configuration.
    hasKey = true;
    std::optional<int> value = RemoteConfigValue::ToInt((*config)[kMaxTimeKey]);
    if (!value) fw::LogUtil::LogError(std::string("LoadingScene->") + kMaxTimeKey + "不是整数");
    return value;
}

}  // namespace

// Whole seconds, rounded down, to match the unit of maxDelayTime.
std::int64_t LoadingScene::NowSeconds() { return lang::Clock::NowMs() / 1000; }

void LoadingScene::OnInitialize() {
    view = Component<ui::vw_loadingscene>();
    eventManager = fw::App::Module<fw::IEventManager>();
    showTimeStramp = NowSeconds();

    bool hasKey = false;
    if (std::optional<int> configured = ConfiguredMaxTime(hasKey)) maxDelayTime = *configured;
    // Subscribes only while the key is missing. Once a configured value has been seen, a later
    // configuration event has nothing to add.
    if (!hasKey && eventManager)
        eventManager->Subscribe(fw::PL_VKSCONFIG_SUCCESS,
                                fw::EventDelegate2(this, &LoadingScene::OnVksConfig));

    // The order of these steps sets their rank, the last one winning. With 8 configured, debug
    // makes it 0, and an A/B value of 3 then makes it 3; an A/B value of 0 or less changes
    // nothing.
    if (std::shared_ptr<PLGlobalData> global = PL::GlobalData(); global && global->debug) maxDelayTime = 0;

    const int abWait = ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::KAIPINGDENGDAISHIJIAN);
    if (abWait > 0) maxDelayTime = abWait;
    countDownTimer = fw::TimeManager::StartDelay(static_cast<float>(maxDelayTime),
                                                 lang::Action(this, &LoadingScene::LaunchAdOver));

    OnSplashShowBack();
    if (eventManager)
        eventManager->Subscribe(fw::LoginServerSuccess,
                                fw::EventDelegate2(this, &LoadingScene::NoSplashBack));
}

void LoadingScene::OnShow() {
    BasePaneScene::OnShow();
    if (view && view->c1) view->c1->SetSelectedIndex(0);
    PlayRig();
    auto info = std::make_shared<CallBridgeInfo>();
    info->cmd = "hideenginesplash";  // the host takes down the engine's start-up picture
    PL::PlatformBridge()->CallBridge(info);
}

void LoadingScene::AddEvent() {
    if (!view) return;
    if (view->btnSelect1)
        view->btnSelect1->onClick().Add(gui::EventCallback0(this, &LoadingScene::OnSelectClick));
    if (view->btnProtocol)
        view->btnProtocol->onClick().Add(gui::EventCallback0(this, &LoadingScene::OnProtocolClick));
    if (view->btnConceal)
        view->btnConceal->onClick().Add(gui::EventCallback0(this, &LoadingScene::OnConcealClick));
    if (view->btnLogin) view->btnLogin->onClick().Add(gui::EventCallback0(this, &LoadingScene::OnLoginClick));
}

void LoadingScene::RemoveEvent() {
    if (view) {
        if (view->btnSelect1)
            view->btnSelect1->onClick().Remove(gui::EventCallback0(this, &LoadingScene::OnSelectClick));
        if (view->btnProtocol)
            view->btnProtocol->onClick().Remove(gui::EventCallback0(this, &LoadingScene::OnProtocolClick));
        if (view->btnConceal)
            view->btnConceal->onClick().Remove(gui::EventCallback0(this, &LoadingScene::OnConcealClick));
        if (view->btnLogin)
            view->btnLogin->onClick().Remove(gui::EventCallback0(this, &LoadingScene::OnLoginClick));
    }
    if (eventManager) {
        // Undoes the subscriptions from OnInitialize, not from AddEvent. The delegates are built
        // anew from the same object and method. The second call is made even if OnInitialize
        // skipped that subscription.
        eventManager->Unsubscribe(fw::LoginServerSuccess,
                                  fw::EventDelegate2(this, &LoadingScene::NoSplashBack));
        eventManager->Unsubscribe(fw::PL_VKSCONFIG_SUCCESS,
                                  fw::EventDelegate2(this, &LoadingScene::OnVksConfig));
    }
}

void LoadingScene::OnSelectClick() {
    if (!view || !view->btnSelect1 || !view->btnSelect1->c1) return;
    gui::Controller* tick = view->btnSelect1->c1;
    // Index 0 is the ticked state, which OnLoginClick reads as agreement; a click swaps 0 and 1.
    tick->SetSelectedIndex(tick->selectedIndex() == 0 ? 1 : 0);
}

void LoadingScene::OnProtocolClick() { PL::PlatformBridge()->OpenAgreement("1"); }

void LoadingScene::OnConcealClick() { PL::PlatformBridge()->OpenAgreement("2"); }

void LoadingScene::OnLoginClick() {
    if (!view) return;
    // A missing button or controller counts as not agreed, so the toast appears instead of the
    // game going on.
    const bool agreed =
        view->btnSelect1 && view->btnSelect1->c1 && view->btnSelect1->c1->selectedIndex() == 0;
    if (!agreed) {
        PL::PlatformBridge()->ShowToast("请先同意用户协议，隐私协议才能进入游戏哦");
        return;
    }
    PlayRig();
    if (view->c1) view->c1->SetSelectedIndex(0);
}

void LoadingScene::PlayRig() {
    if (!view || !view->loadingSlider || !view->loadingSlider->effectContent) return;
    gui::GLoader3D* loader = view->loadingSlider->effectContent;
    // Loads in the background at the loader's own size; "appear" plays once the load is done.
    if (UIRigContainer* container = RigUtil::CreateRig(loader, "Rig/Other", "loading3/loading3"))
        container->PlayRigOnInitialized("appear");
}

void LoadingScene::OnSplashShowBack() {
    NativeListener::Instance()->AddSingleCallBack(
        kSplashReply, NativeListener::NativeCallBack(this, &LoadingScene::OnSplashReply));
}

void LoadingScene::OnSplashReply(const std::string& param) {
    if (param == "start") {
        // The splash is now showing, so the first countdown must not cut it short; a fresh wait of
        // 5 seconds replaces it. If "close" comes first, the later tick finds launchSplashOver set
        // and does nothing.
        fw::TimeManager::Stop(countDownTimer);
        // A splash that never closes still ends the wait.
        fw::TimeManager::StartDelay(kSplashStartedWait, lang::Action(this, &LoadingScene::LaunchAdOver));
    } else if (param == "close") {
        LaunchAdOver();
    }
}

// The handler for the no-splash reply is registered only when login success arrives. That reply
// then ends the wait at once through StopTimer.
void LoadingScene::NoSplashBack(const std::any&, const std::any&) {
    NativeListener::Instance()->AddSingleCallBack(
        kNoSplashReply, NativeListener::NativeCallBack(this, &LoadingScene::OnNoSplashReply));
}

void LoadingScene::OnNoSplashReply(const std::string&) { StopTimer(); }

void LoadingScene::OnVksConfig(const std::any&, const std::any&) {
    if (launchSplashOver) return;
    bool hasKey = false;
    std::optional<int> value = ConfiguredMaxTime(hasKey);
    if (!value) return;
    // The configured value alone: neither the debug rule nor the A/B switch applies here.
    maxDelayTime = *value;
    // The time already waited counts. If the scene started at second 100 and it is now 104, a
    // value of 10 leaves a timer of 6 seconds, while a value of 3 ends the wait right here.
    const std::int64_t elapsed = NowSeconds() - showTimeStramp;
    if (elapsed >= maxDelayTime) {
        LaunchAdOver();
        return;
    }
    fw::TimeManager::Stop(countDownTimer);
    countDownTimer = fw::TimeManager::StartDelay(static_cast<float>(maxDelayTime - elapsed),
                                                 lang::Action(this, &LoadingScene::LaunchAdOver));
}

void LoadingScene::StopTimer() {
    fw::TimeManager::Stop(countDownTimer);
    LaunchAdOver();
}

// The flag is set before the dispatch, so a handler that led back here would return at the check
// and the event would not go out twice.
void LoadingScene::LaunchAdOver() {
    if (launchSplashOver) return;
    launchSplashOver = true;
    if (eventManager) eventManager->Dispatch(fw::PL_LAUNCH_SPLASHAD_OVER);
}

}  // namespace game
