#pragma once
#include <string>
#include <string_view>

namespace game {

class MD5Util {
public:
    // The MD5 of the text's ASCII bytes (a character outside ASCII counts as '?'), as 32 lower-case
    // hexadecimal digits.
    static std::string md5(std::string_view input);
};

}  // namespace game
