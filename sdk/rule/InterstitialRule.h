#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/config/ConfigAdBean.h"
#include "sdk/rule/IRule.h"

namespace game {

class InterstitialRule : public IInterstitialRule {
public:
    static constexpr std::string_view TAG = "InterstitialRule";

    // Follows the configuration's "interstitialads" from now on, and takes up one already there.
    InterstitialRule();
    ~InterstitialRule() override;
    InterstitialRule(const InterstitialRule&) = delete;
    InterstitialRule& operator=(const InterstitialRule&) = delete;

    void PreLoad() override;
    // A request with a slot code is shown as it is; otherwise the first slot whose eCPM is below 0 or
    // reaches the player's average eCPM, else the last slot.
    void Show(std::shared_ptr<InterstitialAdInfo> info) override;
    void ShowByPosition(int idPosition) override;
    // The host has no call that closes interstitials.
    void CloseAll() override;

private:
    void onVksConfig(const std::any& sender, const std::any& args);
    void preloadStep();

    std::optional<ConfigAdList> defaultlist;
    int preloadstate = 0;  // 0 idle, 1 wanted, 2 issued
};

}  // namespace game
