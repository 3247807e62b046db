/*
 * Runs the start-up exchange with the Android host over callbacks registered by name. The client
 * reports that it is ready, and the host's JSON reply is parsed into the start-up data. Only when
 * that succeeds does the completion run and the user configuration get requested, whose reply ends
 * in PLConfig. Resume and pause calls from the host become queued events.
 */
#include "sdk/bridge/PlatformBridgeForAndroid.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "lang/Json.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/LogMask.h"
#include "sdk/facade/QueueEvent.h"

namespace game {

using fw::LogUtil;

void PlatformBridgeForAndroid::init(PL::CompleteDelegate complete) { Handshake(std::move(complete), true); }

// The ready callback is registered before the ready call goes out, so even an immediate reply
// finds its listener. The callbacks capture this, so the bridge has to outlive them.
void PlatformBridgeForAndroid::Handshake(PL::CompleteDelegate complete, bool splashImpressions) {
    Listener()->AddSingleCallBack("pl_jsbridge_clientreadyback", [this, complete](const std::string& param) {
        LogUtil::Log(Tagged("::init->宿主初始化成功: ") + MaskSecrets(param));
        std::string error;
        std::optional<PLGlobalData> globalData = lang::json::Read<PLGlobalData>(param, &error);
        if (!globalData) {
            // Start-up cannot go on without the host's data; say so rather than wait in silence.
            LogUtil::LogError(Tagged("::init->宿主数据解析失败,启动中止 ") + error);
            return;
        }
        // The completion runs before the configuration is asked for, so its receiver has the
        // start-up data first.
        complete.Invoke(std::make_shared<PLGlobalData>(std::move(*globalData)));
        Listener()->AddSingleCallBack("pl_jsbridge_userConfigBack", [](const std::string& config) {
            if (auto* plconfig = dynamic_cast<PLConfig*>(PL::PLConfig())) plconfig->setConfigString(config);
        });
        bridgeAJC.CallStatic("pl_jsbridge_getUserConfig");
    });
    bridgeAJC.CallStatic("pl_nativebridge_clientready");
    Listener()->AddSingleCallBack("pl_jsbridge_onresume",
                                  [](const std::string&) { QueueEvent(fw::PL_PLATFORM_ONSHOW); });
    Listener()->AddSingleCallBack("pl_jsbridge_onpause",
                                  [](const std::string&) { QueueEvent(fw::PL_PLATFORM_ONHIDE); });
    // False for the bridge without ads, which then never hears of splash impressions.
    if (splashImpressions)
        Listener()->AddSingleCallBack("pl_jsbridge_splashadinfo",
                                      {this, &PlatformBridgeForAndroid::OnSplashAdInfo});
}

}  // namespace game
