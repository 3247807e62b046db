/*
 * Tallies a scripted run from the replies the app itself receives and renders the tally as one
 * line of text. Start registers a frame step that retries Attach until the data manager exists;
 * from then on the observers update the level and triple counts and log each pane window that
 * opens. Finish freezes the client's balances and requests the server's, whose callback sets
 * finished_. Line can be called at any stage and words the balances by how far Finish has come.
 * Stop, also run by the destructor, ends the following but keeps the counts.
 */
#include "tools/player/RunSummary.h"

#include <algorithm>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/net/INetManager.h"
#include "lang/Format.h"
#include "platform/engine/Engine.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/ui/BasePaneWindow.h"

namespace player {

using game::LevelInfoNetReceiveData;
using game::MatchClearReceiveData;
using game::MessageType;

namespace {

// Each window as it opens, so that the log shows what the player saw.
void OnWindowOpened(const std::any& args) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such events, like windows that are no BasePaneWindow, are passed over.
    const auto* window = std::any_cast<fw::IUIWindow*>(&args);
    const auto* pane = window ? dynamic_cast<const game::BasePaneWindow*>(*window) : nullptr;
    if (pane) fw::LogUtil::Log("autoplay: window " + pane->UIName());
}

}  // namespace

// Kept for the object's whole life because Detach must hand Unsubscribe the same observers that
// Attach subscribed.
struct RunSummary::Observers {
    fw::IDataManager::Observer<LevelInfoNetReceiveData> level;
    fw::IDataManager::Observer<MatchClearReceiveData> triple;
    fw::EventDelegate1 window{&OnWindowOpened};
};

RunSummary::RunSummary() : observers_(std::make_unique<Observers>()) {
    // The first good reply fixes the starting level; later ones can only raise lastLevel_, so a
    // reply for a lower level takes nothing back. Replies with an error count for nothing.
    observers_->level = [this](std::shared_ptr<LevelInfoNetReceiveData> reply) {
        if (!reply || reply->error != 0) return;
        if (firstLevel_ == 0) firstLevel_ = reply->level;
        lastLevel_ = std::max(lastLevel_, reply->level);
    };
    observers_->triple = [this](std::shared_ptr<MatchClearReceiveData> reply) {
        if (reply && reply->error == 0) ++triples_;
    };
}

RunSummary::~RunSummary() { Stop(); }

void RunSummary::Start() {
    // A step already waiting or a finished Attach makes a second Start do nothing, which keeps the
    // observers from being subscribed twice.
    if (step_ >= 0 || attached_) return;
    step_ = engine::Engine::AddFrameStep(engine::FramePhase::Input, [this] { Attach(); });
}

void RunSummary::Stop() {
    if (step_ >= 0) engine::Engine::RemoveFrameStep(step_);
    step_ = -1;
    Detach();
}

// Runs once a frame while the data manager is missing, leaving its step registered to try again.
// Once subscribed it removes that step itself. The event manager is optional: without it the
// counts still work and only the window log is absent.
void RunSummary::Attach() {
    auto* data = fw::App::Module<fw::IDataManager>();
    if (!data) return;
    data->Subscribe<LevelInfoNetReceiveData>(MessageType::LevelInfo, observers_->level);
    data->Subscribe<MatchClearReceiveData>(MessageType::MatchClear, observers_->triple);
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Subscribe(fw::UI_OpenWindow, observers_->window);
    attached_ = true;
    engine::Engine::RemoveFrameStep(step_);
    step_ = -1;
}

// Does nothing if Attach never succeeded. The modules are looked up afresh because either may
// already be gone when the run is torn down.
void RunSummary::Detach() {
    if (!attached_) return;
    attached_ = false;
    if (auto* data = fw::App::Module<fw::IDataManager>()) {
        data->Unsubscribe<LevelInfoNetReceiveData>(MessageType::LevelInfo, observers_->level);
        data->Unsubscribe<MatchClearReceiveData>(MessageType::MatchClear, observers_->triple);
    }
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Unsubscribe(fw::UI_OpenWindow, observers_->window);
}

// The difference between the highest level known and the first one seen. With a first reply of 5,
// a last of 7 and the account mirror at 8, the result is 3. Without a level reply it is 0,
// whatever the mirror holds.
int RunSummary::levelsPassed() const {
    if (firstLevel_ == 0) return 0;
    // The level advances only on a pass; the account may already hold the level after the last one.
    int level = lastLevel_;
    if (auto* mgr = game::GameMgr::Instance()) level = std::max(level, mgr->RemoteData()->level);
    return std::max(0, level - firstLevel_);
}

// Works once; later calls return at finishing_. The callback captures `this`, so the summary must
// outlive the request.
void RunSummary::Finish() {
    if (finishing_) return;
    finishing_ = true;
    if (auto* mgr = game::GameMgr::Instance()) {
        clientMoney_ = mgr->RemoteData()->curMoney;
        clientDiamonds_ = mgr->RemoteData()->curWxCoin;
    }
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        finished_ = true;
        return;
    }
    net->SendObjectReceiveAsync<game::MainCashInfoReceiveData>(
        MessageType::MainCashInfo, nullptr,
        lang::Delegate<void(fw::NetResult<game::MainCashInfoReceiveData>)>(
            [this](fw::NetResult<game::MainCashInfoReceiveData> result) {
                if (result.Status == 200 && result.Data && result.Data->error == 0) {
                    serverMoney_ = result.Data->uMoney;
                    serverDiamonds_ = result.Data->wxCoin;
                }
                // Set for a failed reply too, so that a caller waiting on Finished() is released;
                // serverMoney_ then stays -1.
                finished_ = true;
            }),
        true);
}

std::string RunSummary::Line() const {
    int money = clientMoney_, diamonds = clientDiamonds_;
    // No balance was frozen, either because Finish has not run or because there was no GameMgr
    // then: show the mirror as it is now, or zeros without one.
    if (money < 0) {
        money = 0;
        diamonds = 0;
        if (auto* mgr = game::GameMgr::Instance()) {
            money = mgr->RemoteData()->curMoney;
            diamonds = mgr->RemoteData()->curWxCoin;
        }
    }
    // Dividing by 100.0f keeps the fraction, and the format drops trailing zeros: 350 cents give
    // 3.5元.
    auto yuan = [](int cents) { return lang::Format("{0:0.##}元", cents / 100.0f); };
    std::string line =
        lang::Format("autoplay: levels passed {0}, triples cleared {1}, money {2}, diamonds {3}",
                     levelsPassed(), triples_, yuan(money), diamonds);
    if (!finishing_) return line;
    // Also the wording while the server's reply is still on its way.
    if (serverMoney_ < 0) return line + ", server money unknown";
    return line + lang::Format(", server money {0}, diamonds {1}", yuan(serverMoney_), serverDiamonds_);
}

}  // namespace player
