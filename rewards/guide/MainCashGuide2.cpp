/*
 * Runs the hint as a chain: OnEnter decides whether it is needed and schedules SetMask, SetMask
 * shows the mask, and the mask's tap reaches OnClick, which completes the step.
 */
#include "rewards/guide/MainCashGuide2.h"

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "rewards/cash/WinCashMain.h"
#include "shell/ui/windows/WinMask.h"

namespace game {

MainCashGuide2::MainCashGuide2() : self(std::make_shared<MainCashGuide2*>(this)) {}
MainCashGuide2::~MainCashGuide2() = default;

void MainCashGuide2::OnEnter() {
    if (completed || mask.Busy()) return;
    if (CashGuideMask::BestLoadedEcpm() >= CashGuideMask::kHighEcpm) {
        completed = true;
        return;
    }
    auto* ui = fw::App::Module<fw::IUIManager>();
    if (!ui) return;
    if (!ui->IsOpen<WinCashMain>()) ui->Show<WinCashMain>();
    // Both the delayed call and the mask's callback go through self, so neither reaches a guide
    // that is gone.
    mask.OpenLater<WinMask2>(WhileAlive(self, &MainCashGuide2::SetMask));
}

void MainCashGuide2::SetMask() {
    auto context = CashGuideMask::Context(kLowerHole, WhileAlive(self, &MainCashGuide2::OnClick));
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinMask2>(context, -1, fw::UILayer::Overlay);
}

void MainCashGuide2::OnClick() {
    // A repeated tap after completion does nothing.
    if (completed) return;
    mask.Done();
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Close<WinMask2>();
    completed = true;
}

}  // namespace game
