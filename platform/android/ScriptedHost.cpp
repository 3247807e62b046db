/*
 * Records calls and answers them from scripts found by method name alone; the class name is kept
 * in the record but plays no part in the match. The three OnCall overrides build a Call and meet
 * in Handle, which runs the script, sends its replies and returns its result. Replies need a reply
 * target set beforehand.
 */
#include "platform/android/ScriptedHost.h"

#include <utility>

#include "platform/engine/Debug.h"

namespace android {

ScriptedHost::ScriptedHost(std::string replyObject, std::string replyMethod)
    : replyObject_(std::move(replyObject)), replyMethod_(std::move(replyMethod)) {}

void ScriptedHost::SetReplyTarget(std::string objectName, std::string method) {
    replyObject_ = std::move(objectName);
    replyMethod_ = std::move(method);
}

void ScriptedHost::On(const std::string& method, Script script) { scripts_[method] = std::move(script); }

void ScriptedHost::Replies(const std::string& method, std::vector<std::string> replies) {
    // The lambda owns the texts and copies them into a new Answer on each call, so they are not
    // used up.
    On(method, [replies = std::move(replies)](const Call&) { return Answer{std::nullopt, replies}; });
}

void ScriptedHost::Returns(const std::string& method, std::optional<std::string> result) {
    On(method, [result = std::move(result)](const Call&) { return Answer{result, {}}; });
}

void ScriptedHost::Send(const std::string& text) const {
    // An empty object name means no target was set; the text is logged and dropped.
    if (replyObject_.empty()) {
        engine::Debug::LogWarning("ScriptedHost::Send->no reply target for " + text);
        return;
    }
    Reply(replyObject_, replyMethod_, text);
}

std::vector<Call> ScriptedHost::CallsOf(const std::string& method) const {
    std::vector<Call> found;
    for (const Call& c : calls_)
        if (c.method == method) found.push_back(c);
    return found;
}

int ScriptedHost::Count(const std::string& method) const {
    int n = 0;
    for (const Call& c : calls_)
        if (c.method == method) ++n;
    return n;
}

const Call* ScriptedHost::Last(const std::string& method) const {
    // The result points into calls_, so a later recorded call or ClearCalls can invalidate it.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

std::optional<std::string> ScriptedHost::Handle(Call call) {
    // Recorded before the script runs, so a script that asks for Count already finds its own call
    // included.
    calls_.push_back(call);
    auto it = scripts_.find(call.method);
    // An empty Script counts as unscripted, since calling an empty std::function throws.
    if (it == scripts_.end() || !it->second) return std::nullopt;
    // The script may script this method again; run a copy.
    Script script = it->second;
    Answer answer = script(call);
    for (const std::string& text : answer.replies) Send(text);
    return answer.result;
}

void ScriptedHost::OnCall(const std::string& className, const std::string& method,
                          const std::vector<Arg>& args) {
    Handle(Call::Of(className, method, args, CallKind::Void));
}

std::optional<std::string> ScriptedHost::OnCallString(const std::string& className, const std::string& method,
                                                      const std::vector<Arg>& args) {
    return Handle(Call::Of(className, method, args, CallKind::String));
}

bool ScriptedHost::OnCallBool(const std::string& className, const std::string& method,
                              const std::vector<Arg>& args) {
    // Compares the exact text: "True", nullopt and an unscripted method give false.
    return Handle(Call::Of(className, method, args, CallKind::Bool)) == std::optional<std::string>("true");
}

}  // namespace android
