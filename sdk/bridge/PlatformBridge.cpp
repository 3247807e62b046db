#include "sdk/bridge/PlatformBridge.h"

#include <string>

#include "framework/core/LogUtil.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/bridge/PlatformBridgeForAndroidNoAD.h"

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

// The headless engine is never the editor: the game always speaks to a host, the phone's or the
// simulated one.
void PlatformBridge::init(PL::CompleteDelegate complete) { Start<PlatformBridgeForAndroid>(std::move(complete)); }

void PlatformBridge::transToNoAd() { Start<PlatformBridgeForAndroidNoAD>(nullptr); }

void PlatformBridge::Install(std::unique_ptr<IPlatformBridge> bridge) {
    if (!bridge) return;
    retired.push_back(std::move(platform));
    platform = std::move(bridge);
}

}  // namespace game
