/*
 * Makes, loads, exports and uses RSA keys through OpenSSL's EVP interface. Generation, DER input
 * and raw numbers all end in an EVP_PKEY owned by an RsaKey, together with a flag that says
 * whether the private half is there; export and decryption consult that flag before they reach for
 * private values. OpenSSL objects sit in unique_ptr wrappers, so an early return frees them. The
 * null-returning helpers leave OpenSSL's error queue as it is, and their callers empty it through
 * Fail.
 */
#include "platform/crypto/Rsa.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>
#include <vector>

namespace crypto {
namespace {

struct CtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
// Wipes the number before freeing it, since it may be a private value.
struct BnFree {
    void operator()(BIGNUM* bn) const { BN_clear_free(bn); }
};
struct BldFree {
    void operator()(OSSL_PARAM_BLD* bld) const { OSSL_PARAM_BLD_free(bld); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};
struct P8Free {
    void operator()(PKCS8_PRIV_KEY_INFO* p8) const { PKCS8_PRIV_KEY_INFO_free(p8); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Ctx = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;
using Bn = std::unique_ptr<BIGNUM, BnFree>;
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Every failure path empties the error queue so that a later, unrelated call does not see it.
template <typename T>
std::optional<T> Fail() {
    ERR_clear_error();
    return std::nullopt;
}

bool IsRsa(EVP_PKEY* key) { return key != nullptr && EVP_PKEY_is_a(key, "RSA") == 1; }

// Reads big-endian bytes; leading zeros do not change the value. Empty input gives null, which
// makes a missing component fail in FromParams instead of counting as zero.
Bn ToBn(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    return Bn(BN_bin2bn(Bytes(bytes), static_cast<int>(bytes.size()), nullptr));
}

// Reads one number of the key as big-endian bytes. minLength is a floor, not a limit: with 0, the
// exponent 65537 gives the three bytes 01 00 01, while a 127-byte value with minLength 128 gets
// one zero byte in front.
std::optional<std::string> BnParam(EVP_PKEY* key, const char* name, int minLength) {
    // Starting from null makes OpenSSL allocate the number, which the wrapper below then owns.
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) return Fail<std::string>();
    Bn bn(raw);
    int length = std::max(BN_num_bytes(bn.get()), minLength);
    std::string out(static_cast<std::size_t>(length), '\0');
    if (BN_bn2binpad(bn.get(), reinterpret_cast<unsigned char*>(out.data()), length) != length) {
        return Fail<std::string>();
    }
    return out;
}

// Takes over a buffer that OpenSSL allocated: copies it into a string and frees it, wiping it
// first when it holds a private key. A length of zero or less is how the i2d calls report failure.
std::optional<std::string> TakeDer(unsigned char* der, int length, bool secret) {
    if (length <= 0 || der == nullptr) return Fail<std::string>();
    std::string out(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
    if (secret) {
        OPENSSL_clear_free(der, static_cast<std::size_t>(length));
    } else {
        OPENSSL_free(der);
    }
    return out;
}

// Builds a key from named numbers; selection says whether they form a public key or a full pair.
// One empty number fails the whole key.
Pkey FromParams(const std::pair<const char*, std::string_view>* values, std::size_t count, int selection) {
    std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
    if (!bld) return nullptr;
    // The builder refers to the numbers until the parameters are made, so they live to the end.
    std::vector<Bn> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        Bn bn = ToBn(values[i].second);
        if (!bn || OSSL_PARAM_BLD_push_BN(bld.get(), values[i].first, bn.get()) != 1) return nullptr;
        // The builder holds pointers to the BIGNUMs. Moving the wrapper, or the vector growing,
        // leaves those addresses as they were.
        numbers.push_back(std::move(bn));
    }
    std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(bld.get()));
    Ctx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1) return nullptr;
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata(ctx.get(), &key, selection, params.get()) != 1) return nullptr;
    return Pkey(key);
}

// Prepares a context for one operation with PKCS#1 v1.5 padding. The init call comes first because
// padding and parameters belong to the operation it selects.
Ctx CipherCtx(EVP_PKEY* key, bool encrypt) {
    Ctx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx) return nullptr;
    int init = encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get());
    if (init != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) return nullptr;
#ifdef OSSL_ASYM_CIPHER_PARAM_IMPLICIT_REJECTION
    if (!encrypt) {
        // Callers must learn that a cipher text was not made for this key; a substitute message
        // would pass on as a wrong payload key.
        unsigned int off = 0;
        OSSL_PARAM p[] = {OSSL_PARAM_construct_uint(OSSL_ASYM_CIPHER_PARAM_IMPLICIT_REJECTION, &off),
                          OSSL_PARAM_construct_end()};
        if (EVP_PKEY_CTX_set_params(ctx.get(), p) != 1) return nullptr;
    }
#endif
    return ctx;
}

}  // namespace

// Defined here because the header only declares evp_pkey_st and does not include OpenSSL.
void RsaKey::Free::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }

std::optional<RsaKey> RsaKey::Generate(int bits) {
    Ctx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) != 1) {
        return Fail<RsaKey>();
    }
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_generate(ctx.get(), &key) != 1) return Fail<RsaKey>();
    return RsaKey(key, true);
}

std::optional<RsaKey> RsaKey::FromPublicDer(std::string_view der) {
    if (der.empty() || der.size() > static_cast<std::size_t>(LONG_MAX)) return std::nullopt;
    const unsigned char* p = Bytes(der);
    // d2i_PUBKEY moves p past what it has read, so p short of the end means extra bytes after the
    // structure, and the input is refused.
    Pkey key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
    if (!IsRsa(key.get()) || p != Bytes(der) + der.size()) return Fail<RsaKey>();
    return RsaKey(key.release(), false);
}

std::optional<RsaKey> RsaKey::FromPrivateDer(std::string_view der) {
    if (der.empty() || der.size() > static_cast<std::size_t>(LONG_MAX)) return std::nullopt;
    const unsigned char* p = Bytes(der);
    // Parsing the PKCS#8 wrapper explicitly keeps other private key encodings out, such as a bare
    // PKCS#1 RSAPrivateKey.
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, P8Free> info(
        d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der.size())));
    if (!info || p != Bytes(der) + der.size()) return Fail<RsaKey>();
    Pkey key(EVP_PKCS82PKEY(info.get()));
    if (!IsRsa(key.get())) return Fail<RsaKey>();
    return RsaKey(key.release(), true);
}

std::optional<RsaKey> RsaKey::FromPublicComponents(std::string_view modulus, std::string_view exponent) {
    const std::pair<const char*, std::string_view> values[] = {{OSSL_PKEY_PARAM_RSA_N, modulus},
                                                               {OSSL_PKEY_PARAM_RSA_E, exponent}};
    Pkey key = FromParams(values, std::size(values), EVP_PKEY_PUBLIC_KEY);
    if (!key) return Fail<RsaKey>();
    return RsaKey(key.release(), false);
}

std::optional<RsaKey> RsaKey::FromPrivateComponents(const RsaComponents& c) {
    // Each number is matched by its name, not by its place in the list. All eight must be
    // non-empty, since ToBn gives null for an empty one.
    const std::pair<const char*, std::string_view> values[] = {
        {OSSL_PKEY_PARAM_RSA_N, c.modulus},    {OSSL_PKEY_PARAM_RSA_E, c.exponent},
        {OSSL_PKEY_PARAM_RSA_D, c.d},          {OSSL_PKEY_PARAM_RSA_FACTOR1, c.p},
        {OSSL_PKEY_PARAM_RSA_FACTOR2, c.q},    {OSSL_PKEY_PARAM_RSA_EXPONENT1, c.dp},
        {OSSL_PKEY_PARAM_RSA_EXPONENT2, c.dq}, {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, c.inverseQ}};
    Pkey key = FromParams(values, std::size(values), EVP_PKEY_KEYPAIR);
    if (!key) return Fail<RsaKey>();
    // The numbers come from text; a set that does not belong together is refused here rather than
    // giving wrong results later.
    Ctx check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!check || EVP_PKEY_pairwise_check(check.get()) != 1) return Fail<RsaKey>();
    return RsaKey(key.release(), true);
}

int RsaKey::Bits() const { return EVP_PKEY_get_bits(key_.get()); }

std::optional<std::string> RsaKey::PublicDer() const {
    unsigned char* der = nullptr;
    int length = i2d_PUBKEY(key_.get(), &der);
    return TakeDer(der, length, false);
}

std::optional<std::string> RsaKey::PrivateDer() const {
    if (!hasPrivate_) return std::nullopt;
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, P8Free> info(EVP_PKEY2PKCS8(key_.get()));
    if (!info) return Fail<std::string>();
    unsigned char* der = nullptr;
    int length = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der);
    return TakeDer(der, length, true);
}

std::optional<RsaComponents> RsaKey::Components() const {
    EVP_PKEY* key = key_.get();
    RsaComponents c;
    auto n = BnParam(key, OSSL_PKEY_PARAM_RSA_N, 0);
    auto e = BnParam(key, OSSL_PKEY_PARAM_RSA_E, 0);
    if (!n || !e) return std::nullopt;
    c.modulus = std::move(*n);
    c.exponent = std::move(*e);
    if (!hasPrivate_) return c;
    int full = static_cast<int>(c.modulus.size());
    // For a 2048-bit key full is 256 and half is 128. Rounding up gives an odd modulus length
    // enough room: 129 bytes make 65.
    int half = (full + 1) / 2;
    // Ties each OpenSSL name to its padded length and its field in c, so one loop fills all six.
    struct Part {
        const char* name;
        int length;
        std::string* into;
    } parts[] = {
        {OSSL_PKEY_PARAM_RSA_D, full, &c.d},          {OSSL_PKEY_PARAM_RSA_FACTOR1, half, &c.p},
        {OSSL_PKEY_PARAM_RSA_FACTOR2, half, &c.q},    {OSSL_PKEY_PARAM_RSA_EXPONENT1, half, &c.dp},
        {OSSL_PKEY_PARAM_RSA_EXPONENT2, half, &c.dq}, {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, half, &c.inverseQ}};
    for (const Part& part : parts) {
        auto value = BnParam(key, part.name, part.length);
        if (!value) return std::nullopt;
        *part.into = std::move(*value);
    }
    return c;
}

// The first call, without an output buffer, only asks for the size; the second encrypts. With a
// 2048-bit key the result is 256 bytes and the plain text may hold up to 245.
std::optional<std::string> RsaKey::Encrypt(std::string_view plain) const {
    Ctx ctx = CipherCtx(key_.get(), true);
    std::size_t length = 0;
    if (!ctx || EVP_PKEY_encrypt(ctx.get(), nullptr, &length, Bytes(plain), plain.size()) != 1) {
        return Fail<std::string>();
    }
    std::string out(length, '\0');
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, Bytes(plain),
                         plain.size()) != 1) {
        return Fail<std::string>();
    }
    out.resize(length);
    return out;
}

std::optional<std::string> RsaKey::Decrypt(std::string_view cipher) const {
    if (!hasPrivate_ || cipher.empty()) return std::nullopt;
    Ctx ctx = CipherCtx(key_.get(), false);
    std::size_t length = 0;
    if (!ctx || EVP_PKEY_decrypt(ctx.get(), nullptr, &length, Bytes(cipher), cipher.size()) != 1) {
        return Fail<std::string>();
    }
    std::string out(length, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, Bytes(cipher),
                         cipher.size()) != 1) {
        return Fail<std::string>();
    }
    // The size asked for first is an upper bound; the second call sets the true one. With a
    // 2048-bit key, a five-byte message shrinks out from 256 to 5.
    out.resize(length);
    return out;
}

}  // namespace crypto
