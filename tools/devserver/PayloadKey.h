#pragma once
// The payload key of one login: chosen here, sent to the game sealed to its RSA public key.
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// A fresh key of 40 to 64 distinct ASCII units, none of them a lower-case letter. The scrambler
// needs exactly that: distinct units, no a-z (its short form owns them), and at least 33 units so
// that every code point fits in four digits. ASCII keeps the sealed key far below the 117 bytes that
// a 1024-bit RSA key can carry.
std::string MakePayloadKey();

// Base64 of the key encrypted with RSAES-PKCS1-v1_5 to the public key given as Base64 of its X.509
// SubjectPublicKeyInfo DER (the login's token). nullopt when the token is no such key, or the key
// too small to carry the payload key.
std::optional<std::string> SealPayloadKey(std::string_view token, std::string_view key);

}  // namespace devserver
