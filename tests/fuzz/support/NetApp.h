#pragma once
// The game's data, event and network modules in a headless world, as the fuzz targets of server
// replies need them, with the game manager observing the replies it reads: made once per process and
// kept, with a loopback server that answers every path with the body it is given.
#include <string>

#include "framework/net/INetManager.h"
#include "tests/platform/http/LoopbackServer.h"

namespace fuzz {

// The payload key the replies are scrambled with.
inline constexpr const char* kPayloadKey = "Q7W3E9R1T5Y2U8I4O6P0ASDFGHJKLZXCVBNM";

class NetApp {
public:
    static NetApp& Get();

    // The game-server client, its data module, and the server behind it.
    fw::INetManager* net = nullptr;
    fw::IDataManager* data = nullptr;
    httptest::LoopbackServer server;

    // Steps frames until done() holds; false when the request time-out and more passed first.
    bool RunUntil(const std::function<bool()>& done);
    void RunFor(double seconds);

private:
    NetApp();
};

}  // namespace fuzz
