/*
 * Keeps the rewarded-video slots in step with the configuration, preloads one of them and passes
 * show requests to the bridge. The configuration event refills both lists and runs a preload that
 * was asked for too early. ShowByPosition picks a slot, writes its code into the request and hands
 * over to Show, which sends a request with a code straight on.
 */
#include "sdk/rule/RewardRule.h"

#include <string>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "lang/TypeName.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/RuleSupport.h"

namespace game {

using fw::LogUtil;

RewardRule::RewardRule() {
    if (fw::IEventManager* bus = rules::Bus(TAG))
        bus->Subscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &RewardRule::onVksConfig));
    onVksConfig({}, {});
}

RewardRule::~RewardRule() {
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &RewardRule::onVksConfig));
}

void RewardRule::onVksConfig(const std::any&, const std::any&) {
    if (!PL::PLConfig()->ConfigJObject()) return;
    PLConfig* config = rules::Config();
    defaultlist = config ? config->getRewardVedioIdList(std::nullopt) : std::nullopt;
    toPlayList = defaultlist;
    // Only a preload still waiting is run; one already issued (2) is not repeated when the
    // configuration arrives again.
    if (preloadstate == 1) preloadStep();
}

void RewardRule::PreLoad() {
    preloadstate = 1;
    preloadStep();
}

void RewardRule::preloadStep() {
    if (!defaultlist || defaultlist->empty()) return;
    preloadstate = 2;
    // With fewer slots there is nothing to preload, and the preload counts as done.
    const ConfigAdBean* slot = rules::SlotAt(defaultlist, kPreloadIndex);
    if (!slot) return;
    auto request = std::make_shared<RewardAdInfo>();
    request->Code = slot->code;
    rules::Bridge()->LoadRewardVideoAd(request);
}

void RewardRule::Show(std::shared_ptr<RewardAdInfo> info) {
    const std::string tag(TAG);
    LogUtil::Log(tag + "::Show->" + std::string(lang::TypeName<RewardAdInfo>()));
    if (info && !info->Code.empty()) {
        rules::Bridge()->ShowRewardedVideoAd(std::move(info));
        return;
    }
    const ConfigAdBean* slot = rules::SlotAt(toPlayList, 0);
    if (!slot) return;
    // ShowSlot works on a clone, so the caller's request keeps its empty code here.
    rules::ShowSlot(TAG, info, slot->code, &IPlatformBridge::ShowRewardedVideoAd);
}

void RewardRule::ShowByPosition(int idPosition, std::shared_ptr<RewardAdInfo> info) {
    LogUtil::Log(std::string(TAG) + "::_showNext->" + std::to_string(idPosition) +
                 " default: " + rules::ListText(defaultlist));
    if (!defaultlist || defaultlist->empty()) return;
    const ConfigAdBean* slot =
        rules::SlotAt(defaultlist, rules::PositionIndex(idPosition, defaultlist->size()));
    if (!slot) return;
    if (!info) info = std::make_shared<RewardAdInfo>();
    // The code goes into the caller's own object, not a copy, and stays there after the call.
    info->Code = slot->code;
    Show(std::move(info));
}

}  // namespace game
