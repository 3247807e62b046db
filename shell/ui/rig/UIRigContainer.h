#pragma once
// Owns one skeletal animation shown in one UI 3D loader: loads its template from a rig bundle through
// the asset module (at once, or as a routine), hands the instance to the loader, then plays, queues,
// pauses, skins, flips, grays, hides and releases it, with completion callbacks. It is an engine
// component on the loader's engine object; RigUtil attaches it.
//
// While nothing is loaded every operation does nothing, except PlayRigOnInitialized and
// AddRigOnInitialized, which defer their action to the end of the load (the last one wins). A load
// that ends after its loader was disposed drops its result.
#include <memory>
#include <optional>
#include <string>

#include "lang/Delegate.h"
#include "platform/engine/GameObject.h"

namespace gui {
class GLoader3D;
}
namespace rig {
class Renderer;
class SkeletonAnimation;
class SkeletonData;
class TrackEntry;
}  // namespace rig

namespace game {

class UIRigContainer : public engine::Component {
public:
    using InitializeCompletedAction = lang::Delegate<void(UIRigContainer* container)>;
    using TrackEntryAction = lang::Delegate<void(rig::TrackEntry* entry)>;

    // Run at the end of each successful load, with the container; not cleared, so a reload runs it
    // again.
    InitializeCompletedAction onInitializeCompleted;

    // Loads (or reloads) the template resPath of bundle abName for loader. A width or height of 0
    // takes the loader's. cloneMat gives the instance its own material, so that Gray changes only it.
    void Initialize(gui::GLoader3D* loader, const std::string& abName, const std::string& resPath, bool sync,
                    int warpWidth = 0, int warpHeight = 0, bool cloneMat = false);
    bool InitializeCompleted() const { return initializeCompleted; }

    // Sets name on track 0 (replacing what plays there) with the loop flag and time scale. An empty
    // name does nothing.
    UIRigContainer* PlayRig(const std::string& name);
    UIRigContainer* PlayRig(const std::string& name, bool loop);
    UIRigContainer* PlayRig(const std::string& name, bool loop, float speed);
    // Plays at once when loaded, else when the load ends.
    void PlayRigOnInitialized(const std::string& name, bool loop = false);
    // Queues name after the current animation, which ends after its current pass.
    void AddRig(const std::string& name, bool loop = false, float aniSpeed = 1.0f);
    void AddRigOnInitialized(const std::string& name, bool loop = false, float aniSpeed = 1.0f);

    bool IsPlaying(const std::string& aniName) const;
    // Compares with the bundle and path of the last successful load (none before the first).
    bool IsSameRig(const std::string& abName, const std::string& resPath) const;
    void ReplaceSlots(const std::string& slotName, const std::string& attachmentName);
    // Falls back to the first skin (logged) for a name the template lacks.
    UIRigContainer* SetSkin(const std::string& skinName);
    // -1 mirrors.
    void Flip(float scaleX);
    // Pauses (time scale 0), keeping the time scale for Resume.
    void Stop();
    void Resume();
    // Makes the loader invisible.
    void Hide();
    // Turns the shader keyword "_Gray" of the instance's material on or off.
    void Gray(bool gray);
    // Lets the loader release and destroy the instance; the container is unloaded.
    void Dispose();

    // At every completion (replaces; nullptr clears).
    UIRigContainer* OnCompleted(TrackEntryAction action);
    // At the next completion only (replaces).
    UIRigContainer* OnCompletedOnce(TrackEntryAction action);
    void ClearCompleted();
    void OnInitializeCompleted(InitializeCompletedAction action);
    // The current animation's name; "" without an instance.
    std::string GetAnimationName() const;

    gui::GLoader3D* Loader() const { return loader.Get(); }
    // The instance the loader holds, or nullptr.
    rig::SkeletonAnimation* Animation() const;
    float Speed() const { return speed; }

private:
    struct LoadArgs {
        std::string abName;
        std::string resPath;
        int warpWidth = 0;
        int warpHeight = 0;
        bool cloneMat = false;
    };

    void LoadRig(const LoadArgs& args);
    void LoadRigAsync(const LoadArgs& args);
    static engine::Routine LoadRigInternalAsync(engine::Weak<UIRigContainer> self,
                                                engine::Weak<gui::GLoader3D> loader,
                                                LoadArgs args);
    void OnLoaded(const std::shared_ptr<rig::SkeletonData>& data, const LoadArgs& args);
    void SetRig(const std::shared_ptr<rig::SkeletonAnimation>& instance, const LoadArgs& args);
    // The instance while loaded and alive, else nullptr.
    rig::SkeletonAnimation* Loaded() const;
    bool LoaderAlive() const;

    void OnAnimationCompleted(rig::TrackEntry* entry);
    void OnAnimationCompletedOnce(rig::TrackEntry* entry);

    engine::Weak<gui::GLoader3D> loader;
    std::weak_ptr<rig::SkeletonAnimation> animation;
    bool initializeCompleted = false;
    TrackEntryAction onAnimationCompleted;
    TrackEntryAction onAnimationCompletedOnce;
    rig::Renderer* rigRenderer = nullptr;
    float speed = 1.0f;
    std::optional<std::string> abName;
    std::optional<std::string> resPath;
};

}  // namespace game
