/*
 * Replaces the ad operations of the Android bridge with local answers, while the handshake stays
 * the inherited one. Banner, interstitial, splash, full-screen and express requests end in a log
 * line or in nothing, and none of their callbacks run. Only a rewarded video is played through: a
 * timer fires its callbacks in sequence and then hands one impression record to the request and to
 * the rule.
 */
#include "sdk/bridge/PlatformBridgeForAndroidNoAD.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "lang/Format.h"
#include "lang/Json.h"
#include "lang/TypeName.h"
#include "platform/engine/Random.h"
#include "sdk/facade/PLCommonConfig.h"
#include "sdk/rule/IRule.h"

namespace game {

using fw::LogUtil;

PlatformBridgeForAndroidNoAD::PlatformBridgeForAndroidNoAD() : PlatformBridgeForAndroid(std::string(TAG)) {}

// Same handshake as the base class, but with false the splash impression listener is not
// registered.
void PlatformBridgeForAndroidNoAD::init(PL::CompleteDelegate complete) {
    Handshake(std::move(complete), false);
}

void PlatformBridgeForAndroidNoAD::LoadBannerAd(std::shared_ptr<BannerAdInfo>) {
    LogUtil::Log(lang::Format("{0}::LoadBannerAd-> {1}", TAG, lang::TypeName<BannerAdInfo>()));
}

// No banner is put up by ShowBannerAd, so the answer does not depend on earlier calls.
bool PlatformBridgeForAndroidNoAD::IsBannerAdShowing(std::shared_ptr<BannerAdInfo>) { return false; }

void PlatformBridgeForAndroidNoAD::ShowBannerAd(std::shared_ptr<BannerAdInfo>) {
    LogUtil::Log(lang::Format("{0}::ShowBannerAd-> {1}", TAG, lang::TypeName<BannerAdInfo>()));
}

void PlatformBridgeForAndroidNoAD::HideBannerAd(std::shared_ptr<BannerAdInfo>) {}

// Like the other loaded-info getters here, it returns nullopt and not an empty list, so callers
// must test the optional before reading it.
std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroidNoAD::GetBannerLoadedInfo() {
    return std::nullopt;
}

void PlatformBridgeForAndroidNoAD::LoadInterstitialAd(std::shared_ptr<InterstitialAdInfo>) {}

void PlatformBridgeForAndroidNoAD::ShowInterstitialAd(std::shared_ptr<InterstitialAdInfo>) {}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroidNoAD::GetInterstitialLoadedInfo() {
    return std::nullopt;
}

// A null request is turned away before its code is read for the log.
void PlatformBridgeForAndroidNoAD::ShowSplashAd(std::shared_ptr<SplashAdInfo> info) {
    if (!info) return;
    LogUtil::Log(std::string(TAG) + "::ShowSplashAd-> " + info->Code);
}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroidNoAD::GetSplashLoadedInfo() {
    return std::nullopt;
}

void PlatformBridgeForAndroidNoAD::LoadRewardVideoAd(std::shared_ptr<RewardAdInfo>) {}

// Returns at once; the outcome arrives later through the request's callbacks. The timer's lambda
// holds its own shared pointer, so the request stays alive for the five seconds even if the caller
// lets go of it.
void PlatformBridgeForAndroidNoAD::ShowRewardedVideoAd(std::shared_ptr<RewardAdInfo> info) {
    if (!info) return;
    const std::optional<std::string> id = info->Code;
    LogUtil::Log(std::string(TAG) +
                 "::createRewardedVideoAd->播放视频广告: " + lang::json::Write(SimulatedVideoWire{id}));
    fw::TimeManager::StartDelay(kSimulatedVideoSeconds, [info] {
        // The order is fixed: the reward is granted before the end and close callbacks, so a
        // listener that settles up on Close already knows of it.
        info->Start.Invoke();
        info->Reward.Invoke();
        info->End.Invoke();
        info->Close.Invoke();
        AdPlayInfo record;
        record.ecpm =
            engine::Random::Range(PLCommonConfig::EditDebugEcpm[0], PLCommonConfig::EditDebugEcpm[1]);
        record.adSourceType = static_cast<int>(AdSourceType::RewardVideo);
        // One record serves both receivers, so the request and the rule see the same ecpm. Without
        // a rule the report is skipped, but the request still gets its record.
        info->AdPlayInfo.Invoke(record);
        if (IRule* rule = PL::Rule()) rule->ReportAdInfo(record, false);
    });
}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroidNoAD::GetRewardLoadedInfo() {
    return std::nullopt;
}

void PlatformBridgeForAndroidNoAD::LoadFullScreenVideoAd(std::shared_ptr<FullVideoAdInfo>) {}

void PlatformBridgeForAndroidNoAD::ShowFullScreenVideo(std::shared_ptr<FullVideoAdInfo>) {}

void PlatformBridgeForAndroidNoAD::LoadExpressAd(std::shared_ptr<ExpressAdInfo>) {}

void PlatformBridgeForAndroidNoAD::ShowExpressAd(std::shared_ptr<ExpressAdInfo>) {}

void PlatformBridgeForAndroidNoAD::HideExpressAd(std::shared_ptr<ExpressAdInfo>) {}

std::optional<std::vector<AdPlayInfo>> PlatformBridgeForAndroidNoAD::GetExpressLoadedInfo() {
    return std::nullopt;
}

}  // namespace game
