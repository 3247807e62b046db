#pragma once
// The prop window: sells one prop of the level for a rewarded video or for its diamond price, with
// the level's remaining chances and a feed ad below.
#include <memory>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

struct DiamondReLifeReceiveData;
struct EndVideoNetReceiveData;

namespace ui {
class vw_WinGameProp;
}

// The window's argument: the prop index offered.
struct ShowGamePropData {
    int Type = 0;
};

class WinGameProp : public BasePaneWindow {
public:
    static constexpr float kRewardDelaySeconds = 2.5f;
    static constexpr int kExpressGap = 130;

    std::string UIName() const override { return "WinGameProp"; }
    std::string PackageName() const override { return "GameScene"; }

    ui::vw_WinGameProp* GetView() const { return view; }

    void RefreshUI();
    void OnVideoClick();
    void OnDiamondClick();
    void OnVideoResult(bool success, std::shared_ptr<EndVideoNetReceiveData> reply);
    void OnDiamondResult(bool success, std::shared_ptr<DiamondReLifeReceiveData> reply);
    void OnCloseClick() { Close(); }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    int CurrentType() const;

    ui::vw_WinGameProp* view = nullptr;
};

}  // namespace game
