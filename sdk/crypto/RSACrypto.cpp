#include "sdk/crypto/RSACrypto.h"

#include "framework/core/LogUtil.h"
#include "lang/Base64.h"
#include "sdk/crypto/RSAkeyConvert.h"

namespace game {

std::shared_ptr<const RSAKey> RSACrypto::rsaKey;

std::shared_ptr<const RSAKey> RSACrypto::GenerateRSAKey() {
    if (rsaKey) return rsaKey;
    auto made = std::make_shared<RSAKey>();
    std::optional<crypto::RsaKey> pair = crypto::RsaKey::Generate(1024);
    std::optional<std::string> xml = pair ? RSAkeyConvert::WriteXml(*pair) : std::nullopt;
    std::optional<std::string> privateKey = xml ? RSAkeyConvert::XmlToPrivateKey(*xml) : std::nullopt;
    std::optional<std::string> publicKey = xml ? RSAkeyConvert::XmlToPublicKey(*xml) : std::nullopt;
    if (!privateKey || !publicKey) {
        // Keeping a half-made key would send an empty token for the rest of the run.
        fw::LogUtil::LogError("RSACrypto::GenerateRSAKey->生成RSA密钥失败");
        return made;
    }
    made->XmlString = std::move(*xml);
    made->PrivateKey = std::move(*privateKey);
    made->PublicKey = std::move(*publicKey);
    rsaKey = std::move(made);
    return rsaKey;
}

std::optional<std::string> RSACrypto::RSAEncrypt(std::string_view content, std::string_view publickey) {
    std::optional<crypto::RsaKey> key = RSAkeyConvert::ReadXml(publickey, false);
    std::optional<std::string> cipher = key ? key->Encrypt(content) : std::nullopt;
    if (!cipher) return std::nullopt;
    return lang::Base64Encode(*cipher);
}

std::optional<std::string> RSACrypto::RSADecrypt(std::string_view content, std::string_view privatekey) {
    std::optional<crypto::RsaKey> key = RSAkeyConvert::ReadXml(privatekey, true);
    if (!key) return std::nullopt;
    std::optional<std::string> cipher = lang::Base64Decode(content);
    if (!cipher) return std::nullopt;
    return key->Decrypt(*cipher);
}

}  // namespace game
