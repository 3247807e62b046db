/*
 * Encodes text or bytes as Base64 and back, with no key, and defines the two detail helpers that
 * AESEncryptor also uses. Encoded data in a Bytes is still Base64 characters, one per byte, so the
 * byte overloads decode as well: "Hello" becomes the 8 bytes of "SGVsbG8=".
 */
#include "framework/data/Base64Encryptor.h"

#include <stdexcept>

#include "lang/Base64.h"
#include "lang/Utf16.h"

namespace fw {

namespace detail {
// The trip through UTF-16 is meant for text: bytes that are not valid UTF-8 may not survive it, so
// binary data belongs in DecryptToByte.
std::string Utf8Text(std::string_view bytes) { return lang::Utf16::ToUtf8(lang::Utf16::FromUtf8(bytes)); }

std::string Base64Bytes(std::string_view text) {
    std::optional<std::string> bytes = lang::Base64Decode(text);
    if (!bytes) throw std::runtime_error("The input is not a valid Base-64 string");
    return std::move(*bytes);
}
}  // namespace detail

Base64Encryptor& Base64Encryptor::Default() {
    static Base64Encryptor defaultEncryptor;
    return defaultEncryptor;
}

std::string Base64Encryptor::EncryptToString(std::string_view str) { return lang::Base64Encode(str); }

std::string Base64Encryptor::DecryptToString(std::string_view base64String) {
    return detail::Utf8Text(detail::Base64Bytes(base64String));
}

std::string Base64Encryptor::EncryptToString(const Bytes& bytes) {
    return lang::Base64Encode(detail::AsText(bytes));
}

std::string Base64Encryptor::DecryptToString(const Bytes& bytes) {
    // The inner Utf8Text reads the stored Base64 characters, the outer one the decoded payload.
    return detail::Utf8Text(detail::Base64Bytes(detail::Utf8Text(detail::AsText(bytes))));
}

Bytes Base64Encryptor::EncryptToByte(std::string_view str) {
    return detail::AsBytes(lang::Base64Encode(str));
}

Bytes Base64Encryptor::DecryptToByte(std::string_view base64String) {
    return detail::AsBytes(detail::Base64Bytes(base64String));
}

Bytes Base64Encryptor::EncryptToByte(const Bytes& bytes) {
    return detail::AsBytes(lang::Base64Encode(detail::AsText(bytes)));
}

Bytes Base64Encryptor::DecryptToByte(const Bytes& bytes) {
    return detail::AsBytes(detail::Base64Bytes(detail::Utf8Text(detail::AsText(bytes))));
}

}  // namespace fw
