/*
 * Binds the shared slot rule to banners by giving it the banner list getter and the bridge's load,
 * show and hide calls.
 */
#pragma once
#include <string_view>

#include "sdk/rule/SlotRule.h"

namespace game {

// Follows the configuration's "bannerads".
class BannerRule : public SlotRule<BannerRule, IBannerRule, BannerAdInfo> {
public:
    static constexpr std::string_view TAG = "BannerRule";

    BannerRule()
        : SlotRule({&PLConfig::getBannerIdList, &IPlatformBridge::LoadBannerAd,
                    &IPlatformBridge::ShowBannerAd, &IPlatformBridge::HideBannerAd, false}) {}
};

}  // namespace game
