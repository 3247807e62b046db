#pragma once
// The level-1 tap guide: an overlay that points at the guide tiles one after the other; each tap on
// it makes the board take the tile pointed at, so the player's first three taps form the first triple.
#include <string>
#include <vector>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_GameGuide;
}

class WinGameGuide : public BasePaneWindow {
public:
    std::string UIName() const override { return "GameGuide"; }
    std::string PackageName() const override { return "GameScene"; }

    void MoveToTargetBlock(int cell);
    void OnPanelClick();
    bool CheckGuideDone() const;
    void Report() const;
    void StopGuide();

    const std::vector<int>& GuideList() const { return guideList; }
    int CurGuideIndex() const { return curGuideIndex; }
    ui::vw_GameGuide* GetView() const { return view; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    ui::vw_GameGuide* view = nullptr;
    std::vector<int> guideList;
    int curGuideIndex = 0;
};

}  // namespace game
