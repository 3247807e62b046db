#pragma once
// The short window of a granted relife: its effect plays once, then it closes, at the latest after
// 1.5 s; an A/B switch may ask for an interstitial after it.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinGameRelifeSuccess;
}

class WinGameRelifeSuccess : public BasePaneWindow {
public:
    static constexpr float kCloseSeconds = 1.5f;

    std::string UIName() const override { return "WinGameRelifeSuccess"; }
    std::string PackageName() const override { return "GameScene"; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_WinGameRelifeSuccess* view = nullptr;
    int closeTimer = 0;
};

}  // namespace game
