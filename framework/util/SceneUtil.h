#pragma once
// Loads and unloads engine scenes by name and reports through a callback. The asynchronous operations
// share one guard so that one runs at a time; a single-scene asynchronous load passes through the
// intermediate scene "Loading". An asynchronous operation asked for while another runs waits for it
// and then runs, so every caller hears back.
#include <string>

#include "lang/Delegate.h"
#include "platform/engine/SceneManager.h"

namespace fw {

class SceneUtil {
public:
    using SceneLoaded = lang::Delegate<void(engine::Scene scene)>;
    using SceneUnLoaded = lang::Delegate<void(bool success)>;

    static engine::Scene ActiveScene();
    static engine::Scene GetScene(const std::string& name);

    // In place of the current scenes / beside them; the callback, one frame later, gets the active
    // scene. A scene that is not in the build loads nothing, and the callback still comes.
    static void Load(const std::string& sceneName, SceneLoaded onSceneLoaded);
    static void LoadAdditive(const std::string& sceneName, SceneLoaded onSceneLoaded);

    static void LoadSingleAsync(const std::string& sceneName, SceneLoaded onSceneLoaded);
    static void LoadAdditiveAsync(const std::string& sceneName, SceneLoaded onSceneLoaded);
    // success is false for a scene that is not loaded.
    static void UnloadAsync(const std::string& sceneName, SceneUnLoaded onSceneUnLoaded);

    static bool SceneProcessing();
    static std::string loadingSceneName;
};

}  // namespace fw
