#include "rewards/ad/ADManager.h"

#include "rewards/ad/ABGroupKey.h"
#include "rewards/ad/ABGroupMgr.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/util/TimeUtil.h"

namespace game {

// ---- feed, banner and interstitial wrappers ----

void ADManager::ShowExpress(std::shared_ptr<ExpressAdInfo> info, bool /*force*/) {
    IRule* rule = PL::Rule();
    if (!rule || !rule->ExpressRule()) return;
    rule->ExpressRule()->Show(std::move(info));
}

void ADManager::CloseExpress() {
    IRule* rule = PL::Rule();
    if (!rule || !rule->ExpressRule()) return;
    rule->ExpressRule()->CloseAll();
}

void ADManager::CloseBanner() {
    IRule* rule = PL::Rule();
    if (!rule || !rule->BannerRule()) return;
    rule->BannerRule()->CloseAll();
}

void ADManager::CloseInterstitial() {
    IRule* rule = PL::Rule();
    if (!rule || !rule->InterstitialRule()) return;
    rule->InterstitialRule()->CloseAll();
}

// ---- interstitial policy ----

void ADManager::ShowInterstitial(std::shared_ptr<InterstitialAdInfo> info) {
    // No interstitial before level 2.
    if (GameMgr::Instance()->RemoteData()->level <= 1) return;
    IRule* rule = PL::Rule();
    if (!rule || !rule->InterstitialRule()) return;
    rule->InterstitialRule()->Show(std::move(info));
}

void ADManager::OnAppStart() {
    GameMgr* mgr = GameMgr::Instance();
    if (TimeUtil::IsSameDay(mgr->RemoteData()->CreateTime, mgr->NowTime())) return;
    if (ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::LENGQIDONGKAIPING) > 0) {
        ShowInterstitial(nullptr);
    }
}

}  // namespace game
