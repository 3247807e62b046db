/*
 * Serves express ads from the first slot of the configured list, through the bridge. Each
 * configuration event replaces both lists; PreLoad reads defaultlist and Show reads toPlayList. A
 * preload asked for before a list exists stays pending in preloadstate 1 and is sent by the event
 * that brings one.
 */
#include "sdk/rule/ExpressRule.h"

#include <string>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/RuleSupport.h"

namespace game {

using fw::LogUtil;

ExpressRule::ExpressRule() {
    if (fw::IEventManager* bus = rules::Bus(TAG))
        bus->Subscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &ExpressRule::onVksConfig));
    onVksConfig({}, {});
}

// The delegate is built from the same object and method as at subscription, so the bus can match
// it; afterwards no event reaches the destroyed rule.
ExpressRule::~ExpressRule() {
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &ExpressRule::onVksConfig));
}

void ExpressRule::onVksConfig(const std::any&, const std::any&) {
    if (!PL::PLConfig()->ConfigJObject()) return;
    PLConfig* config = rules::Config();
    defaultlist = config ? config->getExpressIdList() : std::nullopt;
    toPlayList = defaultlist;
    if (preloadstate == 1) preloadStep();
}

void ExpressRule::PreLoad() {
    preloadstate = 1;
    preloadStep();
}

void ExpressRule::preloadStep() {
    if (!defaultlist || defaultlist->empty()) return;
    // Set before the request goes out, so a later configuration event does not preload a second
    // time.
    preloadstate = 2;
    const ConfigAdBean* slot = rules::SlotAt(defaultlist, 0);
    if (!slot) return;
    auto request = std::make_shared<ExpressAdInfo>();
    request->Code = slot->code;
    rules::Bridge()->LoadExpressAd(request);
}

void ExpressRule::Show(std::shared_ptr<ExpressAdInfo> info) {
    if (info && !info->Code.empty()) {
        rules::Bridge()->ShowExpressAd(std::move(info));
        return;
    }
    const ConfigAdBean* slot = rules::SlotAt(toPlayList, 0);
    // A slot without a code is not shown, and the caller's request is then dropped without a call
    // to its Error.
    if (!slot || slot->code.empty()) return;
    std::shared_ptr<ExpressAdInfo> request = info ? info->Clone() : std::make_shared<ExpressAdInfo>();
    const std::string code = slot->code;
    const std::string tag(TAG);
    request->Code = code;
    // Captures copies, so the handler stays valid after a new configuration has replaced the list
    // that slot points into.
    request->Error = [tag, code] { LogUtil::Log(tag + "::showNext::error->" + code); };
    LogUtil::Log(tag + "::_showNext->" + code);
    rules::Bridge()->ShowExpressAd(request);
}

void ExpressRule::CloseAll() { rules::Bridge()->HideExpressAd(nullptr); }

}  // namespace game
