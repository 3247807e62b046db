#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/rule/IRule.h"

namespace game {

class PLRule : public IRule {
public:
    static constexpr std::string_view TAG = "PLRule";

    PLRule() = default;
    ~PLRule() override;
    PLRule(const PLRule&) = delete;
    PLRule& operator=(const PLRule&) = delete;

    // Creates the five rules; once, at the start-up completion.
    void init();

    IBannerRule* BannerRule() const override { return bannerRule.get(); }
    IRewardRule* RewardRule() const override { return rewardRule.get(); }
    IFullVideoRule* FullVideoRule() const override { return fullVideoRule.get(); }
    IExpressRule* ExpressRule() const override { return expressRule.get(); }
    IInterstitialRule* InterstitialRule() const override { return interstitialRule.get(); }

    // Needs the game client's payload key: before the game-server login nothing is reported. A good
    // reply refreshes the account's average eCPM, ROI and today's video count; failures are dropped.
    void ReportAdInfo(const std::optional<AdPlayInfo>& info, bool isPreLoad) override;
    // After the game-server login: sets the average eCPM, preloads rewarded video and interstitial, and
    // reports the best loaded ones of both at the first successful rewarded-video load.
    void PreLoad(double sixart) override;

private:
    void OnRewardLoad();

    std::unique_ptr<IBannerRule> bannerRule;
    std::unique_ptr<IRewardRule> rewardRule;
    std::unique_ptr<IFullVideoRule> fullVideoRule;
    std::unique_ptr<IExpressRule> expressRule;
    std::unique_ptr<IInterstitialRule> interstitialRule;
};

}  // namespace game
