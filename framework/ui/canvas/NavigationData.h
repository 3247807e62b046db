#pragma once
// One recorded navigation step, kept as the command that undoes it.
#include <any>
#include <string>

#include "framework/pool/IObjectPool.h"
#include "framework/ui/IUIWindow.h"
#include "framework/ui/UILayer.h"

namespace fw {

enum class UICommand : int { Open = 0, Close = 1 };

struct NavigationData : IPoolObject {
    IUIWindow* UI = nullptr;
    UICommand Command = UICommand::Open;
    UILayer Layer = UILayer::Normal;
    std::any Data;

    void Reset() override {
        UI = nullptr;
        Data.reset();
        Command = UICommand::Open;
        Layer = UILayer::Normal;
    }
};

// The settings asset of an editor screen-capture tool; nothing reads it.
enum class CaptureExportType : int { DXR = 0, PNG = 1, JPG = 2, TGA = 3 };
enum class CaptureType : int { FullScreen = 0, Custom = 1 };
struct CaptureArea {
    float x = 0, y = 0, width = 0, height = 0;
};
struct CaptureWindowConfig {
    std::string ExportPath;
    std::string TextureFormat = "ARGB32";
    CaptureExportType ExportType = CaptureExportType::PNG;
    CaptureType Type = CaptureType::FullScreen;
    CaptureArea CaptureRect;
};

}  // namespace fw
