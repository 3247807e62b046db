/*
 * Encrypts and decrypts with AES-CBC through OpenSSL's EVP layer and draws random bytes. Both
 * directions share Run, which checks the lengths, sets up a context and makes the update and final
 * calls; decryption adds its own check for whole blocks first. No state is kept between calls, and
 * OpenSSL's error queue is emptied when one of its calls fails.
 */
#include "platform/crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace crypto {
namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

constexpr std::size_t kBlock = 16;

const EVP_CIPHER* CipherFor(std::size_t keyLength) {
    switch (keyLength) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::optional<std::string> Run(bool encrypt, std::string_view key, std::string_view iv, std::string_view in) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    // The upper bound keeps both the length passed to OpenSSL and the padded output length within
    // int.
    if (cipher == nullptr || iv.size() != kBlock || in.size() > static_cast<std::size_t>(INT_MAX) - kBlock) {
        return std::nullopt;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32. One spare block
    // therefore covers encryption, and the resize below cuts the excess.
    std::string out(in.size() + kBlock, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(in), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) {
        // Bad padding lands here; the error queue must not leak into later calls.
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

std::optional<std::string> RandomBytes(std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::string out(count, '\0');
    if (count == 0) return out;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
    return Run(true, key, iv, plain);
}

std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
    // Padding turns even an empty plain text into one 16-byte block, so a valid cipher text is
    // never empty.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    return Run(false, key, iv, cipher);
}

}  // namespace crypto
