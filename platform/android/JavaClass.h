#pragma once
// A handle on a Java class of the host, for static calls. Arguments cross with their Java kinds: bool
// as boolean, integers of up to 32 bits as int and wider ones as long, float and double, and texts as
// strings.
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
template <class T>
Arg ArgOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Arg::Boolean(value);
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        return Arg::Int(static_cast<std::int32_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Arg::Long(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Arg::Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Arg::Double(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "argument must be text, bool or number");
        return Arg::Text(std::string(std::string_view(value)));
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
        Invoke(method, {detail::ArgOf(args)...});
    }
    // A call with a Java string result; nullopt for the Java null.
    template <class... A>
    std::optional<std::string> CallStaticString(const std::string& method, const A&... args) const {
        return InvokeString(method, {detail::ArgOf(args)...});
    }
    // A call with a Java boolean result.
    template <class... A>
    bool CallStaticBool(const std::string& method, const A&... args) const {
        return InvokeBool(method, {detail::ArgOf(args)...});
    }

private:
    void Invoke(const std::string& method, const std::vector<Arg>& args) const;
    std::optional<std::string> InvokeString(const std::string& method,
                                            const std::vector<Arg>& args) const;
    bool InvokeBool(const std::string& method, const std::vector<Arg>& args) const;

    std::string name_;
};

}  // namespace android
