/*
 * Records a set of process-wide values once, and on each reset tears down the engine, the
 * framework and the game singletons and then writes those values back. Plain static variables go
 * through Keep, which adds one closure per variable to the Restorers list; values behind getters
 * and setters are held in a Fresh struct instead. NoteFreshProcess fills both stores and
 * ResetProcess reads them. Whatever the first noting finds counts as fresh, so it has to run
 * before a test changes a setting.
 */
#include "tests/support/FreshProcess.h"

#include <functional>
#include <random>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/SaveUtil.h"
#include "framework/singleton/NodeSingleton.h"
#include "framework/singleton/Singleton.h"
#include "framework/timer/TimeManager.h"
#include "framework/util/CoroutineUtil.h"
#include "framework/util/SceneUtil.h"
#include "lang/Clock.h"
#include "platform/android/Host.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/Stage.h"
#include "platform/gui/UIConfig.h"
#include "platform/tween/Tween.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/InterstitialAdPositionID.h"
#include "rewards/cash/CashMediator.h"
#include "sdk/crypto/RSACrypto.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLCommonConfig.h"
#include "shell/data/GameDef.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/NetFatalTip.h"
#include "shell/report/ReportUtil2.h"
#include "shell/util/ViewUtil.h"

namespace testsupport {

namespace {

// How to put each kept setting back to the value it had when noted.
std::vector<std::function<void()>>& Restorers() {
    // Built on the first call, so it does not depend on the order in which statics of other source
    // files are initialized.
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

// The closure holds a reference to the setting and a copy of its present value, so the setting
// must live as long as the process. A new static that tests write needs its own Keep line in
// NoteFreshProcess, or its last value leaks into the next test.
template <class T>
void Keep(T& setting) {
    Restorers().push_back([&setting, fresh = setting] { setting = fresh; });
}

// Values that can only be read and written through functions, so Keep cannot take a reference to
// them. ResetProcess hands them to the matching setters.
struct Fresh {
    bool clockVirtual = false;
    int screenWidth = 0;
    int screenHeight = 0;
    bool editor = false;
};

Fresh& Noted() {
    static Fresh fresh;
    return fresh;
}

bool& NotedYet() {
    static bool noted = false;
    return noted;
}

}  // namespace

// The flag makes later calls return at once. A second pass would append closures that hold values
// a test has already changed, and as they run last they would win over the fresh ones.
void NoteFreshProcess() {
    if (NotedYet()) return;
    NotedYet() = true;
    Fresh& f = Noted();
    f.clockVirtual = lang::Clock::IsVirtual();
    f.screenWidth = engine::Screen::width();
    f.screenHeight = engine::Screen::height();
    f.editor = engine::Application::isEditor();

    // The public settings that code and tests write.
    Keep(gui::UIConfig::defaultFont);
    Keep(fw::SceneUtil::loadingSceneName);
    Keep(game::PLCommonConfig::DEBUG_GLOBALDATA);
    Keep(game::PLCommonConfig::URL_GET_VERSIONEND);
    Keep(game::PLCommonConfig::URL_POST_SAVEEND);
    Keep(game::PLCommonConfig::URL_GET_GETEND);
    using game::HttpNetSetting;
    Keep(HttpNetSetting::ServerUrl);
    Keep(HttpNetSetting::Timeout);
    Keep(HttpNetSetting::GameID);
    Keep(HttpNetSetting::OpenID);
    Keep(HttpNetSetting::CodeArray);
    Keep(HttpNetSetting::MarketingPlatform);
    Keep(HttpNetSetting::ChannelCode);
    Keep(HttpNetSetting::PlUserId);
    Keep(HttpNetSetting::PlDeviceId);
    Keep(HttpNetSetting::NickName);
    Keep(HttpNetSetting::IconUrl);
    Keep(HttpNetSetting::IsNatureChannel);
    Keep(game::MessageType::UserLogin);
    Keep(game::NetFatalTip::ShowTip);
    Keep(game::GameDef::LeadClickAdDelayTimeList);
    Keep(game::GameDef::GameName);
    Keep(game::InterstitialAdPositionID::GameSceneBtn);
    Keep(game::CashMediator::LevelConfig);
    Keep(game::CashMediator::DayConfig);
    Keep(game::CashMediator::CashRatioConfig);
}

// Notes first, so that a reset without an earlier NoteFreshProcess uses the values found at that
// moment rather than the zeros in Fresh.
void ResetProcess() {
    NoteFreshProcess();
    const Fresh& f = Noted();

    // The UI tree and the engine first: that detaches the callbacks on the objects and stops the
    // routines, tweens and timers that would reach what the test has freed.
    android::SetHost(nullptr);
    // Jobs still running on workers finish here, before the modules and singletons they might use
    // are reset below.
    engine::Worker::WaitIdle();
    gui::GRoot::inst()->Dispose();
    gui::Stage::Reset();
    tween::KillAll();
    engine::Engine::Shutdown();
    engine::Engine::UseRealTime(60);
    engine::Engine::UseVirtualTime(1.0 / 60.0);
    lang::Clock::HoldTicks(false);
    lang::Clock::SetVirtual(f.clockVirtual);
    // The time scale, the silence and the log level return to constants written here, unlike the
    // screen size and the editor flag, which come from the noted values.
    engine::Time::SetTimeScale(1);
    engine::Screen::SetResolution(f.screenWidth, f.screenHeight);
    engine::Application::SetEditor(f.editor);
    engine::Debug::SetSilent(false);
    engine::Debug::SetMinimumLevel(engine::LogLevel::Info);
    // Seeded from the system, as at start.
    engine::Random::InitState(static_cast<int>(std::random_device{}()));

    fw::App::Reset();
    fw::SingletonCreator::ForgetAll();
    fw::NodeSingletonCreator::SetTemplateInstantiator(nullptr);
    fw::TimeManager::Reset();
    fw::CoroutineUtil::Reset();
    fw::SaveUtil::Reset();

    game::PL::Reset();
    game::RSACrypto::Reset();
    game::ADManager::Reset();
    game::ViewUtil::Reset();
    game::ReportUtil2::Reset();

    // Runs last, so a setting written during the teardown above is overwritten as well. The list
    // is kept, because every later reset replays the same closures.
    for (const auto& restore : Restorers()) restore();
}

}  // namespace testsupport
