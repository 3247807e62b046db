/*
 * Carries start-up from the SDK's initialization to the main process. OnEnter only sets things
 * going; the rest runs from callbacks. PL::Init completes with the host's data, which is copied
 * into static settings, and then an event that is both subscribed and dispatched here triggers the
 * change to MainProcess. The settings must be filled before that event, since the login request of
 * the main process reads them.
 */
#include "shell/launch/LaunchProcess.h"

#include <charconv>
#include <limits>
#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/fsm/IProcessManager.h"
#include "framework/timer/TimeManager.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLGlobalData.h"
#include "sdk/user/PlatformData.h"
#include "shell/data/GameDef.h"
#include "shell/game/GameMgr.h"
#include "shell/launch/MainProcess.h"
#include "shell/net/GamePLSide.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/ui/windows/WinTip.h"

namespace game {

void LaunchProcess::OnEnter(std::any) {
    // From the first request on, a fatal game-server reply shows the message box.
    WinTip::InstallNetFatalTip();
    // Its reply observers and one-second loop must exist before any server reply can arrive.
    GameMgr::Instance()->Sync();
    GamePLSide::Install();
    PL::Init(PL::CompleteDelegate(this, &LaunchProcess::OnPLInitComplete));
}

// Trims blanks, drops one leading plus and then needs the whole rest to be a number: " +42 " gives
// 42, while "12a", "+-5" and blank text give false. value is written only on success.
bool LaunchProcess::TryParseGameId(const std::string& text, int& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    // from_chars reads a minus sign but not a plus, so the plus is skipped by hand. Without the
    // check after it, "+-5" would read as -5.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') return false;  // one sign at most
    }
    if (begin == end) return false;
    long long parsed = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, parsed);
    if (ec != std::errc() || ptr != last) return false;
    // Parsing into long long first lets a number just past the int range be seen and refused:
    // 2147483648 parses but stops here, while one too long even for long long has already failed
    // through ec.
    if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(parsed);
    return true;
}

void LaunchProcess::OnPLInitComplete(std::shared_ptr<PLGlobalData> globalData) {
    if (!globalData) {
        fw::LogUtil::LogError("LaunchProcess::OnPLInitComplete->没有宿主数据");
        return;
    }
    int gameId = 0;
    if (TryParseGameId(globalData->gameid, gameId)) {
        HttpNetSetting::GameID = gameId;
    } else {
        // Not silently: every request would go out under the built-in game id.
        fw::LogUtil::LogWaring("LaunchProcess::OnPLInitComplete->gameid无法解析,使用默认值" +
                               std::to_string(HttpNetSetting::GameID) + " : \"" + globalData->gameid + "\"");
    }
    HttpNetSetting::ServerUrl = globalData->gameserverurl;
    HttpNetSetting::MarketingPlatform = globalData->marketingPlatform;
    HttpNetSetting::ChannelCode = globalData->channelCode;
    HttpNetSetting::PlDeviceId = globalData->deviceId;
    HttpNetSetting::PlUserId = globalData->userId;
    // The device id is the player's open id in every game-server request.
    HttpNetSetting::OpenID = globalData->deviceId;
    HttpNetSetting::IsNatureChannel = globalData->isNatureChannel;
    GameDef::GameName = globalData->gameName;
    AndroidInitialize();
}

// Subscribes before LoginWeiXin dispatches the same event; the other way round the hand-over could
// go unheard.
void LaunchProcess::AndroidInitialize() {
    if (auto* events = fw::App::Module<fw::IEventManager>())
        events->Subscribe(fw::WeiXinLoginCompleted,
                          fw::EventDelegate2(this, &LaunchProcess::OnAndroidInitialized));
    LoginWeiXin();
}

void LaunchProcess::LoginWeiXin() {
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(fw::WeiXinLoginCompleted);
}

void LaunchProcess::OnAndroidInitialized(const std::any&, const std::any&) {
    if (auto* processes = fw::App::Module<fw::IProcessManager>()) processes->ChangeProcess<MainProcess>();
}

void LaunchProcess::OnLoginSuccess(const std::shared_ptr<PlatformData>& data) {
    if (!data) return;
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(fw::WeiXinLoginCompleted);
}

// The delayed call captures nothing, so it does not depend on this process still being the active
// one five seconds later.
void LaunchProcess::OnLoginFailed() {
    fw::LogUtil::Log("微信登录失败");
    fw::TimeManager::StartDelay(5.0f, lang::Action([] { PL::PlatformBridge()->Exit(); }));
}

}  // namespace game
