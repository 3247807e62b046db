#pragma once
// The XML key form (<RSAKeyValue> with Base64 big-endian numbers) and its conversions to the Base64
// DER forms: X.509 SubjectPublicKeyInfo for the public key, PKCS#8 PrivateKeyInfo for the pair.
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Rsa.h"

namespace game {

class RSAkeyConvert {
public:
    // From the XML form with private parameters to Base64 PKCS#8 DER.
    static std::optional<std::string> XmlToPrivateKey(std::string_view xml);
    // From the XML form (public, or with private parameters) to Base64 SubjectPublicKeyInfo DER.
    static std::optional<std::string> XmlToPublicKey(std::string_view xml);
    // The other direction.
    static std::optional<std::string> PrivateKeyToXml(std::string_view base64Der);
    static std::optional<std::string> PublicKeyToXml(std::string_view base64Der);

    // Reads the elements by name. With needPrivate, all eight must be there and form one pair;
    // otherwise only Modulus and Exponent are read.
    static std::optional<crypto::RsaKey> ReadXml(std::string_view xml, bool needPrivate);
    // The pair with its private parameters when the key has them, else the public form.
    static std::optional<std::string> WriteXml(const crypto::RsaKey& key);
};

}  // namespace game
