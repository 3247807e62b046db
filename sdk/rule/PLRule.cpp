#include "sdk/rule/PLRule.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/net/INetManager.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/BannerRule.h"
#include "sdk/rule/ExpressRule.h"
#include "sdk/rule/FullVideoRule.h"
#include "sdk/rule/InterstitialRule.h"
#include "sdk/rule/RewardRule.h"
#include "sdk/rule/RuleSupport.h"
#include "sdk/user/IAccount.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"

namespace game {

namespace {

std::optional<std::string> TextOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// The loaded ad with the greatest eCPM; the first of equal ones.
std::optional<AdPlayInfo> Best(const std::optional<std::vector<AdPlayInfo>>& loaded) {
    if (!loaded || loaded->empty()) return std::nullopt;
    const AdPlayInfo* pick = &loaded->front();
    for (const AdPlayInfo& info : *loaded)
        if (info.ecpm > pick->ecpm) pick = &info;
    return *pick;
}

void OnReportReply(fw::NetResult<GameAdInfoNetReceiveData> result) {
    if (result.Status != 200 || !result.Data || result.Data->error != 0) return;
    IAccount* account = PL::Account();
    account->SetEcpmAve(result.Data->PlayerValue);
    account->SetROI(result.Data->roi);
    account->SetTodayVideoCount(result.Data->todayVideoCount);
}

}  // namespace

PLRule::~PLRule() {
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_PRELOAD_OVER, fw::EventDelegate(this, &PLRule::OnRewardLoad));
}

void PLRule::init() {
    bannerRule = std::make_unique<game::BannerRule>();
    rewardRule = std::make_unique<game::RewardRule>();
    fullVideoRule = std::make_unique<game::FullVideoRule>();
    expressRule = std::make_unique<game::ExpressRule>();
    interstitialRule = std::make_unique<game::InterstitialRule>();
}

void PLRule::PreLoad(double sixart) {
    PL::Account()->SetEcpmAve(sixart);
    if (fw::IEventManager* bus = rules::Bus(TAG))
        bus->Subscribe(fw::PL_PRELOAD_OVER, fw::EventDelegate(this, &PLRule::OnRewardLoad));
    if (rewardRule) rewardRule->PreLoad();
    if (interstitialRule) interstitialRule->PreLoad();
}

void PLRule::OnRewardLoad() {
    if (auto* bus = fw::App::Module<fw::IEventManager>())
        bus->Unsubscribe(fw::PL_PRELOAD_OVER, fw::EventDelegate(this, &PLRule::OnRewardLoad));
    IPlatformBridge* bridge = rules::Bridge();
    if (std::optional<AdPlayInfo> video = Best(bridge->GetRewardLoadedInfo())) ReportAdInfo(video, true);
    if (std::optional<AdPlayInfo> interstitial = Best(bridge->GetInterstitialLoadedInfo()))
        ReportAdInfo(interstitial, true);
}

void PLRule::ReportAdInfo(const std::optional<AdPlayInfo>& info, bool isPreLoad) {
    if (!info || HttpNetSetting::SecretKey().empty()) return;
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError(std::string(TAG) + "::ReportAdInfo->没有网络模块");
        return;
    }
    RequestGameAdInfoData request;
    request.sourceId = TextOf(info->sourceId);
    request.ecpm = info->ecpm;
    request.stgId = TextOf(info->stgId);
    request.adSourceType = info->adSourceType;
    request.adPositionType = info->adPositionType;
    request.sessionId = TextOf(info->sessionId);
    request.adCodeId = TextOf(info->adCodeId);
    request.adAppPackageName = TextOf(info->adAppPackageName);
    request.isRewardVerify = info->isRewardVerify;
    request.isSameResource = info->isSameResource;
    request.isClick = info->isClick;
    request.isPreLoad = isPreLoad;
    net->SendObjectReceiveAsync<GameAdInfoNetReceiveData>(
        MessageType::ReportAdInfo, request,
        lang::Delegate<void(fw::NetResult<GameAdInfoNetReceiveData>)>(&OnReportReply), true);
}

}  // namespace game
