/*
 * Checks form-style URL encoding: a space becomes +, bytes outside the plain set become % and two
 * capital hex digits, and decoding undoes both. Decoding also accepts small hex digits and lets
 * broken escapes through as they stand.
 */
#include "lang/UrlEncode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lang::UrlDecode;
using lang::UrlEncode;

TEST(UrlEncode, EncodesFormStyle) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"abcXYZ0189", "abcXYZ0189"},
        {"-_.!*()", "-_.!*()"},
        {" ", "+"},
        {"a b", "a+b"},
        {"+", "%2B"},
        {"/", "%2F"},
        {"=", "%3D"},
        {"&", "%26"},
        {"%", "%25"},
        {"~", "%7E"},
        {"'", "%27"},
        {"\n", "%0A"},
        {std::string(1, '\0'), "%00"},
        {"元", "%E5%85%83"},
        {"华为 OPPO", "%E5%8D%8E%E4%B8%BA+OPPO"},
        {"Zm9v+/Yg==", "Zm9v%2B%2FYg%3D%3D"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(UrlEncode(plain), encoded) << plain;
        EXPECT_EQ(UrlDecode(encoded), plain) << encoded;
    }
}

TEST(UrlEncode, DecodeInvertsEveryByte) {
    std::string bytes;
    // Covers all 256 byte values, so zero is included, and so are those above 127, which are
    // negative where char is signed.
    for (int k = 0; k < 256; ++k) bytes += static_cast<char>(k);
    EXPECT_EQ(UrlDecode(UrlEncode(bytes)), bytes);
    // Encoding twice, as the host data is before the envelope encodes it again, needs two decodes.
    EXPECT_EQ(UrlDecode(UrlDecode(UrlEncode(UrlEncode(bytes)))), bytes);
}

TEST(UrlEncode, DecodeIsLenient) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%2b%2F", "+/"}, {"%e5%85%83", "元"}, {"%zz", "%zz"}, {"%4", "%4"},   {"%", "%"},
        {"a%4g", "a%4g"}, {"100%", "100%"},    {"a%", "a%"},   {"a b", "a b"},
    };
    // None of these inputs is an error: %4 and %zz lack two hex digits and stay unchanged.
    for (const auto& [text, want] : cases) EXPECT_EQ(UrlDecode(text), want) << text;
}

}  // namespace
