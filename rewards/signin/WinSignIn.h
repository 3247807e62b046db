#pragma once
// The Alipay sign-in window: the seven days with their amounts and states, the draw of the open day
// (straight out to Alipay), the rule window and the sign-in withdrawal record. Each opening asks for
// the page again and marks the window as seen today.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

struct SignDrawByDayReceiveData;

namespace ui {
class vw_winSignIn;
class vw_SignContent;
class vw_CashSignItem;
}  // namespace ui

class WinSignIn : public BasePaneWindow {
public:
    // Items in the list (days 1 to 6); day 7 is its own item.
    static constexpr int kListDays = 6;
    static constexpr int kSeventhDay = 6;

    std::string UIName() const override { return "winSignIn"; }
    std::string PackageName() const override { return "SignIn"; }

    // Day index's item: its day, amount and state from the last page (a short or absent array reads 0).
    void RenderListItem(int index, gui::GObject* item);
    // The amount in cents as yuan, "0.##" (200 -> "2", 250 -> "2.5", 8800 -> "88").
    static std::string CashText(int cents);

    void UpdateData();
    void AdShow() {}

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;

private:
    void SetDefaultData();
    void RequestHomeData();
    void UpdateByServer();
    void OnClickSign();
    void OnClickExplain();
    void OnClickCashList();
    void OnclickTip();
    void OnClickClose();
    void OnHandleSign();
    void OnSigned(bool ok, std::shared_ptr<SignDrawByDayReceiveData> reply);
    void OnClickCashSignItem(ui::vw_CashSignItem* item);

    ui::vw_SignContent* Content() const;

    ui::vw_winSignIn* view = nullptr;
    // This opening was the first of the local day: the window offers the draw page when a day can be
    // drawn, though the opening itself has marked the window as seen.
    bool firstOpeningToday = false;
};

class WinSignRule : public BasePaneWindow {
public:
    std::string UIName() const override { return "winSignRule"; }
    std::string PackageName() const override { return "SignIn"; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void OnClickClose();
    gui::GComponent* view = nullptr;
};

}  // namespace game
