/*
 * Keeps the single root object and fits it to the screen. The root's scale turns design units into
 * screen pixels, and its size is the screen measured in those units. Objects with a size relation
 * to the root follow each refit.
 */
#include "platform/gui/GRoot.h"

#include <algorithm>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"

namespace gui {

namespace {
GRoot*& Current() {
    static GRoot* root = nullptr;
    return root;
}
}  // namespace

GRoot* GRoot::inst() {
    GRoot*& root = Current();
    // A disposed root is replaced on the next call, so a pointer from an earlier call may be out
    // of date.
    if (!root || root->IsDisposed()) root = New<GRoot>();
    return root;
}

GRoot::GRoot() {
    SetName("GRoot");
    SetOpaque(true);
    ApplyContentScaleFactor();
}

void GRoot::SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode) {
    if (designWidth < 1 || designHeight < 1) {
        engine::Debug::LogWarning("gui: design size refused: " + std::to_string(designWidth) + "x" +
                                  std::to_string(designHeight));
        return;
    }
    designWidth_ = designWidth;
    designHeight_ = designHeight;
    matchMode_ = mode;
    ApplyContentScaleFactor();
}

void GRoot::ApplyContentScaleFactor() {
    auto sw = static_cast<float>(engine::Screen::width());
    auto sh = static_cast<float>(engine::Screen::height());
    float scale = 1;
    if (designWidth_ > 0 && designHeight_ > 0) {
        float byWidth = sw / static_cast<float>(designWidth_);
        float byHeight = sh / static_cast<float>(designHeight_);
        switch (matchMode_) {
            case ScreenMatchMode::MatchWidth:
                scale = byWidth;
                break;
            case ScreenMatchMode::MatchHeight:
                scale = byHeight;
                break;
            default:
                scale = std::min(byWidth, byHeight);
                break;
        }
    }
    SetScale(scale, scale);
    // Size times scale always covers the screen. A 2000x1000 screen with a 1000x1000 design gives
    // scale 2 and size 1000x500 under MatchWidth, or scale 1 and size 2000x1000 under MatchHeight.
    SetSize(sw / scale, sh / scale);
}

}  // namespace gui
