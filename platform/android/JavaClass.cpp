/*
 * Passes static Java calls to the installed Host. JavaClass hands its own name, the method and the
 * wrapped arguments to that host; with none installed, void calls do nothing, string calls give
 * nullopt and bool calls give false. A host that overrides just OnCall also sees string and bool
 * calls, because the defaults here forward to it. Call::Of turns the arguments into text while
 * keeping their kinds.
 */
#include "platform/android/JavaClass.h"

#include <charconv>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/Engine.h"

namespace android {

namespace {
// Holds the pointer without owning it; returning a reference lets SetHost and ~Host write to it.
Host*& Installed() {
    static Host* host = nullptr;
    return host;
}

// The shortest text that reads back as the same value: 0.1f gives "0.1", where std::to_string
// would give "0.100000".
template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

Host::~Host() {
    // Clears the slot if this host holds it; destroying a replaced host leaves its successor
    // installed.
    if (Installed() == this) Installed() = nullptr;
}

std::optional<std::string> Host::OnCallString(const std::string& className, const std::string& method,
                                              const std::vector<Arg>& args) {
    OnCall(className, method, args);
    return std::nullopt;
}

bool Host::OnCallBool(const std::string& className, const std::string& method,
                      const std::vector<Arg>& args) {
    OnCall(className, method, args);
    return false;
}

void Host::Reply(const std::string& objectName, const std::string& method, const std::string& text) {
    engine::SendMessage(objectName, method, text);
}

void SetHost(Host* host) { Installed() = host; }
Host* CurrentHost() { return Installed(); }

std::string Arg::AsText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // bool needs its own branch, as std::to_string would turn true into "1".
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_floating_point_v<T>) {
                return ShortestText(v);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

Call Call::Of(std::string className, std::string method, const std::vector<Arg>& args, CallKind kind) {
    Call call{std::move(className), std::move(method), {}, kind, {}};
    for (const Arg& arg : args) {
        call.args.push_back(arg.AsText());
        call.kinds.push_back(arg.kind);
    }
    return call;
}

void JavaClass::Invoke(const std::string& method, const std::vector<Arg>& args) const {
    if (Host* host = Installed()) host->OnCall(name_, method, args);
}

std::optional<std::string> JavaClass::InvokeString(const std::string& method,
                                                   const std::vector<Arg>& args) const {
    if (Host* host = Installed()) return host->OnCallString(name_, method, args);
    return std::nullopt;
}

bool JavaClass::InvokeBool(const std::string& method, const std::vector<Arg>& args) const {
    if (Host* host = Installed()) return host->OnCallBool(name_, method, args);
    return false;
}

}  // namespace android
