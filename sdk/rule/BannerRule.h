#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/config/ConfigAdBean.h"
#include "sdk/rule/IRule.h"

namespace game {

class BannerRule : public IBannerRule {
public:
    static constexpr std::string_view TAG = "BannerRule";

    // Follows the configuration's "bannerads" from now on, and takes up one already there.
    BannerRule();
    ~BannerRule() override;
    BannerRule(const BannerRule&) = delete;
    BannerRule& operator=(const BannerRule&) = delete;

    void PreLoad() override;
    // A request with a slot code is shown as it is; otherwise the first slot of the list.
    void Show(std::shared_ptr<BannerAdInfo> info) override;
    void CloseAll() override;

private:
    void onVksConfig(const std::any& sender, const std::any& args);
    void preloadStep();

    std::optional<ConfigAdList> defaultlist;
    std::optional<ConfigAdList> toPlayList;
    int preloadstate = 0;  // 0 idle, 1 wanted, 2 issued
};

}  // namespace game
