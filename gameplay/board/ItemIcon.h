#pragma once
// The tile view, component ItemIcon of package GameScene: a button whose child 0 is the background
// image `back` and child 1 the icon loader `image`. The board reaches the view only through these
// helpers, so the package's own view class (a button with the same two children) fits in unchanged.
namespace gui {
class GButton;
class GImage;
class GLoader;
class GObject;
}  // namespace gui

namespace game::board {

// A new tile view: made from the package when it has the component, else put together from the
// toolkit's parts with the same children.
gui::GButton* CreateItemIcon();
// nullptr when the view has no such child.
gui::GImage* IconBack(gui::GObject* view);
gui::GLoader* IconImage(gui::GObject* view);

}  // namespace game::board
