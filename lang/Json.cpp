/*
 * Supplies the non-template half of JSON reading and writing: text to tree and back, and the
 * conversion of single tree nodes into numbers, bools, texts and map keys. A numeric node first
 * becomes a Number tagged with how it was held, and only then is tested against the target's
 * range, so JSON numbers and numeric text share one set of rules. Readers return true both for a
 * value taken and for one that leaves the field alone; false means a message went into the
 * ReadContext. Callers add path steps to that context while unwinding, and Describe later turns
 * them into one line.
 */
#include "lang/Json.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace lang::json {

namespace {

// Nesting depth of a JSON text, counted outside strings; stops counting once past the limit.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth equal to the limit passes; with 256, the 257th open bracket is the first to be
            // refused.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Works on ASCII alone and ignores the locale; bytes of multi-byte UTF-8 characters pass unchanged
// and so must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// A number as JSON or numeric text gives it, before it is fitted to a field's type.
struct Number {
    // Tells which one of s, u and d holds the value; the other two are not to be read.
    enum class Kind { Signed, Unsigned, Floating } kind = Kind::Signed;
    std::int64_t s = 0;
    std::uint64_t u = 0;
    double d = 0;
};

// Succeeds only if the whole text is consumed: "12" parses as an integer, while "12.5" stops at
// the dot and is refused, which lets the caller try the next type.
template <class V>
bool ParseWhole(std::string_view text, V& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Numeric text: an optional sign, then an integer or a decimal number with optional exponent.
bool ParseNumberText(std::string_view text, Number& number) {
    // from_chars accepts no leading plus, so it is dropped here. "+-5" keeps its plus and
    // therefore fails instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (ParseWhole(text, number.s)) {
        number.kind = Number::Kind::Signed;
        return true;
    }
    // Reached for whole numbers above the signed 64-bit maximum. Trying both integer forms before
    // double keeps large values exact, since a double holds every integer only up to 2^53.
    if (ParseWhole(text, number.u)) {
        number.kind = Number::Kind::Unsigned;
        return true;
    }
    double d = 0;
    // from_chars also reads "inf" and "nan" as doubles; the finite test turns them away.
    if (ParseWhole(text, d) && std::isfinite(d)) {
        number.kind = Number::Kind::Floating;
        number.d = d;
        return true;
    }
    return false;
}

// Keep means the input was null or blank: the read counts as a success but the target must not be
// written.
enum class Got { Value, Keep, Fail };

// Any number a numeric field can take: a JSON number or numeric text; null and blank text keep the field.
Got ReadNumber(const Json& value, Number& number, detail::ReadContext& ctx) {
    switch (value.type()) {
        case Json::value_t::null:
            return Got::Keep;
        case Json::value_t::number_integer:
            number.kind = Number::Kind::Signed;
            number.s = value.get<std::int64_t>();
            return Got::Value;
        case Json::value_t::number_unsigned:
            number.kind = Number::Kind::Unsigned;
            number.u = value.get<std::uint64_t>();
            return Got::Value;
        case Json::value_t::number_float:
            number.kind = Number::Kind::Floating;
            number.d = value.get<double>();
            if (!std::isfinite(number.d)) {
                detail::Fail(ctx, "number is not finite");
                return Got::Fail;
            }
            return Got::Value;
        case Json::value_t::string: {
            std::string_view text = Trim(value.get_ref<const std::string&>());
            if (text.empty()) return Got::Keep;
            if (ParseNumberText(text, number)) return Got::Value;
            detail::Fail(ctx, "text \"" + value.get<std::string>() + "\" is not a number");
            return Got::Fail;
        }
        default:
            // Bools land here as well, so true is not accepted as 1 by a numeric field.
            detail::Fail(ctx, "expected a number, got " + std::string(detail::KindName(value)));
            return Got::Fail;
    }
}

void FailRange(detail::ReadContext& ctx, const Json& value) {
    detail::Fail(ctx, "number " + value.dump() + " is out of range");
}

// Truncates toward zero; false when the whole part lies outside [lo, hi].
template <class I>
bool DoubleToInteger(double d, I lo, I hi, I& out) {
    // Truncating before the range test lets 127.9 fit a maximum of 127 and -0.5 fit an unsigned
    // field as 0. The input must not be NaN, which would pass both comparisons below; ReadNumber
    // has already rejected it.
    double whole = std::trunc(d);
    // lo and hi + 1 are powers of two (or zero), so both are exact as doubles.
    if (whole < static_cast<double>(lo) || whole >= static_cast<double>(hi) + 1.0) return false;
    out = static_cast<I>(whole);
    return true;
}

double AsDouble(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Signed:
            return static_cast<double>(n.s);
        case Number::Kind::Unsigned:
            return static_cast<double>(n.u);
        case Number::Kind::Floating:
            break;
    }
    return n.d;
}

// A whole number in [lo, hi] from a number or numeric text; a fraction truncates toward zero.
template <class I>
bool ReadInteger(const Json& value, I lo, I hi, I& out, detail::ReadContext& ctx) {
    Number n;
    Got got = ReadNumber(value, n, ctx);
    // Keep becomes true and Fail becomes false, with out untouched in both cases.
    if (got != Got::Value) return got == Got::Keep;
    bool inRange = false;
    I v = 0;
    switch (n.kind) {
        case Number::Kind::Signed:
            // The cmp functions compare by mathematical value across signedness. With a plain
            // comparison, -1 against an unsigned bound would convert to a huge positive number.
            inRange = std::cmp_greater_equal(n.s, lo) && std::cmp_less_equal(n.s, hi);
            // The cast may wrap for a value out of range, but v is copied to out only after
            // inRange has been checked.
            v = static_cast<I>(n.s);
            break;
        case Number::Kind::Unsigned:
            inRange = std::cmp_greater_equal(n.u, lo) && std::cmp_less_equal(n.u, hi);
            v = static_cast<I>(n.u);
            break;
        case Number::Kind::Floating:
            inRange = DoubleToInteger(n.d, lo, hi, v);
            break;
    }
    if (!inRange) {
        FailRange(ctx, value);
        return false;
    }
    out = v;
    return true;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error) {
    // Runs on the raw text, so a text nested too deeply is refused before any tree is built.
    if (NestsDeeperThan(text, kMaxDepth)) {
        if (error) *error = "JSON nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Dump(const Json& tree) {
    try {
        // The replace handler matters because the default one throws on invalid UTF-8, which would
        // lose the whole text.
        return tree.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return {};
    }
}

namespace detail {

void Fail(ReadContext& ctx, std::string message) {
    // The first message wins, so a later, more general failure cannot hide the innermost cause.
    if (ctx.message.empty()) ctx.message = std::move(message);
}

std::string Describe(const ReadContext& ctx) {
    std::string where;
    // Steps were pushed from the inside out, so they are walked backwards. A path of "name",
    // "[2]", "items" gives items[2].name: an index step gets no dot before it.
    for (auto it = ctx.path.rbegin(); it != ctx.path.rend(); ++it) {
        if (!where.empty() && !it->starts_with("[")) where += '.';
        where += *it;
    }
    if (where.empty()) return ctx.message;
    return ctx.message + " at '" + where + "'";
}

std::string_view KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "another value";
    }
}

bool ReadSigned(const Json& value, std::int64_t lo, std::int64_t hi, std::int64_t& out, ReadContext& ctx) {
    return ReadInteger(value, lo, hi, out, ctx);
}

bool ReadUnsigned(const Json& value, std::uint64_t hi, std::uint64_t& out, ReadContext& ctx) {
    return ReadInteger<std::uint64_t>(value, 0, hi, out, ctx);
}

bool ReadDouble(const Json& value, double& out, ReadContext& ctx) {
    Number n;
    Got got = ReadNumber(value, n, ctx);
    if (got != Got::Value) return got == Got::Keep;
    out = AsDouble(n);
    return true;
}

bool ReadFloat(const Json& value, float& out, ReadContext& ctx) {
    Number n;
    Got got = ReadNumber(value, n, ctx);
    if (got != Got::Value) return got == Got::Keep;
    double d = AsDouble(n);
    // Halfway between the largest float and the next power of two: from there on a double rounds to
    // infinity.
    constexpr double kLimit = 0x1.ffffffp+127;
    // Values between the largest float and this limit still round down to that float and are
    // accepted.
    if (!(std::fabs(d) < kLimit)) {
        FailRange(ctx, value);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadBool(const Json& value, bool& out, ReadContext& ctx) {
    switch (value.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::boolean:
            out = value.get<bool>();
            return true;
        case Json::value_t::number_integer:
            out = value.get<std::int64_t>() != 0;
            return true;
        case Json::value_t::number_unsigned:
            out = value.get<std::uint64_t>() != 0;
            return true;
        case Json::value_t::number_float:
            out = value.get<double>() != 0;
            return true;
        case Json::value_t::string: {
            std::string_view text = Trim(value.get_ref<const std::string&>());
            // Blank text keeps the current value. Numeric text such as "1" is refused below,
            // although the JSON number 1 reads as true.
            if (text.empty()) return true;
            if (EqualsIgnoreCase(text, "true")) {
                out = true;
                return true;
            }
            if (EqualsIgnoreCase(text, "false")) {
                out = false;
                return true;
            }
            Fail(ctx, "text \"" + value.get<std::string>() + "\" is not true or false");
            return false;
        }
        default:
            Fail(ctx, "expected a bool, got " + std::string(KindName(value)));
            return false;
    }
}

bool ReadString(const Json& value, std::string& out, ReadContext& ctx) {
    switch (value.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::string:
            out = value.get<std::string>();
            return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // The number's JSON form becomes the text, so a floating 12.0 gives "12.0" while an
            // integer 12 gives "12".
            out = value.dump();
            return true;
        default:
            Fail(ctx, "expected a text, got " + std::string(KindName(value)));
            return false;
    }
}

// Stricter than a numeric field: a blank key or one like "1e3" fails, because a key has no current
// value to keep and must be a whole number. No message is set here; the caller reports it.
bool ParseSignedKey(std::string_view key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    key = Trim(key);
    if (key.size() > 1 && key.front() == '+' && key[1] != '-') key.remove_prefix(1);
    std::int64_t v = 0;
    if (!ParseWhole(key, v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseUnsignedKey(std::string_view key, std::uint64_t hi, std::uint64_t& out) {
    key = Trim(key);
    if (key.size() > 1 && key.front() == '+' && key[1] != '-') key.remove_prefix(1);
    std::uint64_t v = 0;
    // An unsigned parse takes no minus sign, so "-1" fails here and does not wrap to a large key.
    if (!ParseWhole(key, v) || v > hi) return false;
    out = v;
    return true;
}

Json FloatToJson(float value) {
    // JSON has no form for infinity or NaN, so they are written as null, which a later read treats
    // as keeping the field.
    if (!std::isfinite(value)) return Json(nullptr);
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    // Widening 3.33f directly would give about 3.3299999237 as a double. Going through its
    // shortest text "3.33" yields the double nearest 3.33, which then prints as 3.33.
    if (ec == std::errc()) std::from_chars(text, end, shortest);
    return Json(shortest);
}

// Two full passes let an exact match win over an earlier one differing only in case: with "ID" and
// "id" declared in that order, "id" gives 1 and "Id" gives 0. The index is the declaration
// position, which ReadRecord counts up to.
int FindField(const std::vector<std::string_view>& names, std::string_view key) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == key) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoreCase(names[i], key)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace detail

}  // namespace lang::json
