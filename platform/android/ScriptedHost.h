#pragma once
// A host for tests: records every call, and answers the methods that a test scripted. A script maps a
// call to its result (string and bool calls; "true" reads as the Java true) and to reply texts, which
// go as host messages to the reply target and arrive at the next frame.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/Host.h"

namespace android {

class ScriptedHost : public Host {
public:
    struct Answer {
        std::optional<std::string> result;
        std::vector<std::string> replies;
    };
    using Script = std::function<Answer(const Call&)>;

    ScriptedHost() = default;
    ScriptedHost(std::string replyObject, std::string replyMethod);

    // The object and method that scripted replies and Send address.
    void SetReplyTarget(std::string objectName, std::string method);

    // Scripts a method by name; a later script for the same name replaces it.
    void On(const std::string& method, Script script);
    // Shorthands: the same replies for every call; the same result for every call.
    void Replies(const std::string& method, std::vector<std::string> replies);
    void Returns(const std::string& method, std::optional<std::string> result);

    // A host message to the reply target, as if the host sent it by itself.
    void Send(const std::string& text) const;

    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsOf(const std::string& method) const;
    int Count(const std::string& method) const;
    // The latest call of method, or nullptr.
    const Call* Last(const std::string& method) const;
    void ClearCalls() { calls_.clear(); }

    void OnCall(const std::string& className, const std::string& method,
                const std::vector<Arg>& args) override;
    std::optional<std::string> OnCallString(const std::string& className, const std::string& method,
                                            const std::vector<Arg>& args) override;
    bool OnCallBool(const std::string& className, const std::string& method,
                    const std::vector<Arg>& args) override;

private:
    std::optional<std::string> Handle(Call call);

    std::string replyObject_;
    std::string replyMethod_;
    std::map<std::string, Script> scripts_;
    std::vector<Call> calls_;
};

}  // namespace android
