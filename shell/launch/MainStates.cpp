/*
 * Takes the player from preloading through the login into the lobby. Each state receives the
 * shared machine in its entry context and passes it on with the next change. The preload spreads
 * its work over frames and then enters the login state, which repeats its request until a usable
 * reply comes and reports progress by events. The login state does not change state itself:
 * MainProcess counts those events and enters the lobby entry, which starts the game's services and
 * moves straight on to the lobby.
 */
#include "shell/launch/MainStates.h"

#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/net/INetManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "framework/util/CoroutineUtil.h"
#include "gameplay/GameMediator.h"
#include "lang/Format.h"
#include "lang/Json.h"
#include "lang/UrlEncode.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/AutoAdMgr.h"
#include "rewards/alipay/AlipayMgr.h"
#include "rewards/heartbeat/ServerHeartBeatMgr.h"
#include "rewards/signin/SignInMediator.h"
#include "rewards/task/TaskMediator.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/crypto/ICrypto.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportUtil2.h"
#include "shell/scene/LoadingScene.h"
#include "shell/ui/PaneManager.h"
#include "shell/ui/windows/WinTip.h"
#include "shell/util/ViewUtil.h"

namespace game {

// --- BaseMainState ---

void BaseMainState::OnEnter(std::any context) {
    // A context of another type, or an empty one, leaves mainMachine as it was, and without a
    // machine ChangeMainState does nothing.
    if (const auto* main = std::any_cast<MainProcessStateContext>(&context)) mainMachine = main->machine;
}

void BaseMainState::OnExit() { mainMachine.reset(); }

// The new context carries the machine along because the next state has no other source for it: its
// OnEnter reads it from there.
void BaseMainState::ChangeMainState(const std::shared_ptr<fw::FiniteStateMachine>& machine,
                                    const fw::FSMStateType& type) {
    if (machine) machine->ChangeState(type, MainProcessStateContext{machine, {}});
}

// --- MainInitState ---

void MainInitState::OnEnter(std::any context) {
    BaseMainState::OnEnter(std::move(context));
    fw::CoroutineUtil::StartCoroutine(Preload(std::static_pointer_cast<MainInitState>(shared_from_this())));
}

// Loads one package per step with a frame between steps, so the loads do not all fall into one
// frame; the loading scene is shown right after the first. The coroutine holds the state only
// weakly, so a preload under way does not keep it alive.
engine::Routine MainInitState::Preload(std::weak_ptr<MainInitState> self) {
    auto* panes = dynamic_cast<PaneManager*>(fw::App::Module<fw::IUIManager>());
    if (!panes) co_return;  // the machine stays here
    panes->PreloadPackage(kPackages[0]);
    panes->Show<LoadingScene>();
    co_yield nullptr;

    panes->PreloadPackage(kPackages[1]);
    NoticeMgr::Instance()->PreInit();
    co_yield nullptr;

    panes->PreloadPackage(kPackages[2]);
    co_yield nullptr;

    // Locked only after the last yield, since the state may have gone in the frames between. In
    // that case neither the event nor the login follows.
    auto state = self.lock();
    if (!state) co_return;
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(fw::InitializeCompleted);
    state->ChangeMainState<MainLoginState>();
}

// --- MainLoginState ---

void MainLoginState::OnEnter(std::any context) {
    BaseMainState::OnEnter(std::move(context));
    LoginServer();
    SyncServerData();
}

// Makes one login attempt from the top. It is entered at state entry, when the key pair is ready,
// after the retry delay and when the error window closes, so each step must bear repeating. If
// WhenRSAKeyMade returns true it has kept the callback, and this call must stop there, or two
// requests would go out for one attempt.
void MainLoginState::LoginServer() {
    std::shared_ptr<PLGlobalData> global = PL::GlobalData();
    // Replaces the message type for the whole program, so later attempts use the debug login as
    // well.
    if (global && global->debug) MessageType::UserLogin = MessageType::UserDebugLogin;

    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("MainLoginState::LoginServer->没有网络模块");
        return;
    }
    std::weak_ptr<MainLoginState> self = std::static_pointer_cast<MainLoginState>(shared_from_this());
    // The token is the pair's public key; while a worker is still making the pair, the login goes
    // out from the frame after it is done rather than holding this frame up.
    if (RSACrypto::WhenRSAKeyMade([self] {
            if (auto state = self.lock()) state->LoginServer();
        })) {
        return;
    }
    RequestUserLoginData request;
    if (auto key = PL::Crypto()->GetRSAKey()) request.token = key->PublicKey;
    request.plUserId = HttpNetSetting::PlUserId;

    net->SendObjectReceiveAsync<UserLoginNetReceiveData>(
        MessageType::UserLogin, request,
        lang::Delegate<void(fw::NetResult<UserLoginNetReceiveData>)>(
            [self](fw::NetResult<UserLoginNetReceiveData> result) {
                if (auto state = self.lock()) state->OnLoginCompleted(std::move(result));
            }),
        false);
}

// Fetches nothing: it only delivers one of the four counts the start gate needs, without waiting
// for the login.
void MainLoginState::SyncServerData() {
    if (auto* events = fw::App::Module<fw::IEventManager>())
        events->Dispatch(fw::ServerDataSyncCompleted, std::string("ServerDataSyncCompleted"));
}

// Sorts a reply into three outcomes. A status other than 200, missing data or an empty payload key
// leads to a timed retry; a server error code leads to a window whose closing retries; anything
// else is a success. Data must be checked before its error field is read. For example, status 200
// with error 5 shows the window and starts no timer.
void MainLoginState::OnLoginCompleted(fw::NetResult<UserLoginNetReceiveData> result) {
    if (result.Status != 200 || !result.Data) {
        RetryLogin();
        return;
    }
    if (result.Data->error != 0) {
        fw::LogUtil::LogError(lang::Format("服务器返回错误码{0}", result.Data->error));
        ShowLoginError(result.Data->error);
        return;
    }
    // A reply whose payload key could not be read (the network module cleared it) fails like a
    // transport failure: the session does not go on with an empty key and plain requests.
    if (HttpNetSetting::SecretKey().empty()) {
        RetryLogin();
        return;
    }
    // Comes after the key check, because this message is sent under the session that the login has
    // just set up.
    SendPLData();
    if (auto* events = fw::App::Module<fw::IEventManager>())
        events->Dispatch(fw::LoginServerSuccess, std::string("LoginServerSuccess"));
    PL::Rule()->PreLoad(result.Data->playerValue);
}

// Schedules one further attempt after kRetryDelay. Attempts are not counted, so the login goes on
// until a reply is accepted.
void MainLoginState::RetryLogin() {
    fw::LogUtil::LogWaring("登录游戏逻辑服失败");
    std::weak_ptr<MainLoginState> self = std::static_pointer_cast<MainLoginState>(shared_from_this());
    fw::TimeManager::StartDelay(kRetryDelay, lang::Action([self] {
                                    if (auto state = self.lock()) state->LoginServer();
                                }));
}

void MainLoginState::ShowLoginError(int error) {
    auto* ui = fw::App::Module<fw::IUIManager>();
    if (!ui) return;
    auto data = std::make_shared<WinTipData>();
    data->tips = lang::Format("服务器返回错误码{0}", error);
    std::weak_ptr<MainLoginState> self = std::static_pointer_cast<MainLoginState>(shared_from_this());
    // No timer runs beside the window: the next attempt waits for the player to close it. The weak
    // pointer keeps an open window from holding the state.
    data->CloseAction = [self] {
        if (auto state = self.lock()) state->LoginServer();
    };
    ui->Show<WinTip>(data);
}

void MainLoginState::SendPLData() {
    std::shared_ptr<PLGlobalData> global = PL::GlobalData();
    auto* net = fw::App::Module<fw::INetManager>();
    // Without the host's data or a network module the report is skipped, and the login still
    // counts as a success.
    if (!global || !net) return;
    RequestPlumoData data;
    data.channelCode = global->channelCode;
    data.apkChannelCode = global->apkChannelCode;
    data.vksGroup = global->vksGroup;
    data.plUserId = global->userId;
    // Encoded once here; the envelope encodes the whole scrambled payload again.
    data.marketName = lang::UrlEncode(global->marketingPlatform);
    data.signatureD = lang::UrlEncode(global->signatureD);
    data.shumengId = lang::UrlEncode(global->shumengId);
    data.oaid = lang::UrlEncode(global->oaid);
    net->SendObjectAsync(MessageType::SyncPLData, data, nullptr, true);
}

// --- MainEnterLobbyState ---

void MainEnterLobbyState::OnEnter(std::any context) {
    BaseMainState::OnEnter(std::move(context));
    PL::PlatformBridge()->EnterGameFlag();
    ReadForceVideoLevel();
    ServerHeartBeatMgr::Instance()->Init();
    TaskMediator::Instance()->RequestRewardState(nullptr);
    AlipayMgr::Instance()->Init();
    ADManager::OnAppStart();
    ViewUtil::Init();
    // The day check is an endless loop that must be started once. That holds because this state is
    // entered through the start gate, which opens a single time in a main process.
    GameMgr::Instance()->InitDataTimer();
    GameMgr::Instance()->RequestHomeInfo();
    SignInMediator::Instance()->Init();
    ReportUtil2::Report("core_events_cy", "activity_ststus", "进入首页");
    // Must stay last: it leaves this state within the same call, so the services above have been
    // started when the lobby's OnEnter runs.
    ChangeMainState<MainLobbyState>();
}

// Copies an optional setting from the configuration into the account mirror. With no
// configuration, a configuration that is not an object or a missing entry, the mirror keeps its
// present level and nothing is logged.
void MainEnterLobbyState::ReadForceVideoLevel() {
    std::shared_ptr<const lang::json::Json> config = PL::PLConfig()->ConfigJObject();
    if (!config || !config->is_object() || !config->contains("ForceVideoLevel")) return;
    const lang::json::Json& value = (*config)["ForceVideoLevel"];
    int level = 0;
    std::string error;
    // Read into a local first, so a value that cannot be converted is logged and never reaches the
    // mirror.
    if (lang::json::ReadInto(value, level, &error)) {
        GameMgr::Instance()->RemoteData()->ForceVideoLevel = level;
        return;
    }
    // No stack trace in this runtime: the part after the separator stays empty.
    fw::LogUtil::LogError("ForceVideoLevel: " + error + " , stackTrace : ");
}

// --- MainLobbyState ---

void MainLobbyState::OnEnter(std::any context) {
    BaseMainState::OnEnter(std::move(context));
    GameMediator::Instance()->StartRequestGame(nullptr);
    AutoAdMgr::Instance()->Init();
}

}  // namespace game
