/*
 * Offers keyed text scrambling and RSA behind the ICrypto interface, holding no state, so keys are
 * passed in with each call.
 */
#pragma once
#include "sdk/crypto/ICrypto.h"

namespace game {

class Crypto final : public ICrypto {
public:
    std::string EncodeString(std::string_view input, std::string_view key) override;
    // Callers must test the result: nullopt means the input did not decode.
    std::optional<std::string> DecodeString(std::string_view input, std::string_view key) override;
    std::optional<std::string> RSAEncode(std::string_view input, std::string_view key) override;
    std::optional<std::string> RSADecode(std::string_view input, std::string_view key) override;
    std::shared_ptr<const RSAKey> GetRSAKey() override;
};

}  // namespace game
