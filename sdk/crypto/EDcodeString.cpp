#include "sdk/crypto/EDcodeString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "framework/core/LogUtil.h"
#include "lang/Utf16.h"
#include "sdk/crypto/LzStream.h"

namespace game {
namespace {

constexpr std::int64_t kMaxCodePoint = 0x10FFFF;
constexpr std::size_t kKeepBytes = std::size_t{8} << 20;

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool AppendPiece(std::int64_t v, std::u16string& out) {
    if (v < 0 || (v >= 0xD800 && v <= 0xDFFF) || v > kMaxCodePoint) return false;
    if (v < 0x10000) {
        out += static_cast<char16_t>(v);
    } else {
        out += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
    }
    return true;
}

// What one key gives for one call: its digits, the groups of the ASCII values, and the position of
// the first occurrence of each unit. ASCII keys are the rule, so those units get a table and the
// rest a map. Nothing of it outlives the call: the plain key must not stay in memory between uses.
class KeyInfo {
public:
    // Only the scrambling writes groups; the unscrambling needs the positions alone.
    enum class Use { Scramble, Unscramble };

    KeyInfo(std::string_view key, Use use) : digits_(lang::Utf16::FromUtf8(key)) {
        positions_.fill(-1);
        for (std::size_t i = 0; i < digits_.size(); ++i) {
            char16_t u = digits_[i];
            int position = static_cast<int>(i);
            if (u < kAscii) {
                if (positions_[u] < 0) positions_[u] = position;
            } else {
                other_.emplace(u, position);
            }
        }
        if (use == Use::Unscramble) return;
        // The four low digits of 0, 1, 2, ... counted up in the key's base, without a division.
        std::uint64_t d[4] = {0, 0, 0, 0};
        const std::uint64_t base = digits_.size();
        for (std::uint32_t v = 0; v < kAscii; ++v) {
            ascii_[v].length =
                Shape(digits_[d[0]], digits_[d[1]], digits_[d[2]], digits_[d[3]], ascii_[v].units);
            for (int k = 3; k >= 0 && ++d[k] == base; --k) d[k] = 0;
        }
    }

    // Writes the group of one value: key digits, most significant first, or the short form.
    int Group(std::uint32_t value, char16_t* out) const {
        if (value < kAscii) {
            const AsciiGroup& g = ascii_[value];
            std::copy(g.units, g.units + 4, out);
            return g.length;
        }
        // Other values take four divisions; texts repeat their characters, so the last group of
        // each of a few slots is kept.
        OtherGroup& g = others_[value % kOtherSlots];
        if (g.value != value) {
            g.value = value;
            g.length = MakeGroup(value, g.units);
        }
        std::copy(g.units, g.units + 4, out);
        return g.length;
    }
    int Position(char16_t u) const {
        if (u < kAscii) return positions_[u];
        if (other_.empty()) return -1;
        auto it = other_.find(u);
        return it == other_.end() ? -1 : it->second;
    }
    std::int64_t Base() const { return static_cast<std::int64_t>(digits_.size()); }

private:
    static constexpr std::uint32_t kAscii = 128;
    struct AsciiGroup {
        char16_t units[4];
        int length;
    };
    static constexpr std::uint32_t kOtherSlots = 64;
    struct OtherGroup {
        std::uint32_t value = 0;  // no value below kAscii comes here, so 0 marks a free slot
        char16_t units[4];
        int length;
    };

    int MakeGroup(std::uint32_t value, char16_t* out) const {
        // Successive division keeps only the four low digits and never overflows, whatever the base.
        // Keys are short, so the division is the 32-bit one, which takes half the time.
        char16_t c[4];
        if (digits_.size() <= UINT32_MAX) {
            const auto base = static_cast<std::uint32_t>(digits_.size());
            for (int i = 3; i >= 0; --i) {
                c[i] = digits_[value % base];
                value /= base;
            }
        } else {
            const std::uint64_t base = digits_.size();
            for (int i = 3; i >= 0; --i) {
                c[i] = digits_[value % base];
                value = static_cast<std::uint32_t>(value / base);
            }
        }
        return Shape(c[0], c[1], c[2], c[3], out);
    }

    int Shape(char16_t c3, char16_t c2, char16_t c1, char16_t c0, char16_t* out) const {
        const char16_t z = digits_[0];
        if (c3 == z && c2 == z && c1 >= u'A' && c1 <= u'Z') {
            out[0] = static_cast<char16_t>(c1 - u'A' + u'a');
            out[1] = c0;
            out[2] = out[3] = 0;
            return 2;
        }
        out[0] = c3;
        out[1] = c2;
        out[2] = c1;
        out[3] = c0;
        return 4;
    }

    std::u16string digits_;
    std::array<AsciiGroup, kAscii> ascii_{};
    mutable std::array<OtherGroup, kOtherSlots> others_{};
    std::array<int, kAscii> positions_{};
    std::unordered_map<char16_t, int> other_;
};

// Appends the UTF-8 form of one piece; negative values, surrogates and values past U+10FFFF have
// none (false).
bool AppendPiece(std::int64_t v, char*& out) {
    if (v < 0 || (v >= 0xD800 && v <= 0xDFFF) || v > kMaxCodePoint) return false;
    const auto cp = static_cast<std::uint32_t>(v);
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
}

bool IsShortForm(char16_t u) { return u >= u'a' && u <= u'z'; }

// Units of the short form, and the scratch of the decoded bytes, kept between calls.
std::string& ThreadBytes() {
    static thread_local std::string bytes;
    return bytes;
}

// A decompressed unit as the unscrambling reads it: the top bit marks a short form, the rest is one
// more than the key position of the unit (of the short form's capital), 0 for a unit the key lacks.
template <class Unit>
struct DigitUnits {
    static constexpr Unit kShort = Unit{1} << (sizeof(Unit) * 8 - 1);
    // The largest base whose positions fit beside the mark.
    static constexpr std::int64_t kMostBase = static_cast<std::int64_t>(kShort) - 2;

    static Unit Of(const KeyInfo& key, char16_t u) {
        if (IsShortForm(u))
            return kShort | static_cast<Unit>(key.Position(static_cast<char16_t>(u - u'a' + u'A')) + 1);
        return static_cast<Unit>(key.Position(u) + 1);
    }
    static bool IsShort(Unit u) { return (u & kShort) != 0; }
    static std::int64_t Position(Unit u) { return static_cast<std::int64_t>(u & ~kShort) - 1; }
};

// Steps 3 to 8 of the unscrambling, on the digit units of the decompressed text.
template <class Unit>
std::optional<std::string> Unscramble(const Unit* units, std::size_t n, std::int64_t base) {
    using D = DigitUnits<Unit>;
    // Below this base four digits cannot overflow; above it the value is clamped after each digit,
    // which keeps its sign and keeps it out of range, and that is all that decides the outcome.
    constexpr std::int64_t kPlainBase = 50000;
    const bool plain = base <= kPlainBase;

    // Each unit stands for at most three digits, each group of four for at most four bytes.
    std::string& bytes = ThreadBytes();
    if (bytes.size() < n * 3 + 4) bytes.resize(n * 3 + 4);
    char* const begin = bytes.data();
    char* out = begin;
    char* lastPiece = begin;
    auto piece = [&](std::int64_t value) {
        lastPiece = out;
        return AppendPiece(value, out);
    };
    auto release = [&] {
        if (bytes.capacity() > kKeepBytes) std::string().swap(bytes);
    };

    // The expanded text: a short form stands for z, z and the capital, and z is always at position
    // 0. Groups are cut every four digits; the two common shapes, a short form with the unit after
    // it and four plain units, are read whole when a group starts with them.
    std::int64_t value = 0;
    int digitsInGroup = 0;
    auto digit = [&](std::int64_t position) {
        value = value * base + position;
        if (!plain) value = std::clamp<std::int64_t>(value, -(kMaxCodePoint + 1), kMaxCodePoint + 1);
        if (++digitsInGroup < 4) return true;
        digitsInGroup = 0;
        const std::int64_t v = value;
        value = 0;
        return piece(v);
    };

    std::size_t i = 0;
    while (i < n) {
        // The common run: whole groups of the two common shapes.
        while (digitsInGroup == 0 && i < n) {
            const Unit u = units[i];
            std::int64_t v;
            if (D::IsShort(u)) {
                if (i + 1 >= n || D::IsShort(units[i + 1])) break;
                v = D::Position(u) * base + D::Position(units[i + 1]);
                i += 2;
            } else {
                if (!plain || i + 3 >= n || ((units[i + 1] | units[i + 2] | units[i + 3]) & D::kShort)) break;
                v = ((D::Position(u) * base + D::Position(units[i + 1])) * base + D::Position(units[i + 2])) *
                        base +
                    D::Position(units[i + 3]);
                i += 4;
            }
            lastPiece = out;
            if (static_cast<std::uint64_t>(v) < 0x80) {
                *out++ = static_cast<char>(v);
            } else if (!AppendPiece(v, out)) {
                return release(), std::nullopt;
            }
        }
        if (i >= n) break;
        const Unit u = units[i];
        const bool ok = D::IsShort(u) ? digit(0) && digit(0) && digit(D::Position(u)) : digit(D::Position(u));
        if (!ok) return release(), std::nullopt;
        ++i;
    }
    // A trailing part of one to three digits is no group and is dropped. The last piece goes back to
    // the front.
    std::rotate(begin, lastPiece, out);
    std::string text(begin, out);
    release();
    return text;
}

}  // namespace

std::vector<int> EDcodeString::_splitWord(std::u16string_view input) {
    std::vector<int> values;
    values.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        std::size_t units = (IsHigh(input[i]) && i + 1 < input.size() && IsLow(input[i + 1])) ? 2 : 1;
        values.push_back(stringToInt(input.substr(i, units)));
        i += units - 1;
    }
    return values;
}

int EDcodeString::stringToInt(std::u16string_view text) {
    if (text.empty()) return -1;
    if (text.size() >= 2 && IsHigh(text[0]) && IsLow(text[1])) {
        return (text[0] - 0xD800) * 0x400 + (text[1] - 0xDC00) + 0x10000;
    }
    return text[0];
}

std::optional<std::u16string> EDcodeString::intToString(int value) {
    std::u16string out;
    if (!AppendPiece(value, out)) return std::nullopt;
    return out;
}

std::string EDcodeString::EncodeString(std::string_view input, std::string_view key) {
    if (key.empty() || input.empty()) {
        fw::LogUtil::LogError("PLCommon::EncodeString->input,key不能为null");
        return std::string(input);
    }
    const KeyInfo digits(key, KeyInfo::Use::Scramble);
    std::string out;
    // The groups go straight into the compressor: about 2.7 units per byte of a JSON text, and the
    // digit text repeats itself more than the text does.
    lz::Compressor compressor(out, input.size() * 3, input.size() / 4 + 1024);
    // The values are the code points of the text read as UTF-16; the first one goes to the end. Each
    // value's group goes in whole, named by the value: most groups then take one look-up.
    std::size_t pos = 0;
    const char32_t first = lang::Utf16::NextCodePoint(input, pos);
    bool firstDone = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    compressor.PushGroups([&](std::uint32_t& value, char16_t* group) -> std::size_t {
        if (pos < input.size()) {
            value = bytes[pos] < 0x80 ? bytes[pos++] : lang::Utf16::NextCodePoint(input, pos);
        } else if (!firstDone) {
            firstDone = true;
            value = first;
        } else {
            return 0;
        }
        return static_cast<std::size_t>(digits.Group(value, group));
    });
    compressor.Finish();
    return out;
}

std::optional<std::string> EDcodeString::DecodeString(std::string_view input, std::string_view key) {
    if (key.empty() || input.empty()) {
        fw::LogUtil::LogError("PLCommon::DecodeString->input,key不能为null");
        return std::string(input);
    }
    const KeyInfo digits(key, KeyInfo::Use::Unscramble);
    std::u16string& units = lz::ThreadUnits();
    std::size_t count = 0;
    std::optional<std::string> text;
    if (digits.Base() <= DigitUnits<char16_t>::kMostBase) {
        // The literals come out as digit units, and so does every copy of them.
        const lz::LiteralMap map{[](char16_t u, const void* key) {
                                     return DigitUnits<char16_t>::Of(*static_cast<const KeyInfo*>(key), u);
                                 },
                                 &digits};
        if (lz::Decompress(input, units, count, lz::OutputLimit(input.size()), &map))
            text = Unscramble(units.data(), count, digits.Base());
    } else if (lz::Decompress(input, units, count)) {
        // A key too long for its positions to fit a unit.
        std::vector<std::uint32_t> wide(count);
        for (std::size_t i = 0; i < count; ++i) wide[i] = DigitUnits<std::uint32_t>::Of(digits, units[i]);
        text = Unscramble(wide.data(), count, digits.Base());
    }
    lz::KeepSmall(units);
    return text;
}

}  // namespace game
