/*
 * Turns text or bytes into AES cipher and back through one private pair, Encrypt and Decrypt,
 * which the public overloads wrap. The form of the cipher follows its type: a string holds Base64,
 * a Bytes holds the raw blocks, so an output must go back through an overload for its own type.
 * Failures come out as std::runtime_error.
 */
#include "framework/data/AESEncryptor.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "lang/Base64.h"
#include "platform/crypto/Aes.h"
#include "platform/engine/MainThread.h"

namespace fw {

namespace {
std::string Random(std::size_t count) {
    std::optional<std::string> bytes = crypto::RandomBytes(count);
    if (!bytes) throw std::runtime_error("AESEncryptor: no random bytes for the key");
    return std::move(*bytes);
}
}  // namespace

// 32 bytes make a 256-bit key and 16 bytes fill one AES block, the size CBC needs for its IV.
AESEncryptor::AESEncryptor() : key_(Random(32)), iv_(Random(16)) {}

AESEncryptor::~AESEncryptor() {
    std::fill(key_.begin(), key_.end(), '\0');
    std::fill(iv_.begin(), iv_.end(), '\0');
}

AESEncryptor& AESEncryptor::Default() {
    // If the constructor throws, the static stays unmade and the next call tries again; a call
    // that comes while another thread is making it waits for that one.
    static AESEncryptor defaultEncryptor;
    return defaultEncryptor;
}

void AESEncryptor::PrepareAhead() {
    engine::Worker::Run([] {
        try {
            (void)Default();
        } catch (const std::exception&) {
            // Made again, and the failure reported, at its first use.
        }
    });
}

// Padding adds 1 to 16 bytes: 5 bytes of text become 16 and 16 become 32, which EncryptToString
// returns as 24 and 44 characters.
std::string AESEncryptor::Encrypt(std::string_view plain) const {
    std::optional<std::string> cipher = crypto::AesCbcEncrypt(key_, iv_, plain);
    if (!cipher) throw std::runtime_error("AESEncryptor: encryption failed");
    return std::move(*cipher);
}

std::string AESEncryptor::Decrypt(std::string_view cipher) const {
    std::optional<std::string> plain = crypto::AesCbcDecrypt(key_, iv_, cipher);
    if (!plain)
        throw std::runtime_error("AESEncryptor: the data is not whole blocks or its padding is invalid");
    return std::move(*plain);
}

std::string AESEncryptor::EncryptToString(std::string_view str) { return lang::Base64Encode(Encrypt(str)); }

std::string AESEncryptor::DecryptToString(std::string_view base64String) {
    return detail::Utf8Text(Decrypt(detail::Base64Bytes(base64String)));
}

std::string AESEncryptor::EncryptToString(const Bytes& bytes) {
    return lang::Base64Encode(Encrypt(detail::AsText(bytes)));
}

std::string AESEncryptor::DecryptToString(const Bytes& bytes) {
    return detail::Utf8Text(Decrypt(detail::AsText(bytes)));
}

Bytes AESEncryptor::EncryptToByte(std::string_view str) { return detail::AsBytes(Encrypt(str)); }

Bytes AESEncryptor::DecryptToByte(std::string_view base64String) {
    return detail::AsBytes(Decrypt(detail::Base64Bytes(base64String)));
}

Bytes AESEncryptor::EncryptToByte(const Bytes& bytes) {
    return detail::AsBytes(Encrypt(detail::AsText(bytes)));
}

Bytes AESEncryptor::DecryptToByte(const Bytes& bytes) {
    return detail::AsBytes(Decrypt(detail::AsText(bytes)));
}

}  // namespace fw
