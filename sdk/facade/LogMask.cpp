#include "sdk/facade/LogMask.h"

#include <cctype>

namespace game {

namespace {

constexpr std::string_view kMask = "***";

bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

bool EndsWithNoCase(std::string_view key, std::string_view suffix) {
    if (key.size() < suffix.size()) return false;
    std::string_view tail = key.substr(key.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
    return true;
}

// Tokens, the login reply's sealed payload key, the device's advertising id (oaid, OAID), and the ids
// and profile of a platform account (openId, wxOpenId, unionId, nickName, avatarUrl, iconUrl).
bool IsTokenKey(std::string_view key) {
    if (key.size() == 2 && std::tolower(static_cast<unsigned char>(key[0])) == 's' &&
        std::tolower(static_cast<unsigned char>(key[1])) == 'k')
        return true;
    for (std::string_view suffix : {"token", "oaid", "openid", "unionid", "nickname", "avatarurl", "iconurl"})
        if (EndsWithNoCase(key, suffix)) return true;
    return false;
}

// The length of a quote at i: 1 for ", 2 for \" (JSON inside a JSON string), 0 for none.
std::size_t QuoteAt(std::string_view text, std::size_t i) {
    if (i < text.size() && text[i] == '"') return 1;
    if (i + 1 < text.size() && text[i] == '\\' && text[i + 1] == '"') return 2;
    return 0;
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    return i;
}

// The end (the position of the closing quote) of a string value that starts at i, or npos.
std::size_t StringEnd(std::string_view text, std::size_t i, std::size_t quote) {
    while (i < text.size()) {
        if (quote == 1) {
            if (text[i] == '\\') {
                i += 2;
                continue;
            }
            if (text[i] == '"') return i;
        } else {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
                i += 2;
                continue;
            }
            if (QuoteAt(text, i) == 2) return i;
        }
        ++i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t quote = QuoteAt(text, i);
        if (quote == 0) {
            out += text[i++];
            continue;
        }
        // A quoted key of plain characters, closed by the same kind of quote, then a colon.
        std::size_t keyStart = i + quote;
        std::size_t keyEnd = keyStart;
        while (keyEnd < text.size() && IsKeyChar(text[keyEnd])) ++keyEnd;
        std::string_view key = text.substr(keyStart, keyEnd - keyStart);
        std::size_t afterKey = keyEnd + quote;
        bool closed = QuoteAt(text, keyEnd) == quote;
        std::size_t colon = closed ? SkipSpaces(text, afterKey) : afterKey;
        if (key.empty() || !closed || colon >= text.size() || text[colon] != ':' || !IsTokenKey(key)) {
            // Not a secret's key: copy the quote and go on right after it, so that a closing quote is
            // never taken for an opening one of a key.
            out.append(text.substr(i, quote));
            i += quote;
            if (closed && !key.empty()) {
                out.append(text.substr(keyStart, afterKey - keyStart));
                i = afterKey;
            }
            continue;
        }
        std::size_t valueStart = SkipSpaces(text, colon + 1);
        out.append(text.substr(i, valueStart - i));
        std::size_t valueQuote = QuoteAt(text, valueStart);
        if (valueQuote == quote) {
            std::size_t contentStart = valueStart + valueQuote;
            std::size_t end = StringEnd(text, contentStart, valueQuote);
            if (end == std::string_view::npos) {
                // An unterminated value: hide the rest rather than leak it.
                out.append(text.substr(valueStart, valueQuote));
                out.append(kMask);
                return out;
            }
            out.append(text.substr(valueStart, valueQuote));
            if (end > contentStart) out.append(kMask);
            out.append(text.substr(end, valueQuote));
            i = end + valueQuote;
        } else {
            std::size_t end = valueStart;
            while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' &&
                   text[end] != ' ' && text[end] != '\\' && text[end] != '"' && text[end] != ')' &&
                   text[end] != '\'')
                ++end;
            std::string_view value = text.substr(valueStart, end - valueStart);
            out.append(value.empty() || value == "null" ? value : kMask);
            i = end;
        }
    }
    return out;
}

}  // namespace game
