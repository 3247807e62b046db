/*
 * Builds tweens over the properties of UI objects by passing a getter and a setter to To, then
 * tying the result to the object through On. The lambdas hold a plain pointer and do not keep the
 * object alive, so it is the life token, checked before they are called, that stops a tween from
 * touching a disposed object.
 */
#include "platform/tween/GuiTweens.h"

namespace tween {

namespace {
Tween On(gui::GObject* object, Tween t) { return object ? t.SetTarget(object, object->LifeToken()) : t; }
}  // namespace

Tween Move(gui::GObject* o, gui::Vector2 to, float duration) {
    return On(o, To([o] { return o->xy(); }, [o](gui::Vector2 v) { o->SetXY(v); }, to, duration));
}

// Writes one axis only, so it can run beside MoveY on the same object; Move sets both axes and
// would overwrite either of them.
Tween MoveX(gui::GObject* o, float x, float duration) {
    return On(o, To([o] { return o->x(); }, [o](float v) { o->SetX(v); }, x, duration));
}

Tween MoveY(gui::GObject* o, float y, float duration) {
    return On(o, To([o] { return o->y(); }, [o](float v) { o->SetY(v); }, y, duration));
}

Tween Scale(gui::GObject* o, gui::Vector2 to, float duration) {
    return On(o, To([o] { return o->scale(); }, [o](gui::Vector2 v) { o->SetScale(v); }, to, duration));
}

Tween Fade(gui::GObject* o, float alpha, float duration) {
    return On(o, To([o] { return o->alpha(); }, [o](float v) { o->SetAlpha(v); }, alpha, duration));
}

Tween Resize(gui::GObject* o, gui::Vector2 to, float duration) {
    return On(o, To([o] { return o->size(); }, [o](gui::Vector2 v) { o->SetSize(v.x, v.y); }, to, duration));
}

Tween ColorTo(gui::GImage* o, gui::Color to, float duration) {
    return On(o, To([o] { return o->color(); }, [o](gui::Color c) { o->SetColor(c); }, to, duration));
}

Tween ColorTo(gui::GLoader* o, gui::Color to, float duration) {
    return On(o, To([o] { return o->color(); }, [o](gui::Color c) { o->SetColor(c); }, to, duration));
}

Tween ColorTo(gui::GGraph* o, gui::Color to, float duration) {
    return On(o, To([o] { return o->color(); }, [o](gui::Color c) { o->SetColor(c); }, to, duration));
}

}  // namespace tween
