#pragma once
// The first scene. Behind it the host shows its launch splash; the scene waits for the splash and
// queues event 807 once, when the splash is over or the wait runs out. The start gate of the main
// process counts that event.
#include <any>
#include <cstdint>
#include <string>

#include "shell/ui/BasePaneScene.h"

namespace fw {
class IEventManager;
}

namespace game {

namespace ui {
class vw_loadingscene;
}

class LoadingScene : public BasePaneScene {
public:
    static constexpr int kDefaultMaxDelayTime = 10;  // seconds
    static constexpr float kSplashStartedWait = 5.0f;
    static constexpr const char* kSplashReply = "pl_jsbridge_laucnsplashadback";
    static constexpr const char* kNoSplashReply = "pl_jsbridge_noSplashBack";

    std::string UIName() const override { return "loadingscene"; }
    std::string PackageName() const override { return "loading"; }

    // The wait in seconds, and whether it is over.
    int MaxDelayTime() const { return maxDelayTime; }
    bool LaunchSplashOver() const { return launchSplashOver; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void OnSelectClick();
    void OnProtocolClick();
    void OnConcealClick();
    void OnLoginClick();
    void PlayRig();

    void OnSplashShowBack();
    void OnSplashReply(const std::string& param);
    void NoSplashBack(const std::any& sender, const std::any& args);
    void OnNoSplashReply(const std::string& param);
    void OnVksConfig(const std::any& sender, const std::any& args);
    void StopTimer();
    void LaunchAdOver();

    static std::int64_t NowSeconds();

    ui::vw_loadingscene* view = nullptr;
    int maxDelayTime = kDefaultMaxDelayTime;
    int countDownTimer = 0;
    bool launchSplashOver = false;
    std::int64_t showTimeStramp = 0;
    fw::IEventManager* eventManager = nullptr;
};

}  // namespace game
