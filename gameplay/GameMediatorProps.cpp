// GameMediator's props: the server's counts and prices, obtaining by video and diamonds, spending,
// the relife and the extra slot.
#include <algorithm>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/net/INetManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/WinGameRelifeSuccess.h"
#include "gameplay/board/ReLifeEffectItem.h"
#include "gameplay/board/RuntimeGameData.h"
#include "lang/Format.h"
#include "platform/engine/Time.h"
#include "platform/gui/GButton.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/ShowVideoContext.h"
#include "rewards/cash/CashMediator.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportUtil.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

namespace {

// Obtains, buys and spends props by asking the server first and changing the board or the coin
// balance only once a good reply is in. Requests here go out through Send, and Good sorts their
// replies into accepted or not. Purchases, reward videos and spending share one deadline,
// propBusyUntil, taken before the request and cleared by its outcome, so a second one is ignored
// meanwhile. OnPropUpdate stores the lists that the Can and Get queries read, and until it has
// run, prop purchases, videos and spending return at once. The relife has two stages: one of two
// overloads obtains it, and a third plays it on the board under a scene lock that FinishReLife
// lifts.
constexpr int kPropKinds = 4;  // props with counts; the price list has one more, the extra slot

void Raise(int id) {
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(id);
}

void Raise(int id, std::any args) {
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(id, std::move(args));
}

void LockScene(bool lock) {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(lock);
}

// Sends a scrambled request and hands the callback (status, reply as received).
template <class R, class T>
void Send(const char* path, T body, lang::Delegate<void(int, std::shared_ptr<R>)> callback) {
    // Without a network module the callback runs at once, inside this call, with status 0 and no
    // reply. Callers therefore take their hold before sending: taken afterwards, it would outlive
    // its own release. Status 0 also leads them into the same branch as a request that got no
    // answer.
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError(std::string("GameMediator->没有网络模块 ") + path);
        callback.Invoke(0, nullptr);
        return;
    }
    net->SendObjectReceiveAsync<R>(
        path, std::move(body),
        lang::Delegate<void(fw::NetResult<R>)>(
            [callback](fw::NetResult<R> result) { callback.Invoke(result.Status, result.Data); }),
        true);
}

template <class R>
bool Good(int status, const std::shared_ptr<R>& reply) {
    // The tests run left to right, so a true result also proves that the reply is not null. False
    // with status 200 means the server answered but refused or sent nothing usable; any other
    // status leaves the outcome unknown.
    return status == 200 && reply && reply->error == 0;
}

}  // namespace

// ---- counts

void GameMediator::RequestPropMain(PropCallback callback) {
    Send<PropReceiveData>(MessageType::GetPropCount, nullptr,
                          lang::Delegate<void(int, std::shared_ptr<PropReceiveData>)>(
                              [callback](int status, std::shared_ptr<PropReceiveData> reply) {
                                  // The reply is handed on even when the verdict is false, so it
                                  // may be null or carry an error; receivers test the flag first.
                                  // Nothing is written to gamePropData here.
                                  callback.Invoke(Good(status, reply), reply);
                              }));
}

// A null or failed reply leaves the earlier lists in force. An accepted one replaces all five
// together, and from then on the PropCountArray checks in AddProp, UserProp and ReLife let calls
// through.
void GameMediator::OnPropUpdate(std::shared_ptr<PropReceiveData> data) {
    if (!data || data->error != 0) return;
    // A short list is taken as it is; the entries it lacks stay unknown.
    const bool shortReply = data->getPropCount.size() < kPropKinds || data->currentPropCount.size() < kPropKinds ||
                            data->maxCount.size() < kPropKinds || data->videoTimes.size() < kPropKinds ||
                            data->propCost.size() < kPropKinds + 1;
    // With four prop kinds, the four count lists need at least 4 entries and the price list at
    // least 5. A shorter list is only logged, since the readers below have a fallback for an entry
    // that is not there.
    if (shortReply)
        fw::LogUtil::LogWaring(lang::Format("GameMediator::OnPropUpdate->道具数据不完整 {0} {1} {2} {3} {4}",
                                            data->getPropCount.size(), data->currentPropCount.size(),
                                            data->maxCount.size(), data->videoTimes.size(),
                                            data->propCost.size()));
    gamePropData.GetPropCountArray = data->getPropCount;
    gamePropData.PropCountArray = data->currentPropCount;
    gamePropData.MaxCount = data->maxCount;
    gamePropData.videoTimes = data->videoTimes;
    gamePropData.PropCost = data->propCost;
    // Raised after all five lists are stored, so a listener that reads them sees one consistent
    // set. This one carries no prop index, unlike the event raised after a prop is obtained.
    Raise(fw::PropCountChanged);
}

// An unknown count reads as 0, so a prop the server has not reported counts as not owned.
bool GameMediator::ExistProp(int index) const {
    return GamePropData::At(gamePropData.PropCountArray, index).value_or(0) > 0;
}

// Compares how many were obtained with the maximum, where a negative maximum means no limit.
// Obtained 2 of 3 gives true, 3 of 3 gives false, and 50 with a maximum of -1 gives true. If
// either number is unknown the answer is false.
bool GameMediator::CanAddProp(int index) const {
    const std::optional<int> got = GamePropData::At(gamePropData.GetPropCountArray, index);
    const std::optional<int> max = GamePropData::At(gamePropData.MaxCount, index);
    if (!got || !max) return false;
    return *max < 0 || *got < *max;
}

bool GameMediator::CanReLife() const { return CanAddProp(prop::kReLife); }

// Returns the pair obtained and maximum, not their difference: 2 obtained of 5 gives {2, 5}. The
// pair {-1, -1} stands for both unknown and unlimited, so a caller that must tell these apart asks
// CanAddProp.
std::pair<int, int> GameMediator::GetRemainingCropCount(int index) const {
    const std::optional<int> got = GamePropData::At(gamePropData.GetPropCountArray, index);
    const std::optional<int> max = GamePropData::At(gamePropData.MaxCount, index);
    if (!got || !max || *max < 0) return {-1, -1};
    return {*got, *max};
}

// Unknown prices come back as -1, which the purchase methods test with a less-than-zero check. A
// price of 0 is a known price and passes that check.
int GameMediator::GetPropCost(int index) const {
    return GamePropData::At(gamePropData.PropCost, index).value_or(-1);
}

int GameMediator::GetRemainingVideoCount(int index) const {
    return GamePropData::At(gamePropData.videoTimes, index).value_or(0);
}

// Testing initialized first keeps runtimeGameData from being read before the board is set up.
// Beyond the three selected blocks, the board must be at rest: no animation running, no match
// check pending and the goal not yet reached.
bool GameMediator::CanUseMoveOut() const {
    return initialized && GetSelectedCount() >= 3 && runtimeGameData->AnimationCount() == 0 && !needCheckMatch &&
           !CheckGoalAccomplished();
}

// The same rest conditions as for moving out, with randomCleaning added so that a second clear
// cannot start while one is under way.
bool GameMediator::CanUseClear() const {
    return initialized && !randomCleaning && runtimeGameData->AnimationCount() == 0 && !needCheckMatch &&
           !CheckGoalAccomplished();
}

// Looks at the running flag instead of the animation count and the pending match check, so its
// idea of an idle board differs from that of the other two props.
bool GameMediator::CanUseShuffle() const { return initialized && !running && !CheckGoalAccomplished(); }

// ---- one request at a time

void GameMediator::HoldPropRequests(float seconds) {
    // A deadline is used rather than a plain flag, so that a reply that never comes blocks the
    // props only for a while. A hold of 10 seconds taken at 100 is busy up to 110 and free from
    // 110 on. A new hold overwrites the old deadline.
    propBusyUntil = engine::Time::realtimeSinceStartup() + seconds;
}

// Zero means no hold, so releasing twice does no harm. The deadline carries no owner: a release
// clears whichever hold is current.
void GameMediator::ReleasePropRequests() { propBusyUntil = 0; }

bool GameMediator::PropBusy() const {
    return propBusyUntil > 0 && engine::Time::realtimeSinceStartup() < propBusyUntil;
}

// ---- obtaining

void GameMediator::AddProp(int index, EndVideoCallback callback) {
    // Returns without invoking the callback, as the busy check below does too; a caller must not
    // wait for an answer to a call that was ignored.
    if (!gamePropData.PropCountArray) return;
    if (PropBusy()) {
        fw::LogUtil::LogWaring("GameMediator::AddProp->上一次道具请求未返回,忽略 type " + std::to_string(index));
        return;
    }
    // Taken before the video starts, because any of the three outcomes below may release it. The
    // video has its own, separate duration from the plain requests.
    HoldPropRequests(kPropVideoSeconds);
    ShowVideoContext context;
    context.PositionID = static_cast<int>(RewardAdPositionID::PropItem);
    // The three board props map to consecutive video types counted from MoveProp, so VideoEndType
    // must keep the same order as the prop indexes. Any other index falls back to Default.
    context.EndVideoType = index >= prop::kMoveOut && index <= prop::kShuffle
                               ? static_cast<int>(VideoEndType::MoveProp) + index
                               : static_cast<int>(VideoEndType::Default);
    context.ReportEventName = "prop";
    context.ReportEventProperty = "videoState";
    // Failure and timeout only free the hold; the caller's callback is reached through
    // EndVideoNetCallback alone.
    context.Failed = lang::Action([this] { ReleasePropRequests(); });
    context.TimeOut = lang::Action([this] { ReleasePropRequests(); });
    context.EndVideoNetCallback = ShowVideoContext::EndVideoAction(
        [this, index, callback](bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
            // Released before anything else, so that the callback may start another prop request
            // straight away.
            ReleasePropRequests();
            if (ok && reply && reply->error == 0) {
                // The counts are fetched from the server again rather than raised by one locally.
                // The caller's callback below does not wait for this fetch, so the new counts may
                // arrive after it; listeners learn of them through the event with the prop index.
                RequestPropMain(PropCallback([index](bool good, std::shared_ptr<PropReceiveData>) {
                    if (good) Raise(fw::PropCountChanged, index);
                }));
            }
            callback.Invoke(ok, reply);
        });
    ADManager::ShowVideo(std::move(context));
}

void GameMediator::AddProp(int index, DiamondCallback callback) {
    if (!gamePropData.PropCountArray) return;
    // An unknown price stops the purchase before anything is sent, so diamonds are not spent on a
    // price the player could not be shown.
    if (GetPropCost(index) < 0) {
        fw::LogUtil::LogWaring("GameMediator::AddProp->道具价格未知,不购买 type " + std::to_string(index));
        return;
    }
    if (PropBusy()) {
        fw::LogUtil::LogWaring("GameMediator::AddProp->上一次道具请求未返回,忽略 type " + std::to_string(index));
        return;
    }
    HoldPropRequests(kPropRequestSeconds);
    RequestDiamondAddProp(index, DiamondCallback([this, index, callback](
                                                     bool ok, std::shared_ptr<DiamondReLifeReceiveData> reply) {
        ReleasePropRequests();
        if (ok) {
            // RequestDiamondAddProp passes true only along with a checked reply, so it can be read
            // here without a null test. The balance is set to the amount the server returned, not
            // computed from the price.
            if (auto remote = GameMgr::Instance()->RemoteData()) remote->SetWxCoin(reply->wxCoin);
            RequestPropMain(PropCallback([index](bool good, std::shared_ptr<PropReceiveData>) {
                if (good) Raise(fw::PropCountChanged, index);
            }));
        }
        callback.Invoke(ok, reply);
    }));
}

// Passes the raw status on, which the relife needs to tell a refusal from a missing answer.
// RequestDiamondAddProp reduces the same request to success or failure.
void GameMediator::SendDiamondAddProp(int index, DiamondStatusCallback callback) {
    Send<DiamondReLifeReceiveData>(MessageType::DiamondAddProp, RequestDiamondAddPropData{index},
                                   std::move(callback));
}

void GameMediator::RequestDiamondAddProp(int index, DiamondCallback callback) {
    SendDiamondAddProp(index, DiamondStatusCallback([this, callback](
                                                        int status, std::shared_ptr<DiamondReLifeReceiveData> reply) {
        if (Good(status, reply)) {
            callback.Invoke(true, reply);
            return;
        }
        // A refusal arrives with status 200 and is final, so nothing is read back for it. Status 0
        // from a missing network module also lands here.
        if (status != 200) {
            // No answer: the purchase may have gone through; the counts and the balance are read back.
            RequestPropMain(nullptr);
            CashMediator::Instance()->RequestMainCashInfo(nullptr);
        }
        callback.Invoke(false, nullptr);
    }));
}

// ---- spending

void GameMediator::UserProp(int index) {
    // The order matters: the board must allow the prop, no other request may be open, the server
    // takes the prop, and only then does the board change. An index other than the three below
    // leaves canUse false and ends silently.
    if (!gamePropData.PropCountArray) return;
    bool canUse = false;
    if (index == prop::kMoveOut) {
        canUse = CanUseMoveOut();
    } else if (index == prop::kClear) {
        canUse = CanUseClear();
        // A clear that could not gather a whole triple keeps the prop.
        if (canUse && !PlanRandomClear(true).Complete()) {
            fw::LogUtil::LogWaring("GameMediator::UserProp->没有可以消除的三个同类方块,道具保留");
            canUse = false;
        }
    } else if (index == prop::kShuffle) {
        canUse = CanUseShuffle();
    }
    if (!canUse) return;
    if (PropBusy()) {
        fw::LogUtil::LogWaring("GameMediator::UserProp->上一次道具请求未返回,忽略 type " + std::to_string(index));
        return;
    }
    HoldPropRequests(kPropRequestSeconds);
    RequestUseProp(index, BaseCallback([this, index](bool ok, std::shared_ptr<fw::BaseNetReceiveData>) {
        ReleasePropRequests();
        // Without the server's consent the board stays untouched.
        if (!ok) return;
        if (index == prop::kShuffle)
            StartRefresh();
        else if (index == prop::kClear)
            RandomClear(true);
        else if (index == prop::kMoveOut)
            MoveOut();
        ReportProp(index);
        // Runs after the effect has been started and does not delay it. The event goes out only if
        // the fetch succeeded.
        RequestPropMain(PropCallback([](bool good, std::shared_ptr<PropReceiveData>) {
            if (good) Raise(fw::PropCountChanged);
        }));
    }));
}

void GameMediator::RequestUseProp(int index, BaseCallback callback) {
    Send<fw::BaseNetReceiveData>(MessageType::ReducePropCount, RequestUsePropData{index},
                                 lang::Delegate<void(int, std::shared_ptr<fw::BaseNetReceiveData>)>(
                                     [callback](int status, std::shared_ptr<fw::BaseNetReceiveData> reply) {
                                         callback.Invoke(Good(status, reply), reply);
                                     }));
}

// The counts are read back only after the server confirmed the reset. Neither this nor
// ResetPropCount checks or takes the busy deadline.
void GameMediator::ResetProp() {
    ResetPropCount(BaseCallback([this](bool ok, std::shared_ptr<fw::BaseNetReceiveData>) {
        if (ok) RequestPropMain(nullptr);
    }));
}

void GameMediator::ResetPropCount(BaseCallback callback) {
    Send<fw::BaseNetReceiveData>(MessageType::ResetPropCount, nullptr,
                                 lang::Delegate<void(int, std::shared_ptr<fw::BaseNetReceiveData>)>(
                                     [callback](int status, std::shared_ptr<fw::BaseNetReceiveData> reply) {
                                         callback.Invoke(Good(status, reply), reply);
                                     }));
}

void GameMediator::ReportProp(int index) {
    static const char* const kLabels[] = {"移除", "消除", "洗牌"};
    // Keeps the index within the three labels, whose order must match the prop indexes; anything
    // else is left unreported.
    if (index < 0 || index > 2) return;
    ReportUtil::Report("prop", "UserProp", kLabels[index]);
}

// ---- relife

void GameMediator::ReLife(ReLifeCallback callback) {
    // This overload buys the relife with diamonds but does not play it. The callback gets true
    // when bought and false when the server refused; it is not invoked for ignored calls, nor when
    // an unanswered purchase turns out not to have happened.
    if (!gamePropData.PropCountArray) return;
    if (GetPropCost(prop::kReLife) < 0) {
        fw::LogUtil::LogWaring("GameMediator::ReLife->复活价格未知,不购买");
        return;
    }
    if (PropBusy()) {
        fw::LogUtil::LogWaring("GameMediator::ReLife->上一次道具请求未返回,忽略");
        return;
    }
    HoldPropRequests(kPropRequestSeconds);
    // Remembered before sending, as the yardstick for a purchase that gets no answer: 1 before and
    // 2 after means it was bought, 1 and 1 means it was not. An unknown count starts from 0.
    const int before = GamePropData::At(gamePropData.GetPropCountArray, prop::kReLife).value_or(0);
    SendDiamondAddProp(prop::kReLife, DiamondStatusCallback([this, callback, before](
                                                                int status,
                                                                std::shared_ptr<DiamondReLifeReceiveData> reply) {
        if (Good(status, reply)) {
            ReleasePropRequests();
            if (auto remote = GameMgr::Instance()->RemoteData()) remote->SetWxCoin(reply->wxCoin);
            callback.Invoke(true);
            return;
        }
        // The server answered and did not sell, so there is no doubt to clear up by reading the
        // counts.
        if (status == 200) {
            ReleasePropRequests();
            callback.Invoke(false);
            return;
        }
        // No answer: whether the relife was bought shows in the counts. Bought, it goes on; not bought,
        // the offer stays and nothing is lost.
        CashMediator::Instance()->RequestMainCashInfo(nullptr);
        // The hold stays in place during this second request, so that the player cannot buy again
        // while the first purchase is still undecided, unless the deadline runs out.
        RequestPropMain(PropCallback([this, callback, before](bool ok, std::shared_ptr<PropReceiveData> counts) {
            ReleasePropRequests();
            // Read from this reply rather than from gamePropData, so the comparison does not
            // depend on when the stored lists are updated. A failed fetch counts as not bought.
            const int after = ok && counts ? GamePropData::At(counts->getPropCount, prop::kReLife).value_or(0) : 0;
            if (ok && after > before) {
                fw::LogUtil::LogWaring("GameMediator::ReLife->钻石复活请求无应答,服务器已记录购买,继续复活");
                callback.Invoke(true);
                return;
            }
            fw::LogUtil::LogWaring("GameMediator::ReLife->钻石复活请求无应答,未购买,复活窗口保留");
            NoticeMgr::Instance()->Show("网络异常,请重试", 2.5f, 30);
        }));
    }));
}

// Obtains the relife by video, with the same hold and release pattern as AddProp. hasRed only
// selects which video type is reported; the board is not touched here.
void GameMediator::ReLife(bool hasRed, EndVideoCallback callback) {
    if (!gamePropData.PropCountArray) return;
    if (PropBusy()) {
        fw::LogUtil::LogWaring("GameMediator::ReLife->上一次道具请求未返回,忽略");
        return;
    }
    HoldPropRequests(kPropVideoSeconds);
    ShowVideoContext context;
    context.PositionID = static_cast<int>(RewardAdPositionID::Relife);
    context.EndVideoType =
        static_cast<int>(hasRed ? VideoEndType::ReLife : VideoEndType::ReLifeWithoutRed);
    context.ReportEventName = "prop";
    context.ReportEventProperty = "videoState";
    context.Failed = lang::Action([this] { ReleasePropRequests(); });
    context.TimeOut = lang::Action([this] { ReleasePropRequests(); });
    context.EndVideoNetCallback = ShowVideoContext::EndVideoAction(
        [this, callback](bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
            ReleasePropRequests();
            // Unlike in AddProp, no event with an index follows this fetch.
            if (ok && reply && reply->error == 0) RequestPropMain(nullptr);
            callback.Invoke(ok, reply);
        });
    ADManager::ShowVideo(std::move(context));
}

// Plays the relife: effects appear on the selected blocks, after kReLifeMoveSeconds the blocks
// move out, and moveTime later the effects play their ending. The ending of the first effect, or
// the timeout, leads to FinishReLife. A call made while one is running is dropped together with
// its completed action.
void GameMediator::ReLife(lang::Action completed) {
    if (relifeRunning) {
        fw::LogUtil::LogWaring("GameMediator::ReLife->复活动画进行中,忽略");
        return;
    }
    relifeRunning = true;
    // From here on each way out must pass through FinishReLife, the place where the lock is
    // lifted.
    LockScene(true);
    relifeSelectedItemData.clear();
    auto& area = runtimeGameData->selectedArea;
    for (int s = 0; s < 3; ++s) {
        const std::shared_ptr<SelectedItemData>& entry = area[static_cast<std::size_t>(s)];
        // Empty slots are skipped, so between zero and three records are collected.
        if (!entry || !entry->Item) continue;
        auto effect = std::make_shared<ReLifeEffectItem>();
        entry->RelifeEffect = effect;
        // The records are kept apart from selectedArea, so the later steps can reach the effects
        // without looking the slots up again after MoveOut.
        relifeSelectedItemData.push_back(entry);
        if (effect->Container && entry->Item->graphics) {
            entry->Item->graphics->AddChild(effect->Container);
            effect->Container->SetXY(0, 0);
        }
        // The effect holds this completion action, so a shared pointer inside it would let the
        // effect keep itself alive. If the effect is gone by then, there is nothing left to play.
        std::weak_ptr<ReLifeEffectItem> weak = effect;
        effect->Play("appear", lang::Action([weak] {
                         if (auto alive = weak.lock()) alive->Play("move", true);
                     }));
    }
    // A missing or slow effect must not keep the board locked: the relife ends by itself then.
    relifeTimeoutTimer = fw::TimeManager::StartDelay(
        kReLifeMoveSeconds + moveTime + kReLifeEndTimeoutSeconds,
        lang::Action([this, completed] {
            // The timer has just fired, so its id is cleared first and FinishReLife does not try
            // to stop it.
            relifeTimeoutTimer = 0;
            if (!relifeRunning) return;
            fw::LogUtil::LogWaring("GameMediator::ReLife->复活特效未结束,超时解锁");
            FinishReLife(completed, true);
        }));
    fw::TimeManager::StartDelay(kReLifeMoveSeconds, lang::Action([this, completed] {
                                    // The timeout may have ended the relife already; moving the
                                    // blocks then would act on an unlocked board.
                                    if (!relifeRunning) return;
                                    MoveOut();
                                    // Copied, because the member list is cleared when another
                                    // relife starts, while the delayed steps below still need
                                    // these records.
                                    const auto records = relifeSelectedItemData;
                                    for (std::size_t i = 0; i < records.size(); ++i) {
                                        std::shared_ptr<SelectedItemData> record = records[i];
                                        // All effects begin their ending together, but only the
                                        // first one may finish the relife, so completed runs once
                                        // and not up to three times.
                                        const bool first = i == 0;
                                        fw::TimeManager::StartDelay(
                                            moveTime, lang::Action([this, record, first, completed] {
                                                std::shared_ptr<ReLifeEffectItem> effect = record->RelifeEffect;
                                                // Already emptied if the timeout destroyed the
                                                // effect in the meantime.
                                                if (!effect) return;
                                                effect->Play("end", lang::Action([this, record, first, completed] {
                                                    // Disposed a frame later, out of its own completion.
                                                    std::shared_ptr<ReLifeEffectItem> ended =
                                                        std::move(record->RelifeEffect);
                                                    // The record lets go of the effect before its
                                                    // destruction is scheduled, so the clean-up after a
                                                    // timeout skips it and does not destroy it a second
                                                    // time.
                                                    record->RelifeEffect = nullptr;
                                                    fw::TimeManager::StartDelayFrame(
                                                        1, lang::Action([ended] { ended->Destroy(); }));
                                                    // Checking relifeRunning keeps a late ending from
                                                    // finishing again after the timeout has done so.
                                                    if (first && relifeRunning) FinishReLife(completed, false);
                                                }));
                                            }));
                                    }
                                    // With no block selected there is no ending to wait for;
                                    // without this line the lock would last until the timeout.
                                    if (records.empty()) FinishReLife(completed, false);
                                }));
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinGameRelifeSuccess>();
}

// The running flag drops first and completed runs last, after the timer is stopped and the scene
// unlocked, so completed may itself start a new relife.
void GameMediator::FinishReLife(lang::Action completed, bool timedOut) {
    relifeRunning = false;
    if (relifeTimeoutTimer != 0) {
        fw::TimeManager::Stop(relifeTimeoutTimer);
        relifeTimeoutTimer = 0;
    }
    // In the normal case the remaining effects are left to play out and destroy themselves. After
    // a timeout their endings can no longer be relied on, so those still attached are destroyed
    // here.
    if (timedOut) {
        for (auto& record : relifeSelectedItemData) {
            if (!record->RelifeEffect) continue;
            record->RelifeEffect->Destroy();
            record->RelifeEffect = nullptr;
        }
    }
    LockScene(false);
    completed.Invoke();
}

// ---- extra slot

void GameMediator::SetExtraGrid(bool unlocked) {
    // Locked, the area is one slot shorter than board::kSlots. The length, the board's saved state
    // and the remote data are changed together so that they agree.
    mapSetting.currentAreaLength = unlocked ? board::kSlots : board::kSlots - 1;
    runtimeGameData->ExtraGridState = unlocked ? 1 : 0;
    if (auto remote = GameMgr::Instance()->RemoteData()) remote->ExtraGridState = unlocked ? 1 : 0;
}

void GameMediator::RequestUnlockExtraGrid(UnlockCallback callback) {
    // Either sign of an unlocked slot is enough to refuse, so the slot is not paid for twice. The
    // callback is not invoked in this case, nor while another request is open.
    if (runtimeGameData->ExtraGridState == 1 || mapSetting.currentAreaLength >= board::kSlots) {
        fw::LogUtil::LogWaring("GameMediator::RequestUnlockExtraGrid->格子已解锁,不再购买");
        return;
    }
    if (PropBusy()) {
        fw::LogUtil::LogWaring("GameMediator::RequestUnlockExtraGrid->上一次道具请求未返回,忽略");
        return;
    }
    HoldPropRequests(kPropRequestSeconds);
    Send<UnlockExtraGridReceiveData>(
        MessageType::UnlockExtraGrid, nullptr,
        lang::Delegate<void(int, std::shared_ptr<UnlockExtraGridReceiveData>)>(
            [this, callback](int status, std::shared_ptr<UnlockExtraGridReceiveData> reply) {
                ReleasePropRequests();
                if (!Good(status, reply)) {
                    // No answer: the balance is read back, the purchase may have gone through.
                    if (status != 200) CashMediator::Instance()->RequestMainCashInfo(nullptr);
                    callback.Invoke(false, nullptr);
                    return;
                }
                // The callback runs before the balance is stored, so one that needs the new
                // balance takes it from the reply. The slot itself is not opened here; that is
                // done by OnUnlockGridState or SetExtraGrid.
                callback.Invoke(true, reply);
                if (auto remote = GameMgr::Instance()->RemoteData()) remote->SetWxCoin(reply->wxCoin);
            }));
}

void GameMediator::OnUnlockGridState(std::shared_ptr<UnlockExtraGridReceiveData> data) {
    // A failed reply leaves the slot as it was, instead of being read as locked.
    if (!data || data->error != 0) return;
    // Only the value 1 unlocks; anything else sets the shorter area. Unlike SetExtraGrid, this
    // leaves the remote data's copy alone.
    mapSetting.currentAreaLength = data->unlock == 1 ? board::kSlots : board::kSlots - 1;
    // Saved with the board, so a resumed board keeps the slot that was paid for.
    runtimeGameData->ExtraGridState = data->unlock == 1 ? 1 : 0;
}

}  // namespace game
