#pragma once
#include <string_view>

namespace game {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

class ColorUtil {
public:
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "grey", ...); opaque white when the
    // text does not read.
    static Color GetColorByHtmlString(std::string_view str);
};

}  // namespace game
