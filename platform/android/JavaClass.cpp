#include "platform/android/JavaClass.h"

#include <charconv>

#include "platform/engine/Engine.h"

namespace android {

namespace {
Host*& Installed() {
    static Host* host = nullptr;
    return host;
}

template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

Host::~Host() {
    if (Installed() == this) Installed() = nullptr;
}

std::optional<std::string> Host::OnCallString(const std::string& className, const std::string& method,
                                              const std::vector<std::string>& args) {
    OnCall(className, method, args);
    return std::nullopt;
}

bool Host::OnCallBool(const std::string& className, const std::string& method,
                      const std::vector<std::string>& args) {
    OnCall(className, method, args);
    return false;
}

void Host::Reply(const std::string& objectName, const std::string& method, const std::string& text) {
    engine::SendMessage(objectName, method, text);
}

void SetHost(Host* host) { Installed() = host; }
Host* CurrentHost() { return Installed(); }

namespace detail {
std::string FloatText(float value) { return ShortestText(value); }
std::string DoubleText(double value) { return ShortestText(value); }
}  // namespace detail

void JavaClass::Invoke(const std::string& method, const std::vector<std::string>& args) const {
    if (Host* host = Installed()) host->OnCall(name_, method, args);
}

std::optional<std::string> JavaClass::InvokeString(const std::string& method,
                                                   const std::vector<std::string>& args) const {
    if (Host* host = Installed()) return host->OnCallString(name_, method, args);
    return std::nullopt;
}

bool JavaClass::InvokeBool(const std::string& method, const std::vector<std::string>& args) const {
    if (Host* host = Installed()) return host->OnCallBool(name_, method, args);
    return false;
}

}  // namespace android
