/*
 * Checks Base64 in both directions against fixed pairs, all byte values, spaced-out text and
 * malformed text. Decoding returns an optional, so an empty string decoded from empty input stays
 * distinct from the nullopt that marks bad text.
 */
#include "lang/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lang::Base64Decode;
using lang::Base64Encode;

TEST(Base64, KnownVectorsRoundTrip) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"元", "5YWD"},
        {"\xFF\xFE\xFD", "//79"},
        {"\xFB\xEF", "++8="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
}

TEST(Base64, EveryByteRoundTrips) {
    std::string bytes;
    for (int k = 0; k < 256; ++k) bytes += static_cast<char>(k);
    // Dropping 0, 1 or 2 bytes leaves 256, 255 or 254, which are 1, 0 and 2 modulo 3, so both
    // paddings and the unpadded form occur.
    for (std::size_t cut = 0; cut < 3; ++cut) {
        std::string part = bytes.substr(cut);
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
    }
}

TEST(Base64, IgnoresWhitespace) {
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(Base64Decode(" Zm 9v\tYg = = \n"), "foob");
    EXPECT_EQ(Base64Decode(" \n"), "");
}

TEST(Base64, RejectsBadText) {
    // The URL-safe signs - and _ are refused too.
    for (const char* text : {"Zm9", "Zm9vY", "Zm9v=", "Zm$v", "Zm9v YmF-", "=Zg=", "Zg=a",
                             "Z===", "====", "Zg==Zg==", "Zm9vYmFy====", "Zg===", "Zm-v", "Zm_v"}) {
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
