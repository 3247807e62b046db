/*
 * Turns loosely typed configuration values into an int or nullopt, so a caller can choose its own
 * default with value_or. TopLevelInt finds the value and leaves the conversion to ToInt, which
 * stays silent; an absent key is not logged either.
 */
#include "rewards/ad/RemoteConfigValue.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/LogUtil.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"

namespace game {

std::optional<int> RemoteConfigValue::ToInt(const nlohmann::ordered_json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is also true for unsigned values. Read as int64,
    // 2^64-1 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        const double v = std::trunc(value.get<double>());
        // The negated form also rejects NaN, for which both comparisons are false. A value of -2.7
        // has become -2 here.
        if (!(v >= kMin && v <= kMax)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) return std::nullopt;
        try {
            std::size_t used = 0;
            const long long v = std::stoll(text, &used);
            // stoll stops at the first character it can't use: "12" is accepted, "12a" uses 2 of 3
            // characters and is refused. Text without digits throws and ends as nullopt.
            if (used == text.size() && v >= kMin && v <= kMax) return static_cast<int>(v);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

std::optional<int> RemoteConfigValue::TopLevelInt(std::string_view key, std::string_view logTag) {
    auto config = PL::PLConfig()->ConfigJObject();
    if (!config || !config->is_object()) return std::nullopt;
    auto it = config->find(key);
    if (it == config->end()) return std::nullopt;
    std::optional<int> number = ToInt(*it);
    if (!number) {
        fw::LogUtil::LogError(std::string(logTag) + "->" + std::string(key) + "不是整数: " + it->dump());
    }
    return number;
}

}  // namespace game
