/*
 * Puts the SDK on a scripted host, once per process, and delivers host messages to it.
 */
#include "tests/fuzz/support/SdkApp.h"

#include <memory>

#include "framework/core/App.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "sdk/listener/NativeListener.h"
#include "shell/net/GamePLSide.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace fuzz {

SdkApp& SdkApp::Get() {
    static SdkApp* app = new SdkApp();
    return *app;
}

SdkApp::SdkApp() {
    World();
    fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
    fw::App::RegisterModule(std::make_unique<fw::EventManager>());
    fw::App::Initialize();
    android::SetHost(&host);
    game::NativeListener::Instance();
    game::GamePLSide::Install();
}

void SdkApp::HostSends(const std::string& text) {
    // The step delivers the message before the update hands out its events. No ticker drives the
    // app here, so the update is called by hand, with zero time added.
    host.Send(text);
    World().Step(1);
    fw::App::Update(0.f, 0.f);
}

}  // namespace fuzz
