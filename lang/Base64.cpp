/*
 * Converts bytes to padded Base64 text and back. Encoding turns each three bytes into four
 * characters of six bits, then pads a shorter tail with '='. Decoding drops whitespace, checks
 * length and alphabet, and gathers six bits per character until four make three bytes; malformed
 * text yields nullopt, empty text an empty string.
 */
#include "lang/Base64.h"

namespace lang {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole quads: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t pos = 0;
    for (; pos + 3 <= bytes.size(); pos += 3) {
        // The casts to unsigned char keep bytes above 0x7F from being sign-extended over their
        // neighbours.
        unsigned v = static_cast<unsigned char>(bytes[pos]) << 16 |
                     static_cast<unsigned char>(bytes[pos + 1]) << 8 |
                     static_cast<unsigned char>(bytes[pos + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += kAlphabet[(v >> 6) & 0x3F];
        out += kAlphabet[v & 0x3F];
    }
    std::size_t rest = bytes.size() - pos;
    if (rest > 0) {
        // The missing bytes count as zero bits: "M" is 0x4D0000, giving indices 19 and 16 and so
        // "TQ==".
        unsigned v = static_cast<unsigned char>(bytes[pos]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[pos + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char ch : text) {
        if (!IsSpace(ch)) clean += ch;
    }
    // Tested after whitespace is gone, so line breaks in the text don't matter, but the padding
    // can't be left out.
    if (clean.size() % 4 != 0) return std::nullopt;
    // At most two '=' count as padding; a third stays in the data and fails in Value.
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;

    std::string out;
    out.reserve(clean.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    for (std::size_t k = 0; k < clean.size() - padding; ++k) {
        int v = Value(clean[k]);
        if (v < 0) return std::nullopt;  // a stray '=' lands here too
        bits = bits << 6 | static_cast<unsigned>(v);
        if (++count == 4) {
            out += static_cast<char>((bits >> 16) & 0xFF);
            out += static_cast<char>((bits >> 8) & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // What is left is the last quad less its padding: two or three characters, or none.
    if (padding > 0) {
        if (count + static_cast<int>(padding) != 4) return std::nullopt;
        // Two characters carry 12 bits, of which the upper 8 are the byte: "TQ" is 1232, and 1232
        // >> 4 = 77, 'M'. The lower four are dropped whatever they hold.
        if (count == 2) {
            out += static_cast<char>((bits >> 4) & 0xFF);
        } else {
            // Three characters carry 18 bits: two bytes and two spare low bits. "TWE" is 79236,
            // which gives 77 and 97, "Ma".
            out += static_cast<char>((bits >> 10) & 0xFF);
            out += static_cast<char>((bits >> 2) & 0xFF);
        }
    }
    return out;
}

}  // namespace lang
