/*
 * Holds a text field's string and settings and measures the text for auto-sizing. SetText,
 * FlushVars, SetFontSize and SetAutoSize end in ApplyAutoSize, which sizes the object from
 * textWidth and textHeight; both measure parsedText, so markup adds nothing. SetVar merely stores
 * a value: the text changes at the next FlushVars.
 */
#include "platform/gui/GTextField.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/gui/UIConfig.h"

namespace gui {

std::string UIConfig::defaultFont;

void GTextField::SetText(std::string text) {
    text_ = std::move(text);
    template_.clear();
    ApplyAutoSize();
}

GTextField& GTextField::SetVar(const std::string& name, std::string value) {
    vars_[name] = std::move(value);
    return *this;
}

void GTextField::FlushVars() {
    // The template is kept across flushes, so placeholders can be filled again: "{n=0}/5" with n =
    // 3 gives "3/5", and after n = 4 another flush gives "4/5".
    if (template_.empty()) template_ = text_;
    std::string out;
    std::size_t at = 0;
    while (at < template_.size()) {
        const std::size_t open = template_.find('{', at);
        const std::size_t close = open == std::string::npos ? open : template_.find('}', open);
        // An opening brace with no closing one ends the search, and the rest is copied as it
        // stands.
        if (close == std::string::npos) {
            out += template_.substr(at);
            break;
        }
        out += template_.substr(at, open - at);
        const std::string inner = template_.substr(open + 1, close - open - 1);
        const std::size_t eq = inner.find('=');
        // With no '=', eq is npos and the whole inner text is the name; the default is then empty.
        const std::string name = inner.substr(0, eq);
        auto var = vars_.find(name);
        if (var != vars_.end())
            out += var->second;
        else
            out += eq == std::string::npos ? std::string() : inner.substr(eq + 1);
        at = close + 1;
    }
    text_ = std::move(out);
    ApplyAutoSize();
}

std::string GTextField::parsedText() const {
    if (!ubb_) return text_;
    std::string out;
    out.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // A bracket pair goes whatever it holds; a '[' with no ']' after it is kept.
        if (text_[i] == '[') {
            auto close = text_.find(']', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out.push_back(text_[i]);
    }
    return out;
}

void GTextField::SetFontSize(int size) {
    if (size < 1) {
        engine::Debug::LogWarning("gui: font size must be at least 1, got " + std::to_string(size));
        return;
    }
    fontSize_ = size;
    ApplyAutoSize();
}

const std::string& GTextField::font() const { return font_.empty() ? UIConfig::defaultFont : font_; }

void GTextField::SetAutoSize(AutoSizeType type) {
    autoSize_ = type;
    ApplyAutoSize();
}

float GTextField::textWidth() const {
    std::string shown = parsedText();
    float widest = 0, line = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto c = static_cast<unsigned char>(shown[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (c < 0x80) {
            // At font size 12, "0.3元" is 3 * 6 + 12 = 30 wide; UTF-8 continuation bytes add
            // nothing.
            line += static_cast<float>(fontSize_) * 0.5f;
        } else if ((c & 0xC0) != 0x80) {  // the lead byte of a wider character
            line += static_cast<float>(fontSize_);
        }
    }
    return std::max(widest, line);
}

float GTextField::textHeight() const {
    std::string shown = parsedText();
    // Empty text counts as one line: 16 high at font size 12.
    auto lines = 1 + std::count(shown.begin(), shown.end(), '\n');
    return static_cast<float>(lines) * static_cast<float>(fontSize_ + 4);
}

void GTextField::ApplyAutoSize() {
    // None and Shrink leave the size alone.
    if (autoSize_ == AutoSizeType::Both)
        SetSize(textWidth(), textHeight());
    else if (autoSize_ == AutoSizeType::Height)
        SetSize(width(), textHeight());
}

}  // namespace gui
