/*
 * Checks AES-CBC, random bytes and RSA keys, with all binary data held in std::string. Failures
 * come back as an empty optional, and the tests that provoke them end by looking at OpenSSL's
 * error queue, which must be empty because a leftover entry could be taken for the error of a
 * later call. The RSA tests share one key pair that they only read, and build further keys from
 * its DER forms or its components.
 */
#include <gtest/gtest.h>
#include <openssl/err.h>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Rsa.h"

namespace {

// Turns each pair of hex digits into one byte, so "2b7e" gives 0x2b and 0x7e. An odd last digit is
// dropped, as the loop needs a full pair, and std::stoi throws if a pair holds no hex digit to
// read.
std::string Hex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

}  // namespace

TEST(Aes, CbcMatchesTheStandardVectorAndPadsWithPkcs7) {
    // First block of the CBC-AES128 example of NIST SP 800-38A.
    const std::string key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = Hex("000102030405060708090a0b0c0d0e0f");
    auto cipher = crypto::AesCbcEncrypt(key, iv, Hex("6bc1bee22e409f96e93d7e117393172a"));
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 32u);  // a whole block of padding follows a whole block of text
    // In CBC the first block depends on the key, the iv and the first block of text alone, so it
    // can be compared although padding adds a second block.
    EXPECT_EQ(cipher->substr(0, 16), Hex("7649abac8119b246cee98e9b12e9197d"));
}

TEST(Aes, RoundTripsEveryKeySizeAndLength) {
    const std::string iv = crypto::RandomBytes(16).value();
    for (std::size_t keySize : {16u, 24u, 32u}) {
        const std::string key = crypto::RandomBytes(keySize).value();
        for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 1000u}) {
            std::string plain(n, '\0');
            // Gives neighbouring bytes different values; past 255 the cast keeps the low byte, so
            // i = 9 gives 279 and is stored as 23.
            for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<char>(i * 31);
            auto cipher = crypto::AesCbcEncrypt(key, iv, plain);
            ASSERT_TRUE(cipher.has_value());
            // Padding adds 1 to 16 bytes, never none: 0 and 15 bytes give 16, 16 gives 32, and
            // 1000 gives 1008.
            EXPECT_EQ(cipher->size(), (n / 16 + 1) * 16);
            EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, *cipher), plain);
        }
    }
}

TEST(Aes, BadArgumentsAndDataFail) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    // 16 bytes of text give 32 of cipher, so the cuts below leave first a broken block (20) and
    // then a whole block without its padding (16).
    const std::string cipher = crypto::AesCbcEncrypt(key, iv, std::string(16, '\0')).value();
    // 20 bytes is none of the AES key sizes 16, 24 and 32, and the 8 byte iv after it is half a
    // block.
    EXPECT_EQ(crypto::AesCbcEncrypt(std::string(20, 'k'), iv, "x"), std::nullopt);
    EXPECT_EQ(crypto::AesCbcEncrypt(key, std::string(8, 'i'), "x"), std::nullopt);
    EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, ""), std::nullopt);
    EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, cipher.substr(0, 20)), std::nullopt);
    // The first block alone ends in a zero byte, which is no valid padding.
    EXPECT_EQ(crypto::AesCbcDecrypt(key, iv, cipher.substr(0, 16)), std::nullopt);
    EXPECT_EQ(ERR_peek_error(), 0u);
}

TEST(Aes, RandomBytesHaveTheAskedLengthAndDiffer) {
    EXPECT_EQ(crypto::RandomBytes(0), "");
    auto a = crypto::RandomBytes(32);
    auto b = crypto::RandomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
}

// Generating an RSA key is slow, so one pair is made before the first test of the suite and
// deleted after the last. It is static because gtest builds a new fixture object for each test; a
// test that changed it would affect the others.
class RsaKeyTest : public testing::Test {
protected:
    static void SetUpTestSuite() { pair_ = new crypto::RsaKey(crypto::RsaKey::Generate(1024).value()); }
    static void TearDownTestSuite() {
        delete pair_;
        pair_ = nullptr;
    }
    static crypto::RsaKey* pair_;
};
crypto::RsaKey* RsaKeyTest::pair_ = nullptr;

TEST_F(RsaKeyTest, DerFormsAndComponentsReadBack) {
    EXPECT_EQ(pair_->Bits(), 1024);
    EXPECT_TRUE(pair_->HasPrivate());
    auto c = pair_->Components().value();
    EXPECT_EQ(c.modulus.size(), 128u);
    // The length is given because the literal holds a zero byte, at which a string built from the
    // pointer alone would end.
    EXPECT_EQ(c.exponent, std::string("\x01\x00\x01", 3));
    EXPECT_EQ(c.d.size(), 128u);
    // 1024 bits are 128 bytes, and the values that belong to one prime take half, 64. The sizes
    // must hold for a random key, so leading zero bytes have to be kept.
    for (const std::string* half : {&c.p, &c.q, &c.dp, &c.dq, &c.inverseQ}) EXPECT_EQ(half->size(), 64u);

    auto pub = crypto::RsaKey::FromPublicDer(pair_->PublicDer().value()).value();
    EXPECT_FALSE(pub.HasPrivate());
    EXPECT_EQ(pub.PrivateDer(), std::nullopt);
    EXPECT_EQ(pub.Components()->modulus, c.modulus);
    EXPECT_TRUE(pub.Components()->d.empty());

    auto fromDer = crypto::RsaKey::FromPrivateDer(pair_->PrivateDer().value()).value();
    auto fromParts = crypto::RsaKey::FromPrivateComponents(c).value();
    auto fromPublicParts = crypto::RsaKey::FromPublicComponents(c.modulus, c.exponent).value();
    EXPECT_EQ(fromDer.Components()->d, c.d);
    // DER has one encoding for the same values, so equal bytes mean that the key rebuilt from its
    // parts is the same key.
    EXPECT_EQ(fromParts.PrivateDer(), pair_->PrivateDer());
    EXPECT_EQ(fromPublicParts.PublicDer(), pair_->PublicDer());
}

TEST_F(RsaKeyTest, Pkcs1RoundTripAndItsLimits) {
    auto pub = crypto::RsaKey::FromPublicDer(pair_->PublicDer().value()).value();
    // PKCS #1 v1.5 padding takes at least 11 bytes of the 128 byte block, so 117 is the longest
    // text that fits and 118 must fail.
    auto cipher = pub.Encrypt(std::string(117, 'a'));
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), 128u);
    EXPECT_NE(pub.Encrypt(std::string(117, 'a')), cipher);  // random padding
    EXPECT_EQ(pair_->Decrypt(*cipher), std::string(117, 'a'));
    EXPECT_EQ(pub.Decrypt(*cipher), std::nullopt);
    EXPECT_EQ(pub.Encrypt(std::string(118, 'a')), std::nullopt);
    // Without its first byte the cipher is 127 bytes, shorter than the key's block.
    EXPECT_EQ(pair_->Decrypt(cipher->substr(1)), std::nullopt);
    EXPECT_EQ(ERR_peek_error(), 0u);
}

TEST_F(RsaKeyTest, MalformedKeysAreRefused) {
    std::string spki = pair_->PublicDer().value();
    std::string pkcs8 = pair_->PrivateDer().value();
    auto c = pair_->Components().value();
    auto swapped = c;
    // Both halves keep their proper size of 64 bytes, so only a check of the values against each
    // other can refuse this key.
    std::swap(swapped.dp, swapped.dq);
    EXPECT_EQ(crypto::RsaKey::FromPublicDer(""), std::nullopt);
    // One byte too many is refused as well as one too few: the key must fill the whole input.
    EXPECT_EQ(crypto::RsaKey::FromPublicDer(spki + "x"), std::nullopt);
    EXPECT_EQ(crypto::RsaKey::FromPublicDer(spki.substr(0, spki.size() - 1)), std::nullopt);
    // Each reader takes its own form alone, so a private key is not accepted as a public one, nor
    // the other way round below.
    EXPECT_EQ(crypto::RsaKey::FromPublicDer(pkcs8), std::nullopt);
    EXPECT_EQ(crypto::RsaKey::FromPrivateDer(pkcs8 + "x"), std::nullopt);
    EXPECT_EQ(crypto::RsaKey::FromPrivateDer(spki), std::nullopt);
    EXPECT_EQ(crypto::RsaKey::FromPrivateComponents(swapped), std::nullopt);
    EXPECT_EQ(crypto::RsaKey::FromPublicComponents("", c.exponent), std::nullopt);
    EXPECT_EQ(ERR_peek_error(), 0u);
}
