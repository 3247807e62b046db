#pragma once
// The first process: creates the game manager, starts the SDK, copies the host's start-up data into the
// network settings and hands over to MainProcess.
#include <any>
#include <memory>

#include "framework/fsm/ProcessBase.h"

namespace game {

struct PLGlobalData;
struct PlatformData;

class LaunchProcess : public fw::ProcessBase {
public:
    void OnEnter(std::any context) override;
    void OnUpdate(float) override {}
    void OnExit() override {}

    // The SDK's completion with the host's start-up data.
    void OnPLInitComplete(std::shared_ptr<PLGlobalData> globalData);

    // A WeChat-login path that start-up does not take.
    void OnLoginSuccess(const std::shared_ptr<PlatformData>& data);
    void OnLoginFailed();

    // The host's game id when it reads as a 32-bit integer (surrounding blanks and a sign allowed).
    static bool TryParseGameId(const std::string& text, int& value);

private:
    void AndroidInitialize();
    // Queues event 0; despite the name no login happens here.
    void LoginWeiXin();
    void OnAndroidInitialized(const std::any& sender, const std::any& args);
};

}  // namespace game
