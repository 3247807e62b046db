#pragma once
// Texts. The stand-in measures text roughly for auto-sizing: a character of the ASCII range is half
// the font size wide, any other a full font size; a line is the font size plus 4 high. With bracket
// markup on ("[color=#FF4800]0.3元[/color]"), the tags are not measured (parsedText strips them).
#include <map>
#include <string>

#include "platform/gui/GObject.h"

namespace gui {

enum class AutoSizeType { None, Both, Height, Shrink };

class GTextField : public GObject {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The text as shown: bracket markup removed when it is on.
    std::string parsedText() const;

    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    int fontSize() const { return fontSize_; }
    // Sizes below 1 are refused (logged).
    void SetFontSize(int size);
    // Its own font, or UIConfig::defaultFont when it names none.
    const std::string& font() const;
    void SetFont(std::string font) { font_ = std::move(font); }
    AutoSizeType autoSize() const { return autoSize_; }
    void SetAutoSize(AutoSizeType type);
    bool UBBEnabled() const { return ubb_; }
    void SetUBBEnabled(bool enabled) { ubb_ = enabled; }

    // The measured size of the shown text.
    float textWidth() const;
    float textHeight() const;

    // Template variables: the text set last is a template whose "{name=default}" placeholders
    // FlushVars replaces by the variable of that name, or by the default when none is set.
    GTextField& SetVar(const std::string& name, std::string value);
    void FlushVars();

private:
    void ApplyAutoSize();

    std::string text_;
    std::string template_;  // the text as set, while variables apply to it
    std::map<std::string, std::string> vars_;
    std::string font_;
    Color color_ = Color::Black();
    int fontSize_ = 12;
    AutoSizeType autoSize_ = AutoSizeType::None;
    bool ubb_ = false;
};

class GRichTextField : public GTextField {};

class GTextInput : public GTextField {
public:
    const std::string& promptText() const { return promptText_; }
    void SetPromptText(std::string text) { promptText_ = std::move(text); }
    bool editable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }

private:
    std::string promptText_;
    bool editable_ = true;
};

}  // namespace gui
