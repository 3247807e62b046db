/*
 * Builds the engine objects that windows live under and sorts windows into them by layer.
 * Initialize makes the root canvas, five child canvases, a camera and a scaler, then sizes the
 * root from the settings. AddToLayer and SetLayerAlpha afterwards reach the children through
 * canvasDatas, whose index is the layer's number.
 */
#include "framework/ui/canvas/UIRoot.h"

#include "framework/core/App.h"
#include "framework/data/AppSetting.h"
#include "framework/ui/IUIWindow.h"

namespace fw {

namespace {

// The order must match the numbers of UILayer, because the same index picks the name, the entry in
// canvasDatas and the sorting order.
constexpr const char* kLayerNames[] = {"Bottom", "Normal", "Top", "Dynamic", "Overlay"};

std::size_t Index(UILayer layer) {
    const int i = static_cast<int>(layer);
    // A value outside 0 to 4 falls back to 1, the Normal layer, so canvasDatas is never indexed
    // out of range.
    return i >= 0 && i < 5 ? static_cast<std::size_t>(i) : 1;
}

}  // namespace

void UIRoot::Initialize() {
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    engine::GameObject* object = engine::GameObject::Create("UIRoot");
    auto* canvas = object->AddComponent<engine::Canvas>();
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->layer = uiLayer;
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    rootCanvas = canvas;
    root = rect;

    for (std::size_t i = 0; i < canvasDatas.size(); ++i) {
        engine::GameObject* child = engine::GameObject::Create(kLayerNames[i], object);
        auto* childCanvas = child->AddComponent<engine::Canvas>();
        // Without its own sorting a child canvas would follow the root's, and sortingOrder would
        // have no effect.
        childCanvas->overrideSorting = true;
        childCanvas->overridePixelPerfect = false;
        // Index 1, Normal, gets order 2 and is drawn over Bottom with order 1.
        childCanvas->sortingOrder = static_cast<int>(i) + 1;
        auto* group = child->AddComponent<engine::CanvasGroup>();
        child->AddComponent<engine::RectTransform>()->layer = uiLayer;
        canvasDatas[i] = ChildCanvasData{child, group};
    }

    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera", object);
    auto* cameraPlace = cameraObject->AddComponent<engine::RectTransform>();
    // The camera stands 100 behind the root and the canvas plane lies 100 in front of the camera,
    // which puts the plane back at depth 0.
    cameraPlace->localPosition = {0, 0, -100};
    canvas->planeDistance = 100;
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.8f;
    // Clearing depth alone keeps the picture already drawn, so the UI lies on top of it. The
    // culling mask limits this camera to the "UI" layer, which is why the rects above are put on
    // it.
    camera->clearFlags = engine::Camera::ClearFlags::Depth;
    camera->cullingMask = engine::LayerMask::GetMask("UI");
    canvas->worldCamera = camera;

    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    object->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::DontDestroyOnLoad(object);
    rootCanvasScaler = scaler;

    int width = 1920, height = 1080;
    float match = 0;
    if (auto* settings = App::Module<AppSetting>()) {
        SettingField w, h, m;
        // Width and height count only as a pair. If either is missing, both are stored as 1920 and
        // 1080, even over one that was set.
        if (settings->TryGetSetting("UIWidth", w) && settings->TryGetSetting("UIHeight", h)) {
            width = w.IntValue;
            height = h.IntValue;
        } else {
            settings->SetSetting("UIWidth", 1920);
            settings->SetSetting("UIHeight", 1080);
        }
        // The match is settled apart from the size: 0 scales by width, 1 by height, and values
        // between blend the two.
        if (settings->TryGetSetting("UIMatchWidthOrHeight", m))
            match = m.FloatValue;
        else
            settings->SetSetting("UIMatchWidthOrHeight", 0);
    }
    scaler->referenceWidth = static_cast<float>(width);
    scaler->referenceHeight = static_cast<float>(height);
    scaler->matchWidthOrHeight = match;
    // Fitting reads the scaler, so it comes after the reference size and match are set; Resolution
    // reports the rect's size.
    engine::FitRootCanvas(*rect, scaler);
}

gui::Vector2 UIRoot::Resolution() const {
    // Before Initialize, or once the root is destroyed, the answer is a default vector.
    engine::RectTransform* rect = root.Get();
    return rect ? gui::Vector2(rect->width, rect->height) : gui::Vector2();
}

void UIRoot::AddToLayer(UILayer layer, IUIWindow* ui) {
    if (ui) ui->SetParent(canvasDatas[Index(layer)].Root.Get(), false);
}

void UIRoot::SetLayerAlpha(UILayer layer, float alpha) {
    if (auto* group = canvasDatas[Index(layer)].Group.Get()) group->alpha = alpha;
}

}  // namespace fw
