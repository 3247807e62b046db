/*
 * Keeps the list of loaded scenes and builds new ones from registered builder functions. A load
 * request checks the name at once, but the objects are created at a frame end, under a root object
 * named after the scene. Single loads replace the list and additive ones extend it, and one handle
 * marks the active scene. Async variants return an operation that is completed from a later
 * frame-end task.
 */
#include "platform/engine/SceneManager.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

struct Loaded {
    Scene scene;
    Weak<GameObject> root;  // none for the start scene
};

struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> build;
    std::vector<Loaded> loaded{{Scene{"Start", 1}, {}}};
    // A handle, not an index, so erasing other entries does not disturb it.
    int active = 1;
    int nextHandle = 2;
};

State& S() {
    static State* state = new State();
    return *state;
}

// Makes the protected Complete callable from the frame-end tasks here.
class SceneOperation : public AsyncOperation {
public:
    using AsyncOperation::Complete;
};

void Build(const std::string& name, LoadSceneMode mode) {
    State& s = S();
    auto it = s.build.find(name);
    // Looked up again because Reset may have emptied the table since the request.
    if (it == s.build.end()) return;
    if (mode == LoadSceneMode::Single) s.loaded.clear();
    Scene scene{name, s.nextHandle++};
    GameObject* root = GameObject::Create(name);
    s.loaded.push_back({scene, root});
    // From the start scene (handle 1), a single load of A gets 2 and becomes active; adding B gets
    // 3 and leaves 2 active. This is set before the builder runs, so GetActiveScene already gives
    // the new scene there.
    if (mode == LoadSceneMode::Single || s.loaded.size() == 1) s.active = scene.handle;
    // A copy, since the builder may register its own name again and replace the stored function
    // while it runs.
    auto builder = it->second;
    builder(root);
}

// Single loads destroy what is not kept, then build, at the end of the frame.
void LoadAtFrameEnd(const std::string& name, LoadSceneMode mode, std::function<void()> then) {
    if (mode == LoadSceneMode::Single) Engine::LoadScene();
    Engine::AtFrameEnd([name, mode, then = std::move(then)] {
        Build(name, mode);
        if (then) then();
    });
}

bool InBuild(const std::string& name) {
    if (S().build.count(name)) return true;
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
    return false;
}

}  // namespace

void SceneManager::AddToBuild(std::string name, Builder builder) { S().build[std::move(name)] = std::move(builder); }

Scene SceneManager::GetActiveScene() {
    for (const Loaded& l : S().loaded)
        if (l.scene.handle == S().active) return l.scene;
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // If a scene was added twice, the earliest loaded copy is returned.
    for (const Loaded& l : S().loaded)
        if (l.scene.name == name) return l.scene;
    return {};
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!InBuild(name)) return false;
    LoadAtFrameEnd(name, mode, nullptr);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!InBuild(name)) return nullptr;
    auto operation = std::make_shared<SceneOperation>();
    // One frame of "loading", then the load itself.
    Engine::AtFrameEnd([name, mode, operation] { LoadAtFrameEnd(name, mode, [operation] { operation->Complete(); }); });
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    State& s = S();
    for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
        if (it->scene.name != name) continue;
        if (s.loaded.size() == 1) {
            Debug::LogWarning("Unloading the last loaded scene " + name + " is not supported");
            return nullptr;
        }
        // The start scene has no root, so this passes nullptr, which Destroy ignores, and only the
        // record goes.
        GameObject::Destroy(it->root.Get());
        // Read before erase invalidates the iterator.
        const bool wasActive = it->scene.handle == s.active;
        s.loaded.erase(it);
        // The oldest remaining scene takes over; the size check above ensures there is one.
        if (wasActive) s.active = s.loaded.front().scene.handle;
        auto operation = std::make_shared<SceneOperation>();
        Engine::AtFrameEnd([operation] { Engine::AtFrameEnd([operation] { operation->Complete(); }); });
        return operation;
    }
    return nullptr;
}

// Resets the records only: no object is destroyed, and handles count from 2 again, so Scene values
// kept from before may match new ones.
void SceneManager::Reset() {
    State& s = S();
    s.build.clear();
    s.loaded = {{Scene{"Start", 1}, {}}};
    s.active = 1;
    s.nextHandle = 2;
}

}  // namespace engine
