#pragma once
// What the two cash guides share: half a second after the cash window has been asked for, one of the
// guide masks over it, its hole at a place of the 720 x 1280 design frame centred on the UI root. A
// mask belongs to the cash window under it: when that window closes the mask closes too, and one not
// open yet does not open. The guide then stays open, and its next entry starts the hint again.
#include <memory>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "framework/ui/IUIWindow.h"
#include "lang/Delegate.h"
#include "shell/ui/windows/WinMask.h"

namespace game {

// A rectangle of the design frame: its top-left corner and its size.
struct GuideHole {
    float x = 0, y = 0, width = 0, height = 0;
};

// An action that runs a guide's member while the guide lives; self is the guide's own handle.
template <class Guide>
lang::Action WhileAlive(const std::shared_ptr<Guide*>& self, void (Guide::*member)()) {
    return lang::Action([weak = std::weak_ptr<Guide*>(self), member] {
        if (std::shared_ptr<Guide*> guide = weak.lock()) ((*guide)->*member)();
    });
}

class CashGuideMask {
public:
    static constexpr float kMaskDelay = 0.5f;
    // From this best loaded video eCPM on the guides take their high-eCPM road.
    static constexpr double kHighEcpm = 150;
    // The best eCPM among the host's loaded rewarded videos; 0 when none is loaded.
    static double BestLoadedEcpm();

    CashGuideMask();
    // Stops the delay and the watch on the cash window; an open mask is its guide's to close.
    ~CashGuideMask();
    CashGuideMask(const CashGuideMask&) = delete;
    CashGuideMask& operator=(const CashGuideMask&) = delete;

    // A mask is on its way or open over the cash window.
    bool Busy() const;
    // kMaskDelay seconds later runs open, which shows the mask window Mask; the mask is closed again
    // when the cash window closes under it. A mask closed by anything else leaves the hint as well.
    template <class Mask>
    void OpenLater(lang::Action open) {
        OpenLater(std::move(open), &IsWindow<Mask>, &CloseWindow<Mask>);
    }
    // The guide's click has taken the mask away.
    void Done();

    // The mask's argument: the hole placed on the UI root as it is now, and the tap's callback.
    static std::shared_ptr<WinMaskContext> Context(const GuideHole& hole, lang::Action callback);

private:
    template <class Mask>
    static bool IsWindow(const fw::IUIWindow* window) {
        return dynamic_cast<const Mask*>(window) != nullptr;
    }
    template <class Mask>
    static void CloseWindow() {
        if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Close<Mask>();
    }
    void OpenLater(lang::Action open, bool (*isMask)(const fw::IUIWindow*), void (*close)());

    struct State;
    std::shared_ptr<State> state;
};

}  // namespace game
