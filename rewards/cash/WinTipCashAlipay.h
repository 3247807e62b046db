#pragma once
// The small-sum tip: the withdrawable sum is above 0 but below the WeChat minimum. Both of its
// buttons close it; its Alipay action has no control.
#include <memory>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

struct ShowTipCashAlipayData;

namespace ui {
class vw_winTipCashAlipay;
}

class WinTipCashAlipay : public BasePaneWindow {
public:
    std::string UIName() const override { return "winTipCashAlipay"; }
    std::string PackageName() const override { return "A_Common"; }
    ui::vw_winTipCashAlipay* View() const { return view; }

    // Runs the Alipay action and closes; nothing calls it.
    void OnClickCashAlipay();

protected:
    void OnInitialize() override;
    void OnShow() override;
    void OnClose() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void _onClickClose();

    ui::vw_winTipCashAlipay* view = nullptr;
    std::shared_ptr<ShowTipCashAlipayData> _windata;
};

}  // namespace game
