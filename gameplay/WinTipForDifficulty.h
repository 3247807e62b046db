#pragma once
// The difficulty tip of the pass reply: the prop and relife counts of its "degree" (an int array of
// four: entry 0 the props, entry 3 the relifes), closed by its button.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinTipForDifficulty;
}

class WinTipForDifficulty : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinTipForDifficulty"; }
    std::string PackageName() const override { return "Tips"; }

    ui::vw_WinTipForDifficulty* GetView() const { return view; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    // With an argument other than four ints, the texts stay as they are.
    void OnShow() override;

private:
    void OnClickOK() { Close(); }

    ui::vw_WinTipForDifficulty* view = nullptr;
};

}  // namespace game
