#pragma once
// The engine's canvas UI, as far as a canvas window manager needs it: rectangle transforms, canvases
// with their sorting, the screen-size scaler, canvas groups, the input raycaster and a UI camera.
// They keep the state a manager sets and reads; nothing is drawn or hit-tested.
#include <string_view>

#include "platform/engine/GameObject.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

// Named render layers: "Default" 0, "UI" 5; -1 for another name.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static int GetMask(std::string_view name) { return NameToLayer(name) < 0 ? 0 : 1 << NameToLayer(name); }
};

// The object's place and size in UI units, and its render layer.
class RectTransform : public Component {
public:
    float width = 0;
    float height = 0;
    Vector3 localPosition;
    int layer = 0;
};

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
    bool orthographic = false;
    float orthographicSize = 5;
    ClearFlags clearFlags = ClearFlags::Skybox;
    int cullingMask = -1;  // every layer
};

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    bool overridePixelPerfect = false;
    bool pixelPerfect = false;
    int sortingOrder = 0;
    float planeDistance = 100;
    Weak<Camera> worldCamera;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float referenceWidth = 800;
    float referenceHeight = 600;
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height

    // Screen pixels per UI unit for the current screen.
    float ScaleFactor() const;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class GraphicRaycaster : public Component {};

// The size of a root canvas's rectangle in UI units: the screen divided by its scaler's factor.
void FitRootCanvas(RectTransform& rect, const CanvasScaler* scaler);

}  // namespace engine
