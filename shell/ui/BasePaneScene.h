#pragma once
// A full-screen scene (the loading scene, the in-game window). The window manager always puts scenes
// on the Bottom layer, one at a time: showing a scene closes the current one first.
#include "shell/ui/BasePaneWindow.h"

namespace game {

class BasePaneScene : public BasePaneWindow {};

}  // namespace game
