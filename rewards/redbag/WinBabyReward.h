#pragma once
// The first big red packet of a new player: shows the amount the server offers and claims it as the
// free reward of kind FirstReward_1; the opener hears the end through the data's callback.
#include <memory>
#include <string>

#include "lang/Delegate.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinBabyReward;
class vw_WinBabyRewardContent;
}  // namespace ui

struct GetFreeRewardNetReceiveData;

struct WinBabyRewardData {
    int needVideo = 0;
    int freeValue = 0;  // cents offered
    int showHigest = 0;
    // 0 once the claimed reward has flown; kClaimFailed when the claim failed and nothing was paid.
    lang::Delegate<void(int)> Callback;
};

class WinBabyReward : public BasePaneWindow {
public:
    static constexpr int kClaimFailed = -1;

    std::string UIName() const override { return "WinBabyReward"; }
    std::string PackageName() const override { return "RedBag"; }

    void NormalGet();
    void OnHandleClose();

    // The amount text: cents as yuan with up to two decimals.
    static std::string AmountText(int cents);

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_WinBabyRewardContent* Content() const;
    void OnGet(bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply);

    ui::vw_WinBabyReward* view = nullptr;
    int showing = 0;
};

}  // namespace game
