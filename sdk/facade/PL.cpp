#include "sdk/facade/PL.h"

#include <utility>
#include <vector>

#include "sdk/bridge/PlatformBridge.h"
#include "sdk/config/PLConfig.h"
#include "sdk/crypto/Crypto.h"
#include "sdk/facade/IPLGame.h"
#include "sdk/rule/PLRule.h"
#include "sdk/user/UserAccount.h"

namespace game {

namespace {
// The game's side before the game has installed its own: no account mirror and no payload key yet.
class NoGame : public IPLGame {
public:
    int VideoCount() override { return 0; }
    bool CanReport() override { return false; }
    void ReportAdInfo(const AdPlayInfo&, bool, ReplyDelegate) override {}
};

// Made on first read, never replaced, and never freed: reply handlers and timers may reach them until
// the process ends.
struct Services {
    game::PlatformBridge* platform = nullptr;
    game::Crypto* crypto = nullptr;
    game::PLConfig* plconfig = nullptr;
    game::UserAccount* account = nullptr;
    game::PLRule* rule = nullptr;
    std::shared_ptr<PLGlobalData> globalData;
    IPLGame* game = new NoGame();
};

Services& services() {
    static Services s;
    return s;
}

// Services replaced by a reset, never freed.
std::vector<Services>& retired() {
    static auto* r = new std::vector<Services>();
    return *r;
}

// The channel whose build shows no ads.
constexpr int kNoAdChannel = 70;

// The SDK's part of the handshake's completion, before the game's own.
void Complete(std::shared_ptr<PLGlobalData> globalData, const PL::CompleteDelegate& complete) {
    if (!globalData) return;
    PL::SetGlobalData(std::move(globalData));
    std::shared_ptr<PLGlobalData> stored = PL::GlobalData();
    if (auto* config = dynamic_cast<game::PLConfig*>(PL::PLConfig())) config->setGameId(stored->gameid);
    if (auto* rule = dynamic_cast<game::PLRule*>(PL::Rule())) rule->init();
    if (auto* account = dynamic_cast<game::UserAccount*>(PL::Account())) account->init();
    if (stored->apkChannelCode == kNoAdChannel) {
        if (auto* facade = dynamic_cast<game::PlatformBridge*>(PL::PlatformBridge())) facade->transToNoAd();
    }
    complete.Invoke(PL::GlobalData());
}
}  // namespace

void PL::Init(CompleteDelegate complete) {
    auto* facade = dynamic_cast<game::PlatformBridge*>(PlatformBridge());
    facade->init([complete](std::shared_ptr<PLGlobalData> globalData) { Complete(std::move(globalData), complete); });
}

void PL::Reset() { retired().push_back(std::exchange(services(), Services{})); }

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

IRule* PL::Rule() {
    auto& s = services();
    if (!s.rule) s.rule = new game::PLRule();
    return s.rule;
}

IPLGame* PL::Game() { return services().game; }

void PL::SetGame(std::unique_ptr<IPLGame> game) {
    if (game) delete std::exchange(services().game, game.release());
}

void PL::reportEvent(const std::string& eventName, const std::string& eventProp) {
    PlatformBridge()->reportEventByShenCe(eventName, eventProp);
}

}  // namespace game
