#pragma once
// Small value types shared by the UI toolkit and the tweens.
#include <optional>
#include <string_view>

namespace gui {

struct Vector2 {
    float x = 0;
    float y = 0;

    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
};

// Channels from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    Color() = default;
    Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    // "#RRGGBB" or "#AARRGGBB" (the leading '#' may be left out); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
};

}  // namespace gui
