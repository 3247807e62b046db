/*
 * Declares a popup without argument or state of its own, built on the shared pane window base
 * whose hooks it overrides.
 */
#pragma once
// The withdrawal rules; their text is the UI package's.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_winDrawCashRule;
}

class WinCashDrawRule : public BasePaneWindow {
public:
    std::string UIName() const override { return "winDrawCashRule"; }
    std::string PackageName() const override { return "CashMain"; }
    ui::vw_winDrawCashRule* View() const { return view; }

protected:
    void OnInitialize() override;
    void OnClose() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void OnClickClose() { Close(); }

    // Null until OnInitialize binds it, so View() can return null before then.
    ui::vw_winDrawCashRule* view = nullptr;
};

}  // namespace game
