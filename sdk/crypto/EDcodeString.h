#pragma once
// The keyed text scrambler of the game-server payloads. Each code point becomes four digits in the
// key's base (a unit of the key per digit), small values shrink to two units, and the result is
// lz-string compressed. Texts are UTF-8 outside and handled as UTF-16 code units inside.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EDcodeString {
public:
    // An empty key or input logs an error and comes back unchanged; nothing else fails.
    static std::string EncodeString(std::string_view input, std::string_view key);
    // An empty key or input logs an error and comes back unchanged. Undecodable data gives nullopt,
    // without a log line: the caller decides what a failed reply means. So does data that would
    // decompress past its bound (lz::OutputLimit): the text is then at most three bytes a unit of it.
    static std::optional<std::string> DecodeString(std::string_view input, std::string_view key);

    // The code point values of a text: a surrogate pair is one value, any other unit (a lone surrogate
    // too) is its own value.
    static std::vector<int> _splitWord(std::u16string_view input);
    // The value of one code point given as one unit or a surrogate pair; -1 for the empty text.
    static int stringToInt(std::u16string_view text);
    // The units of one value: one unit below 0x10000, a surrogate pair up to 0x10FFFF. Negative values,
    // surrogates and values past 0x10FFFF have no units (nullopt).
    static std::optional<std::u16string> intToString(int value);
};

}  // namespace game
