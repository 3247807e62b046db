#pragma once
// The settings window: who the player is (open id, game id, WeChat name and avatar), music and sound
// switches, the user agreement and privacy policy, copying the open id, the host's feedback page and
// logout. Five taps on the hidden spot within two seconds of the first reveal the statistics group
// (total withdrawn, ROI, video revenue, recent eCPM) for the rest of the run; it opens nothing.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_Setting;
class vw_SetContent;
}  // namespace ui

class WinSetting : public BasePaneWindow {
public:
    // The tap window of the hidden spot, seconds, and the taps that reveal the group.
    static constexpr float kGMWindowSeconds = 2.0f;
    static constexpr int kGMTaps = 5;

    std::string UIName() const override { return "Setting"; }
    std::string PackageName() const override { return "Setting"; }

    // Does nothing; nothing calls it.
    void ShowRig() {}

    int GMCount() const { return gmCount; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    void RefreshUI();

    void OnClickClose();
    void OnClickMusic();
    void OnClickSound();
    void OnClickProtocol();
    void OnClickConceal();
    void OnClickBtnUnregister();
    void OnClickCopy();
    void OnClickFeedBack();
    void OnGM();

    ui::vw_SetContent* Content() const;

    ui::vw_Setting* view = nullptr;
    int gmCount = 0;
    int gmTimer = -1;
};

}  // namespace game
