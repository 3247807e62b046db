// Feeds arbitrary reply bodies to the unscrambler. The first byte picks the key: mostly a sound
// 36-unit key, for which whatever decodes must also survive a fresh scramble and unscramble; else a
// key cut from the input itself, which may break every rule a key should keep.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "sdk/crypto/EDcodeString.h"
#include "sdk/crypto/LZString.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
constexpr std::string_view kKey = "Q7W3E9R1T5Y2U8I4O6P0ASDFGHJKLZXCVBNM";
}

PT_FUZZ_TARGET(DecodeString) {
    static const bool silent = (engine::Debug::SetSilent(true), true);
    (void)silent;
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::uint8_t mode = data[0];

    if (mode < 192) {
        auto text = game::EDcodeString::DecodeString(rest, kKey);
        if (text) {
            auto again =
                game::EDcodeString::DecodeString(game::EDcodeString::EncodeString(*text, kKey), kKey);
            if (again != text) std::abort();
        }
        return 0;
    }
    std::size_t keyLength = std::min<std::size_t>(mode - 192, rest.size());
    std::string_view key = rest.substr(0, keyLength);
    std::string_view body = rest.substr(keyLength);
    (void)game::EDcodeString::DecodeString(body, key);
    (void)game::LZString::DecompressFromEncodedURIComponent(body);
    return 0;
}
