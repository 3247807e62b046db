#include "sdk/bridge/PlatformBridge.h"

#include <string>

#include "framework/core/LogUtil.h"
#include "platform/engine/Application.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/bridge/PlatformBridgeForAndroidNoAD.h"
#include "sdk/bridge/PlatformBridgeForEditor.h"

namespace game {

namespace {

template <class... A>
void Ignore(const A&...) {}

// The bridge before init: every call is a mistake of the caller's, logged and answered with nothing.
class NoBridge : public IPlatformBridge {
public:
#define PL_BRIDGE_REFUSE(R, Name, Params, Args)                          \
    R Name Params override {                                             \
        Ignore Args;                                                     \
        fw::LogUtil::LogError("PlatformBridge::" #Name "->平台桥未初始化"); \
        return R();                                                      \
    }
    PL_BRIDGE_OPERATIONS(PL_BRIDGE_REFUSE)
#undef PL_BRIDGE_REFUSE
};

}  // namespace

PlatformBridge::PlatformBridge() : platform(std::make_unique<NoBridge>()) {}

// In the editor there is no host: the editor's bridge answers everything itself.
void PlatformBridge::init(PL::CompleteDelegate complete) {
    if (engine::Application::isEditor())
        Start<PlatformBridgeForEditor>(std::move(complete));
    else
        Start<PlatformBridgeForAndroid>(std::move(complete));
}

void PlatformBridge::transToNoAd() { Start<PlatformBridgeForAndroidNoAD>(nullptr); }

void PlatformBridge::LogBridge(std::string_view tag) {
    fw::LogUtil::Log("PlatformBridge::init->" + std::string(tag));
}

void PlatformBridge::Install(std::unique_ptr<IPlatformBridge> bridge) {
    if (!bridge) return;
    retired.push_back(std::move(platform));
    platform = std::move(bridge);
}

}  // namespace game
