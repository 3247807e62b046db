#pragma once
// Registers the view classes of package A_Common with the object factory, so that objects made from its
// items afterwards are built as their views.

namespace game::ui {

class A_CommonBinder {
public:
    static void BindAll();
};

}  // namespace game::ui
