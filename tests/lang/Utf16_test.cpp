/*
 * Checks conversion between UTF-8 and UTF-16 in both directions. Valid text must survive both
 * ways, including surrogate pairs and a zero character, while broken input gives U+FFFD in place
 * of what cannot be decoded instead of failing.
 */
#include "lang/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lang::Utf16::FromUtf8;
using lang::Utf16::ToUtf8;

TEST(Utf16, RoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The pair DBFF DFFF is U+10FFFF, the last code point. The row with \0 passes its length,
    // since a plain literal would end at the zero and give an empty text.
    const std::vector<Case> cases = {
        {"", u""},
        {"Hello, world 123", u"Hello, world 123"},
        {"元", u"\u5143"},
        {"现金红包入账+1.5元", u"现金红包入账+1.5元"},
        {"\xC2\xA9", u"\u00A9"},
        {"😀", std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
        {"a😀b元", std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00), u'b', char16_t(0x5143)}},
        {"\xF4\x8F\xBF\xBF", std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}},
        {std::string("\0x", 2), std::u16string(u"\0x", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, MalformedUtf8BecomesReplacement) {
    const std::u16string R(1, char16_t(0xFFFD));
    struct Case {
        std::string utf8;
        std::u16string want;
    };
    // A prefix that could still have become valid counts as one error, so E5 85 gives one
    // replacement. Where the second byte already rules the sequence out, as in E0 80 AF, each byte
    // gives its own.
    const std::vector<Case> cases = {
        {"\xFF", R},
        {"a\x80z", u"a" + R + u"z"},
        {"\xE5\x85", R},          // cut short: one replacement for the prefix
        {"\xE5\x85z", R + u"z"},  // the byte that breaks the sequence starts afresh
        {"\xF0\x9F\x98", R},
        {"\xC0\xAF", R + R},                  // overlong
        {"\xE0\x80\xAF", R + R + R},          // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},          // an encoded surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", R + R + R + R + R},
        {"\xE5\x85\xE5\x85\x83", R + u"\u5143"},
    };
    for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.want) << testing::PrintToString(c.utf8);
}

TEST(Utf16, LoneSurrogatesBecomeReplacement) {
    const std::string R = "\xEF\xBF\xBD";
    EXPECT_EQ(ToUtf8(std::u16string{char16_t(0xD83D)}), R);
    EXPECT_EQ(ToUtf8(std::u16string{char16_t(0xDE00), u'a'}), R + "a");
    EXPECT_EQ(ToUtf8(std::u16string{char16_t(0xDE00), char16_t(0xD83D)}), R + R);
    EXPECT_EQ(ToUtf8(std::u16string{char16_t(0xD83D), u'a', char16_t(0xDE00)}), R + "a" + R);
}

}  // namespace
