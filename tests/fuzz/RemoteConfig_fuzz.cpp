// The host's remote configuration, as the host sends it after the handshake ("userConfigBack"): the
// SDK stores and parses it and tells the ad rules, which read their slot lists; then every reader of
// the game asks it what it asks: the slot lists, the hot splash, the A/B values, the top-level
// integers.
//
// Rule: whatever the text, nothing crashes; a reader that finds no value answers its default.
#include <string>

#include "rewards/ad/ABGroupMgr.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/SdkApp.h"

namespace {

const char* const kStartup =
    R"(pl_jsbridge_clientreadyback('{"debug":false,"gameid":"2024","gameName":"纸鹤","userId":"u1",)"
    R"("deviceId":"d1","channelCode":3,"apkChannelCode":0,"gameserverurl":"http://127.0.0.1:1/","vksGroup":2}'))";

}  // namespace

PT_FUZZ_TARGET(RemoteConfig) {
    using namespace game;
    fuzz::SdkApp& app = fuzz::SdkApp::Get();
    static const bool started = [&app] {
        PL::Init([](std::shared_ptr<PLGlobalData>) {});
        app.HostSends(kStartup);
        return true;
    }();
    (void)started;
    app.HostSends("pl_jsbridge_userConfigBack(" + std::string(fuzz::Text(data, size)) + ")");

    auto* config = dynamic_cast<PLConfig*>(PL::PLConfig());
    (void)config->getRewardVedioIdList();
    (void)config->getRewardVedioIdList(std::string("rewardads"));
    (void)config->getBannerIdList();
    (void)config->getInterstitialIdList();
    (void)config->getExpressIdList();
    (void)config->getHotSplashId();
    if (IRule* rule = PL::Rule()) {
        if (rule->RewardRule()) rule->RewardRule()->PreLoad();
        if (rule->InterstitialRule()) rule->InterstitialRule()->PreLoad();
    }
    (void)RemoteConfigValue::TopLevelInt("alipay_fornewuser_open", "fuzz");
    (void)RemoteConfigValue::TopLevelInt("ForceVideoLevel", "fuzz");
    for (const char* key : {ABGroupKey::KAIPINGDENGDAISHIJIAN, ABGroupKey::XIAOCHUCHAPING,
                            ABGroupKey::SHIJIANCHAPING})
        (void)ABGroupMgr::Instance()->getConfigByKey<int>(key);
    app.host.ClearCalls();
    return 0;
}
