#pragma once
// The simple name of a type: no namespace, no template arguments ("fw::RxData<int>" -> "RxData").
#include <string>
#include <string_view>

namespace lang {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view SimpleName(std::string_view raw) {
    // GCC: "... [with T = ns::Name<X>; std::string_view = ...]", Clang: "... [T = ns::Name<X>]".
    auto start = raw.find("T = ");
    if (start == std::string_view::npos) return raw;
    start += 4;
    auto end = raw.find_first_of(";]", start);
    std::string_view name = raw.substr(start, end - start);
    if (auto lt = name.find('<'); lt != std::string_view::npos) name = name.substr(0, lt);
    if (auto colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
    return name;
}
}  // namespace detail

namespace detail {
// Forced to a constant so that lookups keyed by type name cost no scan at run time.
template <class T>
inline constexpr std::string_view kTypeName = SimpleName(RawTypeName<T>());
}  // namespace detail

template <class T>
constexpr std::string_view TypeName() {
    return detail::kTypeName<T>;
}

}  // namespace lang
