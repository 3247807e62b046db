#include "sdk/crypto/EDcodeString.h"

#include <gtest/gtest.h>

#include <random>

#include "lang/Utf16.h"
#include "platform/engine/Debug.h"
#include "sdk/crypto/Crypto.h"
#include "sdk/crypto/LZString.h"

using game::EDcodeString;
using game::LZString;

namespace {

// Digits keys of 36 units: z is '0' and key[1] a digit, or z is 'Z' and key[1] the capital 'A'.
constexpr std::string_view kDigitsFirst = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLettersFirst = "ZABCDEFGHIJKLMNOPQRSTUVWXY0123456789";
// 33 units reach every code point; non-ASCII units exercise the slower position lookup.
constexpr std::string_view kWideKey = "0123456789ABCDEFGHIJKLMN甲乙丙丁戊己庚辛壬";

// The text the compressor got: the value groups in the order they were written.
std::u16string Groups(std::string_view scrambled) {
    auto groups = LZString::DecompressFromEncodedURIComponent(scrambled);
    EXPECT_TRUE(groups.has_value()) << scrambled;
    return groups.value_or(u"");
}

std::optional<std::string> DecodeGroups(std::u16string_view groups, std::string_view key) {
    return EDcodeString::DecodeString(LZString::CompressToEncodedURIComponent(groups), key);
}

}  // namespace

TEST(EDcodeString, RoundTripsTextsOfEveryShape) {
    const std::string texts[] = {
        "A",                  // one unit
        "中",                 // one unit above ASCII
        "AB",                 // two units
        "\xF0\x9F\x98\x80",   // one emoji: two units, one value
        "A\xF0\x9F\x98\x80",  // three units, two values
        "e\xCC\x81",          // letter and combining acute: two values
        "1\xF0\x9F\x92\x80"
        "2",  // emoji between digits
        "\n",
        "{\"openId\":\"abc-123\",\"gameId\":7,\"list\":[1,2,3],\"name\":\"玩家 一号\"}",
        "hello, world? 你好，世界！ \xF0\x9F\x8E\x89 end",
        "\xF4\x8F\xBF\xBF",      // U+10FFFF
        "\xEF\xBF\xBF\x01\x7F",  // U+FFFF and control units
        "一乀一乀乀一",          // U+4E00 and U+4E40 in turn: 64 apart, where the writer keeps one group
    };
    for (std::string_view key : {kDigitsFirst, kLettersFirst, kWideKey}) {
        for (const std::string& text : texts) {
            std::string scrambled = EDcodeString::EncodeString(text, key);
            EXPECT_NE(scrambled, text);
            EXPECT_EQ(EDcodeString::DecodeString(scrambled, key), text) << key << " / " << text;
        }
    }
}

TEST(EDcodeString, ValuesBecomeKeyDigitsWithTheShortFormForSmallLetters) {
    struct Case {
        std::string_view key;
        std::string text;
        std::u16string groups;  // key[d3] key[d2] key[d1] key[d0], or the short form
    } cases[] = {
        // 0x4E2D: digits 0, 15, 15, 33.
        {kDigitsFirst, "中", u"0FFX"},
        {kLettersFirst, "中", u"ZOO7"},
        // 0x41: digits 0, 0, 1, 29; short only when key[1] is a capital.
        {kDigitsFirst, "A", u"001T"},
        {kLettersFirst, "A", u"a3"},
        // 0x1F480: digits 2, 26, 31, 4.
        {kDigitsFirst, "\xF0\x9F\x92\x80", u"2QV4"},
        {kLettersFirst, "\xF0\x9F\x92\x80", u"B05D"},
        // Two values: the first one moves to the end.
        {kDigitsFirst, "AB", u"001U001T"},
        {kLettersFirst, "AB", u"a4a3"},
        {kDigitsFirst, "ABC", u"001U001V001T"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Groups(EDcodeString::EncodeString(c.text, c.key)), c.groups) << c.key << " / " << c.text;
        EXPECT_EQ(DecodeGroups(c.groups, c.key), c.text);
    }
}

TEST(EDcodeString, ValuesPastFourDigitsKeepTheLowFour) {
    // Base 16: U+1F480 is 0x1F480 and keeps 0xF480.
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string scrambled = EDcodeString::EncodeString("\xF0\x9F\x92\x80", hex);
    EXPECT_EQ(Groups(scrambled), u"F480");
    EXPECT_EQ(EDcodeString::DecodeString(scrambled, hex), "\xEF\x92\x80");
}

// Keys of tens of thousands of units: their positions no longer fit beside the short-form mark in a
// unit, and past 50000 the values are clamped digit by digit.
TEST(EDcodeString, KeysOfTensOfThousandsOfUnitsStillRoundTrip) {
    for (int length : {40000, 60000}) {
        std::u16string units;
        for (char16_t u = 0x100; static_cast<int>(units.size()) < length; ++u) {
            if (u < 0xD800 || u > 0xDFFF) units += u;
        }
        const std::string key = lang::Utf16::ToUtf8(units);
        for (std::string_view text :
             {"{\"a\":1,\"name\":\"玩家\"}", "A\xF0\x9F\x98\x80z", "\xF4\x8F\xBF\xBF"}) {
            const std::string scrambled = EDcodeString::EncodeString(text, key);
            EXPECT_EQ(EDcodeString::DecodeString(scrambled, key), text) << length << " / " << text;
        }
        // One value from the key's first units: 0, 0, 1 and 2 make base + 2.
        const std::u16string groups{units[0], units[0], units[1], units[2]};
        EXPECT_EQ(DecodeGroups(groups, key),
                  lang::Utf16::ToUtf8(std::u16string(1, static_cast<char16_t>(length + 2))))
            << length;
    }
}

TEST(EDcodeString, DecodingCutsGroupsOfFourAndDropsTheRest) {
    struct Case {
        std::u16string groups;
        std::string text;
    } cases[] = {
        {u"001T001U", "BA"},
        {u"001T001U001", "BA"},  // 4k + 3 units
        {u"001T001Ua", "BA"},    // a short form expands to three units
        {u"001", ""},
        {u"a", ""},
        {u"001Tb", "A"},
        {u"bT", "\xC6\xA9"},            // short form "b" is "00B"; "T" closes the group: U+01A9
        {u"NVNJ", "\xF4\x8F\xBF\xBF"},  // U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeGroups(c.groups, kDigitsFirst), c.text) << c.text;
}

TEST(EDcodeString, UndecodableDataFailsWithoutALogLine) {
    engine::LogCapture log;
    struct Case {
        std::u16string groups;
        const char* why;
    } cases[] = {
        {u"!000", "a unit outside the key gives a negative value"},
        {u"001T!000", "one bad group spoils the whole text"},
        {u"16O0", "0xD800 is a surrogate"},
        {u"188V", "0xDFFF is a surrogate"},
        {u"NVNK", "0x110000 is past U+10FFFF"},
        {u"ZZZZ", "far above U+10FFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeGroups(c.groups, kDigitsFirst), std::nullopt) << c.why;

    std::string good = EDcodeString::EncodeString("{\"a\":1}", kDigitsFirst);
    const std::string broken[] = {
        good + "+",  // the published symbol for 62
        good.substr(0, 2) + " " + good.substr(2),
        good.substr(0, good.size() - 2),  // data ends before its end mark
        "%7B%7D",                         // URL-encoded text is no compressed data
    };
    for (const std::string& input : broken) {
        EXPECT_EQ(EDcodeString::DecodeString(input, kDigitsFirst), std::nullopt) << input;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(EDcodeString, NoKeyOrNoInputLogsAndGivesTheInputBack) {
    struct Case {
        std::string input;
        std::string key;
    } cases[] = {{"", std::string(kDigitsFirst)}, {"abc", ""}, {"", ""}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(EDcodeString::EncodeString(c.input, c.key), c.input);
        EXPECT_EQ(EDcodeString::DecodeString(c.input, c.key), c.input);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PLCommon::EncodeString->input,key不能为null"));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PLCommon::DecodeString->input,key不能为null"));
        EXPECT_EQ(log.Lines().size(), 2u);
    }
}

TEST(EDcodeString, StepsSplitPairsAndRefuseSurrogateValues) {
    EXPECT_EQ(EDcodeString::_splitWord(u"A\U0001F480\xD800"
                                       u"B\xDC00"),
              (std::vector<int>{0x41, 0x1F480, 0xD800, 0x42, 0xDC00}));
    EXPECT_EQ(EDcodeString::stringToInt(u"\U0001F480"), 0x1F480);
    EXPECT_EQ(EDcodeString::stringToInt(u"中"), 0x4E2D);
    EXPECT_EQ(EDcodeString::intToString(0x1F480), std::u16string(u"\U0001F480"));
    EXPECT_EQ(EDcodeString::intToString(0x41), std::u16string(u"A"));
    for (int bad : {-1, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x110000}) {
        EXPECT_EQ(EDcodeString::intToString(bad), std::nullopt) << bad;
    }
}

// The scrambler keeps the walks of groups from the first million phrases only; past them each group
// goes unit by unit. Either way the output is what the compressor makes of the groups.
TEST(EDcodeString, TextsOfOverAMillionPhrasesComeOutAsTheCompressorWritesThem) {
    std::mt19937 random(7);
    std::u16string units;
    for (int i = 0; i < 1200000; ++i) units += static_cast<char16_t>(0x4E00 + random() % 20000);
    const std::string text = lang::Utf16::ToUtf8(units);
    const std::string scrambled = EDcodeString::EncodeString(text, kDigitsFirst);
    // Codes of 21 bits from the millionth phrase on.
    ASSERT_GT(scrambled.size(), (std::size_t{1} << 20) * 20 / 6) << "fewer than a million codes";
    EXPECT_EQ(LZString::CompressToEncodedURIComponent(Groups(scrambled)), scrambled);
    EXPECT_EQ(EDcodeString::DecodeString(scrambled, kDigitsFirst), text);
}

TEST(EDcodeString, CryptoServiceForwardsTheScrambler) {
    game::Crypto crypto;
    game::ICrypto& service = crypto;
    std::string scrambled = service.EncodeString("{\"error\":0}", kLettersFirst);
    EXPECT_EQ(scrambled, EDcodeString::EncodeString("{\"error\":0}", kLettersFirst));
    EXPECT_EQ(service.DecodeString(scrambled, kLettersFirst), "{\"error\":0}");
    EXPECT_EQ(service.DecodeString(scrambled + "+", kLettersFirst), std::nullopt);
}
