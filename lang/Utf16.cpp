/*
 * Converts whole texts in both directions, one code point at a time. FromUtf8 repeats
 * NextCodePoint, which moves pos by at least one byte, so the loop ends on malformed text too.
 * ToUtf8 joins surrogate pairs and leaves the byte layout to AppendUtf8, which does no checking of
 * its own and relies on receiving no surrogates.
 */
#include "lang/Utf16.h"

namespace lang::Utf16 {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
    auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead byte fixes the length and the range of the second byte, which excludes overlong
    // forms, encoded surrogates and values past U+10FFFF.
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would encode U+D800. A0 is above 9F, so ED alone is replaced, then A0 and 80
        // each become a replacement as well.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++pos;
        return kReplacement;
    }
    const std::size_t size = utf8.size();
    std::size_t next = pos + 1;
    for (int k = 1; k < length; ++k, ++next) {
        if (next >= size) {
            pos = next;
            return kReplacement;
        }
        auto byte = static_cast<unsigned char>(utf8[next]);
        if (byte < low || byte > high) {
            // One replacement for the valid prefix; the offending byte starts afresh.
            pos = next;
            return kReplacement;
        }
        // Only the second byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte & 0x3F);
    }
    pos = next;
    return cp;
}

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, as no byte yields more than one unit.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = NextCodePoint(utf8, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A lower bound only: one unit can take three bytes.
    out.reserve(utf16.size());
    for (std::size_t pos = 0; pos < utf16.size(); ++pos) {
        char16_t unit = utf16[pos];
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < utf16.size() && utf16[pos + 1] >= 0xDC00 &&
            utf16[pos + 1] <= 0xDFFF) {
            char32_t cp =
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[pos + 1] - 0xDC00);
            AppendUtf8(out, cp);
            // The low surrogate is already used; without this step it would be replaced as a lone
            // one.
            ++pos;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace lang::Utf16
