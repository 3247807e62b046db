#pragma once
// Opens when a WeChat login or bind failed, and lets the player try again.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_winTipForBindWX;
}

class WinTipForBindWX : public BasePaneWindow {
public:
    std::string UIName() const override { return "winTipForBindWX"; }
    std::string PackageName() const override { return "Tips"; }
    ui::vw_winTipForBindWX* View() const { return view; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void OnCloseClick() { Close(); }
    void OnClickBindWX();

    ui::vw_winTipForBindWX* view = nullptr;
};

}  // namespace game
