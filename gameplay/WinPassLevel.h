#pragma once
// The pass window: a short celebration that closes by itself, at the end of its effect or after
// 1.5 s, whichever comes first. Its closing asks for the next level, so it is the bridge from one
// level to the next. From the level the A/B switch tgcp names on, an interstitial comes with it.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinPassLevel;
}

class WinPassLevel : public BasePaneWindow {
public:
    static constexpr float kCloseSeconds = 1.5f;

    std::string UIName() const override { return "WinPassLevel"; }
    std::string PackageName() const override { return "Tips"; }

    ui::vw_WinPassLevel* GetView() const { return view; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_WinPassLevel* view = nullptr;
};

}  // namespace game
