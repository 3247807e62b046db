#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Composite format texts in the managed style: "{index[,alignment][:format]}", with "{{" and "}}" as
// literal braces. Numbers take the managed runtime's standard forms (D, F, N, G, R, X with an optional
// precision) and its custom forms ("0.##", "#,##0.00", "0%", sections split by ';'). Texts, bools and
// chars ignore the format part. A placeholder that cannot be filled (bad syntax, missing argument, a
// form the argument's type does not take) stays in the result as written.
//
// Numbers are rounded half away from zero. Custom forms first take the value to 15 significant digits
// (7 for float), so 1.005 with "0.##" gives "1.01"; F and N round the exact binary value, so 2.675 with
// "F2" gives "2.67". A value that rounds to zero never shows a minus sign.
namespace lang {

namespace format_detail {

// One argument, type-erased so that the formatter itself is not a template.
struct Arg {
    enum class Kind : std::uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text };
    Kind kind = Kind::Text;
    std::uint8_t bytes = 0;  // an integer's width, for the hexadecimal form of negative values
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    float f = 0;
    bool b = false;
    char c = 0;
    std::string_view text;
};

template <class T>
Arg MakeArg(const T& value) {
    Arg a;
    if constexpr (std::is_same_v<T, bool>) {
        a.kind = Arg::Kind::Bool;
        a.b = value;
    } else if constexpr (std::is_same_v<T, char>) {
        a.kind = Arg::Kind::Char;
        a.c = value;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        a.kind = Arg::Kind::Signed;
        a.bytes = sizeof(T);
        a.i = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        a.kind = Arg::Kind::Unsigned;
        a.bytes = sizeof(T);
        a.u = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        a.kind = Arg::Kind::Float;
        a.f = value;
    } else if constexpr (std::is_same_v<T, double>) {
        a.kind = Arg::Kind::Double;
        a.d = value;
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(std::is_convertible_v<T, const char*>, "lang::Format takes const char* among pointers");
        a.kind = Arg::Kind::Text;
        // A null text formats as empty, as the managed runtime does.
        if (value != nullptr) a.text = std::string_view(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "lang::Format takes integers, float, double, bool, char and texts");
        a.kind = Arg::Kind::Text;
        a.text = std::string_view(value);
    }
    return a;
}

std::string FormatArgs(std::string_view format, const Arg* args, std::size_t count);

}  // namespace format_detail

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return format_detail::FormatArgs(format, nullptr, 0);
    } else {
        const format_detail::Arg list[] = {format_detail::MakeArg(args)...};
        return format_detail::FormatArgs(format, list, sizeof...(Args));
    }
}

// The shortest text that reads back as the same value, in the managed runtime's general form:
// 3.33f -> "3.33", 1.0f -> "1", 1e-7 -> "1E-07", 1e20 -> "1E+20". Exponent form is used below 1E-04
// and past 17 integer digits (9 for float); infinities show as "Infinity"/"-Infinity", NaN as "NaN".
std::string FloatToString(float value);
std::string DoubleToString(double value);

}  // namespace lang
