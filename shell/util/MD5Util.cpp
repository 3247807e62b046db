/*
 * Reduces a text to ASCII, hashes it with OpenSSL's MD5 and writes the digest as hex. Hashing the
 * UTF-8 bytes directly would give other digests for texts outside ASCII.
 */
#include "shell/util/MD5Util.h"

#include <openssl/evp.h>

#include <string>

#include "lang/Utf16.h"

namespace game {

std::string MD5Util::md5(std::string_view input) {
    // One '?' per character outside ASCII, a surrogate pair being one character.
    const std::u16string units = lang::Utf16::FromUtf8(input);
    std::string ascii;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        // Skips the second half of the pair, so an emoji adds one '?' and not two.
        if (pair) ++i;
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; otherwise the caller gets an empty string.
    if (EVP_Digest(ascii.data(), ascii.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x0a is written as "0a".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xf];
    }
    return text;
}

}  // namespace game
