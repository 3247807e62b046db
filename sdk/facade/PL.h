#pragma once
// The one entry point of the SDK layer. Each service is made on first use and kept for the whole run.
#include <memory>
#include <string>

#include "lang/Delegate.h"
#include "sdk/facade/PLGlobalData.h"

namespace game {

class IPlatformBridge;
class ICrypto;
class IPLConfig;
class IAccount;
class IRule;
class IPLGame;

class PL {
public:
    using CompleteDelegate = lang::Delegate<void(std::shared_ptr<PLGlobalData> globalData)>;

    // Starts the SDK: the start-up handshake with the host. Called once, by the launch process.
    static void Init(CompleteDelegate complete);

    static IPlatformBridge* PlatformBridge();
    // The host's start-up data; null until the handshake has delivered it.
    static std::shared_ptr<PLGlobalData> GlobalData();
    // Written by the start-up handshake only.
    static void SetGlobalData(std::shared_ptr<PLGlobalData> globalData);
    static ICrypto* Crypto();
    static IPLConfig* PLConfig();
    static IAccount* Account();
    static IRule* Rule();
    // The game's side of the SDK; a stand-in that knows no game until SetGame.
    static IPLGame* Game();
    // Installed once by the game at start-up; kept for the whole run.
    static void SetGame(std::unique_ptr<IPLGame> game);

    // Back to the state of a fresh process: every service is made again on next use. The old ones
    // stay alive until the process ends. For tests that run many cases in one process.
    static void Reset();

    // Analytics: eventProp is a JSON text.
    static void reportEvent(const std::string& eventName, const std::string& eventProp);
};

}  // namespace game
