#pragma once
// Generated view of the component "flyRedCoin" of package A_Common, the view of WinFlyReward.
#include "platform/gui/GComponent.h"
#include "views/A_Common/vw_DiamondComp.h"
#include "views/A_Common/vw_MainCashRedComp.h"
#include "views/A_Common/vw_MainHeadIcon.h"

namespace game::ui {

class vw_flyRedCoin : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmzps012j2lwu";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "flyRedCoin";

    vw_MainCashRedComp* mainCashComp = nullptr;
    vw_DiamondComp* CompWechat = nullptr;
    vw_MainHeadIcon* ButtonHead = nullptr;

    static vw_flyRedCoin* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
