#include "rewards/signin/WinSignIn.h"

#include "rewards/signin/SignInMediator.h"
#include "shell/data/GameLocalData.h"
#include "shell/game/GameMgr.h"

namespace game {

void WinSignIn::OnShow() {
    BasePaneWindow::OnShow();
    SignInMediator::Instance()->RequestSignInHomeData(nullptr);
    GameMgr::Instance()->Data()->TodaySignShowed = true;
}

}  // namespace game
