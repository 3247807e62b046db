#pragma once
// The Alipay new-user red packet window: the packet with the offered sum and a ribbon burst; a tap on
// the packet (once it has loaded) plays its end, then logs in to Alipay when needed and draws the
// packet. The window closes as the draw starts; the outcome shows as the Alipay success window or a
// failure toast.
#include <memory>
#include <string>
#include <utility>

#include "shell/ui/BasePaneWindow.h"

namespace game {

struct DrawAlipayRTANetReceiveData;

namespace ui {
class vw_WinAlipayRTA;
}

class WinAlipayRTA : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinAlipayRTA"; }
    std::string PackageName() const override { return "RedBag"; }

    // The two amount texts of the packet for an offer in cents: the whole yuan, and the cents as two
    // digits (1250 -> "12" and "50", 88 -> "0" and "88"); no offer (0 or below) shows "0" and "80".
    static std::pair<std::string, std::string> AmountTexts(int cents);

    void alipayCallBack(bool result, std::shared_ptr<DrawAlipayRTANetReceiveData> data);

protected:
    void OnInitialize() override;
    void RemoveEvent() override;
    void OnShow() override;

private:
    void playAni1();
    void playAni2();
    void onCloseWin();
    void AddTap();

    ui::vw_WinAlipayRTA* view = nullptr;
};

}  // namespace game
