#pragma once
// Tweens of UI objects' properties. Each names the object as its target with its life token, so
// tween::Kill(object) stops them and a disposed object's tweens end without calling back.
#include "platform/gui/GGraph.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GObject.h"
#include "platform/tween/Tween.h"

namespace tween {

Tween Move(gui::GObject* object, gui::Vector2 to, float duration);
Tween MoveX(gui::GObject* object, float x, float duration);
Tween MoveY(gui::GObject* object, float y, float duration);
Tween Scale(gui::GObject* object, gui::Vector2 to, float duration);
Tween Fade(gui::GObject* object, float alpha, float duration);
Tween Resize(gui::GObject* object, gui::Vector2 to, float duration);
Tween ColorTo(gui::GImage* image, gui::Color to, float duration);
Tween ColorTo(gui::GLoader* loader, gui::Color to, float duration);
Tween ColorTo(gui::GGraph* graph, gui::Color to, float duration);

}  // namespace tween
