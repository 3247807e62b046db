#pragma once
// A handle on a Java class of the host, for static calls. Arguments cross as texts: Java strings as
// they are, booleans as "true"/"false", integers in decimal, floats in their shortest form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/android/Host.h"

namespace android {

namespace detail {
std::string FloatText(float value);
std::string DoubleText(double value);

template <class T>
std::string ArgText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleText(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "argument must be text, bool or number");
        return std::string(std::string_view(value));
    }
}
}  // namespace detail

class JavaClass {
public:
    explicit JavaClass(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // A void call.
    template <class... A>
    void CallStatic(const std::string& method, const A&... args) const {
        Invoke(method, {detail::ArgText(args)...});
    }
    // A call with a Java string result; nullopt for the Java null.
    template <class... A>
    std::optional<std::string> CallStaticString(const std::string& method, const A&... args) const {
        return InvokeString(method, {detail::ArgText(args)...});
    }
    // A call with a Java boolean result.
    template <class... A>
    bool CallStaticBool(const std::string& method, const A&... args) const {
        return InvokeBool(method, {detail::ArgText(args)...});
    }

private:
    void Invoke(const std::string& method, const std::vector<std::string>& args) const;
    std::optional<std::string> InvokeString(const std::string& method,
                                            const std::vector<std::string>& args) const;
    bool InvokeBool(const std::string& method, const std::vector<std::string>& args) const;

    std::string name_;
};

}  // namespace android
