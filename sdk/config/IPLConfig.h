#pragma once
// The host's remote configuration: one JSON object, null until a configuration has parsed.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "sdk/config/ConfigAdBean.h"

namespace game {

class IPLConfig {
public:
    virtual ~IPLConfig() = default;

    virtual const std::string& GameId() const = 0;
    // Each parse makes a new object, so a reader may keep the one it got.
    virtual std::shared_ptr<const nlohmann::ordered_json> ConfigJObject() const = 0;
    virtual const std::string& ConfigString() const = 0;
    // The hot-start splash slot.
    virtual std::optional<ConfigAdBean> getHotSplashId() = 0;
};

}  // namespace game
