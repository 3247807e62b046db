#pragma once
// RSA keys on OpenSSL's EVP layer: generation, the standard DER forms, the raw components and
// RSAES-PKCS1-v1_5. Byte buffers travel in std::string. Every failure is a value, never an exception.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace crypto {

// Unsigned big-endian integers. D is as long as the modulus and the five CRT values half as long,
// zero-padded in front, the way the XML key form of other platforms writes them.
struct RsaComponents {
    std::string modulus;
    std::string exponent;
    std::string d;
    std::string p;
    std::string q;
    std::string dp;
    std::string dq;
    std::string inverseQ;
};

class RsaKey {
public:
    // A fresh pair with the public exponent 65537.
    static std::optional<RsaKey> Generate(int bits);
    // X.509 SubjectPublicKeyInfo DER of an RSA key; the whole input must be the structure.
    static std::optional<RsaKey> FromPublicDer(std::string_view der);
    // PKCS#8 PrivateKeyInfo DER of an RSA key; the whole input must be the structure.
    static std::optional<RsaKey> FromPrivateDer(std::string_view der);
    // Modulus and exponent only.
    static std::optional<RsaKey> FromPublicComponents(std::string_view modulus, std::string_view exponent);
    // All eight values; a set that does not form a consistent pair fails.
    static std::optional<RsaKey> FromPrivateComponents(const RsaComponents& c);

    bool HasPrivate() const { return hasPrivate_; }
    int Bits() const;

    std::optional<std::string> PublicDer() const;   // SubjectPublicKeyInfo
    std::optional<std::string> PrivateDer() const;  // PrivateKeyInfo; nullopt without private part
    // Without a private part only modulus and exponent are filled.
    std::optional<RsaComponents> Components() const;

    // PKCS#1 v1.5 padding; fails when the plain text is longer than the modulus size less 11 bytes.
    std::optional<std::string> Encrypt(std::string_view plain) const;
    // Fails without a private part, or when the cipher text was not made for this key.
    std::optional<std::string> Decrypt(std::string_view cipher) const;

private:
    struct Free {
        void operator()(evp_pkey_st* key) const;
    };
    RsaKey(evp_pkey_st* key, bool hasPrivate) : key_(key), hasPrivate_(hasPrivate) {}

    std::unique_ptr<evp_pkey_st, Free> key_;
    bool hasPrivate_ = false;
};

}  // namespace crypto
