#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/config/ConfigAdBean.h"
#include "sdk/rule/IRule.h"

namespace game {

class ExpressRule : public IExpressRule {
public:
    static constexpr std::string_view TAG = "ExpressRule";

    // Follows the configuration's "expressads" from now on, and takes up one already there.
    ExpressRule();
    ~ExpressRule() override;
    ExpressRule(const ExpressRule&) = delete;
    ExpressRule& operator=(const ExpressRule&) = delete;

    void PreLoad() override;
    // A request with a slot code is shown as it is; otherwise the first slot of the
    // list, when it has a code.
    void Show(std::shared_ptr<ExpressAdInfo> info) override;
    void CloseAll() override;

private:
    void onVksConfig(const std::any& sender, const std::any& args);
    void preloadStep();

    std::optional<ConfigAdList> defaultlist;
    std::optional<ConfigAdList> toPlayList;
    int preloadstate = 0;  // 0 idle, 1 wanted, 2 issued
};

}  // namespace game
