#pragma once
// The default save-file encoder: Base64 (standard alphabet, '=' padding, one line) of UTF-8.
#include "framework/data/IEncryptor.h"

namespace fw {

class Base64Encryptor : public IEncryptor {
public:
    // Shared instance, made on first use.
    static Base64Encryptor& Default();

    std::string EncryptToString(std::string_view str) override;
    std::string DecryptToString(std::string_view base64String) override;
    std::string EncryptToString(const Bytes& bytes) override;
    std::string DecryptToString(const Bytes& bytes) override;
    Bytes EncryptToByte(std::string_view str) override;
    Bytes DecryptToByte(std::string_view base64String) override;
    Bytes EncryptToByte(const Bytes& bytes) override;
    Bytes DecryptToByte(const Bytes& bytes) override;
};

}  // namespace fw
