// Round trips of the game-server client against the development server on loopback: scrambling,
// transport on a worker, unscrambling, parsing and the callback queue.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "framework/core/App.h"
#include "framework/data/BaseDataManager.h"
#include "framework/data/SaveUtil.h"
#include "framework/event/EventManager.h"
#include "framework/net/INetManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "sdk/crypto/ICrypto.h"
#include "sdk/facade/PL.h"
#include "shell/net/HttpNetManager.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "tools/devserver/Server.h"

namespace {

using Clock = std::chrono::steady_clock;

// Main-thread time spent on the client's side of the round trips.
struct MainThreadCost {
    Clock::duration send{};   // building, scrambling and handing the request to a worker
    Clock::duration reply{};  // the frame that unscrambles, parses, publishes and calls back
};

// One frame of the app: posted results, then the modules' update with the network queue.
void Frame() {
    engine::Engine::Step(1);
    fw::App::Update(1.f / 60, 1.f / 60);
}

template <class R, class T>
int RoundTrip(fw::INetManager* net, const std::string& path, T request, bool encrypt,
              MainThreadCost* cost = nullptr) {
    std::optional<int> status;
    auto start = Clock::now();
    net->SendObjectReceiveAsync<R>(
        path, std::move(request),
        lang::Delegate<void(fw::NetResult<R>)>([&](fw::NetResult<R> r) { status = r.Status; }), encrypt);
    if (cost) cost->send += Clock::now() - start;
    while (!status) {
        bool replyWaiting = engine::MainThread::PendingCount() > 0;
        start = Clock::now();
        Frame();
        if (cost && replyWaiting) cost->reply += Clock::now() - start;
        if (!status) std::this_thread::yield();
    }
    return *status;
}

// 1000 heartbeats, one after another, each answered before the next goes out.
void BM_HeartBeat1000(benchmark::State& state) {
    engine::Debug::SetSilent(true);
    engine::Engine::UseVirtualTime();
    const std::string save = (std::filesystem::temp_directory_path() / "pt-bench-net").string();
    fw::SaveUtil::SetPersistentDataPath(save);
    devserver::Server server;
    server.Start();
    game::HttpNetSetting::ServerUrl = server.BaseUrl();
    fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
    fw::App::RegisterModule(std::make_unique<fw::DataManager>());
    fw::App::RegisterModule(std::make_unique<game::HttpNetManager>());
    fw::App::RegisterModule(std::make_unique<fw::EventManager>());
    fw::App::Initialize();
    fw::INetManager* net = fw::App::Module<fw::INetManager>();

    game::RequestUserLoginData login{game::PL::Crypto()->GetRSAKey()->PublicKey, "bench"};
    if (RoundTrip<game::UserLoginNetReceiveData>(net, game::MessageType::UserLogin, login, false) != 200) {
        state.SkipWithError("login failed");
    }
    int failures = 0;
    MainThreadCost cost;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            if (RoundTrip<game::HeartBeatReceiveData>(net, game::MessageType::HeartBeat, nullptr, true,
                                                      &cost) != 200)
                ++failures;
        }
    }
    if (failures > 0) state.SkipWithError("a heartbeat failed");
    state.SetItemsProcessed(state.iterations() * 1000);
    const double requests = static_cast<double>(state.iterations()) * 1000;
    auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / requests;
    };
    state.counters["main_send_us"] = micros(cost.send);
    state.counters["main_reply_us"] = micros(cost.reply);

    fw::App::Terminate();
    server.Stop();
    engine::Engine::Shutdown();
    std::filesystem::remove_all(save);
    engine::Debug::SetSilent(false);
}
BENCHMARK(BM_HeartBeat1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
