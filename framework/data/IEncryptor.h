#pragma once
// The exchangeable encoder between a save file's JSON text and its stored form. Texts are UTF-8;
// byte buffers are Bytes so that the text and byte overloads stay apart.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

using Bytes = std::vector<std::uint8_t>;

// Errors (bad Base64, wrong length, bad padding) are thrown as std::runtime_error.
class IEncryptor {
public:
    virtual ~IEncryptor() = default;
    virtual std::string EncryptToString(std::string_view str) = 0;
    virtual std::string DecryptToString(std::string_view base64String) = 0;
    virtual std::string EncryptToString(const Bytes& bytes) = 0;
    virtual std::string DecryptToString(const Bytes& bytes) = 0;
    virtual Bytes EncryptToByte(std::string_view str) = 0;
    virtual Bytes DecryptToByte(std::string_view base64String) = 0;
    virtual Bytes EncryptToByte(const Bytes& bytes) = 0;
    virtual Bytes DecryptToByte(const Bytes& bytes) = 0;
};

namespace detail {
inline std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
// Bytes read as UTF-8: ill-formed sequences become U+FFFD, as the managed decoder does.
std::string Utf8Text(std::string_view bytes);
// The bytes of Base64 text; throws std::runtime_error when it is not valid Base64.
std::string Base64Bytes(std::string_view text);
}  // namespace detail

}  // namespace fw
