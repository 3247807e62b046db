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
};

FirstRedGuide::FirstRedGuide() : state(std::make_shared<State>()) {}
FirstRedGuide::~FirstRedGuide() = default;

bool FirstRedGuide::IsCompleted() { return state->completed; }

void FirstRedGuide::OnCallback(int) {
    state->completed = true;
    state->running = false;
}

void FirstRedGuide::OnEnter() {
    if (state->completed || state->running) return;
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) return;
    state->running = true;
    std::weak_ptr<State> weak = state;
    net->SendObjectReceiveAsync<BabyRewardGetReceive>(
        MessageType::BabyReward1, nullptr,
        lang::Delegate<void(fw::NetResult<BabyRewardGetReceive>)>(
            [weak](fw::NetResult<BabyRewardGetReceive> result) {
                auto data = std::make_shared<WinBabyRewardData>();
                if (result.Status == 200 && result.Data && result.Data->error == 0) {
                    data->needVideo = result.Data->needVideo;
                    data->freeValue = result.Data->freeValue;
                    data->showHigest = result.Data->showHigest;
                }
                data->Callback = [weak](int) {
                    if (std::shared_ptr<State> s = weak.lock()) {
                        s->completed = true;
                        s->running = false;
                    }
                };
                auto* ui = fw::App::Module<fw::IUIManager>();
                if (!ui) {
                    if (std::shared_ptr<State> s = weak.lock()) s->running = false;
                    return;
                }
                ui->Show<WinBabyReward>(data, -1, fw::UILayer::Normal);
            }),
        true);
}

}  // namespace game
