#include "sdk/crypto/RSACrypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <regex>
#include <thread>

#include "lang/Base64.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "sdk/crypto/Crypto.h"
#include "sdk/crypto/RSAkeyConvert.h"
#include "tests/support/World.h"

using game::RSACrypto;
using game::RSAkeyConvert;

namespace {

std::string Element(const std::string& xml, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(xml, m, std::regex("<" + name + ">([^<]*)</" + name + ">"))) return "";
    return m[1];
}

std::size_t DecodedSize(const std::string& xml, const std::string& name) {
    return lang::Base64Decode(Element(xml, name)).value_or("").size();
}

std::string Replace(std::string xml, const std::string& name, const std::string& value) {
    std::string old = Element(xml, name);
    std::string open = "<" + name + ">";
    xml.replace(xml.find(open + old) + open.size(), old.size(), value);
    return xml;
}

struct EvpPkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

}  // namespace

TEST(RSACrypto, OneKeyPairPerProcessInTheThreeForms) {
    game::Crypto crypto;
    auto key = crypto.GetRSAKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(crypto.GetRSAKey().get(), key.get());
    EXPECT_EQ(RSACrypto::GenerateRSAKey().get(), key.get());

    // The XML form holds the eight numbers in their order, zero-padded as other platforms write them.
    const std::string& xml = key->XmlString;
    EXPECT_TRUE(std::regex_match(
        xml, std::regex("<RSAKeyValue><Modulus>[^<]+</Modulus><Exponent>[^<]+</Exponent><P>[^<]+</P>"
                        "<Q>[^<]+</Q><DP>[^<]+</DP><DQ>[^<]+</DQ><InverseQ>[^<]+</InverseQ><D>[^<]+</D>"
                        "</RSAKeyValue>")))
        << xml;
    EXPECT_EQ(DecodedSize(xml, "Modulus"), 128u);
    EXPECT_EQ(DecodedSize(xml, "D"), 128u);
    for (const char* half : {"P", "Q", "DP", "DQ", "InverseQ"})
        EXPECT_EQ(DecodedSize(xml, half), 64u) << half;

    // The public key is standard X.509 SubjectPublicKeyInfo DER in one line of Base64.
    EXPECT_EQ(key->PublicKey.find_first_of("\r\n "), std::string::npos);
    std::string spki = lang::Base64Decode(key->PublicKey).value_or("");
    const auto* p = reinterpret_cast<const unsigned char*>(spki.data());
    std::unique_ptr<EVP_PKEY, EvpPkeyFree> pub(d2i_PUBKEY(nullptr, &p, static_cast<long>(spki.size())));
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(p, reinterpret_cast<const unsigned char*>(spki.data()) + spki.size());
    EXPECT_TRUE(EVP_PKEY_is_a(pub.get(), "RSA"));
    EXPECT_EQ(EVP_PKEY_get_bits(pub.get()), 1024);

    // The private key is PKCS#8 of the same pair.
    std::string pkcs8 = lang::Base64Decode(key->PrivateKey).value_or("");
    p = reinterpret_cast<const unsigned char*>(pkcs8.data());
    PKCS8_PRIV_KEY_INFO* info = d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(pkcs8.size()));
    ASSERT_NE(info, nullptr);
    std::unique_ptr<EVP_PKEY, EvpPkeyFree> pair(EVP_PKCS82PKEY(info));
    PKCS8_PRIV_KEY_INFO_free(info);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(EVP_PKEY_eq(pair.get(), pub.get()), 1);

    // Converting back gives the same XML; the public form keeps only modulus and exponent.
    EXPECT_EQ(RSAkeyConvert::PrivateKeyToXml(key->PrivateKey), xml);
    EXPECT_EQ(RSAkeyConvert::PublicKeyToXml(key->PublicKey),
              "<RSAKeyValue><Modulus>" + Element(xml, "Modulus") + "</Modulus><Exponent>" +
                  Element(xml, "Exponent") + "</Exponent></RSAKeyValue>");
    EXPECT_EQ(RSAkeyConvert::XmlToPublicKey(xml), key->PublicKey);
    EXPECT_EQ(RSAkeyConvert::XmlToPrivateKey(xml), key->PrivateKey);
}

TEST(RSACrypto, TextsUpTo117BytesComeBack) {
    game::Crypto crypto;
    const std::string xml = crypto.GetRSAKey()->XmlString;
    std::string chinese;
    for (int i = 0; i < 39; ++i) chinese += "钥";  // 117 UTF-8 bytes
    const std::string texts[] = {"", "k", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", std::string(117, 'x'),
                                 chinese};
    for (const std::string& text : texts) {
        auto cipher = crypto.RSAEncode(text, xml);
        ASSERT_TRUE(cipher.has_value()) << text.size();
        EXPECT_EQ(lang::Base64Decode(*cipher).value_or("").size(), 128u);
        EXPECT_EQ(crypto.RSADecode(*cipher, xml), text);
    }
    // The public form is enough to encrypt to the pair.
    auto publicXml = RSAkeyConvert::PublicKeyToXml(crypto.GetRSAKey()->PublicKey);
    ASSERT_TRUE(publicXml.has_value());
    auto cipher = crypto.RSAEncode("sk", *publicXml);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(crypto.RSADecode(*cipher, xml), "sk");
    // Readers find the elements by name, in any order.
    std::string reordered = "<RSAKeyValue><D>" + Element(xml, "D") + "</D><InverseQ>" +
                            Element(xml, "InverseQ") + "</InverseQ><DQ>" + Element(xml, "DQ") + "</DQ><DP>" +
                            Element(xml, "DP") + "</DP><Q>" + Element(xml, "Q") + "</Q><P>" +
                            Element(xml, "P") + "</P><Exponent>" + Element(xml, "Exponent") +
                            "</Exponent><Modulus>" + Element(xml, "Modulus") + "</Modulus></RSAKeyValue>";
    EXPECT_EQ(crypto.RSADecode(*cipher, reordered), "sk");
}

TEST(RSACrypto, FailuresAreReportedWithoutALogLine) {
    game::Crypto crypto;
    const std::string xml = crypto.GetRSAKey()->XmlString;
    const std::string cipher = crypto.RSAEncode("payload key", xml).value();
    auto otherPair = crypto::RsaKey::Generate(1024);
    ASSERT_TRUE(otherPair.has_value());
    const std::string otherXml = RSAkeyConvert::WriteXml(*otherPair).value();
    const std::string publicXml = RSAkeyConvert::PublicKeyToXml(crypto.GetRSAKey()->PublicKey).value();
    std::string badD = Element(xml, "D");
    badD[5] = badD[5] == 'A' ? 'B' : 'A';

    engine::LogCapture log;
    struct Case {
        std::string content;
        std::string key;
        const char* why;
    } decrypts[] = {
        {cipher, otherXml, "cipher made for another pair"},
        {cipher, publicXml, "no private parameters"},
        {cipher, Replace(xml, "D", badD), "numbers that do not form a pair"},
        {cipher, Replace(xml, "P", "!!"), "an element that is not Base64"},
        {cipher, "<RSAKeyValue></RSAKeyValue>", "no elements"},
        {cipher, "not xml", "no key at all"},
        {"%%%", xml, "content not Base64"},
        {lang::Base64Encode("short"), xml, "content of the wrong length"},
        {"", xml, "empty content"},
    };
    for (const Case& c : decrypts) EXPECT_EQ(crypto.RSADecode(c.content, c.key), std::nullopt) << c.why;
    EXPECT_EQ(crypto.RSAEncode(std::string(118, 'x'), xml), std::nullopt);
    EXPECT_EQ(crypto.RSAEncode("x", "<RSAKeyValue><Modulus>AQAB</Modulus></RSAKeyValue>"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RSACrypto, PairMadeOnAWorkerIsTheOneThatCallsGet) {
    testsupport::World world;
    RSACrypto::StartGenerateRSAKey();
    RSACrypto::StartGenerateRSAKey();  // a second start while it is being made changes nothing
    int told = 0;
    // Either the worker is still busy and the callback comes on the main thread afterwards, or it
    // is done already and nothing is queued.
    const bool queued = RSACrypto::WhenRSAKeyMade([&told] {
        EXPECT_TRUE(engine::MainThread::IsMainThread());
        ++told;
    });
    auto key = RSACrypto::GenerateRSAKey();  // waits for the worker's pair
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->Pair, nullptr);
    EXPECT_EQ(told, 0);
    world.Step(1);
    EXPECT_EQ(told, queued ? 1 : 0);
    EXPECT_FALSE(RSACrypto::WhenRSAKeyMade([] { ADD_FAILURE() << "the pair is made"; }));
    RSACrypto::StartGenerateRSAKey();  // made: no new pair
    EXPECT_EQ(RSACrypto::GenerateRSAKey().get(), key.get());

    // The held pair decrypts as its XML form does, with or without the text.
    const std::string cipher = RSACrypto::RSAEncrypt("payload key", key->XmlString).value();
    EXPECT_EQ(RSACrypto::RSADecrypt(cipher, *key), "payload key");
    EXPECT_EQ(RSACrypto::RSADecrypt(cipher, key->XmlString), "payload key");
    game::RSAKey textOnly{key->PublicKey, key->PrivateKey, key->XmlString, nullptr};
    EXPECT_EQ(RSACrypto::RSADecrypt(cipher, textOnly), "payload key");
    EXPECT_EQ(RSACrypto::RSADecrypt("%%%", *key), std::nullopt);
}

// A decrypt done ahead on a worker answers the next decrypt of that content with the own pair, once;
// any other decrypt is done as always, and a pair made after a reset does not see the old result.
TEST(RSACrypto, DecryptAheadAnswersTheNextDecryptOfItsContent) {
    auto key = RSACrypto::GenerateRSAKey();
    ASSERT_NE(key->Pair, nullptr);
    const std::string first = RSACrypto::RSAEncrypt("first key", key->XmlString).value();
    const std::string second = RSACrypto::RSAEncrypt("second key", key->XmlString).value();
    auto ahead = [](const std::string& content) {
        std::thread worker([&content] { RSACrypto::DecryptAhead(content); });
        worker.join();
    };

    ahead(first);
    EXPECT_EQ(RSACrypto::RSADecrypt(second, key->XmlString), "second key");
    EXPECT_EQ(RSACrypto::RSADecrypt(first, key->XmlString), "first key");
    EXPECT_EQ(RSACrypto::RSADecrypt(first, *key), "first key");  // taken: decrypted again
    ahead("not base64 %%%");
    EXPECT_EQ(RSACrypto::RSADecrypt("not base64 %%%", key->XmlString), std::nullopt);
    EXPECT_EQ(RSACrypto::RSADecrypt(first, key->XmlString), "first key");

    ahead(first);
    RSACrypto::Reset();
    auto fresh = RSACrypto::GenerateRSAKey();
    EXPECT_EQ(RSACrypto::RSADecrypt(first, fresh->XmlString), std::nullopt);
}
