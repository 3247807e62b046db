#pragma once
// The red-packet window of play: opens when the player clears a triple of red-packet tiles, offers a
// small free amount and a larger one for a rewarded video, and forces the video at every N-th
// opening (RedBagMgr::isForceVideo).
#include <memory>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinEliminateRed;
class vw_EliminateRedComp;
}  // namespace ui

struct GetFreeRewardNetReceiveData;
struct EndVideoNetReceiveData;

enum class EnumWinEliminateRedType : int { EliminateBlock = 0 };

struct ShowEliminateRedData {
    int type = static_cast<int>(EnumWinEliminateRedType::EliminateBlock);
};

class WinEliminateRed : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinEliminateRed"; }
    std::string PackageName() const override { return "RedBag"; }

    // The free-claim buttons (btn_normal1, btn_normal2, btn_close). A forced opening plays the video
    // instead. A claim that fails keeps the window open; btn_close then lets the player leave.
    void OnClickNormal();
    void OnClickClose();
    // The video buttons (btn_video1, btn_video2): the video without force.
    void OnClickVideo();
    // The video claim, forced or not.
    void ShowVideo(bool force);
    void AfterCase() {}

    bool IsForce() const { return isForce; }
    int WinType() const { return winType; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_EliminateRedComp* Content() const;
    void SetFreeMoney(int cents);
    void StartEffects();
    void DestroyEffects();
    void OnNormalGet(bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply);
    void OnVideoGet(bool ok, std::shared_ptr<EndVideoNetReceiveData> reply);
    void CloseWin();

    ui::vw_WinEliminateRed* view = nullptr;
    bool isForce = false;
    int winType = 0;
    // Set while the video is being asked for: a refusal heard then (the click gap) is not a failed
    // video and leaves the forced rule in place.
    bool askingVideo = false;
    // A free claim of this showing failed: the close button no longer claims.
    bool claimFailed = false;
    // Answers of an earlier showing are not this showing's.
    int showing = 0;
};

}  // namespace game
