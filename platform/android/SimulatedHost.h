#pragma once
// The phone's host application, headless: it speaks the game's bridge by its real method names and
// reply texts, and answers on the engine's clock. What it answers is driven by a JSON profile:
//
//   "startup"            the start-up data sent for "pl_nativebridge_clientready" (or "startupText",
//                        sent as it stands); "startupSeconds" before it is sent
//   "remoteConfig"       the remote configuration sent for "pl_jsbridge_getUserConfig" (or
//                        "remoteConfigText"); "remoteConfigSeconds" before it is sent
//   "launchSplash"       the cold-start splash, begun by the "hideenginesplash" command:
//                        "show" "complete" | "start" (never closes) | "none" (says there is none) |
//                        "silent"; "startSeconds", "showSeconds", "noSplashSeconds", "ecpm"
//   "ads"                per kind ("reward", "interstitial", "fullvideo", "express", "banner",
//                        "splash"): "ecpm", "load" "success" | "fail" | "nofill", "loadSeconds",
//                        "show" "complete" | "skip" | "close" (closed early) | "error",
//                        "startSeconds", "showSeconds", "closeSeconds", "click", "clickSeconds",
//                        "packageName"; "slots": {code: the same keys} for one slot
//   "login"              per platform type ("wx", "alipay"): "result" "success" | "error" |
//                        "silent", "delaySeconds", "code" (the error), "data" (the login result)
//   "clipboard"          "result" "success" | "fail"
//   "callbridge"         reply text per command word (default "success")
//   "results"            the answer of any other string or bool call, by method name
//
// Every call is recorded, so tests can assert on what the game asked of the host.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/Host.h"

namespace android {

class SimulatedHost : public Host {
public:
    // Where the game's reply listener lives.
    static constexpr const char* kReplyObject = "NativeListenerSingleton";
    static constexpr const char* kReplyMethod = "OnNativeListener";

    // An empty profile: every call is recorded and answered with empty data. Load a profile to play.
    SimulatedHost();
    ~SimulatedHost() override;

    // <assets root>/host/default-profile.json
    static std::string DefaultProfilePath();
    // Replace the profile; false (logged, profile unchanged) for a file or text that is not a JSON
    // object.
    bool LoadProfileFile(const std::string& path);
    bool LoadProfileText(std::string_view text);
    // Merges a JSON merge patch into the profile (null removes a key).
    bool Patch(std::string_view mergePatch);
    // The game server's address in the start-up data.
    void SetServerUrl(const std::string& url);
    std::string ProfileText() const;

    // The phone's lifecycle: the host tells the game and the engine pauses or resumes.
    void Pause();
    void Resume();

    // A rewarded video, interstitial or full-screen video covers the screen now.
    bool ShowingFullScreenAd() const;

    const std::vector<Call>& Calls() const;
    std::vector<Call> CallsOf(const std::string& method) const;
    int Count(const std::string& method) const;
    // The latest call of method, or nullptr.
    const Call* Last(const std::string& method) const;
    void ClearCalls();
    // Every message the host has sent the game so far, in order.
    const std::vector<std::string>& Sent() const;
    // Replies scheduled but not yet sent.
    int Pending() const;

    void OnCall(const std::string& className, const std::string& method,
                const std::vector<Arg>& args) override;
    std::optional<std::string> OnCallString(const std::string& className, const std::string& method,
                                            const std::vector<Arg>& args) override;
    bool OnCallBool(const std::string& className, const std::string& method,
                    const std::vector<Arg>& args) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace android
