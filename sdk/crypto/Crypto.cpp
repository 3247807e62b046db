/*
 * Implements the crypto interface by forwarding: text scrambling goes to EDcodeString, RSA to
 * RSACrypto. Results pass through unchanged, including the nullopt of a failed decode.
 */
#include "sdk/crypto/Crypto.h"

#include "sdk/crypto/EDcodeString.h"

namespace game {

std::string Crypto::EncodeString(std::string_view input, std::string_view key) {
    return EDcodeString::EncodeString(input, key);
}

// Needs the key the text was encoded with; an empty input or key returns the input unchanged.
std::optional<std::string> Crypto::DecodeString(std::string_view input, std::string_view key) {
    return EDcodeString::DecodeString(input, key);
}

std::optional<std::string> Crypto::RSAEncode(std::string_view input, std::string_view key) {
    return RSACrypto::RSAEncrypt(input, key);
}

std::optional<std::string> Crypto::RSADecode(std::string_view input, std::string_view key) {
    return RSACrypto::RSADecrypt(input, key);
}

std::shared_ptr<const RSAKey> Crypto::GetRSAKey() { return RSACrypto::GenerateRSAKey(); }

}  // namespace game
