#pragma once
// AES-256-CBC with PKCS#7 under a key and IV drawn at random when the encoder is made. They are kept
// nowhere else, so only this encoder can read back what it wrote.
#include <string>

#include "framework/data/IEncryptor.h"

namespace fw {

class AESEncryptor : public IEncryptor {
public:
    // Throws std::runtime_error when the system cannot deliver random bytes.
    AESEncryptor();
    ~AESEncryptor() override;
    AESEncryptor(const AESEncryptor&) = delete;
    AESEncryptor& operator=(const AESEncryptor&) = delete;

    // Shared instance, made on first use.
    static AESEncryptor& Default();
    // Makes the shared instance on a worker now: the first draw of random bytes on a thread sets up
    // that thread's generator, which the main thread would otherwise do in the login's frame.
    static void PrepareAhead();

    std::string EncryptToString(std::string_view str) override;
    std::string DecryptToString(std::string_view base64String) override;
    std::string EncryptToString(const Bytes& bytes) override;
    std::string DecryptToString(const Bytes& bytes) override;
    Bytes EncryptToByte(std::string_view str) override;
    Bytes DecryptToByte(std::string_view base64String) override;
    Bytes EncryptToByte(const Bytes& bytes) override;
    Bytes DecryptToByte(const Bytes& bytes) override;

private:
    std::string Encrypt(std::string_view plain) const;
    std::string Decrypt(std::string_view cipher) const;

    std::string key_;
    std::string iv_;
};

}  // namespace fw
