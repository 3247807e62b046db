/*
 * Walks the windows owed after a passed level: each step takes one kind off the front of a list in
 * the observed pass reply, shows it and queues itself again until the list is empty. The in-link
 * runs first and hands its context to the out-link, which waits half a second, drains the second
 * list and then either leaves the next level to the pass window or asks for it. The reply is
 * looked up afresh at each step, so its lists are the only record of progress. A kind whose
 * parameters are missing or malformed is logged and dropped, and the chain goes on.
 */
#include "gameplay/GameOverChain.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/WinPassLevel.h"
#include "gameplay/WinTipForDifficulty.h"
#include "lang/Format.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "rewards/ad/ShowVideoContext.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/redbag/WinAppleRed.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/ui/windows/WinTip.h"
#include "shell/util/ViewUtil.h"

namespace game {

namespace {

using lang::json::Json;

fw::IUIManager* Ui() { return fw::App::Module<fw::IUIManager>(); }

using ParamEntry = std::map<std::string, Json>;

// The entry of winParamMap under kind, or nullptr.
const ParamEntry* Entry(const PassLevelNetReceiveData* reply, EWinType kind) {
    // The map is keyed by the kind's number. The pointer returned leads into the reply, so the
    // caller has to keep the reply alive while it reads the entry; showWinByType does so with its
    // local shared pointer.
    if (!reply) return nullptr;
    auto it = reply->winParamMap.find(static_cast<int>(kind));
    return it == reply->winParamMap.end() ? nullptr : &it->second;
}

// The named values of kind's entry as ints, in the order asked; nullopt (with a warning) when the
// entry, a key or a number is missing.
std::optional<std::vector<int>> Params(const PassLevelNetReceiveData* reply, EWinType kind,
                                       std::initializer_list<const char*> keys) {
    // All or nothing: asked for redCoin and wxCoin with only redCoin present, the loop keeps the
    // first value, then warns about the second and drops both. Callers can therefore index the
    // result by the order of their keys without checking its size.
    const int number = static_cast<int>(kind);
    const ParamEntry* entry = Entry(reply, kind);
    if (!entry) {
        fw::LogUtil::LogWaring(
            lang::Format("AbstractGameOverChain::showWinByType->winParamMap没有{0}的参数,跳过该窗口", number));
        return std::nullopt;
    }
    std::vector<int> values;
    for (const char* key : keys) {
        auto it = entry->find(key);
        std::optional<int> value = it == entry->end() ? std::nullopt : RemoteConfigValue::ToInt(it->second);
        if (!value) {
            fw::LogUtil::LogWaring(lang::Format(
                "AbstractGameOverChain::showWinByType->winParamMap中{0}的{1}缺失或不是数字,跳过该窗口", number, key));
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// "degree": a JSON array of ints, or the text of one. Throws with the reason otherwise.
std::vector<int> Degree(const PassLevelNetReceiveData* reply) {
    // A missing entry and a missing key both end in an exception, whose text showWinByType logs
    // before it skips the window.
    const ParamEntry* entry = Entry(reply, EWinType::Tip);
    if (!entry) throw std::runtime_error("The given key '8' was not present in the dictionary.");
    auto it = entry->find("degree");
    if (it == entry->end()) throw std::runtime_error("The given key 'degree' was not present in the dictionary.");
    // A copy, so that swapping the text for its parsed array leaves the reply as it came. The text
    // "[1,2,3]" and the array [1,2,3] give the same three ints.
    Json array = it->second;
    if (array.is_string()) {
        std::string error;
        std::optional<Json> parsed = lang::json::Parse(array.get_ref<const std::string&>(), &error);
        if (!parsed) throw std::runtime_error("degree is no JSON text: " + error);
        array = std::move(*parsed);
    }
    if (!array.is_array()) throw std::runtime_error("degree is not an array: " + lang::json::Dump(array));
    std::vector<int> values;
    for (const Json& v : array) {
        // The integer test comes before ToInt, so 2.0 or "2" inside the array is refused and not
        // converted. One bad element discards the whole list.
        std::optional<int> n = v.is_number_integer() ? RemoteConfigValue::ToInt(v) : std::nullopt;
        if (!n) throw std::runtime_error("degree holds a value that is no int: " + lang::json::Dump(v));
        values.push_back(*n);
    }
    return values;
}

// The end callback of the VIDEO_JUMP video. A failed request or an empty reply adds nothing. It
// uses no chain state, so it does not depend on the link still being there when the video ends.
void Credit(bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
    if (!ok || !reply) return;
    AddRewardData reward;
    reward.RedCoin = reply->currentUMoney;
    reward.WxCoin = reply->currentWXCoin;
    reward.ShowGetRewardWindow = true;
    GameMgr::Instance()->AddCoin(reward);
}

}  // namespace

// ---- the base link

void AbstractGameOverChain::Next() {
    // The context is copied, but PassWindowShown inside it is a shared pointer: a pass window
    // shown by the in-link is thus seen by EndChain in the out-link.
    if (IGameOverChain* next = nextChain()) next->Execute(context);
}

std::shared_ptr<PassLevelNetReceiveData> AbstractGameOverChain::Observed() {
    auto* data = fw::App::Module<fw::IDataManager>();
    return data ? data->GetObserverData<PassLevelNetReceiveData>(MessageType::PassLevel) : nullptr;
}

void AbstractGameOverChain::EndChain() {
    // A context without the flag counts as one whose pass window was not shown.
    if (context.PassWindowShown && *context.PassWindowShown) return;
    // A reply without the pass window: the lists are spent and nothing else asks for the next level.
    fw::LogUtil::LogWaring("AbstractGameOverChain::EndChain->过关回复没有过关窗口,直接进入下一关");
    // Set before the request, so a second call with the same context does not ask for another
    // level.
    if (context.PassWindowShown) *context.PassWindowShown = true;
    GameMediator::Instance()->StartRequestGame(nullptr);
}

// The list belongs to the observed reply, so the erase changes what the next step finds there. The
// kind is taken off before it is shown: one that opens nothing is used up all the same and cannot
// come round again. True means that an entry was used, not that a window opened.
bool AbstractGameOverChain::showFront(std::vector<EWinType>& list) {
    if (list.empty()) return false;
    const EWinType kind = list.front();
    list.erase(list.begin());
    showWinByType(kind, nullptr);
    return true;
}

std::string AbstractGameOverChain::WinTypeName(EWinType winType) {
    switch (winType) {
        case EWinType::DRAW_MAIN: return "DRAW_MAIN";
        case EWinType::CASH_GET: return "CASH_GET";
        case EWinType::CASH_LEVEL: return "CASH_LEVEL";
        case EWinType::TIGER: return "TIGER";
        case EWinType::GAMEWINNER: return "GAMEWINNER";
        case EWinType::GAMEWINJOIN: return "GAMEWINJOIN";
        case EWinType::FIRSTGET: return "FIRSTGET";
        case EWinType::Tip: return "Tip";
        case EWinType::LEVEL_TABLE: return "LEVEL_TABLE";
        case EWinType::FIRSTGET2: return "FIRSTGET2";
        case EWinType::APPLELEVEL: return "APPLELEVEL";
        case EWinType::VIDEO_JUMP: return "VIDEO_JUMP";
        case EWinType::PASS_LEVEL: return "PASS_LEVEL";
        case EWinType::LEVELAPPLE: return "LEVELAPPLE";
        case EWinType::OTHER: return "OTHER";
    }
    return {};
}

std::string AbstractGameOverChain::FallbackTip(EWinType winType) {
    std::string name = WinTypeName(winType);
    if (name.empty()) name = std::to_string(static_cast<int>(winType));
    return "没有该窗口: " + name;
}

// Does not wait for the window it opens; the popup queue decides when the next step runs. Without
// a UI manager the window branches open nothing, while the coin and video branches still do their
// work.
void AbstractGameOverChain::showWinByType(EWinType winType, lang::Action /*action*/) {
    fw::IUIManager* ui = Ui();
    const std::shared_ptr<PassLevelNetReceiveData> reply = Observed();
    switch (winType) {
        case EWinType::DRAW_MAIN:
            if (ui) ui->Show<WinCashMain>();
            return;
        // Opens no window itself: the amount goes to AddCoin with ShowGetRewardWindow set.
        case EWinType::CASH_GET: {
            std::optional<std::vector<int>> p = Params(reply.get(), winType, {"noVideoMoney"});
            if (!p) return;
            AddRewardData reward;
            reward.RedCoin = (*p)[0];
            reward.WxCoin = 0;
            reward.ShowGetRewardWindow = true;
            GameMgr::Instance()->AddCoin(reward);
            return;
        }
        // Kinds with nothing to show. They return here so that the fallback tip below does not
        // appear for them.
        case EWinType::CASH_LEVEL:
        case EWinType::TIGER:
            return;
        case EWinType::Tip: {
            std::vector<int> degree;
            // The exception must not leave this method: caught here, it costs one window and the
            // chain carries on with the next kind.
            try {
                degree = Degree(reply.get());
            } catch (const std::exception& e) {
                fw::LogUtil::LogError(e.what());
                return;
            }
            if (ui) ui->Show<WinTipForDifficulty>(std::move(degree));
            return;
        }
        case EWinType::APPLELEVEL: {
            std::optional<std::vector<int>> p = Params(reply.get(), winType, {"redCoin", "wxCoin"});
            if (!p) return;
            auto apple = std::make_shared<WinAppleRedData>(WinAppleRedData{0, (*p)[0], (*p)[1]});
            if (ui) ui->Show<WinAppleRed>(apple);
            return;
        }
        // The same window as for APPLELEVEL, but only redCoin is asked for and the third value is
        // a fixed 0, so an absent wxCoin does not make this kind skip.
        case EWinType::LEVELAPPLE: {
            std::optional<std::vector<int>> p = Params(reply.get(), winType, {"redCoin"});
            if (!p) return;
            auto apple = std::make_shared<WinAppleRedData>(WinAppleRedData{0, (*p)[0], 0});
            if (ui) ui->Show<WinAppleRed>(apple);
            return;
        }
        case EWinType::VIDEO_JUMP: {
            ShowVideoContext video;
            video.PositionID = static_cast<int>(RewardAdPositionID::EliminateCount);
            video.EndVideoType = static_cast<int>(VideoEndType::Default);
            video.EndVideoNetCallback = ShowVideoContext::EndVideoAction(&Credit);
            ADManager::ShowVideo(std::move(video));
            return;
        }
        case EWinType::PASS_LEVEL:
            // EndChain reads this flag after the lists are spent and then leaves the request for
            // the next level to the window.
            if (context.PassWindowShown) *context.PassWindowShown = true;
            if (ui) ui->Show<WinPassLevel>();
            return;
        // Kinds without a branch above, such as GAMEWINNER or FIRSTGET, and numbers outside the
        // enum go on to the tip.
        default:
            break;
    }
    auto tip = std::make_shared<WinTipData>();
    tip->tips = FallbackTip(winType);
    if (ui) ui->Show<WinTip>(tip);
}

// ---- the in-chain

GameOverInChain::GameOverInChain() : next(std::make_unique<GameOverOutChain>()) {}

void GameOverInChain::Execute(GameOverChainData chainContext) {
    // The flag has to exist before the context is stored, because Next passes on a copy of the
    // stored context and both links must share one flag.
    if (!chainContext.PassWindowShown) chainContext.PassWindowShown = std::make_shared<bool>(false);
    AbstractGameOverChain::Execute(std::move(chainContext));
    // The record handed in only decides whether the queue is started; the steps themselves read
    // the observed reply.
    if (context.Data && !context.Data->gameWinList.empty()) {
        ViewUtil::ShowWindowByQueue(lang::Action(this, &GameOverInChain::showInGameWinQuene), true);
        return;
    }
    // With no window to show in the game, the scene is unlocked before the out-link starts.
    if (fw::IUIManager* ui = Ui()) ui->Lock<GameScene>(false);
    Next();
}

void GameOverInChain::showInGameWinQuene() {
    const std::shared_ptr<PassLevelNetReceiveData> reply = Observed();
    // With the list [8, 501] the first two runs show one kind each and queue again; the third
    // finds the list empty and goes on to the out-link. A reply that is no longer observed ends
    // the list in the same way.
    if (!reply || !showFront(reply->gameWinList)) {
        Next();
        return;
    }
    ViewUtil::ShowWindowByQueue(lang::Action(this, &GameOverInChain::showInGameWinQuene), true);
}

// ---- the out-chain

void GameOverOutChain::Execute(GameOverChainData chainContext) {
    AbstractGameOverChain::Execute(std::move(chainContext));
    if (!context.Data) return;
    // Both the delay and the queued action hold a bare this, so the link has to outlive them.
    fw::TimeManager::StartDelay(kStartSeconds, lang::Action([this] {
        ViewUtil::ShowWindowByQueue(lang::Action(this, &GameOverOutChain::showOverGameWinQuene), true);
    }));
}

void GameOverOutChain::showOverGameWinQuene() {
    const std::shared_ptr<PassLevelNetReceiveData> reply = Observed();
    // This link is the last one, so an empty list or an absent reply leads to EndChain and not to
    // Next.
    if (!reply || !showFront(reply->overWinList)) {
        EndChain();
        return;
    }
    ViewUtil::ShowWindowByQueue(lang::Action(this, &GameOverOutChain::showOverGameWinQuene), true);
}

}  // namespace game
