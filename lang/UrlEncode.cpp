/*
 * Encodes and decodes byte by byte: StaysAsIs picks the bytes UrlEncode copies, and HexValue tells
 * UrlDecode whether a '%' starts a complete escape.
 */
#include "lang/UrlEncode.h"

namespace lang {
namespace {

bool StaysAsIs(unsigned char ch) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return true;
    switch (ch) {
        case '-':
        case '_':
        case '.':
        case '!':
        case '*':
        case '(':
        case ')':
            return true;
        default:
            return false;
    }
}

// The -1 lets UrlDecode test both digits before it consumes anything.
int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlEncode(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size() * 3);
    for (char c : utf8) {
        // Where char is signed, a byte such as 0xC3 would be negative and ch >> 4 would index
        // before kHex.
        auto ch = static_cast<unsigned char>(c);
        if (StaysAsIs(ch)) {
            out += c;
        } else if (ch == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 0x0F];
        }
    }
    return out;
}

std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        char ch = text[pos];
        if (ch == '+') {
            out += ' ';
        } else if (ch == '%' && pos + 2 < text.size() && HexValue(text[pos + 1]) >= 0 &&
                   HexValue(text[pos + 2]) >= 0) {
            // For "%2F" this is 2 << 4 | 15 = 47, the byte '/'.
            out += static_cast<char>(HexValue(text[pos + 1]) << 4 | HexValue(text[pos + 2]));
            // Skips the two digits; the loop's own step passes the '%'.
            pos += 2;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace lang
