#include "sdk/crypto/EDcodeString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "framework/core/LogUtil.h"
#include "lang/Utf16.h"
#include "sdk/crypto/LZString.h"

namespace game {
namespace {

constexpr std::int64_t kMaxCodePoint = 0x10FFFF;

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool AppendPiece(std::int64_t v, std::u16string& out) {
    if (v < 0 || (v >= 0xD800 && v <= 0xDFFF) || v > kMaxCodePoint) return false;
    if (v < 0x10000) {
        out += static_cast<char16_t>(v);
    } else {
        out += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
    }
    return true;
}

// Position of the first occurrence of a unit in the key, or -1. ASCII keys are the rule, so those
// units get a table and the rest a map.
class KeyPositions {
public:
    explicit KeyPositions(const std::u16string& key) {
        ascii_.fill(-1);
        for (std::size_t i = 0; i < key.size(); ++i) {
            char16_t u = key[i];
            int position = static_cast<int>(i);
            if (u < ascii_.size()) {
                if (ascii_[u] < 0) ascii_[u] = position;
            } else {
                other_.emplace(u, position);
            }
        }
    }
    int operator()(char16_t u) const {
        if (u < ascii_.size()) return ascii_[u];
        if (other_.empty()) return -1;
        auto it = other_.find(u);
        return it == other_.end() ? -1 : it->second;
    }

private:
    std::array<int, 128> ascii_;
    std::unordered_map<char16_t, int> other_;
};

}  // namespace

std::vector<int> EDcodeString::_splitWord(std::u16string_view input) {
    std::vector<int> values;
    values.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        std::size_t units = (IsHigh(input[i]) && i + 1 < input.size() && IsLow(input[i + 1])) ? 2 : 1;
        values.push_back(stringToInt(input.substr(i, units)));
        i += units - 1;
    }
    return values;
}

int EDcodeString::stringToInt(std::u16string_view text) {
    if (text.empty()) return -1;
    if (text.size() >= 2 && IsHigh(text[0]) && IsLow(text[1])) {
        return (text[0] - 0xD800) * 0x400 + (text[1] - 0xDC00) + 0x10000;
    }
    return text[0];
}

std::optional<std::u16string> EDcodeString::intToString(int value) {
    std::u16string out;
    if (!AppendPiece(value, out)) return std::nullopt;
    return out;
}

std::string EDcodeString::EncodeString(std::string_view input, std::string_view key) {
    if (key.empty() || input.empty()) {
        fw::LogUtil::LogError("PLCommon::EncodeString->input,key不能为null");
        return std::string(input);
    }
    const std::u16string digits = lang::Utf16::FromUtf8(key);
    const std::uint64_t base = digits.size();  // values are below 2^21, so any base works
    const char16_t z = digits[0];

    std::vector<int> values = _splitWord(lang::Utf16::FromUtf8(input));
    // The first value goes to the end.
    std::rotate(values.begin(), values.begin() + 1, values.end());

    // Writes the group of one value: key digits, most significant first, or the short form.
    auto group = [&](std::uint32_t value, char16_t* out) -> int {
        // Successive division keeps only the four low digits and never overflows, whatever the base.
        char16_t c[4];
        for (int i = 3; i >= 0; --i) {
            c[i] = digits[value % base];
            value = static_cast<std::uint32_t>(value / base);
        }
        if (c[0] == z && c[1] == z && c[2] >= u'A' && c[2] <= u'Z') {
            out[0] = static_cast<char16_t>(c[2] - u'A' + u'a');
            out[1] = c[3];
            return 2;
        }
        std::copy(c, c + 4, out);
        return 4;
    };
    // JSON is mostly ASCII: those groups are worked out once per call.
    struct Group {
        char16_t units[4];
        int length;
    };
    std::array<Group, 128> ascii{};
    for (std::uint32_t v = 0; v < ascii.size(); ++v) ascii[v].length = group(v, ascii[v].units);

    std::u16string groups(values.size() * 4, u'\0');
    std::size_t used = 0;
    for (int value : values) {
        auto v = static_cast<std::uint32_t>(value);
        if (v < ascii.size()) {
            std::copy(ascii[v].units, ascii[v].units + 4, groups.begin() + static_cast<std::ptrdiff_t>(used));
            used += static_cast<std::size_t>(ascii[v].length);
        } else {
            used += static_cast<std::size_t>(group(v, groups.data() + used));
        }
    }
    groups.resize(used);
    return LZString::CompressToEncodedURIComponent(groups);
}

std::optional<std::string> EDcodeString::DecodeString(std::string_view input, std::string_view key) {
    if (key.empty() || input.empty()) {
        fw::LogUtil::LogError("PLCommon::DecodeString->input,key不能为null");
        return std::string(input);
    }
    std::optional<std::u16string> text = LZString::DecompressFromEncodedURIComponent(input);
    if (!text) return std::nullopt;

    const std::u16string digits = lang::Utf16::FromUtf8(key);
    const KeyPositions position(digits);
    const std::int64_t base = static_cast<std::int64_t>(digits.size());

    std::u16string out;
    out.reserve(text->size() / 4 + 1);
    std::size_t lastPiece = 0;
    // Below this base four digits cannot overflow; above it the value is clamped after each digit,
    // which keeps its sign and keeps it out of range, and that is all that decides the outcome.
    constexpr std::int64_t kPlainBase = 50000;
    auto piece = [&](const int* p) {
        std::int64_t value = 0;
        for (int k = 0; k < 4; ++k) {
            value = value * base + p[k];
            if (base > kPlainBase)
                value = std::clamp<std::int64_t>(value, -(kMaxCodePoint + 1), kMaxCodePoint + 1);
        }
        lastPiece = out.size();
        return AppendPiece(value, out);
    };

    // Key positions of the expanded text, a block at a time; a short form stands for z, z and the
    // capital, and z is always at position 0. Groups are cut every four positions.
    std::array<int, 1024> positions;
    std::size_t filled = 0;
    for (char16_t unit : *text) {
        if (unit >= u'a' && unit <= u'z') {
            positions[filled++] = 0;
            positions[filled++] = 0;
            positions[filled++] = position(static_cast<char16_t>(unit - u'a' + u'A'));
        } else {
            positions[filled++] = position(unit);
        }
        if (filled + 3 > positions.size()) {
            std::size_t whole = filled - filled % 4;
            for (std::size_t i = 0; i < whole; i += 4) {
                if (!piece(&positions[i])) return std::nullopt;
            }
            std::copy(positions.begin() + static_cast<std::ptrdiff_t>(whole),
                      positions.begin() + static_cast<std::ptrdiff_t>(filled), positions.begin());
            filled -= whole;
        }
    }
    // A trailing part of one to three positions is no group and is dropped.
    for (std::size_t i = 0; i + 4 <= filled; i += 4) {
        if (!piece(&positions[i])) return std::nullopt;
    }
    // The last piece goes back to the front.
    std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(lastPiece), out.end());
    return lang::Utf16::ToUtf8(out);
}

}  // namespace game
