/*
 * Binds the shared slot rule to express ads by giving it the express list getter and the bridge's
 * load, show and hide calls.
 */
#pragma once
#include <string_view>

#include "sdk/rule/SlotRule.h"

namespace game {

// Follows the configuration's "expressads".
class ExpressRule : public SlotRule<ExpressRule, IExpressRule, ExpressAdInfo> {
public:
    static constexpr std::string_view TAG = "ExpressRule";

    ExpressRule()
        : SlotRule({&PLConfig::getExpressIdList, &IPlatformBridge::LoadExpressAd,
                    &IPlatformBridge::ShowExpressAd, &IPlatformBridge::HideExpressAd, true}) {}
};

}  // namespace game
