/*
 * Holds the interstitial slot list read from the configuration and turns preload and show requests
 * into bridge calls for one slot. A preload asked for before the list arrives waits in
 * preloadstate, and the configuration event then carries it out. Showing reads the same list, so
 * until it arrives a request without a slot code shows nothing.
 */
#include "sdk/rule/InterstitialRule.h"

#include <string>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/RuleSupport.h"
#include "sdk/user/IAccount.h"

namespace game {

using fw::LogUtil;

InterstitialRule::InterstitialRule() {
    if (fw::IEventManager* bus = rules::Bus(TAG))
        bus->Subscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &InterstitialRule::onVksConfig));
    // The configuration may already have arrived, and its event with it, so the handler is run
    // once by hand; it ignores both arguments.
    onVksConfig({}, {});
}

InterstitialRule::~InterstitialRule() {
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &InterstitialRule::onVksConfig));
}

void InterstitialRule::onVksConfig(const std::any&, const std::any&) {
    if (!PL::PLConfig()->ConfigJObject()) return;
    PLConfig* config = rules::Config();
    defaultlist = config ? config->getInterstitialIdList() : std::nullopt;
    if (preloadstate == 1) preloadStep();
}

void InterstitialRule::PreLoad() {
    preloadstate = 1;
    preloadStep();
}

void InterstitialRule::preloadStep() {
    if (!defaultlist || defaultlist->empty()) return;
    // Leaves the waiting state before the slot is checked, so later configuration events update
    // the list without loading again.
    preloadstate = 2;
    const ConfigAdBean* slot = rules::SlotAt(defaultlist, 0);
    if (!slot) return;
    auto request = std::make_shared<InterstitialAdInfo>();
    request->Code = slot->code;
    rules::Bridge()->LoadInterstitialAd(request);
}

void InterstitialRule::Show(std::shared_ptr<InterstitialAdInfo> info) {
    if (info && !info->Code.empty()) {
        rules::Bridge()->ShowInterstitialAd(std::move(info));
        return;
    }
    const std::string tag(TAG);
    if (!defaultlist || defaultlist->empty()) {
        LogUtil::LogWaring(tag + "::showNext->广告位配置出错");
        return;
    }
    const double ecpmAve = PL::Account()->EcpmAve();
    const ConfigAdBean* chosen = nullptr;
    for (const std::optional<ConfigAdBean>& slot : *defaultlist) {
        if (!slot) return;
        // With an average of 50, eCPMs of 30, 60, 80 pick the 60, and 30, -1, 80 pick the -1.
        if (slot->ecpm < 0 || slot->ecpm >= ecpmAve) {
            chosen = &*slot;
            break;
        }
    }
    // The loop returns at an empty entry, so here the last one is known to hold a slot.
    if (!chosen) chosen = &*defaultlist->back();
    rules::ShowSlot(TAG, info, chosen->code, &IPlatformBridge::ShowInterstitialAd);
}

void InterstitialRule::ShowByPosition(int idPosition) {
    if (!defaultlist || defaultlist->empty()) return;
    const ConfigAdBean* slot =
        rules::SlotAt(defaultlist, rules::PositionIndex(idPosition, defaultlist->size()));
    if (!slot) return;
    auto request = std::make_shared<InterstitialAdInfo>();
    request->Code = slot->code;
    Show(request);
}

void InterstitialRule::CloseAll() { LogUtil::LogWaring(std::string(TAG) + "::CloseAll->暂未实现"); }

}  // namespace game
