#pragma once
// The extra reward offered after a withdrawal: a rewarded video for more cash, whose amount the
// reward window shows and credits. The variant (WeChat or Alipay) follows the withdrawal's.
#include <cstdint>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_winExtraCashReward;
class vw_winGetExtraCashReward;
}  // namespace ui

struct ShowExtraCashRewardData {
    bool isAlipay = false;
};

struct ShowGetExtraCashRewardData {
    bool isAlipay = false;
    std::int32_t money = 0;  // cents
};

class WinExtraCashReward : public BasePaneWindow {
public:
    std::string UIName() const override { return "winExtraCashReward"; }
    std::string PackageName() const override { return "CashSuccess"; }

    void OnClickGet();
    void OnClickClose();

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_winExtraCashReward* view = nullptr;
    bool isAlipay = false;
    // Counts the showings, so that a video answered after its window was shown again closes nothing.
    int showing = 0;
};

class WinGetExtraCashReward : public BasePaneWindow {
public:
    std::string UIName() const override { return "winGetExtraCashReward"; }
    std::string PackageName() const override { return "CashSuccess"; }

    void OnClickGet();

    // The amount: cents as yuan with up to two decimals.
    static std::string MoneyText(std::int32_t money);

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_winGetExtraCashReward* view = nullptr;
    bool isAlipay = false;
    // Kept from the argument: the close before the credit clears it.
    std::int32_t money = 0;
};

}  // namespace game
