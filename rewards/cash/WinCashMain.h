#pragma once
// The withdrawal page: red money, the withdrawable sum, the level table with the ratio and the
// estimated days of each range, and the withdraw-all button. Every request but the one sent at close
// goes through the withdrawal mediator.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace gui {
class GObject;
}

namespace game {

namespace ui {
class vw_winCashMain;
}

class WinCashMain : public BasePaneWindow {
public:
    std::string UIName() const override { return "winCashMain"; }
    std::string PackageName() const override { return "CashMain"; }

    // The range text and suffix of row index with the current row current ("1-12关（当前）").
    static std::string LevelText(int index, int current);

    ui::vw_winCashMain* View() const { return view; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void OnClose() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void RefreshUI();
    void UpdateCashMain();
    void OnItemRenderer(int index, gui::GObject* item);
    void OnInfoCLick();
    void OnExplainClick();
    void OnNoticeClick();
    void OnDraw();
    void OnBtnToUp();
    void OnClickBack();

    ui::vw_winCashMain* view = nullptr;
    int curLevelConfigIndex = 0;
};

}  // namespace game
