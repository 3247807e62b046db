#pragma once
// The second form of the first big red packet: a free amount, a larger one for a rewarded video, and
// a feed ad below. Both claims are of reward kind FirstReward_3; the opener hears the end through the
// argument's callback.
#include <memory>
#include <string>

#include "lang/Delegate.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_WinFirstPassLvRed;
class vw_FirstPassLvComp;
}  // namespace ui

struct GetFreeRewardNetReceiveData;
struct EndVideoNetReceiveData;

struct WinFristPassLvRedData {
    int videoValue = 0;  // cents offered for the video
    int freeValue = 0;   // cents offered free
    lang::Delegate<void(int)> Callback;
};

class WinFirstPassLvRed : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinFirstPassLvRed"; }
    std::string PackageName() const override { return "RedBag"; }

    void OnClickCancel();
    void OnClickOk();

    // The amount texts: cents as yuan with two decimals.
    static std::string AmountText(int cents);

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    ui::vw_FirstPassLvComp* Content() const;
    lang::Delegate<void(int)> Callback() const;
    void NormalGet();
    void VideoGet();

    ui::vw_WinFirstPassLvRed* view = nullptr;
    // Counts the showings, so that an answer to an earlier one leaves the current one alone.
    int showing = 0;
};

}  // namespace game
