#pragma once
#include <memory>
#include <string_view>

#include "sdk/rule/IRule.h"

namespace game {

// Full-screen videos are not offered by the game; the rule only says so.
class FullVideoRule : public IFullVideoRule {
public:
    static constexpr std::string_view TAG = "FullVideoRule";

    void PreLoad() override;
    void Show(std::shared_ptr<FullVideoAdInfo> info) override;
};

}  // namespace game
