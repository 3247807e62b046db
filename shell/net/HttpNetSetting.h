#pragma once
// The game-server client's settings, filled at launch from the host's start-up data. Main thread only.
#include <chrono>
#include <optional>
#include <string>

#include "framework/data/IEncryptor.h"

namespace game {

class HttpNetSetting {
public:
    // The prefix of every game-server URL; ends with "/". The development values stand until the host's
    // start-up data replaces them.
    static inline std::string ServerUrl = "http://127.0.0.1:8080/";
    static inline std::chrono::milliseconds Timeout = std::chrono::seconds(5);
    static inline int GameID = 10001;
    static inline std::string OpenID = "pickthree-dev-device";
    // The payload key, encrypted with the process's AES encryptor; none until the first login.
    static inline std::optional<fw::Bytes> CodeArray;
    static inline std::string MarketingPlatform;
    static inline int ChannelCode = 0;
    static inline std::string PlUserId;
    static inline std::string PlDeviceId;
    static inline std::string NickName;
    static inline std::string IconUrl;
    static inline bool IsNatureChannel = false;
    // The static file host of the withdrawal notice ("<host>/config/<id>/CashRule.txt"): empty for the
    // game server's own address, 0 for the game's id.
    static inline std::string CashRuleHost;
    static inline int CashRuleGameID = 0;

    // The payload key in plain text for one use; empty while none is set. It stays encrypted in memory
    // between uses and is never written anywhere.
    static std::string SecretKey();
    static void SetSecretKey(const std::string& value);
};

}  // namespace game
