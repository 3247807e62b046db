#pragma once
// Integer values of the host's remote configuration, which may arrive as numbers or as numeric text.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace game {

class RemoteConfigValue {
public:
    // A number (a fraction truncates toward zero) or a text holding only a decimal integer; nullopt for
    // anything else or a value outside the int range.
    static std::optional<int> ToInt(const nlohmann::ordered_json& value);
    // The int under key of the configuration's top-level object; nullopt when there is no
    // configuration, no such key, or the value is not an int (logged).
    static std::optional<int> TopLevelInt(std::string_view key, std::string_view logTag);
};

}  // namespace game
