#pragma once
// Generated view of the component "videoLoadingEffectContainer" of package A_Common, the view of
// WinVideoLoadingEffectContainer.
#include "platform/gui/GComponent.h"
#include "platform/gui/GImage.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game::ui {

class vw_videoLoadingEffectContainer : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmbnil12j2oxr";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "videoLoadingEffectContainer";

    gui::GImage* t1 = nullptr;
    vw_effectContainer* effect = nullptr;

    static vw_videoLoadingEffectContainer* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
