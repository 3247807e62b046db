#pragma once
// RSA for the key exchange of the login: one 1024-bit pair per process, whose public half goes to
// the game server, which encrypts the payload key to it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct RSAKey {
    std::string PublicKey;   // Base64 of the X.509 SubjectPublicKeyInfo DER
    std::string PrivateKey;  // Base64 of the PKCS#8 PrivateKeyInfo DER
    std::string XmlString;   // the whole pair in the XML key form
};

class RSACrypto {
public:
    // The process's one pair, made on the first call. Should generation ever fail, the call gives an
    // empty key and the next call tries again.
    static std::shared_ptr<const RSAKey> GenerateRSAKey();
    // Base64 of the RSAES-PKCS1-v1_5 cipher of the UTF-8 bytes of content; publickey in the XML form.
    // Fails on a key that does not read and on content longer than the padding allows.
    static std::optional<std::string> RSAEncrypt(std::string_view content, std::string_view publickey);
    // Fails on a key that does not read as a pair, content that is not Base64, and cipher text that
    // was not made for this pair.
    static std::optional<std::string> RSADecrypt(std::string_view content, std::string_view privatekey);

private:
    static std::shared_ptr<const RSAKey> rsaKey;
};

}  // namespace game
