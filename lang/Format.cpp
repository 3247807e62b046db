/*
 * Fills composite formats such as "{0,8:F2}" and turns single numbers into text by the managed
 * runtime's rules. FormatArgs copies literal text and passes each item to FormatItem, which parses
 * it, has FormatOne format the argument by kind, and pads the result. Apart from plain decimal and
 * hexadecimal integers, finite numbers first become a Number, made from std::to_chars output;
 * rounding and layout then work on its decimal digits alone. A form that is not accepted travels
 * back as nullopt, and FormatArgs then leaves the item as written.
 */
#include "lang/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace lang {
namespace {

using format_detail::Arg;

// Larger values are refused so that a bad format cannot ask for a huge allocation.
constexpr int kMaxWidth = 1000000;
constexpr int kMaxIndex = 1000000;

// Significant digits after a custom form, as the managed runtime keeps them.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// The general form switches to an exponent past this many integer digits.
constexpr int kDoubleGeneralDigits = 17;
// A float of 1e8 has scale 9 and prints in full; 1e9 has scale 10 and prints as 1E+09.
constexpr int kFloatGeneralDigits = 9;

// A decimal number: value = 0.d1d2d3... x 10^scale. No leading or trailing zero digits;
// zero has no digits and scale 0.
struct Number {
    // ASCII digits, most significant first: 1234.5 is "12345" with scale 4, and 0.0012 is "12"
    // with scale -2.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Restores the form Number promises. Each leading zero dropped lowers the scale by one, so "00012"
// with scale 1 becomes "12" with scale -2, the same 0.0012. The sign is left alone, so a zero may
// still be negative afterwards and callers clear it.
void Trim(Number& n) {
    std::size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    n.digits.erase(0, lead);
    n.scale -= static_cast<int>(lead);
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// Reads "[-]d[.ddd]e[+-]xx" as written by std::to_chars in scientific form.
Number FromScientific(std::string_view text) {
    Number n;
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') {
        n.negative = true;
        ++pos;
    }
    int exponent = 0;
    for (; pos < text.size(); ++pos) {
        char ch = text[pos];
        if (ch >= '0' && ch <= '9') {
            n.digits.push_back(ch);
        } else if (ch == 'e') {
            // std::from_chars does not accept a leading plus sign, so it is stepped over; a minus
            // is left for it to read.
            std::from_chars(text.data() + pos + 1 + (text[pos + 1] == '+' ? 1 : 0), text.data() + text.size(),
                            exponent);
            break;
        }
    }
    // The text has one digit before its point while Number has none, hence the extra one:
    // "1.25e+02" becomes "125" with scale 3.
    n.scale = exponent + 1;
    Trim(n);
    return n;
}

// Reads "[-]ddd[.ddd]" as written by std::to_chars in fixed form.
Number FromFixed(std::string_view text) {
    Number n;
    int integerDigits = 0;
    bool inFraction = false;
    for (char ch : text) {
        if (ch == '-') {
            n.negative = true;
        } else if (ch == '.') {
            inFraction = true;
        } else {
            n.digits.push_back(ch);
            if (!inFraction) ++integerDigits;
        }
    }
    // A lone zero before the point is counted too, and Trim corrects for it: "0.05" arrives as
    // "005" with scale 1 and leaves as "5" with scale -1.
    n.scale = integerDigits;
    Trim(n);
    return n;
}

// Without a precision, std::to_chars writes the fewest digits that read back as the same F. The
// type matters: 0.1f gives "1" here, but widened to double first it would give
// 0.10000000149011612.
template <class F>
Number ShortestDigits(F value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    return FromScientific(std::string_view(buf, res.ptr - buf));
}

// The precision of the scientific form counts places after the point, hence digits - 1. Callers
// ask for at most 120 digits, which fit the buffer together with sign, point and exponent.
template <class F>
Number SignificantDigits(F value, int digits) {
    char buf[192];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, digits - 1);
    return FromScientific(std::string_view(buf, res.ptr - buf));
}

// Every decimal digit of the binary value; a double has at most 1074 of them after the point.
Number ExactDigits(double value) {
    int exp2 = 0;
    std::frexp(value, &exp2);
    // A double is an integer times 2^(exp2 - 53), and each binary place after the point needs one
    // decimal place. For 0.5, exp2 is 0, so 53 places are asked for; large values need none. The
    // clamp at 1074 covers the smallest subnormals.
    int fraction = std::clamp(53 - exp2, 0, 1074);
    char buf[1500];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, fraction);
    return FromFixed(std::string_view(buf, res.ptr - buf));
}

// Trailing zeros live on only in the scale: 1200 becomes "12" with scale 4, and 0 becomes no
// digits with scale 0.
Number IntegerDigits(std::uint64_t magnitude, bool negative) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), magnitude);
    Number n;
    n.digits.assign(buf, res.ptr);
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    Trim(n);
    return n;
}

std::uint64_t Magnitude(std::int64_t v) {
    // Negates in unsigned arithmetic, because the magnitude of the lowest int64 value does not fit
    // a signed one.
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
}

// Keeps `pos` significant digits, rounding half away from zero. A result of zero loses its sign.
void Round(Number& n, int pos) {
    int size = static_cast<int>(n.digits.size());
    // A negative position means that even the first digit lies beyond the one that decides the
    // rounding: 0.001 kept to one decimal has scale -2 and position -1, so nothing remains.
    if (pos < 0) {
        n.digits.clear();
    } else if (pos < size) {
        bool up = n.digits[pos] >= '5';
        n.digits.resize(pos);
        if (up) {
            // Walks back over nines, which turn into zeros and are dropped. 9.96 to one decimal is
            // "996" at position 2: both nines go, leaving "1" with the scale raised from 1 to 2,
            // which is 10. Position 0 takes the same branch, so 0.07 to one decimal becomes 0.1.
            int i = pos;
            while (i > 0 && n.digits[i - 1] == '9') --i;
            n.digits.resize(i);
            if (i > 0) {
                ++n.digits[i - 1];
            } else {
                n.digits.assign(1, '1');
                ++n.scale;
            }
        }
    }
    Trim(n);
    if (n.digits.empty()) n.negative = false;
}

void AppendExponent(std::string& out, int exponent, int minDigits) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The general form: plain digits, or d.dddE+xx when the point falls outside the digits' reach.
std::string General(const Number& n, int maxDigits) {
    std::string out;
    if (n.negative) out += '-';
    int digPos = n.scale;
    bool scientific = false;
    // Three zeros after the point are the most written out: 0.0001234 has scale -3 and stays
    // plain, while 0.00001234 has scale -4 and becomes 1.234E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t i = 0;
    if (digPos > 0) {
        do {
            // Zeros that Trim removed are put back up to the point, so "12" with scale 4 prints as
            // 1200.
            out += i < n.digits.size() ? n.digits[i++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (i < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (i < n.digits.size()) out += n.digits[i++];
    }
    if (scientific) AppendExponent(out, n.scale - 1, 2);
    return out;
}

// Fixed point with `decimals` places; the number is already rounded to them.
std::string Fixed(const Number& n, int decimals, bool grouped) {
    std::string integer;
    if (n.scale <= 0) {
        integer = "0";
    } else {
        for (int k = 0; k < n.scale; ++k) {
            integer += k < static_cast<int>(n.digits.size()) ? n.digits[k] : '0';
        }
    }
    std::string out;
    if (n.negative) out += '-';
    if (grouped) {
        for (std::size_t k = 0; k < integer.size(); ++k) {
            // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before
            // the 2 and one before the 5.
            if (k > 0 && (integer.size() - k) % 3 == 0) out += ',';
            out += integer[k];
        }
    } else {
        out += integer;
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) {
            // Negative indexes are the zeros between the point and the first digit. For 0.05 the
            // scale is -1, so the first place reads index -1 and gives 0, and the second reads
            // index 0 and gives 5.
            int index = n.scale + k;
            out += index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[index] : '0';
        }
    }
    return out;
}

// Start of custom-form section `section` (0 positive, 1 negative, 2 zero), or 0 when it is absent or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        // Quoted and escaped characters are passed over so that a semicolon among them does not
        // end the section.
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // The result 0 also names the first section, so a missing or empty section falls back
            // to it. In "0.0;(0.0)" section 1 starts at offset 4, and section 2 gives 0.
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over one section. The first counts placeholders and commas, then scales and
// rounds the number to fit; the second writes the digits among the literal text. The number is
// taken by value because the first pass changes it.
std::string Custom(Number n, std::string_view format) {
    std::size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust;
    bool thousandSeps;
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        // Larger than a placeholder count will be, so it means that no '0' was seen. firstDigit
        // and lastDigit mark the span between the outermost '0' placeholders, within which digits
        // must be written even when the number has none.
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scaleAdjust = 0;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            char ch = format[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        // A repeated comma at the same place adds to the count, while one at a new
                        // place proves that the earlier comma was for grouping. "#,##0," therefore
                        // both groups and divides by a thousand, and 1234567 prints as 1,235.
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    // Multiplies by 100 through the scale alone, so 0.5 with "0%" gives 50%. The
                    // sign itself is written as literal text in the second pass.
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point divide by a thousand each; elsewhere they group.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // Keeps the integer digits plus one for each placeholder after the point.
            Round(n, n.scale + digitCount - decimalPos);
            if (n.digits.empty()) {
                std::size_t zero = FindSection(format, 2);
                // A number that rounds to zero belongs to the zero section, whose placeholders
                // must be counted afresh. The second round finds no digits and takes the other
                // branch, so the loop ends there.
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            n.scale = 0;
            n.negative = false;
        }
        break;
    }

    // Both bounds are now counted from the point, as digPos is: 1 is the units place, 0 the first
    // decimal, -1 the second. "#,##0.00#" has raw bounds 3 and 6 with the point at 4, giving 1 and
    // -2: zeros are forced from the units place through the second decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = std::max(n.scale, decimalPos);
    // Positive when the number has more integer digits than there are placeholders, negative when
    // placeholders are left over. 5 with "000" gives 1 - 3 = -2, so two placeholders go by before
    // the 5 is used.
    int adjust = n.scale - decimalPos;

    std::string out;
    // Only the first section carries the sign; the others are written for their own case.
    if (n.negative && section == 0) out += '-';
    std::size_t cur = 0;
    auto more = [&] { return cur < n.digits.size(); };
    auto group = [&] {
        // Runs before digPos is lowered, so digPos - 1 is the number of integer digits still to
        // come.
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder takes the excess.
            while (adjust > 0) {
                out += more() ? n.digits[cur++] : '0';
                group();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = 0;
                if (adjust < 0) {
                    ++adjust;
                    // A placeholder ahead of the number's first digit writes a zero only from the
                    // leftmost '0' placeholder on; further left it writes nothing.
                    digit = digPos <= firstDigit ? '0' : 0;
                } else {
                    // Once the digits run out, this restores zeros dropped from the integer part
                    // and fills decimals up to the last '0' placeholder.
                    digit = more() ? n.digits[cur++] : digPos > lastDigit ? '0' : 0;
                }
                if (digit != 0) {
                    out += digit;
                    group();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs something after it: "0.##" prints 5 as 5 and 5.5 as 5.5, while
                // "0.0" prints 5 as 5.0.
                if (lastDigit < 0 || (decimalPos < digitCount && more())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            default:
                out += ch;
                break;
        }
    }
    return out;
}

struct Standard {
    char letter;
    int precision;  // -1 when not given
};

// A standard form is one letter and up to three digits of precision (so at most 999, which keeps a bad
// format from asking for a huge text); anything else is custom.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return std::nullopt;
    char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    std::string_view rest = format.substr(1);
    if (rest.size() > 3) return std::nullopt;
    int precision = -1;
    for (char ch : rest) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // Stays -1 when there are no digits, which keeps "F", with its default of two decimals,
        // apart from "F0".
        precision = (precision < 0 ? 0 : precision * 10) + (ch - '0');
    }
    return Standard{letter, precision};
}

std::optional<std::string> FormatInteger(const Arg& a, std::string_view format) {
    bool negative = a.kind == Arg::Kind::Signed && a.i < 0;
    std::uint64_t magnitude = a.kind == Arg::Kind::Signed ? Magnitude(a.i) : a.u;
    if (format.empty()) {
        std::string text(negative ? "-" : "");
        text += std::to_string(magnitude);
        return text;
    }
    auto standard = ParseStandard(format);
    if (!standard) return Custom(IntegerDigits(magnitude, negative), format);
    int precision = standard->precision;
    switch (standard->letter) {
        case 'D':
        case 'd': {
            std::string digits = std::to_string(magnitude);
            // The precision is a minimum digit count without the sign, so -5 as D3 is -005.
            if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            // Negative values show their two's complement at the argument's own width.
            std::uint64_t bits = a.kind == Arg::Kind::Signed ? static_cast<std::uint64_t>(a.i) : a.u;
            // One byte holding -1 is masked to FF. Eight bytes skip the mask, since shifting a
            // 64-bit value by 64 is undefined.
            if (a.bytes < 8) bits &= (std::uint64_t{1} << (a.bytes * 8)) - 1;
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof(buf), bits, 16);
            std::string digits(buf, res.ptr);
            if (standard->letter == 'X') {
                for (char& ch : digits) {
                    if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
                }
            }
            if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
            return digits;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            int decimals = precision < 0 ? 2 : precision;
            bool grouped = standard->letter == 'N' || standard->letter == 'n';
            return Fixed(IntegerDigits(magnitude, negative), decimals, grouped);
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            Number n = IntegerDigits(magnitude, negative);
            // Without a precision the limit equals the integer length, so no exponent appears.
            // With one it can: 1234 as G2 rounds to "12" with scale 4, above the limit of 2, and
            // prints 1.2E+03.
            int maxDigits = n.scale;
            if (precision > 0 && standard->letter != 'R' && standard->letter != 'r') {
                Round(n, precision);
                maxDigits = precision;
            }
            return General(n, std::max(maxDigits, 1));
        }
        default:
            return std::nullopt;
    }
}

template <class F>
std::optional<std::string> FormatFloating(F value, std::string_view format) {
    constexpr bool isFloat = std::is_same_v<F, float>;
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    auto standard = format.empty() ? std::optional<Standard>(Standard{'G', -1}) : ParseStandard(format);
    // Custom forms start from a value cut to 15 or 7 digits, so the double 0.1 + 0.2 shows as 0.3
    // however many placeholders there are.
    if (!standard)
        return Custom(SignificantDigits(value, isFloat ? kFloatCustomDigits : kDoubleCustomDigits), format);
    int precision = standard->precision;
    switch (standard->letter) {
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            int decimals = precision < 0 ? 2 : precision;
            // Rounding must see the exact binary value. The double written 2.675 is slightly below
            // that, so F2 gives 2.67, where its shortest digits would have rounded up to 2.68.
            Number n = ExactDigits(static_cast<double>(value));
            Round(n, n.scale + decimals);
            return Fixed(n, decimals, standard->letter == 'N' || standard->letter == 'n');
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            bool shortest = precision <= 0 || standard->letter == 'R' || standard->letter == 'r';
            if (shortest) {
                Number n = ShortestDigits(value);
                // Negative zero arrives with its sign still set and prints as 0.
                if (n.digits.empty()) n.negative = false;
                int general = isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits;
                return General(n, std::max(static_cast<int>(n.digits.size()), general));
            }
            // Only the digits asked for are capped, to fit the buffer in SignificantDigits; the
            // switch to an exponent below still uses the full precision.
            Number n = SignificantDigits(value, std::min(precision, 120));
            if (n.digits.empty()) n.negative = false;
            return General(n, precision);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> FormatOne(const Arg& a, std::string_view format) {
    switch (a.kind) {
        case Arg::Kind::Signed:
        case Arg::Kind::Unsigned:
            return FormatInteger(a, format);
        case Arg::Kind::Float:
            return FormatFloating(a.f, format);
        case Arg::Kind::Double:
            return FormatFloating(a.d, format);
        case Arg::Kind::Bool:
            // Booleans, characters and text ignore the format specifier; FormatItem still applies
            // the width.
            return std::string(a.b ? "True" : "False");
        case Arg::Kind::Char:
            return std::string(1, a.c);
        case Arg::Kind::Text:
            return std::string(a.text);
    }
    return std::nullopt;
}

// Width in UTF-16 code units, as the managed runtime measures alignment.
int Utf16Width(std::string_view text) {
    int width = 0;
    for (unsigned char ch : text) {
        // Continuation bytes add nothing. A lead byte of F0 or above starts a four-byte character,
        // which takes two UTF-16 units.
        if ((ch & 0xC0) != 0x80) width += ch >= 0xF0 ? 2 : 1;
    }
    return width;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Parses digits at `pos`, refusing values at or past `limit`.
std::optional<int> ParseNumber(std::string_view text, std::size_t& pos, int limit) {
    if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos++] - '0');
        // Checking after each digit also prevents overflow: with a limit of 1000000, the value
        // before the next step is at most 999999.
        if (value >= limit) return std::nullopt;
    }
    return value;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Fills the item that starts with the '{' at `open`; on success `end` is just past its '}'.
std::optional<std::string> FormatItem(std::string_view format, std::size_t open, const Arg* args,
                                      std::size_t count, std::size_t& end) {
    // Expects an index, then optionally a comma with a width and a colon with a specifier.
    // "{0,-6:X2}" with 10 gives 0A followed by four spaces, as the minus aligns left.
    std::size_t pos = open + 1;
    auto index = ParseNumber(format, pos, kMaxIndex);
    if (!index) return std::nullopt;
    SkipSpaces(format, pos);
    int width = 0;
    bool left = false;
    if (pos < format.size() && format[pos] == ',') {
        ++pos;
        SkipSpaces(format, pos);
        if (pos < format.size() && format[pos] == '-') {
            left = true;
            ++pos;
        }
        auto w = ParseNumber(format, pos, kMaxWidth);
        if (!w) return std::nullopt;
        width = *w;
        SkipSpaces(format, pos);
    }
    std::string_view spec;
    if (pos < format.size() && format[pos] == ':') {
        std::size_t close = format.find_first_of("{}", pos + 1);
        if (close == std::string_view::npos || format[close] == '{') return std::nullopt;
        spec = format.substr(pos + 1, close - pos - 1);
        pos = close;
    }
    if (pos >= format.size() || format[pos] != '}') return std::nullopt;
    end = pos + 1;
    if (static_cast<std::size_t>(*index) >= count) return std::nullopt;

    auto text = FormatOne(args[*index], spec);
    if (!text) return std::nullopt;
    // The width is a minimum, so longer text gives a negative pad and is kept whole.
    int pad = width - Utf16Width(*text);
    if (pad > 0) {
        if (left) {
            text->append(pad, ' ');
        } else {
            text->insert(0, pad, ' ');
        }
    }
    return text;
}

}  // namespace

namespace format_detail {

std::string FormatArgs(std::string_view format, const Arg* args, std::size_t count) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t pos = 0;
    while (pos < format.size()) {
        char ch = format[pos];
        if (ch == '}') {
            // "}}" is one literal brace; a lone one is kept as written.
            out += '}';
            pos += pos + 1 < format.size() && format[pos + 1] == '}' ? 2 : 1;
            continue;
        }
        if (ch != '{') {
            out += ch;
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        std::size_t end = pos;
        if (auto text = FormatItem(format, pos, args, count, end)) {
            out += *text;
            pos = end;
            continue;
        }
        // Keep the bad item as written, up to its closing brace or the next item.
        std::size_t stop = format.find_first_of("{}", pos + 1);
        // "{x}" is copied whole, but in "{a{0}" the copy stops before the second brace, so that
        // {0} is still filled. The position moves on by at least one character either way, which
        // ends the loop.
        if (stop == std::string_view::npos) {
            stop = format.size();
        } else if (format[stop] == '}') {
            ++stop;
        }
        out.append(format.substr(pos, stop - pos));
        pos = stop;
    }
    return out;
}

}  // namespace format_detail

// An empty format means the general form, which yields text for every value, so the optional is
// set whenever it is dereferenced.
std::string FloatToString(float value) { return *FormatFloating(value, {}); }

std::string DoubleToString(double value) { return *FormatFloating(value, {}); }

}  // namespace lang
