#pragma once

#include <string>
#include <string_view>

namespace lang {

// Form-style URL encoding of a UTF-8 text: letters, digits and - _ . ! * ( ) stay, a space becomes "+",
// every other byte becomes %XX in upper-case hexadecimal.
std::string UrlEncode(std::string_view utf8);

// The inverse: "+" is a space and %XX (either case) is that byte. A '%' not followed by two hexadecimal
// digits is kept as written.
std::string UrlDecode(std::string_view text);

}  // namespace lang
