#pragma once
// The pool of tile views. A view taken out is visible; one given back is hidden, unscaled, without
// user data, touchable and out of the UI tree.
#include <vector>

namespace gui {
class GButton;
}

namespace game {

class FuiItemIconPool {
public:
    gui::GButton* Get();
    void Recycle(gui::GButton* view);
    // Forgets the pooled views.
    void Clear() { objs.clear(); }

    int IdleCount() const { return static_cast<int>(objs.size()); }

private:
    std::vector<gui::GButton*> objs;
};

}  // namespace game
