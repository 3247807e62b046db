/*
 * Checks lang::Format on placeholders of the form {index,width:format} against expected texts,
 * from money amounts to malformed input. Row calls Format while a table is being built and keeps
 * only strings, so one table can mix argument types, and Check compares the results afterward. The
 * two number styles, patterns such as 0.## and letter codes such as F2, round differently, which
 * their tables pin down.
 */
#include "lang/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string format;
    std::string got;
    std::string want;
};

// Arguments come last so that their number and types can vary. The expected text precedes them,
// although Case stores it after the actual one.
template <class... Args>
Case Row(std::string format, std::string want, const Args&... args) {
    // Must run before the next line moves format away.
    std::string got = lang::Format(format, args...);
    return Case{std::move(format), std::move(got), std::move(want)};
}

void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << "format: " << c.format;
}

// Rounding to 15 digits turns 1.005, stored slightly below its written value, back into a tie,
// which then goes up to 1.01. A value that rounds to zero loses its minus sign. The pattern 0.##
// drops trailing zeros, while f2 keeps two decimals.
TEST(Format, MoneyForms) {
    Check({
        Row("{0:0.##}", "0.3", 0.30),
        Row("{0:0.##}", "1.5", 1.5),
        Row("{0:0.##}", "2", 2),
        Row("{0:0.##}", "2", 2.0),
        Row("{0:0.##}", "-1.5", -1.5),
        Row("{0:0.##}", "-2", -2),
        // 15 significant digits first, then half away from zero.
        Row("{0:0.##}", "-1.26", -1.255),
        Row("{0:0.##}", "1.01", 1.005),
        Row("{0:0.##}", "0.01", 0.005),
        Row("{0:0.##}", "0", 0.004),
        Row("{0:0.##}", "0", -0.001),
        Row("{0:0.##}", "0", 0.0),
        Row("{0:0.##}", "0", -0.0),
        Row("{0:0.##}", "0.3", 0.1 + 0.2),
        // Cents shown as yuan through a float.
        Row("{0:0.##}元", "12.34元", 1234 / 100.0f),
        Row("{0:0.##}元", "12元", 1200 / 100.0f),
        Row("{0:0.##}元", "0.05元", 5 / 100.0f),
        Row("{0:0.##}", "0.3", 0.1f + 0.2f),
        Row("{0:0.##}", "12.35", 12.345f),
        Row("{0:0.##}", "1234567.89", 123456789 / 100.0),
        Row("{0:0.##}%", "33.33%", 100.0 / 3),
        Row("{0:0.##}[size=36] 元[/size]", "8.8[size=36] 元[/size]", 880 / 100.0f),
        Row("收款通知-来自{0}转账+{1:0.##}元", "收款通知-来自消消乐转账+1.5元", "消消乐", 150 / 100.0f),
        Row("{0:f2}元", "0.01元", 0.01),
        Row("{0:f2}元", "12.50元", 12.5f),
        Row("{0:f2}", "5.00", 5),
        Row("{0:f2}", "0.00", -0.001),
        Row("{0:f2}", "-1.50", -1.5f),
        Row("{0:f2}", "123.46", 123.456),
        Row("视频加载中，再过[color=#ff0000]{0:f2}[/color]秒后可继续观看视频",
            "视频加载中，再过[color=#ff0000]3.77[/color]秒后可继续观看视频", (5000 - 1234) / 1000.0f),
    });
}

// A 0 forces a digit and a # shows only a significant one, so {0:#} turns 0 into empty text. A
// trailing comma divides by a thousand (12345 gives 12) and % multiplies by a hundred. Semicolons
// part the positive, negative and zero forms; the choice follows rounding, so -0.001 takes the
// zero form.
TEST(Format, CustomNumericForms) {
    Check({
        Row("{0:0.#}", "0.3", 0.25),
        Row("{0:0.#}", "-0.3", -0.25),
        Row("{0:0.00}", "1.50", 1.5),
        Row("{0:0.00}", "0.00", 0),
        Row("{0:0}", "3", 2.5),
        Row("{0:0}", "-3", -2.5),
        Row("{0:0}", "0", -0.4),
        Row("{0:#}", "", 0),
        Row("{0:#}", "12", 12),
        Row("{0:#.##}", ".5", 0.5),
        Row("{0:00}", "07", 7),
        Row("{0:000}", "-007", -7),
        Row("{0:#,##0.00}", "1,234,567.50", 1234567.5),
        Row("{0:#,##0}", "999", 999),
        Row("{0:#,##0}", "-1,000", -1000),
        Row("{0:0,}", "12", 12345),
        Row("{0:0%}", "26%", 0.256),
        Row("{0:0.##;(0.##);zero}", "(1.5)", -1.5),
        Row("{0:0.##;(0.##);zero}", "zero", 0.0),
        Row("{0:0.##;(0.##);zero}", "zero", -0.001),
        Row("{0:0.##;(0.##);zero}", "2.25", 2.25),
        Row("{0:'#'0}", "#5", 5),
        Row("{0:\\#0}", "#5", 5),
        Row("{0:0.00}", "99999999999.99", 99999999999.99),
    });
}

// F rounds the exact binary value, without the 15-digit step of the patterns, so 2.675 gives 2.67.
// For D and X the number is a minimum count of digits, and the sign is not counted. X depends on
// the argument's width: -1 gives two digits as int8, eight as int and sixteen as int64.
TEST(Format, StandardNumericForms) {
    Check({
        Row("{0:D2}", "05", 5),
        Row("{0:D2}", "123", 123),
        Row("{0:D3}", "-007", -7),
        Row("{0:d}", "42", 42u),
        Row("{0:D2}", "00", std::uint8_t{0}),
        Row("{0:F1}", "3.3", 3.25),  // an exact tie rounds away from zero
        Row("{0:F0}", "3", 2.5),
        Row("{0:F0}", "-3", -2.5),
        Row("{0:F2}", "0.13", 0.125),
        Row("{0:F2}", "2.67", 2.675),  // the exact binary value lies below the tie
        Row("{0:F}", "1.00", 1.0),
        Row("{0:F3}", "3.330", 3.33f),
        Row("{0:N2}", "1,234,567.89", 1234567.891),
        Row("{0:N0}", "-1,235", -1234.5),
        Row("{0:N}", "1,000.00", 1000),
        Row("{0:X}", "FF", 255),
        Row("{0:x4}", "00ff", 255),
        Row("{0:X}", "FFFFFFFF", -1),
        Row("{0:X}", "FF", std::int8_t{-1}),
        Row("{0:X}", "FFFFFFFFFFFFFFFF", std::int64_t{-1}),
        Row("{0:G}", "0.1", 0.1),
        Row("{0:G3}", "1.23E+04", 12345),
        Row("{0:G2}", "0.12", 0.123),
        Row("{0:R}", "0.30000000000000004", 0.1 + 0.2),
        Row("{0:D}", "-9223372036854775808", INT64_MIN),
        Row("{0}", "18446744073709551615", UINT64_MAX),
    });
}

// Without a format, a number gets the shortest digits that identify it in its own type, so 0.1 +
// 0.2 shows its error as a double but not as a float. Small values switch to an exponent between
// 0.0001 and 1E-05.
TEST(Format, PlainValues) {
    std::string text = "文本";
    std::string_view view = "view";
    // A null C string formats as empty text.
    const char* none = nullptr;
    Check({
        Row("{0}", "3.33", 3.33f),
        Row("{0}", "3.33", 3.33),
        Row("{0}", "1", 1.0f),
        Row("{0}", "0.30000000000000004", 0.1 + 0.2),
        Row("{0}", "0.3", 0.1f + 0.2f),
        Row("{0}", "0", -0.0),
        Row("{0}", "-60", -60.0),
        Row("{0}", "0.0001", 0.0001),
        Row("{0}", "1E-07", 1e-7),
        Row("{0}", "1E-05", 1e-5f),
        Row("{0}", "1E+20", 1e20),
        Row("{0}", "16777216", 16777216.0f),
        Row("{0}", "123456789", 123456789.0),
        Row("{0}", "Infinity", 1.0 / 0.0),
        Row("{0}", "-Infinity", -1.0f / 0.0f),
        Row("{0}", "True", true),
        Row("{0} {1}", "True False", true, false),
        Row("{0}{1}{2}", "a文本view", 'a', text, view),
        Row("[{0}]", "[]", none),
        Row("{0}天", "1天", 1.0f),
        Row("{0}{1}{2}{3}{4}", "2024-03-07", 2024, "-", "03", "-", "07"),
        Row("{0:D2}", "abc", "abc"),  // texts ignore the format part
        Row("{0:0.##}", "True", true),
    });
    EXPECT_EQ(lang::FloatToString(3.33f), "3.33");
    EXPECT_EQ(lang::FloatToString(1.0f), "1");
    EXPECT_EQ(lang::FloatToString(0.1f), "0.1");
    EXPECT_EQ(lang::DoubleToString(1e-7), "1E-07");
    EXPECT_EQ(lang::DoubleToString(0.1), "0.1");
    EXPECT_EQ(lang::DoubleToString(-2.5), "-2.5");
}

// Doubled braces stand for one literal brace, so {{{0}}} with 5 gives {5}. A positive width pads
// on the left and a negative one on the right, and longer text is not cut. Width counts
// characters, not bytes: 元 takes three bytes in UTF-8 yet gets two spaces at width 3.
TEST(Format, CompositeSyntax) {
    Check({
        Row("{1}{0}{1}", "bab", "a", "b"),
        Row("{0}-{0}", "7-7", 7),
        Row("{{{0}}}", "{5}", 5),
        Row("{{0}}", "{0}", 5),
        Row("[{0,5}]", "[   42]", 42),
        Row("[{0,-5}]", "[42   ]", 42),
        Row("[{0, 5 :0.0}]", "[  1.3]", 1.25),
        Row("[{0,3}]", "[  元]", "元"),
        Row("[{0,2}]", "[abc]", "abc"),
        Row("没有占位", "没有占位", 1),
    });
}

// A bad placeholder is copied through without raising an error, and scanning goes on behind its
// brace, so {abc {0}} still fills the inner one. An index too large for 32 bits must not wrap
// round to a valid argument. D2 with 1.5 stays as written because D needs an integer.
TEST(Format, BadPlaceholdersStayAsWritten) {
    Check({
        Row("a{1}b", "a{1}b", 1),
        Row("{0}", "{0}"),
        Row("a{0", "a{0", 1),
        Row("a{0:0.##", "a{0:0.##", 1),
        Row("a}b", "a}b", 1),
        Row("{x}", "{x}", 1),
        Row("{}", "{}", 1),
        Row("{-1}", "{-1}", 1),
        Row("{ 0}", "{ 0}", 1),
        Row("{0,}", "{0,}", 1),
        Row("{0:D2}", "{0:D2}", 1.5),
        Row("{0:E2}", "{0:E2}", 1.5),
        Row("{99999999999}", "{99999999999}", 1),
        Row("{0,99999999}", "{0,99999999}", 1),
        Row("{abc {0}}", "{abc 1}", 1),
        Row("{0} {1} {0}", "x {1} x", "x"),
    });
}

}  // namespace
