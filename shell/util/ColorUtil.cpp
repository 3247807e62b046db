/*
 * Turns a colour written as text into four floats from 0 to 1. A leading '#' sends the text to the
 * hex reader, and anything else is looked up in a name table without regard to case. Text that
 * neither path can read gives a default Color, which is opaque white, so a caller cannot tell a
 * bad text from "white".
 */
#include "shell/util/ColorUtil.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Takes the digits without the '#'. A wrong length or a single bad digit rejects the whole text,
// so no half-read colour comes back.
std::optional<Color> FromHex(std::string_view digits) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Starts at 255 so that the forms without alpha, of 3 or 6 digits, come out opaque.
    std::array<int, 4> channel{255, 255, 255, 255};
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            auto d = HexDigit(digits[i]);
            if (!d) return std::nullopt;
            // Times 17 equals writing the digit twice: 'f' gives 255 and '8' gives 136, which is
            // 0x88.
            channel[i] = *d * 17;
        } else {
            auto hi = HexDigit(digits[2 * i]);
            auto lo = HexDigit(digits[2 * i + 1]);
            if (!hi || !lo) return std::nullopt;
            channel[i] = *hi * 16 + *lo;
        }
    }
    return Color{channel[0] / 255.f, channel[1] / 255.f, channel[2] / 255.f, channel[3] / 255.f};
}

struct Named {
    const char* name;
    // Packed with red in the top byte and alpha in the lowest, the order in which
    // GetColorByHtmlString shifts it out.
    std::uint32_t rgba;
};

constexpr Named kNames[] = {
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},    {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},  {"silver", 0xc0c0c0ff},  {"grey", 0x808080ff},
    {"gray", 0x808080ff},      {"black", 0x000000ff},  {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},
    {"maroon", 0x800000ff},    {"green", 0x008000ff},  {"olive", 0x808000ff},   {"navy", 0x000080ff},
    {"teal", 0x008080ff},      {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff},
};

}  // namespace

Color ColorUtil::GetColorByHtmlString(std::string_view str) {
    if (!str.empty() && str.front() == '#') {
        if (auto color = FromHex(str.substr(1))) return *color;
        return Color{};
    }
    std::string lower(str);
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // outside ASCII can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& named : kNames) {
        // The whole text must match, so a name with surrounding spaces is not found.
        if (lower == named.name) {
            const std::uint32_t v = named.rgba;
            // For orange, 0xffa500ff, the shifts give 255, 165, 0 and 255, that is 1, about 0.647,
            // 0 and 1.
            return Color{((v >> 24) & 0xff) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f,
                         (v & 0xff) / 255.f};
        }
    }
    return Color{};
}

}  // namespace game
