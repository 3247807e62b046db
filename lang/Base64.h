#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lang {

// Standard alphabet with '=' padding. Bytes travel in std::string.
std::string Base64Encode(std::string_view bytes);

// Ignores spaces, tabs and line breaks, as the managed runtime's decoder does; any other character
// outside the alphabet, misplaced padding or a length that is not a whole number of quads gives nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace lang
