#pragma once
// The per-kind ad rules: the game asks a rule to preload or show, and the rule picks the slot from the
// remote configuration's lists and calls the bridge.
#include <memory>
#include <optional>

#include "sdk/bridge/PLRecords.h"

namespace game {

class IBannerRule {
public:
    virtual ~IBannerRule() = default;
    virtual void PreLoad() = 0;
    virtual void Show(std::shared_ptr<BannerAdInfo> info) = 0;
    virtual void CloseAll() = 0;
};

class IExpressRule {
public:
    virtual ~IExpressRule() = default;
    virtual void PreLoad() = 0;
    virtual void Show(std::shared_ptr<ExpressAdInfo> info) = 0;
    virtual void CloseAll() = 0;
};

class IInterstitialRule {
public:
    virtual ~IInterstitialRule() = default;
    virtual void PreLoad() = 0;
    virtual void Show(std::shared_ptr<InterstitialAdInfo> info) = 0;
    virtual void ShowByPosition(int idPosition) = 0;
    virtual void CloseAll() = 0;
};

class IRewardRule {
public:
    virtual ~IRewardRule() = default;
    virtual void PreLoad() = 0;
    virtual void Show(std::shared_ptr<RewardAdInfo> info) = 0;
    // Shows the slot at a position of the list; the caller's request gets that slot's code.
    virtual void ShowByPosition(int idPosition, std::shared_ptr<RewardAdInfo> info) = 0;
};

class IFullVideoRule {
public:
    virtual ~IFullVideoRule() = default;
    virtual void PreLoad() = 0;
    virtual void Show(std::shared_ptr<FullVideoAdInfo> info) = 0;
};

class IRule {
public:
    virtual ~IRule() = default;

    // Null until the rules are set up at the start-up completion.
    virtual IBannerRule* BannerRule() const = 0;
    virtual IRewardRule* RewardRule() const = 0;
    virtual IFullVideoRule* FullVideoRule() const = 0;
    virtual IExpressRule* ExpressRule() const = 0;
    virtual IInterstitialRule* InterstitialRule() const = 0;

    // Reports one impression to the game server; nothing is sent before the game-server login.
    virtual void ReportAdInfo(const std::optional<AdPlayInfo>& info, bool isPreLoad) = 0;
    // Starts the preload of rewarded video and interstitial with the player's value from the login.
    virtual void PreLoad(double sixart) = 0;
};

}  // namespace game
