/*
 * Passes a tile's touch state and colour on to its view, finding the background and icon through
 * the ItemIcon helpers. Nothing is stored on the tile except the two tween handles, so without a
 * view the setters do nothing.
 */
#include "gameplay/board/BoardRecords.h"
#include "gameplay/board/ItemIcon.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GLoader.h"
#include "platform/tween/GuiTweens.h"

namespace game {

namespace {
constexpr float kLerpSeconds = 0.2f;
}

void BlockItem::Touchable(bool touchable) {
    if (graphics) graphics->SetTouchable(touchable);
}

bool BlockItem::GetTouchable() const { return graphics && graphics->touchable(); }

void BlockItem::SetColor(const gui::Color& color) {
    if (gui::GImage* back = board::IconBack(graphics)) back->SetColor(color);
    if (gui::GLoader* image = board::IconImage(graphics)) image->SetColor(color);
}

// The icon's colour answers for both parts; white when there is no icon.
gui::Color BlockItem::GetColor() const {
    gui::GLoader* image = board::IconImage(graphics);
    return image ? image->color() : gui::Color::White();
}

void BlockItem::LerpColor(const gui::Color& color) {
    // The old tweens must end first, or two would write the same part's colour.
    backTween.Kill();
    iconTween.Kill();
    if (gui::GImage* back = board::IconBack(graphics)) backTween = tween::ColorTo(back, color, kLerpSeconds);
    if (gui::GLoader* image = board::IconImage(graphics)) iconTween = tween::ColorTo(image, color, kLerpSeconds);
}

}  // namespace game
