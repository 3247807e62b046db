#pragma once
// The payout confirmations: WinSuccessDrawCash for a withdrawal to WeChat, WinSuccessDrawCashAlipay for
// a payout to Alipay. Each shows the amount and the deferred state, reveals itself 1.2 s after
// showing, plays its sound and shows a feed ad below its content.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace gui {
class Controller;
class GButton;
class GComponent;
class GTextField;
class Transition;
}  // namespace gui

namespace game {

// The twin windows' common working; Content is the content view of one of them.
class SuccessDrawCashWindow : public BasePaneWindow {
public:
    static constexpr float kRevealDelay = 1.2f;

    // The amount as the windows show it: 30 gives "0.3元".
    static std::string MoneyText(int money);
    bool ShownFalse() const { return isFalse; }
    // The reveal timer of the current showing, 0 when none runs.
    int RevealTimer() const { return revealTimer; }

protected:
    struct Parts {
        gui::GComponent* content = nullptr;
        gui::Controller* c1 = nullptr;
        gui::Controller* isFalseCash = nullptr;
        gui::GTextField* t_number = nullptr;
        gui::GButton* btn_close = nullptr;
        gui::GButton* btn_GetCash = nullptr;
        gui::Transition* appear = nullptr;
    };
    virtual Parts Content() const = 0;
    virtual const char* Sound() const = 0;
    // The argument when it is the window's own record: its money and deferred state.
    virtual bool ReadArgument(int& money, bool& deferred) const = 0;

    void OnShow() override;
    void OnClose() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void OnClickGet() { Close(); }
    void OnClickClose() { Close(); }
    void Reveal();
    void StopReveal();

    bool isFalse = false;
    int revealTimer = 0;
};

namespace ui {
class vw_winSuccessDrawCash;
class vw_winSuccessDrawCashAlipay;
}  // namespace ui

class WinSuccessDrawCash : public SuccessDrawCashWindow {
public:
    std::string UIName() const override { return "winSuccessDrawCash"; }
    std::string PackageName() const override { return "CashSuccess"; }
    ui::vw_winSuccessDrawCash* View() const { return view; }

protected:
    void OnInitialize() override;
    Parts Content() const override;
    const char* Sound() const override { return "wxCash.ogg"; }
    bool ReadArgument(int& money, bool& deferred) const override;

private:
    ui::vw_winSuccessDrawCash* view = nullptr;
};

class WinSuccessDrawCashAlipay : public SuccessDrawCashWindow {
public:
    std::string UIName() const override { return "winSuccessDrawCashAlipay"; }
    std::string PackageName() const override { return "CashSuccess"; }
    ui::vw_winSuccessDrawCashAlipay* View() const { return view; }

protected:
    void OnInitialize() override;
    Parts Content() const override;
    const char* Sound() const override { return "alipay.ogg"; }
    bool ReadArgument(int& money, bool& deferred) const override;

private:
    ui::vw_winSuccessDrawCashAlipay* view = nullptr;
};

}  // namespace game
