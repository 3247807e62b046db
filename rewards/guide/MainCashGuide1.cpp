/*
 * Opens the cash window, points at one place in it through a mask and waits for the player's tap.
 * OnEnter picks the road by the best loaded eCPM and has CashGuideMask show the matching mask
 * after its delay; OnClick finishes the step. On the high road the tap also calls DrawWxHandle, on
 * the low road it only closes the mask.
 */
#include "rewards/guide/MainCashGuide1.h"

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/redbag/WinAppleRed.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/windows/WinMask.h"

namespace game {

MainCashGuide1::MainCashGuide1() : self(std::make_shared<MainCashGuide1*>(this)) {}
MainCashGuide1::~MainCashGuide1() = default;

void MainCashGuide1::OnEnter() {
    // Entered again while its hint is on its way or shows: the hint stays as it is.
    if (completed || mask.Busy()) return;
    auto* ui = fw::App::Module<fw::IUIManager>();
    if (!ui) return;
    // While one of these conditions holds the step stays open, and a later entry tests them again.
    if (GameMgr::Instance()->RemoteData()->level <= 1 || !GameMediator::Instance()->Initialized() ||
        ui->IsOpen<WinAppleRed>())
        return;
    // Kept in a field because OnClick must close the mask type chosen here, whatever the eCPM is
    // by then: 149.9, or 0 with no video loaded, takes WinMask1, and 150 takes WinMask.
    lowEcpm = CashGuideMask::BestLoadedEcpm() < CashGuideMask::kHighEcpm;
    ui->Show<WinCashMain>();
    if (lowEcpm)
        mask.OpenLater<WinMask1>(WhileAlive(self, &MainCashGuide1::SetMask1));
    else
        mask.OpenLater<WinMask>(WhileAlive(self, &MainCashGuide1::SetMask));
}

void MainCashGuide1::SetMask() {
    auto context = CashGuideMask::Context(kWithdrawHole, WhileAlive(self, &MainCashGuide1::OnClick));
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinMask>(context, -1, fw::UILayer::Overlay);
}

void MainCashGuide1::SetMask1() {
    auto context = CashGuideMask::Context(kLevelTableHole, WhileAlive(self, &MainCashGuide1::OnClick));
    if (auto* ui = fw::App::Module<fw::IUIManager>())
        ui->Show<WinMask1>(context, -1, fw::UILayer::Overlay, fw::NavigationMode::None);
}

void MainCashGuide1::OnClick() {
    if (completed) return;
    // Done comes before the close, so that the mask's hide event is no longer watched when the tap
    // takes it away.
    mask.Done();
    auto* ui = fw::App::Module<fw::IUIManager>();
    if (lowEcpm) {
        if (ui) ui->Close<WinMask1>();
    } else {
        CashMediator::Instance()->DrawWxHandle();
        if (ui) ui->Close<WinMask>();
    }
    completed = true;
}

}  // namespace game
