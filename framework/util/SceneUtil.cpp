/*
 * Scene calls take one of two routes. Synchronous loads go straight to the engine and report
 * through a one-frame timer, without reading or setting the guard. Asynchronous loads and unloads
 * are wrapped as coroutine factories and handed to StartGuarded, which starts them or queues them;
 * each routine calls Release once its engine work is over, and that starts the next one in the
 * queue. The flag and the queue are plain shared state, so calls must come from one thread.
 */
#include "framework/util/SceneUtil.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "framework/timer/TimeManager.h"
#include "framework/util/CoroutineUtil.h"

namespace fw {

std::string SceneUtil::loadingSceneName = "Loading";

namespace {

bool sceneProcessing = false;
// Guarded operations asked for while one runs, in order.
std::deque<std::function<engine::Routine()>>& Waiting() {
    static std::deque<std::function<engine::Routine()>> waiting;
    return waiting;
}

// Takes a factory instead of a routine, so a queued operation creates its coroutine only when its
// turn comes.
void StartGuarded(std::function<engine::Routine()> make) {
    if (sceneProcessing) {
        Waiting().push_back(std::move(make));
        return;
    }
    sceneProcessing = true;
    CoroutineUtil::StartCoroutine(make());
}

// The guard is free again: the next waiting operation starts.
void Release() {
    // Must be cleared before StartGuarded runs, which would otherwise put the operation back in
    // the queue. With B and C waiting behind A, the release of A starts B and leaves C queued.
    sceneProcessing = false;
    if (Waiting().empty()) return;
    auto next = std::move(Waiting().front());
    Waiting().pop_front();
    StartGuarded(std::move(next));
}

engine::Routine Await(std::shared_ptr<engine::AsyncOperation> operation) {
    // A null operation yields nothing, so the outer routine still goes on to release the guard and
    // report.
    if (operation) co_yield operation;
}

engine::Routine LoadRoutine(std::string sceneName, engine::LoadSceneMode mode, SceneUtil::SceneLoaded done) {
    if (mode == engine::LoadSceneMode::Single) engine::SceneManager::LoadScene(SceneUtil::loadingSceneName);
    co_yield Await(engine::SceneManager::LoadSceneAsync(sceneName, mode));
    // The guard is freed before the callback, so the next operation does not wait for the caller's
    // code.
    Release();
    co_yield nullptr;
    done.Invoke(engine::SceneManager::GetActiveScene());
}

engine::Routine UnloadRoutine(std::string sceneName, SceneUtil::SceneUnLoaded done) {
    // Stays false when the scene is not valid or the engine returns no operation; both cases still
    // release the guard and report.
    bool success = false;
    if (engine::SceneManager::GetSceneByName(sceneName).IsValid()) {
        auto operation = engine::SceneManager::UnloadSceneAsync(sceneName);
        if (operation) {
            co_yield operation;
            success = true;
        }
    }
    Release();
    co_yield nullptr;
    done.Invoke(success);
}

void LoadThenReport(const std::string& sceneName, engine::LoadSceneMode mode, SceneUtil::SceneLoaded done) {
    engine::SceneManager::LoadScene(sceneName, mode);
    TimeManager::StartDelayFrame(1, [done] { done.Invoke(engine::SceneManager::GetActiveScene()); });
}

}  // namespace

engine::Scene SceneUtil::ActiveScene() { return engine::SceneManager::GetActiveScene(); }
engine::Scene SceneUtil::GetScene(const std::string& name) { return engine::SceneManager::GetSceneByName(name); }
bool SceneUtil::SceneProcessing() { return sceneProcessing; }

void SceneUtil::Load(const std::string& sceneName, SceneLoaded onSceneLoaded) {
    LoadThenReport(sceneName, engine::LoadSceneMode::Single, std::move(onSceneLoaded));
}

void SceneUtil::LoadAdditive(const std::string& sceneName, SceneLoaded onSceneLoaded) {
    LoadThenReport(sceneName, engine::LoadSceneMode::Additive, std::move(onSceneLoaded));
}

void SceneUtil::LoadSingleAsync(const std::string& sceneName, SceneLoaded onSceneLoaded) {
    StartGuarded([sceneName, onSceneLoaded] {
        return LoadRoutine(sceneName, engine::LoadSceneMode::Single, onSceneLoaded);
    });
}

void SceneUtil::LoadAdditiveAsync(const std::string& sceneName, SceneLoaded onSceneLoaded) {
    StartGuarded([sceneName, onSceneLoaded] {
        return LoadRoutine(sceneName, engine::LoadSceneMode::Additive, onSceneLoaded);
    });
}

void SceneUtil::UnloadAsync(const std::string& sceneName, SceneUnLoaded onSceneUnLoaded) {
    StartGuarded([sceneName, onSceneUnLoaded] { return UnloadRoutine(sceneName, onSceneUnLoaded); });
}

}  // namespace fw
