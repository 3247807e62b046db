#pragma once
// The SDK's crypto service: the payload scrambler of the game-server protocol and the RSA key
// exchange of the login. Failures come back as nullopt; nothing here logs a secret.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/crypto/RSACrypto.h"

namespace game {

class ICrypto {
public:
    virtual ~ICrypto() = default;
    virtual std::string EncodeString(std::string_view input, std::string_view key) = 0;
    virtual std::optional<std::string> DecodeString(std::string_view input, std::string_view key) = 0;
    // key in the XML form; the public form is enough.
    virtual std::optional<std::string> RSAEncode(std::string_view input, std::string_view key) = 0;
    // key: a pair in the XML form.
    virtual std::optional<std::string> RSADecode(std::string_view input, std::string_view key) = 0;
    // The process's one key pair; the same object on every call.
    virtual std::shared_ptr<const RSAKey> GetRSAKey() = 0;
};

}  // namespace game
