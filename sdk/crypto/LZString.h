#pragma once
// lz-string in its URI-component form: 6 bits per output character, no padding. The client and the
// development game server share this header, so the alphabet below is the one both sides read.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LZString {
public:
    // Values 0-61 as published, 62 as "_", 63 as "-" and the never-written 65th symbol ".". Both of the
    // symbols of our own choosing are unreserved characters that URL encoding leaves as they are;
    // the published "+" would turn into a space on the way.
    static constexpr std::string_view KeyStrUriSafe =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.";

    static std::string CompressToEncodedURIComponent(std::u16string_view input);

    // Fails (nullopt) on the empty text, on any character outside the alphabet, on data that ends
    // before its end mark, on a reference to a phrase that does not exist yet, and on a text longer
    // than the bound of its data's length (lz::OutputLimit in LzStream.h). The 65th symbol
    // reads as value 64, whose low six bits are zero, as in the published reader.
    static std::optional<std::u16string> DecompressFromEncodedURIComponent(std::string_view input);
};

}  // namespace game
