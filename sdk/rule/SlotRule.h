#pragma once
// What the banner and the feed rules share: a slot list that follows the configuration's ads of their
// kind, a preload of the list's first slot (held until the list arrives), a show of the caller's slot
// or else of the first one, and a close of every ad of the kind. Rule names the tag of the logs.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "sdk/config/ConfigAdBean.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "sdk/rule/RuleSupport.h"

namespace game {

template <class Rule, class Interface, class Info>
class SlotRule : public Interface {
public:
    struct Calls {
        std::optional<ConfigAdList> (PLConfig::*list)();
        void (IPlatformBridge::*load)(std::shared_ptr<Info>);
        void (IPlatformBridge::*show)(std::shared_ptr<Info>);
        void (IPlatformBridge::*hide)(std::shared_ptr<Info>);
        bool slotNeedsCode;  // a first slot without a code is not shown
    };

    // Follows the configuration from now on, and takes up one already there.
    explicit SlotRule(Calls calls) : calls(calls) {
        if (fw::IEventManager* bus = rules::Bus(Rule::TAG))
            bus->Subscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &SlotRule::onVksConfig));
        onVksConfig({}, {});
    }
    ~SlotRule() override {
        if (auto* bus = fw::App::Module<fw::IEventManager>())
            bus->Unsubscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &SlotRule::onVksConfig));
    }
    SlotRule(const SlotRule&) = delete;
    SlotRule& operator=(const SlotRule&) = delete;

    void PreLoad() override {
        preloadstate = 1;
        preloadStep();
    }

    // A request with a slot code is shown as it is; otherwise the first slot of the list.
    void Show(std::shared_ptr<Info> info) override {
        if (info && !info->Code.empty()) {
            (rules::Bridge()->*calls.show)(std::move(info));
            return;
        }
        const ConfigAdBean* slot = rules::SlotAt(toPlayList, 0);
        if (!slot || (calls.slotNeedsCode && slot->code.empty())) return;
        rules::ShowSlot(Rule::TAG, info, slot->code, calls.show);
    }

    void CloseAll() override { (rules::Bridge()->*calls.hide)(nullptr); }

private:
    void onVksConfig(const std::any&, const std::any&) {
        if (!PL::PLConfig()->ConfigJObject()) return;
        PLConfig* config = rules::Config();
        defaultlist = config ? (config->*calls.list)() : std::nullopt;
        toPlayList = defaultlist;
        if (preloadstate == 1) preloadStep();
    }

    void preloadStep() {
        if (!defaultlist || defaultlist->empty()) return;
        preloadstate = 2;
        const ConfigAdBean* slot = rules::SlotAt(defaultlist, 0);
        if (!slot) return;
        auto request = std::make_shared<Info>();
        request->Code = slot->code;
        (rules::Bridge()->*calls.load)(request);
    }

    Calls calls;
    std::optional<ConfigAdList> defaultlist;
    std::optional<ConfigAdList> toPlayList;
    int preloadstate = 0;  // 0 idle, 1 wanted, 2 issued
};

}  // namespace game
