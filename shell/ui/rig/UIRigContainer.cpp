/*
 * Loads a skeleton template, builds an animation instance from it and drives that instance inside
 * a UI 3D loader. Both load paths, synchronous and routine, meet in OnLoaded, which hands the
 * instance to the loader, hooks its completion events and runs the initialize callback last. The
 * loader keeps the instance alive; the container holds only weak references to both. Playing, skin
 * and visibility calls pass through Loaded(), which yields nothing until a load has succeeded and
 * again after Dispose. The speed field carries the time scale from Stop to Resume.
 */
#include "shell/ui/rig/UIRigContainer.h"

#include "framework/asset/IAssetsManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/util/CoroutineUtil.h"
#include "platform/gui/GLoader.h"
#include "platform/rig/SkeletonAnimation.h"
#include "platform/rig/SkeletonData.h"

namespace game {

// ---- load

void UIRigContainer::Initialize(gui::GLoader3D* target, const std::string& bundle, const std::string& path,
                                bool sync, int warpWidth, int warpHeight, bool cloneMat) {
    // A null loader is refused before any field changes, so whatever was loaded earlier stays
    // usable.
    if (!target) {
        fw::LogUtil::LogError("UIRigContainer::Initialize->3D加载器为空");
        return;
    }
    loader = target;
    LoadArgs args{bundle, path, warpWidth, warpHeight, cloneMat};
    // The size is fixed when the load starts, not when it ends, and loses its fraction: a loader
    // 120.7 wide gives 120. Resizing the loader during the load does not alter it.
    if (args.warpWidth == 0) args.warpWidth = static_cast<int>(target->width());
    if (args.warpHeight == 0) args.warpHeight = static_cast<int>(target->height());
    // From here Loaded() returns nullptr, so play calls are ignored until the new template is in
    // place. A failed load leaves the flag false.
    initializeCompleted = false;
    if (sync) {
        LoadRig(args);
    } else {
        LoadRigAsync(args);
    }
}

void UIRigContainer::LoadRig(const LoadArgs& args) {
    auto* assetsManager = fw::App::Module<fw::IAssetsManager>();
    std::shared_ptr<rig::SkeletonData> data =
        assetsManager ? assetsManager->Load<rig::SkeletonData>(args.abName, args.resPath) : nullptr;
    OnLoaded(data, args);
}

void UIRigContainer::LoadRigAsync(const LoadArgs& args) {
    // The routine outlives this call, so it gets weak handles and its own copy of the arguments
    // instead of relying on this container.
    fw::CoroutineUtil::StartCoroutine(LoadRigInternalAsync(engine::Weak<UIRigContainer>(this), loader, args));
}

engine::Routine UIRigContainer::LoadRigInternalAsync(engine::Weak<UIRigContainer> self,
                                                     engine::Weak<gui::GLoader3D> target, LoadArgs args) {
    std::shared_ptr<rig::SkeletonData> data;
    if (auto* assetsManager = fw::App::Module<fw::IAssetsManager>()) {
        auto request = assetsManager->LoadAsync<rig::SkeletonData>(args.abName, args.resPath);
        co_yield request;
        data = request->Asset();
    }
    // The loader (and with it this component) may have gone while the load ran: drop the result.
    UIRigContainer* container = self.Live();
    // The last test catches an Initialize that moved this container to another loader while the
    // load ran; the old result must not land there.
    if (!container || !target.Live() || container->loader.Get() != target.Get()) {
        fw::LogUtil::Log("UIRigContainer::LoadRigAsync->加载结束时3D加载器已销毁,放弃" + args.abName + "/" +
                         args.resPath);
        co_return;
    }
    container->OnLoaded(data, args);
}

void UIRigContainer::OnLoaded(const std::shared_ptr<rig::SkeletonData>& data, const LoadArgs& args) {
    if (!data) {
        fw::LogUtil::LogError("加载rig失败" + args.abName + "/" + args.resPath);
        return;
    }
    // The synchronous path has made no liveness check so far, and SetRig uses the loader without
    // testing it.
    if (!LoaderAlive()) return;
    std::shared_ptr<rig::SkeletonAnimation> instance = rig::SkeletonAnimation::Create(data);
    rigRenderer = instance->renderer();
    // Cloning gives this renderer a material of its own; without it, the keyword that Gray
    // switches is set on the shared material.
    if (args.cloneMat && rigRenderer && rigRenderer->sharedMaterial()) {
        rigRenderer->SetMaterialOverride(rigRenderer->sharedMaterial()->Clone());
    }
    SetRig(instance, args);

    // The instance is read back from the loader, which is its owner. If the loader holds none, the
    // container stays unloaded and no callback runs.
    std::shared_ptr<rig::SkeletonAnimation> held = loader->rigPtr();
    animation = held;
    initializeCompleted = held != nullptr;
    if (!held) return;
    speed = held->timeScale();
    // The handlers live in the animation's state, so they hold the container weakly and do nothing
    // once it is gone.
    engine::Weak<UIRigContainer> self(this);
    held->state().Complete.Add([self](rig::TrackEntry* entry) {
        if (UIRigContainer* container = self.Live())
            container->OnAnimationCompleted(entry);
    });
    held->state().Complete.Add([self](rig::TrackEntry* entry) {
        if (UIRigContainer* container = self.Live())
            container->OnAnimationCompletedOnce(entry);
    });
    abName = args.abName;
    resPath = args.resPath;

    // A copy: the callback may replace itself.
    InitializeCompletedAction completed = onInitializeCompleted;
    // Runs last, with the flag and the names already set, so a callback may call PlayRig or
    // IsSameRig on the container straight away.
    completed.Invoke(this);
}

void UIRigContainer::SetRig(const std::shared_ptr<rig::SkeletonAnimation>& instance, const LoadArgs& args) {
    const float width = static_cast<float>(args.warpWidth);
    const float height = static_cast<float>(args.warpHeight);
    // The anchor is the pivot scaled to the rig's size: pivot (0.5, 1) with 200 by 300 gives (100,
    // 300).
    loader->SetRig(instance, width, height,
                   gui::Vector2(loader->pivotX() * width, loader->pivotY() * height));
}

bool UIRigContainer::LoaderAlive() const { return loader.Live() != nullptr; }

rig::SkeletonAnimation* UIRigContainer::Animation() const {
    auto held = animation.lock();
    // The lock ends with this call, so the raw pointer is good only while the loader keeps the
    // instance. Use it at once and do not store it.
    return held && !held->IsDisposed() ? held.get() : nullptr;
}

rig::SkeletonAnimation* UIRigContainer::Loaded() const {
    if (!initializeCompleted || !LoaderAlive()) return nullptr;
    return Animation();
}

// ---- completion

void UIRigContainer::OnAnimationCompleted(rig::TrackEntry* entry) {
    // A copy: the callback may replace or clear the field while it runs.
    TrackEntryAction action = onAnimationCompleted;
    action.Invoke(entry);
}

void UIRigContainer::OnAnimationCompletedOnce(rig::TrackEntry* entry) {
    TrackEntryAction action = onAnimationCompletedOnce;
    action.Invoke(entry);
    // Also clears a next-completion callback that this one registered.
    onAnimationCompletedOnce = nullptr;
}

UIRigContainer* UIRigContainer::OnCompleted(TrackEntryAction action) {
    onAnimationCompleted = std::move(action);
    return this;
}

UIRigContainer* UIRigContainer::OnCompletedOnce(TrackEntryAction action) {
    onAnimationCompletedOnce = std::move(action);
    return this;
}

void UIRigContainer::ClearCompleted() {
    onAnimationCompleted = nullptr;
    onAnimationCompletedOnce = nullptr;
}

void UIRigContainer::OnInitializeCompleted(InitializeCompletedAction action) {
    onInitializeCompleted = std::move(action);
}

// ---- playing

UIRigContainer* UIRigContainer::PlayRig(const std::string& name) { return PlayRig(name, false, 1.0f); }

UIRigContainer* UIRigContainer::PlayRig(const std::string& name, bool loop) {
    return PlayRig(name, loop, 1.0f);
}

UIRigContainer* UIRigContainer::PlayRig(const std::string& name, bool loop, float aniSpeed) {
    rig::SkeletonAnimation* instance = Loaded();
    // The container is returned even when nothing was played, so calls can be chained without a
    // check but the result does not tell success.
    if (!instance || name.empty()) return this;
    speed = aniSpeed;
    instance->SetTimeScale(aniSpeed);
    instance->SetLoop(loop);
    instance->state().SetAnimation(0, name, loop);
    return this;
}

void UIRigContainer::PlayRigOnInitialized(const std::string& name, bool loop) {
    if (Loaded()) {
        PlayRig(name, loop, 1.0f);
        return;
    }
    // This takes the single slot that OnInitializeCompleted and AddRigOnInitialized also fill.
    // Queuing with AddRigOnInitialized before the load ends therefore discards this play.
    onInitializeCompleted = [name, loop](UIRigContainer* container) { container->PlayRig(name, loop, 1.0f); };
}

void UIRigContainer::AddRig(const std::string& name, bool loop, float aniSpeed) {
    rig::SkeletonAnimation* instance = Loaded();
    if (!instance) return;
    // The current animation ends after its pass, then the queued one follows.
    instance->SetLoop(false);
    speed = aniSpeed;
    // The time scale belongs to the whole instance, so it also changes the rest of the current
    // animation: queuing at 2 doubles a current speed of 1 immediately.
    instance->SetTimeScale(aniSpeed);
    instance->state().AddAnimation(0, name, loop, 0);
}

void UIRigContainer::AddRigOnInitialized(const std::string& name, bool loop, float aniSpeed) {
    if (Loaded()) {
        AddRig(name, loop, aniSpeed);
        return;
    }
    onInitializeCompleted = [name, loop, aniSpeed](UIRigContainer* container) {
        container->AddRig(name, loop, aniSpeed);
    };
}

bool UIRigContainer::IsPlaying(const std::string& aniName) const {
    rig::SkeletonAnimation* instance = Loaded();
    if (!instance) return false;
    rig::TrackEntry* current = instance->state().GetCurrent(0);
    // Looks at the current entry of track 0 alone: a queued animation does not count until it
    // starts, and a paused one still does.
    return current && current->animationName() == aniName;
}

bool UIRigContainer::IsSameRig(const std::string& bundle, const std::string& path) const {
    // The names survive Dispose, so a match does not mean that the rig is still loaded.
    return abName && resPath && *abName == bundle && *resPath == path;
}

void UIRigContainer::ReplaceSlots(const std::string& slotName, const std::string& attachmentName) {
    if (rig::SkeletonAnimation* instance = Loaded())
        instance->skeleton().SetAttachment(slotName, attachmentName);
}

UIRigContainer* UIRigContainer::SetSkin(const std::string& skinName) {
    rig::SkeletonAnimation* instance = Loaded();
    if (!instance) return this;
    rig::Skeleton& skeleton = instance->skeleton();
    // Setting the skin already worn is skipped. A name the template lacks never matches here, so
    // each call with it logs again.
    if (skeleton.skin() && skeleton.skin()->name == skinName) return this;
    const rig::SkinData* skin = instance->data().FindSkin(skinName);
    if (!skin) {
        fw::LogUtil::LogError("未找到皮肤，皮肤名字" + skinName);
        if (instance->data().skins.empty()) return this;
        skin = &instance->data().skins.front();
    }
    skeleton.SetSkin(skin);
    return this;
}

void UIRigContainer::Flip(float scaleX) {
    if (rig::SkeletonAnimation* instance = Loaded()) instance->skeleton().SetScaleX(scaleX);
}

void UIRigContainer::Stop() {
    rig::SkeletonAnimation* instance = Loaded();
    if (!instance) return;
    speed = instance->timeScale();
    instance->SetTimeScale(0);
}

void UIRigContainer::Resume() {
    rig::SkeletonAnimation* instance = Loaded();
    if (!instance) return;
    // After PlayRig at 1.5, Stop keeps 1.5 and Resume restores it. A second Stop in a row keeps 0,
    // and Resume then falls back to 1.
    instance->SetTimeScale(speed > 0 ? speed : 1.0f);
}

void UIRigContainer::Hide() {
    // Only visibility changes; the instance stays loaded and keeps its time scale.
    if (Loaded()) loader->SetVisible(false);
}

void UIRigContainer::Gray(bool gray) {
    // The renderer is a raw pointer into the instance, so it is used only after Loaded() has found
    // the instance alive.
    if (!Loaded() || !rigRenderer) return;
    rig::Material* material = rigRenderer->sharedMaterial();
    if (!material) return;
    if (gray) {
        material->EnableKeyword("_Gray");
    } else {
        material->DisableKeyword("_Gray");
    }
}

void UIRigContainer::Dispose() {
    if (!Loaded()) return;
    // The state is cleared before the release, so that nothing called during it can reach the
    // instance through Loaded(). The component, its callbacks and speed remain, and Initialize can
    // load again.
    initializeCompleted = false;
    rigRenderer = nullptr;
    loader->ReleaseRig();
}

std::string UIRigContainer::GetAnimationName() const {
    // Asks Animation() instead of Loaded(), so a name is still given while a reload is running and
    // the loader holds the earlier instance.
    rig::SkeletonAnimation* instance = Animation();
    return instance ? instance->AnimationName() : "";
}

}  // namespace game
