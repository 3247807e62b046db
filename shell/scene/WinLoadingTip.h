#pragma once
// A small message box of the loading package. Nothing in the game opens it.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_winLoadingTip;
}

struct WinLoadingTipData {
    std::string tips;
    std::string isFrom;  // not read
};

class WinLoadingTip : public BasePaneWindow {
public:
    std::string UIName() const override { return "winLoadingTip"; }
    std::string PackageName() const override { return "loading"; }

protected:
    void OnInitialize() override;
    // Fills the text only; unlike other windows its showing queues no event 900.
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void SetText(const std::string& tips);
    void OnBtnSureClick();

    ui::vw_winLoadingTip* view = nullptr;
};

}  // namespace game
