/*
 * Picks the first banner slot of the remote configuration and asks the bridge to load or show it.
 * A configuration event refreshes the lists and also sends a preload that was asked for too early.
 * preloadstate tracks this: 1 means asked for and waiting for a list, 2 means taken up, so later
 * events don't repeat it.
 */
#include "sdk/rule/BannerRule.h"

#include <string>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/RuleSupport.h"

namespace game {

using fw::LogUtil;

BannerRule::BannerRule() {
    if (fw::IEventManager* bus = rules::Bus(TAG))
        bus->Subscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &BannerRule::onVksConfig));
    // The configuration may have arrived before this rule subscribed, so it is read once right
    // away.
    onVksConfig({}, {});
}

BannerRule::~BannerRule() {
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &BannerRule::onVksConfig));
}

void BannerRule::onVksConfig(const std::any&, const std::any&) {
    if (!PL::PLConfig()->ConfigJObject()) return;
    PLConfig* config = rules::Config();
    defaultlist = config ? config->getBannerIdList() : std::nullopt;
    toPlayList = defaultlist;
    if (preloadstate == 1) preloadStep();
}

void BannerRule::PreLoad() {
    preloadstate = 1;
    preloadStep();
}

void BannerRule::preloadStep() {
    // Returning before the state changes leaves it at 1, so the next configuration event tries
    // again.
    if (!defaultlist || defaultlist->empty()) return;
    preloadstate = 2;
    const ConfigAdBean* slot = rules::SlotAt(defaultlist, 0);
    if (!slot) return;
    auto request = std::make_shared<BannerAdInfo>();
    request->Code = slot->code;
    rules::Bridge()->LoadBannerAd(request);
}

void BannerRule::Show(std::shared_ptr<BannerAdInfo> info) {
    // A request that names its own code goes to the bridge unchanged and needs no configuration.
    if (info && !info->Code.empty()) {
        rules::Bridge()->ShowBannerAd(std::move(info));
        return;
    }
    const ConfigAdBean* slot = rules::SlotAt(toPlayList, 0);
    if (!slot) return;
    // The clone takes the slot's code and the logging error handler, leaving the caller's request
    // untouched.
    std::shared_ptr<BannerAdInfo> request = info ? info->Clone() : std::make_shared<BannerAdInfo>();
    const std::string code = slot->code;
    const std::string tag(TAG);
    request->Code = code;
    request->Error = [tag, code] { LogUtil::Log(tag + "::showNext::error->" + code); };
    LogUtil::Log(tag + "::_showNext->" + code);
    rules::Bridge()->ShowBannerAd(request);
}

void BannerRule::CloseAll() { rules::Bridge()->HideBannerAd(nullptr); }

}  // namespace game
