/*
 * Runs the timing and lifetime of one guide mask as a small state machine: Idle, Waiting while the
 * delay runs, Open once the mask has been asked for. OpenLater moves it forward; Done, the hiding
 * of an open mask or the hiding of the cash window takes it back to Idle. The hide event is
 * watched only outside Idle. The timer and event callbacks hold the shared State weakly, so they
 * do nothing once the guide is gone.
 */
#include "rewards/guide/CashGuideMask.h"

#include <any>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "framework/ui/IUIWindow.h"
#include "rewards/cash/WinCashMain.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLExtension.h"

namespace game {

namespace {

constexpr float kFrameWidth = 720, kFrameHeight = 1280;

}  // namespace

struct CashGuideMask::State {
    enum class Phase { Idle, Waiting, Open };
    Phase phase = Phase::Idle;
    int timer = 0;
    bool (*isMask)(const fw::IUIWindow*) = nullptr;
    void (*close)() = nullptr;
    fw::EventDelegate1 onHidden;
    bool watching = false;

    // A repeated call with the same value does nothing, so onHidden is not subscribed twice.
    void Watch(bool on) {
        if (watching == on) return;
        watching = on;
        auto* events = fw::App::Module<fw::IEventManager>();
        if (!events) return;
        if (on)
            events->Subscribe(fw::Ui_Hidewindow, onHidden);
        else
            events->Unsubscribe(fw::Ui_Hidewindow, onHidden);
    }

    void StopTimer() {
        if (timer) fw::TimeManager::Stop(timer);
        timer = 0;
    }

    void OnHidden(const std::any& args) {
        // The cast needs exactly fw::IUIWindow* in the event's argument; another type gives null
        // and the event is ignored.
        const auto* window = std::any_cast<fw::IUIWindow*>(&args);
        if (!window) return;
        if (isMask && isMask(*window)) {
            // During Waiting this is an earlier mask going away, and the pending one must still
            // open.
            if (phase != Phase::Open) return;
            phase = Phase::Idle;
            Watch(false);
            return;
        }
        if (!dynamic_cast<WinCashMain*>(*window)) return;
        // A close heard late, after the window has been shown again, is not this mask's business.
        auto* ui = fw::App::Module<fw::IUIManager>();
        if (ui && ui->IsOpen<WinCashMain>()) return;
        const Phase was = phase;
        // The state is settled before close runs, so that the mask's own hide event finds nothing
        // left to do.
        phase = Phase::Idle;
        StopTimer();
        Watch(false);
        if (was == Phase::Open && close) close();
    }
};

CashGuideMask::CashGuideMask() : state(std::make_shared<State>()) {
    // onHidden lives inside State, so a strong capture would make State own itself and never be
    // freed.
    std::weak_ptr<State> weak = state;
    state->onHidden = fw::EventDelegate1([weak](const std::any& args) {
        if (std::shared_ptr<State> s = weak.lock()) s->OnHidden(args);
    });
}

CashGuideMask::~CashGuideMask() {
    state->StopTimer();
    state->Watch(false);
}

bool CashGuideMask::Busy() const { return state->phase != State::Phase::Idle; }

double CashGuideMask::BestLoadedEcpm() { return PLExtension::GetLoadedVideoHighEcpm(PL::PlatformBridge()); }

void CashGuideMask::OpenLater(lang::Action open, bool (*isMask)(const fw::IUIWindow*), void (*close)()) {
    state->StopTimer();
    state->isMask = isMask;
    state->close = close;
    state->phase = State::Phase::Waiting;
    state->Watch(true);
    std::weak_ptr<State> weak = state;
    state->timer = fw::TimeManager::StartDelay(kMaskDelay, lang::Action([weak, open = std::move(open)] {
                                                   std::shared_ptr<State> s = weak.lock();
                                                   if (!s || s->phase != State::Phase::Waiting) return;
                                                   s->timer = 0;
                                                   // Open is set before the mask is shown, since a hide
                                                   // event for the mask counts only in that phase.
                                                   s->phase = State::Phase::Open;
                                                   open.Invoke();
                                               }));
}

void CashGuideMask::Done() {
    state->phase = State::Phase::Idle;
    state->StopTimer();
    state->Watch(false);
}

std::shared_ptr<WinMaskContext> CashGuideMask::Context(const GuideHole& hole, lang::Action callback) {
    gui::Vector2 root(kFrameWidth, kFrameHeight);
    if (auto* ui = fw::App::Module<fw::IUIManager>()) root = ui->Resolution();
    auto context = std::make_shared<WinMaskContext>();
    context->Callback = std::move(callback);
    // The frame is centred on the root, so half the difference is added: with a root of 720 x
    // 1600, a hole at y 100 lands at 160 + 100 = 260 and its x is unchanged. A root smaller than
    // the frame gives a negative shift.
    context->Pos = gui::Vector2((root.x - kFrameWidth) / 2 + hole.x, (root.y - kFrameHeight) / 2 + hole.y);
    context->Size = gui::Vector2(hole.width, hole.height);
    return context;
}

}  // namespace game
