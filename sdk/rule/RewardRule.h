#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/config/ConfigAdBean.h"
#include "sdk/rule/IRule.h"

namespace game {

class RewardRule : public IRewardRule {
public:
    static constexpr std::string_view TAG = "RewardRule";
    // The slot the preload loads: the position that the reward economy keeps for it.
    static constexpr std::size_t kPreloadIndex = 3;

    // Follows the configuration's "rewardads" from now on, and takes up one already there.
    RewardRule();
    ~RewardRule() override;
    RewardRule(const RewardRule&) = delete;
    RewardRule& operator=(const RewardRule&) = delete;

    // Loads the slot at index 3, when the list has one.
    void PreLoad() override;
    // A request with a slot code is shown as it is; otherwise the first slot of the list.
    void Show(std::shared_ptr<RewardAdInfo> info) override;
    // A position past the end means the first slot.
    void ShowByPosition(int idPosition, std::shared_ptr<RewardAdInfo> info) override;

private:
    void onVksConfig(const std::any& sender, const std::any& args);
    void preloadStep();

    std::optional<ConfigAdList> defaultlist;
    std::optional<ConfigAdList> toPlayList;
    int preloadstate = 0;  // 0 idle, 1 wanted, 2 issued
};

}  // namespace game
