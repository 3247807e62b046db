/*
 * Sets up a skeletal character, a random tip and a random rank number at each showing, and takes
 * the character down again at each closing. The view is fetched once in OnInitialize, and the
 * other methods reach its parts through null checks, so a missing part is left out and the rest
 * still works. Both buttons share one handler, which closes the window and then resets the game.
 */
#include "gameplay/WinGameOverFail.h"

#include "gameplay/GameMediator.h"
#include "platform/engine/Random.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/GameFail/vw_GameFailBtn1.h"
#include "views/GameFail/vw_WinGameOverFail.h"
#include "views/GameFail/vw_WinGameOverFailContent.h"

namespace game {

namespace {

// Gives null as soon as one link of the chain is missing. OnShow and OnClose both use it, so the
// rig is destroyed on the same loader it was created on.
gui::GLoader3D* Character(ui::vw_WinGameOverFail* view) {
    ui::vw_WinGameOverFailContent* content = view ? view->Content : nullptr;
    return content && content->effect ? content->effect->effectContent : nullptr;
}

}  // namespace

WinGameOverFail::WinGameOverFail()
    : tips{"真的只差亿点点", "失败是成功的妈妈", "12345，上山打老虎，想要过此关，就要肝肝肝"} {}

void WinGameOverFail::OnInitialize() { view = Component<ui::vw_WinGameOverFail>(); }

void WinGameOverFail::AddEvent() {
    ui::vw_WinGameOverFailContent* content = view ? view->Content : nullptr;
    if (!content) return;
    gui::EventCallback0 restart(this, &WinGameOverFail::OnCancelClick);
    if (content->btn_ok) content->btn_ok->onClick().Add(restart);
    if (content->btn_cancel) content->btn_cancel->onClick().Add(restart);
}

void WinGameOverFail::RemoveEvent() {
    ui::vw_WinGameOverFailContent* content = view ? view->Content : nullptr;
    if (!content) return;
    // Built from the same object and method as in AddEvent, so that it names the handler added
    // there.
    gui::EventCallback0 restart(this, &WinGameOverFail::OnCancelClick);
    if (content->btn_ok) content->btn_ok->onClick().Remove(restart);
    if (content->btn_cancel) content->btn_cancel->onClick().Remove(restart);
}

void WinGameOverFail::OnShow() {
    BasePaneWindow::OnShow();
    if (gui::GLoader3D* loader = Character(view)) {
        if (UIRigContainer* rig = RigUtil::CreateRig(loader, "Rig/Game", "ghostfox/ghostfox")) {
            // The animations are started from the completion callback because the rig has to be
            // loaded before it can play. "appear" runs once and "idle" is queued behind it as a
            // loop.
            rig->OnInitializeCompleted(UIRigContainer::InitializeCompletedAction([](UIRigContainer* loaded) {
                loaded->PlayRig("appear", false);
                loaded->AddRig("idle", true, 1.0f);
            }));
        }
    }
    ui::vw_WinGameOverFailContent* content = view ? view->Content : nullptr;
    if (!content) return;
    // Range has to leave out its upper bound here: with three tips the index may be 0, 1 or 2, and
    // 3 would read past the array.
    const std::string& line = tips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))];
    if (content->failTip) content->failTip->SetText(line);
    if (content->txt_rank) content->txt_rank->SetText(std::to_string(engine::Random::Range(0, kRankLimit)));
}

void WinGameOverFail::OnClose() {
    BasePaneWindow::OnClose();
    // Every showing loads the character again.
    if (gui::GLoader3D* loader = Character(view)) RigUtil::DestroyRig(loader);
}

void WinGameOverFail::OnCancelClick() {
    Close();
    GameMediator::Instance()->ResetGame();
}

}  // namespace game
