/*
 * Encrypts the payload key on its way in and decrypts it afresh for each read.
 */
#include "shell/net/HttpNetSetting.h"

#include <exception>

#include "framework/core/LogUtil.h"
#include "framework/data/AESEncryptor.h"

namespace game {

std::string HttpNetSetting::SecretKey() {
    if (!CodeArray) return {};
    try {
        // A decryption error is logged and reads as no key, so callers need to test only for
        // empty.
        return fw::AESEncryptor::Default().DecryptToString(*CodeArray);
    } catch (const std::exception& e) {
        fw::LogUtil::LogError(std::string("HttpNetSetting::SecretKey->") + e.what());
        return {};
    }
}

void HttpNetSetting::SetSecretKey(const std::string& value) {
    CodeArray = fw::AESEncryptor::Default().EncryptToByte(value);
}

}  // namespace game
