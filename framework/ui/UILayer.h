#pragma once
// Window layers (drawn in this order, Bottom lowest) and how a show or close step is treated by back
// navigation.

namespace fw {

enum class UILayer : int {
    Bottom = 0,
    Normal = 1,
    Top = 2,
    Dynamic = 3,
    Overlay = 4,
    Max = 5,  // the number of layers, not a layer
};

enum class NavigationMode : int {
    None = 0,        // the step is not recorded
    Navigation = 1,  // the step is recorded so that Back can undo it
};

// "Bottom", "Normal", ...; "Max" for Max and "" for anything else.
const char* UILayerName(UILayer layer);

}  // namespace fw
