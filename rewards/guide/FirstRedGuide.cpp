/*
 * Requests the packet's contents, shows the packet window and records how its claim ended.
 * completed and running live in a shared State, which the network reply and the window's callback
 * hold weakly. running spans the time from the request to the claim's result and blocks a second
 * request; completed is set by a result other than kClaimFailed and ends the step for good.
 */
#include "rewards/guide/FirstRedGuide.h"

#include "framework/core/App.h"
#include "framework/net/INetManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/redbag/WinBabyReward.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"

namespace game {

struct FirstRedGuide::State {
    bool completed = false;
    // The packet is asked for or shown: entering again waits for it.
    bool running = false;

    void OnCallback(int result);
};

FirstRedGuide::FirstRedGuide() : state(std::make_shared<State>()) {}
FirstRedGuide::~FirstRedGuide() = default;

bool FirstRedGuide::IsCompleted() { return state->completed; }

// The packet window also reports a failed claim, which paid nothing: the step then stays open, and
// its next entry asks for the packet again.
void FirstRedGuide::State::OnCallback(int result) {
    running = false;
    if (result != WinBabyReward::kClaimFailed) completed = true;
}

void FirstRedGuide::OnCallback(int result) { state->OnCallback(result); }

void FirstRedGuide::OnEnter() {
    if (state->completed || state->running) return;
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) return;
    // Set before sending, so that an entry made while the reply is pending sends nothing.
    state->running = true;
    std::weak_ptr<State> weak = state;
    net->SendObjectReceiveAsync<BabyRewardGetReceive>(
        MessageType::BabyReward1, nullptr,
        lang::Delegate<void(fw::NetResult<BabyRewardGetReceive>)>(
            [weak](fw::NetResult<BabyRewardGetReceive> result) {
                auto data = std::make_shared<WinBabyRewardData>();
                // A failed reply still opens the packet window, with the record's default values
                // in place of the server's.
                if (result.Status == 200 && result.Data && result.Data->error == 0) {
                    data->needVideo = result.Data->needVideo;
                    data->freeValue = result.Data->freeValue;
                    data->showHigest = result.Data->showHigest;
                }
                data->Callback = [weak](int claim) {
                    if (std::shared_ptr<State> s = weak.lock()) s->OnCallback(claim);
                };
                auto* ui = fw::App::Module<fw::IUIManager>();
                if (!ui) {
                    // No window means no claim callback, so running is cleared here; otherwise
                    // later entries would be turned away.
                    if (std::shared_ptr<State> s = weak.lock()) s->running = false;
                    return;
                }
                ui->Show<WinBabyReward>(data, -1, fw::UILayer::Normal);
            }),
        true);
}

}  // namespace game
