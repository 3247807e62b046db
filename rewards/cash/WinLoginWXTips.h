#pragma once
// Asks the player to log in with WeChat. The login button works only while the agreement box is
// ticked; the box starts unticked at every opening.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinLoginWXTips;
}

class WinLoginWXTips : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinLoginWXTips"; }
    std::string PackageName() const override { return "GameScene"; }
    ui::vw_WinLoginWXTips* View() const { return view; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void updateWXBtnState();
    void OnCloseClick() { Close(); }
    void OnClickBindWX();
    void OnClickTxtBtn();
    void OnClickYHXY();
    void OnClickYSXY();

    ui::vw_WinLoginWXTips* view = nullptr;
};

}  // namespace game
