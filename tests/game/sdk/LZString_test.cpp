#include "sdk/crypto/LZString.h"

#include <gtest/gtest.h>

#include <random>

#include "lang/UrlEncode.h"
#include "sdk/crypto/EDcodeString.h"
#include "sdk/crypto/LzStream.h"
#include "tests/support/Hostile.h"

using game::LZString;

TEST(LZString, MatchesThePublishedFormWhereTheAlphabetsAgree) {
    struct Case {
        std::u16string text;
        std::string compressed;
    } cases[] = {{u"A", "IJA"}, {u"AAA", "IIo"}, {u"", "Q"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LZString::CompressToEncodedURIComponent(c.text), c.compressed);
        EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(c.compressed), c.text);
    }
}

TEST(LZString, AlphabetSurvivesUrlEncoding) {
    ASSERT_EQ(LZString::KeyStrUriSafe.size(), 65u);
    EXPECT_EQ(LZString::KeyStrUriSafe.substr(0, 62),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    EXPECT_EQ(LZString::KeyStrUriSafe[63], '-');
    EXPECT_EQ(lang::UrlEncode(LZString::KeyStrUriSafe), LZString::KeyStrUriSafe);
    for (char published : {'+', '$', ' '}) {
        EXPECT_EQ(LZString::KeyStrUriSafe.find(published), std::string_view::npos) << published;
    }
}

TEST(LZString, LongTextsRoundTrip) {
    std::mt19937 random(7);
    std::u16string repetitive(5000, u'x');  // keeps hitting the phrase that is being defined
    std::u16string units;                   // any 16-bit unit, lone surrogates included
    for (int i = 0; i < 20000; ++i) units += static_cast<char16_t>(random() & 0xFFFF);
    std::u16string mixed;
    const std::u16string words[] = {u"{\"error\":0,", u"\"redCoin\":", u"123", u"金币", u"\U0001F389", u"]}"};
    for (int i = 0; i < 20000; ++i) mixed += words[random() % std::size(words)];

    bool usedOwnSymbol = false;
    for (const std::u16string& text : {repetitive, units, mixed}) {
        std::string compressed = LZString::CompressToEncodedURIComponent(text);
        EXPECT_EQ(compressed.find_first_not_of(LZString::KeyStrUriSafe.substr(0, 64)), std::string::npos);
        usedOwnSymbol = usedOwnSymbol || compressed.find('_') != std::string::npos;
        EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(compressed), text);
    }
    EXPECT_TRUE(usedOwnSymbol);
}

TEST(LZString, RefusesWhatIsNoCompressedText) {
    struct Case {
        std::string input;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"IJ", "ends inside the next code"},
        {"IJg", "refers to a phrase that does not exist yet"},
        {"wAAA", "first code is none of the three literal or end codes"},
        {"IJ+", "published symbol for 62"},
        {"I JA", "a space"},
        {"IJA$", "published 65th symbol"},
        {"IJ\xC3\xA4", "non-ASCII"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(c.input), std::nullopt) << c.why;
    }
    // The 65th symbol is part of the alphabet; its low six bits are zero.
    EXPECT_EQ(LZString::DecompressFromEncodedURIComponent("IJ."), u"A");
}

TEST(LZString, EveryCutShortOfTheLastCharacterFails) {
    std::u16string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char16_t>(u'A' + (i * 7) % 26);
    text += u"中文\U0001F600";
    std::string compressed = LZString::CompressToEncodedURIComponent(text);
    ASSERT_GT(compressed.size(), 10u);
    for (std::size_t n = 1; n + 1 < compressed.size(); ++n) {
        EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(compressed.substr(0, n)), std::nullopt) << n;
    }
}

// The reader takes the characters eight at a time: a stranger is found wherever it stands in a
// block, and in the characters left over after the last block.
TEST(LZString, ACharacterOutsideTheAlphabetFailsWhereverItStands) {
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += static_cast<char16_t>(u'a' + (i * 11) % 26);
    const std::string compressed = LZString::CompressToEncodedURIComponent(text);
    ASSERT_EQ(LZString::DecompressFromEncodedURIComponent(compressed), text);
    ASSERT_GT(compressed.size() % 8, 0u) << "no characters after the last block";
    for (const char stranger : {'!', ' ', '+', '\xFF'}) {
        for (std::size_t at = 0; at < compressed.size(); ++at) {
            std::string bad = compressed;
            bad[at] = stranger;
            EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(bad), std::nullopt)
                << at << " " << stranger;
        }
    }
}

// Each phrase one unit longer than the last: the text grows with the square of the data, so the
// output is held to a bound of the data's length and to an absolute cap. Only such texts come near
// the bound: the game's replies decompress to about six units a character.
TEST(LZString, OutputPastItsBoundIsRefused) {
    const std::string small = testsupport::QuadraticLz(100);
    EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(small), std::u16string(1 + 100 * 103 / 2, u'A'));

    // About 84 KB of data for about 1.7 GB of text.
    const std::string hostile = testsupport::QuadraticLz(42000);
    ASSERT_LT(hostile.size(), std::size_t{100} << 10);
    testsupport::PeakMemory peak;
    EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(hostile), std::nullopt);
    EXPECT_EQ(game::EDcodeString::DecodeString(hostile, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
              std::nullopt);
    EXPECT_LT(peak.GrowthMb(), 200u);

    EXPECT_EQ(game::lz::OutputLimit(10), 10 * game::lz::kUnitsPerCharacter + game::lz::kSlackUnits);
    EXPECT_EQ(game::lz::OutputLimit(std::size_t{4} << 20), game::lz::kMaxUnits);
    // A text just at its bound still decompresses: the most codes whose text fits, found by halving.
    auto fits = [](std::size_t n) {
        return 1 + n * (n + 3) / 2 <= game::lz::OutputLimit(testsupport::QuadraticLz(n).size());
    };
    std::size_t codes = 1, over = 42000;
    while (over - codes > 1) {
        const std::size_t mid = (codes + over) / 2;
        (fits(mid) ? codes : over) = mid;
    }
    const std::string atBound = testsupport::QuadraticLz(codes);
    EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(atBound)->size(), 1 + codes * (codes + 3) / 2);
    EXPECT_EQ(LZString::DecompressFromEncodedURIComponent(testsupport::QuadraticLz(codes + 1)), std::nullopt);
}
