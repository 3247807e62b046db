#pragma once
// The canvas hierarchy of the canvas window manager: the root canvas "UIRoot" with its scaler, camera
// and raycaster, and one child canvas per window layer, sorted Bottom (1) to Overlay (5).
#include <array>

#include "framework/ui/UILayer.h"
#include "platform/engine/Canvas.h"
#include "platform/gui/Types.h"

namespace fw {

class IUIWindow;

class UIRoot {
public:
    struct ChildCanvasData {
        engine::Weak<engine::GameObject> Root;  // parent of the windows of that layer
        engine::Weak<engine::CanvasGroup> Group;
    };

    // Builds the hierarchy, kept across scene loads; the reference resolution and match come from
    // the settings module (stored there when absent).
    void Initialize();
    gui::Vector2 Resolution() const;
    void AddToLayer(UILayer layer, IUIWindow* ui);
    void SetLayerAlpha(UILayer layer, float alpha);

    engine::Weak<engine::Canvas> rootCanvas;
    engine::Weak<engine::CanvasScaler> rootCanvasScaler;
    engine::Weak<engine::RectTransform> root;
    std::array<ChildCanvasData, 5> canvasDatas;
};

}  // namespace fw
