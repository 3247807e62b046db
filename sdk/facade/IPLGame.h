#pragma once
// What the SDK needs of the game above it: the game's video count, which goes to the host with every
// interstitial request, and the transport of the impression reports to the game server. The SDK
// declares it and the game installs its own at start-up (PL::SetGame); until then the count is 0 and
// nothing is reported, as before the game-server login.
#include "lang/Delegate.h"

namespace game {

struct AdPlayInfo;

// The account figures a good impression-report reply brings back.
struct AdInfoReply {
    double PlayerValue = 0;
    int todayVideoCount = 0;
    double roi = 0;
};

class IPLGame {
public:
    using ReplyDelegate = lang::Delegate<void(const AdInfoReply& reply)>;

    virtual ~IPLGame() = default;

    // The video count of the game's account mirror; 0 before the login made it.
    virtual int VideoCount() = 0;
    // Whether the game-server client holds its payload key; without it no report is sent.
    virtual bool CanReport() = 0;
    // Sends one impression report; reply is called for a good reply only, failures are dropped.
    virtual void ReportAdInfo(const AdPlayInfo& info, bool isPreLoad, ReplyDelegate reply) = 0;
};

}  // namespace game
