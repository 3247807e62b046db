#pragma once
// Scenes by name, the stand-in for the engine's scene management. A scene of the build is a named
// builder that makes its objects under the scene's root object (named after the scene); there are
// no scene files. The objects made before any load belong to the start scene, "Start".
//
// Loads take effect at the end of a frame (see Engine::AtFrameEnd): a single load first destroys
// every object not kept across loads, then builds; an additive one only builds. A synchronous load
// is in place at the end of the current frame; an asynchronous one a frame later, when its
// operation completes. An unload destroys the scene's root, and its operation completes at the end
// of the next frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

namespace engine {

class GameObject;

struct Scene {
    std::string name;
    int handle = 0;  // 0: no scene
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& other) const { return handle == other.handle; }
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(GameObject* root)>;

    // Adds a scene to the build; a name added again replaces its builder.
    static void AddToBuild(std::string name, Builder builder);
    static Scene GetActiveScene();
    // The first loaded scene of that name; an invalid scene when none is loaded.
    static Scene GetSceneByName(std::string_view name);
    static int sceneCount();

    // False (logged) for a scene that is not in the build.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr (logged) for a scene that is not in the build.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr for a scene that is not loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // Forgets the build and the loaded scenes: back to the start scene alone.
    static void Reset();
};

}  // namespace engine
