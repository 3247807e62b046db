#pragma once
// AES in CBC mode with PKCS#7 padding. Byte buffers travel in std::string, as lang/Base64 takes them.
// Every failure is a value: nullopt, never an exception.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace crypto {

// Bytes from the system's secure generator; nullopt if it cannot deliver.
std::optional<std::string> RandomBytes(std::size_t count);

// The key length picks the cipher: 16, 24 or 32 bytes for AES-128, -192 or -256. The IV is 16 bytes.
// Any other length fails.
std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
// Fails on a wrong key or IV length, a cipher text that is not whole blocks, or bad padding.
std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

}  // namespace crypto
