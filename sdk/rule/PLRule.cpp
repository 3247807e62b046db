/*
 * Owns the five ad rules and reports loaded ads in exchange for fresh account figures. init has to
 * run before PreLoad, which skips a rule that does not exist yet. PreLoad sets the average eCPM,
 * waits for the preload event and starts the loads; the event leads to OnRewardLoad, which sends
 * the best rewarded video and the best interstitial through ReportAdInfo. The reply goes into the
 * account, where InterstitialRule reads the average to choose a slot.
 */
#include "sdk/rule/PLRule.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "sdk/facade/IPLGame.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/BannerRule.h"
#include "sdk/rule/ExpressRule.h"
#include "sdk/rule/FullVideoRule.h"
#include "sdk/rule/InterstitialRule.h"
#include "sdk/rule/RewardRule.h"
#include "sdk/rule/RuleSupport.h"
#include "sdk/user/IAccount.h"

namespace game {

namespace {

// The loaded ad with the greatest eCPM; the first of equal ones.
std::optional<AdPlayInfo> Best(const std::optional<std::vector<AdPlayInfo>>& loaded) {
    if (!loaded || loaded->empty()) return std::nullopt;
    const AdPlayInfo* pick = &loaded->front();
    for (const AdPlayInfo& info : *loaded)
        if (info.ecpm > pick->ecpm) pick = &info;
    return *pick;
}

void OnReportReply(const AdInfoReply& reply) {
    IAccount* account = PL::Account();
    account->SetEcpmAve(reply.PlayerValue);
    account->SetROI(reply.roi);
    account->SetTodayVideoCount(reply.todayVideoCount);
}

}  // namespace

PLRule::~PLRule() {
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_PRELOAD_OVER, fw::EventDelegate(this, &PLRule::OnRewardLoad));
}

void PLRule::init() {
    bannerRule = std::make_unique<game::BannerRule>();
    rewardRule = std::make_unique<game::RewardRule>();
    fullVideoRule = std::make_unique<game::FullVideoRule>();
    expressRule = std::make_unique<game::ExpressRule>();
    interstitialRule = std::make_unique<game::InterstitialRule>();
}

void PLRule::PreLoad(double sixart) {
    PL::Account()->SetEcpmAve(sixart);
    // Subscribed before the loads start, so that one finishing at once is still heard.
    if (fw::IEventManager* bus = rules::Bus(TAG))
        bus->Subscribe(fw::PL_PRELOAD_OVER, fw::EventDelegate(this, &PLRule::OnRewardLoad));
    if (rewardRule) rewardRule->PreLoad();
    if (interstitialRule) interstitialRule->PreLoad();
}

void PLRule::OnRewardLoad() {
    // Dropping the subscription first makes this a single report for a PreLoad; later loads do not
    // repeat it.
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_PRELOAD_OVER, fw::EventDelegate(this, &PLRule::OnRewardLoad));
    IPlatformBridge* bridge = rules::Bridge();
    if (std::optional<AdPlayInfo> video = Best(bridge->GetRewardLoadedInfo())) ReportAdInfo(video, true);
    // The event may come before an interstitial has loaded; Best then gives nothing and none is
    // reported.
    if (std::optional<AdPlayInfo> interstitial = Best(bridge->GetInterstitialLoadedInfo()))
        ReportAdInfo(interstitial, true);
}

void PLRule::ReportAdInfo(const std::optional<AdPlayInfo>& info, bool isPreLoad) {
    IPLGame* game = PL::Game();
    if (!info || !game->CanReport()) return;
    game->ReportAdInfo(*info, isPreLoad, IPLGame::ReplyDelegate(&OnReportReply));
}

}  // namespace game
