#pragma once
// The bridge facade: forwards every operation to the bridge in use for this platform. Until init puts
// one in place, a stand-in logs each call and answers nothing, false or null.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"

namespace game {

class PlatformBridge : public IPlatformBridge {
public:
    static constexpr std::string_view TAG = "PlatformBridge";

    PlatformBridge();

    // Puts the bridge for this platform in place and starts its handshake; once, from PL::Init.
    void init(PL::CompleteDelegate complete);
    // Replaces the phone's bridge by the one without ads and starts its handshake; once, on channel 70.
    void transToNoAd();

    // Makes bridge the one in use. A replaced bridge is kept for the rest of the run: the reply
    // handlers it registered stay at the listener until other handlers take their names, and they
    // may still reach it.
    void Install(std::unique_ptr<IPlatformBridge> bridge);
    IPlatformBridge* Current() const { return platform.get(); }

#define PL_BRIDGE_FORWARD(R, Name, Params, Args) \
    R Name Params override { return platform->Name Args; }
    PL_BRIDGE_OPERATIONS(PL_BRIDGE_FORWARD)
#undef PL_BRIDGE_FORWARD

private:
    // Puts a new bridge of kind B in place and starts its handshake.
    template <class B>
    void Start(PL::CompleteDelegate complete) {
        LogBridge(B::TAG);
        auto bridge = std::make_unique<B>();
        B* started = bridge.get();
        Install(std::move(bridge));
        started->init(std::move(complete));
    }

    static void LogBridge(std::string_view tag);

    std::unique_ptr<IPlatformBridge> platform;
    std::vector<std::unique_ptr<IPlatformBridge>> retired;
};

}  // namespace game
