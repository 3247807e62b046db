#pragma once

#include <string>
#include <string_view>

// Conversions between UTF-8 texts and UTF-16 code units, for the places that count or transform
// UTF-16 units. Malformed input never fails: each ill-formed UTF-8 sequence (its longest valid prefix)
// and each lone surrogate becomes U+FFFD, as the managed runtime's UTF-8 encoding does.
namespace lang::Utf16 {

std::u16string FromUtf8(std::string_view utf8);
// The code point that starts at pos (pos < size), U+FFFD for an ill-formed sequence; pos moves past it.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace lang::Utf16
