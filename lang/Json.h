#pragma once
// Reading and writing JSON_RECORD types (lang/Record.h) and plain values as JSON.
//
// Supported value types: bool, every integer type, enums (as their integer), float, double, std::string,
// std::optional<X>, std::shared_ptr<X> (null for none; read as a new X), std::vector<X>, std::map<integer, X> (keys as decimal text), std::map<std::string, X>,
// records, and Json itself (a raw subtree kept as it stands).
//
// Reading rules:
//  - keys match field names exactly, else without regard to ASCII letter case; unknown keys are ignored;
//  - a missing key, a JSON null, and for numbers and bools an empty or blank text, keep the current value
//    (the constructor's);
//  - integers and floating fields take JSON numbers or numeric text ("12", " 1.5 ", "1e3"); a fraction
//    read into an integer is truncated toward zero; a value outside the target's range fails the read
//    (a float field fails only past the largest finite float);
//  - texts take texts or numbers (12 -> "12", 1.5 -> "1.5"); a true/false fails;
//  - bools take true/false, numbers (non-zero is true) and the texts "true"/"false" in any letter case;
//  - vectors and maps are replaced as a whole, not appended to; a null element is a default element;
//  - any other kind (an object for an int, an array for a text, ...) fails the whole read.
// Nothing here throws: failures come back as nullopt/false, with a message when one is asked for.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lang/Record.h"
#include "lang/TypeName.h"

namespace lang::json {

using Json = nlohmann::ordered_json;

// Parses one JSON text. Fails on anything but exactly one JSON value, and on nesting deeper than
// kMaxDepth (deeper trees would exhaust the stack when copied or written).
inline constexpr int kMaxDepth = 256;
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

// Compact text: no whitespace, UTF-8 unchanged, invalid UTF-8 replaced by U+FFFD. Empty on failure.
std::string Dump(const Json& tree);

namespace detail {

template <class T>
concept RecordType = requires(T& t) {
    LangJsonFields(RecordTag<T>{}, t);  // any visitor type would do; the declaration is what counts
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Where a read went wrong: the innermost message and the path back to the top, innermost first.
struct ReadContext {
    std::string message;
    std::vector<std::string> path;
};

void Fail(ReadContext& ctx, std::string message);
std::string Describe(const ReadContext& ctx);
std::string_view KindName(const Json& value);

// Leaf readers. Each leaves `out` as it is for null and blank input and answers false for a value it
// cannot take.
bool ReadSigned(const Json& value, std::int64_t lo, std::int64_t hi, std::int64_t& out, ReadContext& ctx);
bool ReadUnsigned(const Json& value, std::uint64_t hi, std::uint64_t& out, ReadContext& ctx);
bool ReadFloat(const Json& value, float& out, ReadContext& ctx);
bool ReadDouble(const Json& value, double& out, ReadContext& ctx);
bool ReadBool(const Json& value, bool& out, ReadContext& ctx);
bool ReadString(const Json& value, std::string& out, ReadContext& ctx);
bool ParseSignedKey(std::string_view key, std::int64_t lo, std::int64_t hi, std::int64_t& out);
bool ParseUnsignedKey(std::string_view key, std::uint64_t hi, std::uint64_t& out);

// A float written through its shortest decimal form, so 3.33f is written as 3.33.
Json FloatToJson(float value);

// Index of the field for a key: the exact name first, then one equal up to ASCII case; -1 for none.
int FindField(const std::vector<std::string_view>& names, std::string_view key);

template <class T>
Json ToJsonValue(const T& value);
template <class T>
bool ReadValue(const Json& value, T& out, ReadContext& ctx);

template <class T>
const std::vector<std::string_view>& FieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        auto collect = [&list](std::string_view name, auto) { list.push_back(name); };
        LangJsonFields(RecordTag<T>{}, collect);
        return list;
    }();
    return names;
}

template <class T>
Json WriteRecord(const T& record) {
    Json tree = Json::object();
    auto write = [&](std::string_view name, auto member) {
        tree[std::string(name)] = ToJsonValue(record.*member);
    };
    LangJsonFields(RecordTag<T>{}, write);
    return tree;
}

template <class T>
bool ReadRecord(const Json& tree, T& record, ReadContext& ctx) {
    if (!tree.is_object()) {
        Fail(ctx,
             "expected an object for " + std::string(TypeName<T>()) + ", got " + std::string(KindName(tree)));
        return false;
    }
    const auto& names = FieldNames<T>();
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        int wanted = FindField(names, it.key());
        if (wanted < 0 || it.value().is_null()) continue;
        bool ok = true;
        int index = 0;
        auto read = [&](std::string_view, auto member) {
            if (index++ == wanted) ok = ReadValue(it.value(), record.*member, ctx);
        };
        LangJsonFields(RecordTag<T>{}, read);
        if (!ok) {
            ctx.path.push_back(it.key());
            return false;
        }
    }
    return true;
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        static_assert(kIsInteger<K>, "map keys must be integers or std::string");
        return std::to_string(key);
    }
}

template <class K>
bool KeyFromText(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_signed_v<K>) {
        std::int64_t v = 0;
        if (!ParseSignedKey(text, std::numeric_limits<K>::min(), std::numeric_limits<K>::max(), v))
            return false;
        key = static_cast<K>(v);
        return true;
    } else {
        std::uint64_t v = 0;
        if (!ParseUnsignedKey(text, std::numeric_limits<K>::max(), v)) return false;
        key = static_cast<K>(v);
        return true;
    }
}

template <class T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJsonValue(*value) : Json(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? ToJsonValue(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJsonValue<typename T::value_type>(element));
        return array;
    } else if constexpr (IsMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[KeyText(key)] = ToJsonValue(element);
        return object;
    } else if constexpr (RecordType<T>) {
        return WriteRecord(value);
    } else {
        static_assert(!sizeof(T), "type not supported by lang::json (a record needs JSON_RECORD)");
    }
}

template <class T>
bool ReadValue(const Json& value, T& out, ReadContext& ctx) {
    if (value.is_null()) return true;
    if constexpr (std::is_same_v<T, Json>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(value, out, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::underlying_type_t<T>>(out);
        if (!ReadValue(value, number, ctx)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        std::int64_t number = out;
        if (!ReadSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), number, ctx))
            return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (kIsInteger<T>) {
        std::uint64_t number = out;
        if (!ReadUnsigned(value, std::numeric_limits<T>::max(), number, ctx)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(value, out, ctx);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(value, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(value, out, ctx);
    } else if constexpr (IsOptional<T>::value) {
        if (out) return ReadValue(value, *out, ctx);
        typename T::value_type inner{};
        if (!ReadValue(value, inner, ctx)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        // Read into a new object, so an object shared with others is never changed half-way.
        auto made = std::make_shared<typename T::element_type>();
        if (!ReadValue(value, *made, ctx)) return false;
        out = std::move(made);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            Fail(ctx, "expected an array, got " + std::string(KindName(value)));
            return false;
        }
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            if (!ReadValue(value[i], element, ctx)) {
                // Appended, not "[" + text: GCC 12 reports a false overlap (-Wrestrict) for that form.
                std::string step(1, '[');
                step += std::to_string(i);
                step += ']';
                ctx.path.push_back(std::move(step));
                return false;
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (!value.is_object()) {
            Fail(ctx, "expected an object, got " + std::string(KindName(value)));
            return false;
        }
        T map;
        for (auto it = value.begin(); it != value.end(); ++it) {
            typename T::key_type key{};
            if (!KeyFromText(it.key(), key)) {
                Fail(ctx, "key \"" + it.key() + "\" is not a number in range");
                return false;
            }
            typename T::mapped_type element{};
            if (!ReadValue(it.value(), element, ctx)) {
                ctx.path.push_back(it.key());
                return false;
            }
            map.insert_or_assign(std::move(key), std::move(element));
        }
        out = std::move(map);
        return true;
    } else if constexpr (RecordType<T>) {
        return ReadRecord(value, out, ctx);
    } else {
        static_assert(!sizeof(T), "type not supported by lang::json (a record needs JSON_RECORD)");
    }
}

}  // namespace detail

// The tree of a record or value.
template <class T>
Json ToJson(const T& value) {
    return detail::ToJsonValue(value);
}

// Reads a tree into `out`. On failure `out` is left unchanged. A null tree fails unless T itself can
// hold null (std::optional, Json).
template <class T>
bool ReadInto(const Json& tree, T& out, std::string* error = nullptr) {
    detail::ReadContext ctx;
    try {
        if (tree.is_null() && !detail::IsOptional<T>::value && !std::is_same_v<T, Json>) {
            detail::Fail(ctx, "the JSON value is null");
        } else {
            T copy = out;
            if constexpr (detail::IsOptional<T>::value) {
                if (tree.is_null()) copy.reset();
            }
            if (detail::ReadValue(tree, copy, ctx)) {
                out = std::move(copy);
                return true;
            }
        }
    } catch (const std::exception& e) {
        detail::Fail(ctx, e.what());
    }
    if (error) *error = detail::Describe(ctx);
    return false;
}

// A fresh T (value-initialised, so its constructor's defaults stand for missing keys) read from a tree.
template <class T>
std::optional<T> FromJson(const Json& tree, std::string* error = nullptr) {
    try {
        T value{};
        if (!ReadInto(tree, value, error)) return std::nullopt;
        return value;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Parses a JSON text and reads it as T: nullopt for text that is not JSON, for the JSON null, and for a
// value that T cannot take.
template <class T>
std::optional<T> Read(std::string_view text, std::string* error = nullptr) {
    std::optional<Json> tree = Parse(text, error);
    if (!tree) return std::nullopt;
    return FromJson<T>(*tree, error);
}

// Compact JSON text of a record or value. Empty only if writing failed.
template <class T>
std::string Write(const T& value) {
    try {
        return Dump(ToJson(value));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace lang::json
