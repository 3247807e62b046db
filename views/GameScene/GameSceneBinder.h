#pragma once
// Registers the view classes of package GameScene with the object factory, so that objects made from its
// items afterwards are built as their views.

namespace game::ui {

class GameSceneBinder {
public:
    static void BindAll();
};

}  // namespace game::ui
