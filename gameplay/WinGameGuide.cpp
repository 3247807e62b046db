/*
 * Leads the player through a list of board cells, one panel click per cell. OnShow takes the list
 * and places the marker on the first cell; each click is passed to GameMediator for the current
 * cell and moves the marker on. After the last cell, or with an empty list, StopGuide closes the
 * window and hands over to GuideMediator.
 */
#include "gameplay/WinGameGuide.h"

#include <string>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/GuideMediator.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "shell/report/ReportUtil.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/GameScene/vw_GameGuide.h"

namespace game {

void WinGameGuide::OnInitialize() {
    view = Component<ui::vw_GameGuide>();
    SetShowMask(false);
    if (!view || !view->circle || !view->circle->effectContent) return;
    if (UIRigContainer* rig = RigUtil::CreateRig(view->circle->effectContent, "Rig/Game", "fx_ydquan/fx_ydquan"))
        rig->PlayRigOnInitialized("animation", true);
}

void WinGameGuide::AddEvent() {
    if (view && view->panel) view->panel->onClick().Add(gui::EventCallback0(this, &WinGameGuide::OnPanelClick));
}

void WinGameGuide::RemoveEvent() {
    if (view && view->panel) view->panel->onClick().Remove(gui::EventCallback0(this, &WinGameGuide::OnPanelClick));
}

void WinGameGuide::OnShow() {
    BasePaneWindow::OnShow();
    const auto& cells = GameMediator::Instance()->GetGuideList();
    // A copy, so the steps stay fixed while the window is open; a null list counts as empty and
    // ends the guide at once.
    guideList = cells ? *cells : std::vector<int>{};
    curGuideIndex = 0;
    if (guideList.empty()) {
        StopGuide();
        return;
    }
    GuideMediator::Instance()->IsGuide = true;
    MoveToTargetBlock(guideList[0]);
}

void WinGameGuide::MoveToTargetBlock(int cell) {
    if (!view || !view->pos) return;
    const gui::Vector2 global = GameMediator::Instance()->GetGlobalPos(cell);
    view->pos->SetXY(view->GlobalToLocal(global));
}

void WinGameGuide::OnPanelClick() {
    // Ignores clicks that arrive after the last step, when the index equals the list size.
    if (curGuideIndex < 0 || curGuideIndex >= static_cast<int>(guideList.size())) return;
    GameMediator::Instance()->GuideAssignClick(guideList[static_cast<std::size_t>(curGuideIndex)]);
    ++curGuideIndex;
    if (view && view->tipGroup) view->tipGroup->SetVisible(false);
    // Runs after the increment, so a list of three cells reports steps 1, 2 and 3, and the third
    // click ends the guide.
    Report();
    if (CheckGuideDone())
        StopGuide();
    else
        MoveToTargetBlock(guideList[static_cast<std::size_t>(curGuideIndex)]);
}

bool WinGameGuide::CheckGuideDone() const { return curGuideIndex >= static_cast<int>(guideList.size()); }

void WinGameGuide::Report() const { ReportUtil::Report("guide", "step", curGuideIndex); }

void WinGameGuide::StopGuide() {
    Close();
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(false);
    // Must come before CheckGuide, which may set the flag again for its own step.
    GuideMediator::Instance()->IsGuide = false;
    GuideMediator::Instance()->CheckGuide();
}

}  // namespace game
