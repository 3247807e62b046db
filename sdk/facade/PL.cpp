#include "sdk/facade/PL.h"

#include "sdk/bridge/PlatformBridge.h"
#include "sdk/config/PLConfig.h"
#include "sdk/crypto/Crypto.h"
#include "sdk/user/UserAccount.h"

namespace game {

namespace {
// Made on first read, never replaced, and never freed: reply handlers and timers may reach them until
// the process ends.
struct Services {
    game::PlatformBridge* platform = nullptr;
    game::Crypto* crypto = nullptr;
    game::PLConfig* plconfig = nullptr;
    game::UserAccount* account = nullptr;
    std::shared_ptr<PLGlobalData> globalData;
};

Services& services() {
    static Services s;
    return s;
}
}  // namespace

IPlatformBridge* PL::PlatformBridge() {
    auto& s = services();
    if (!s.platform) s.platform = new game::PlatformBridge();
    return s.platform;
}

std::shared_ptr<PLGlobalData> PL::GlobalData() { return services().globalData; }

void PL::SetGlobalData(std::shared_ptr<PLGlobalData> globalData) {
    services().globalData = std::move(globalData);
}

ICrypto* PL::Crypto() {
    auto& s = services();
    if (!s.crypto) s.crypto = new game::Crypto();
    return s.crypto;
}

IPLConfig* PL::PLConfig() {
    auto& s = services();
    if (!s.plconfig) s.plconfig = new game::PLConfig();
    return s.plconfig;
}

IAccount* PL::Account() {
    auto& s = services();
    if (!s.account) s.account = new game::UserAccount();
    return s.account;
}

void PL::reportEvent(const std::string& eventName, const std::string& eventProp) {
    PlatformBridge()->reportEventByShenCe(eventName, eventProp);
}

}  // namespace game
