#pragma once
// The video-loading window: opened when the host has not started a rewarded video within a second of
// the request. It plays its loading animation once and, 5 s later, gives up: it closes, raises the
// time-out (event 502) with its copy of the request and tells the player to try again.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "rewards/ad/ShowVideoContext.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_videoLoadingEffectContainer;
}
class UIRigContainer;

class WinVideoLoadingEffectContainer : public BasePaneWindow {
public:
    static constexpr float kCloseSeconds = 5.0f;
    // The time-out's 5 s start after the animation's one play, or after this long when the animation
    // has not played by then (it may never load).
    static constexpr float kAnimationWaitSeconds = 5.0f;

    std::string UIName() const override { return "videoLoadingEffectContainer"; }
    std::string PackageName() const override { return "A_Common"; }
    bool FullScreen() const override { return true; }

    // Whether the window is open for this request.
    bool Holds(const VideoRequestState* request) const;
    // The request it is open for; nullptr while closed.
    const ShowVideoContext* Param() const { return param.get(); }
    int CloseTimeID() const { return closeTimeID; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void OnClose() override;

private:
    void PlayLoading();
    // Starts the 5 s once per showing, at the animation's end or when waiting for it ran out.
    void StartCloseTimer(int showing);
    void OnTimeOut();
    void StopTimers();

    ui::vw_videoLoadingEffectContainer* view = nullptr;
    engine::Weak<UIRigContainer> rigContainer;
    std::shared_ptr<ShowVideoContext> param;
    int closeTimeID = 0;
    int animationWaitID = 0;
    // Counts the showings, so an animation end from an earlier showing starts nothing.
    int showing = 0;
};

}  // namespace game
