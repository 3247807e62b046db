/*
 * Keeps at most one UIRigContainer per 3D loader, as a component on the loader's engine object, so
 * lookups go through that object and no table is held here.
 */
#include "shell/ui/rig/RigUtil.h"

#include "framework/core/LogUtil.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

namespace {

UIRigContainer* Find(gui::GLoader3D* loader) {
    if (!loader || loader->IsDisposed()) return nullptr;
    engine::GameObject* object = loader->gameObject();
    return object ? object->GetComponent<UIRigContainer>() : nullptr;
}

}  // namespace

UIRigContainer* RigUtil::CreateRig(gui::GLoader3D* loader, const std::string& abName,
                                   const std::string& resPath, bool sync, int warpWidth, int warpHeight,
                                   bool cloneMat) {
    engine::GameObject* object = loader && !loader->IsDisposed() ? loader->gameObject() : nullptr;
    if (!object) {
        fw::LogUtil::LogError("RigUtil::CreateRig->3D加载器为空," + abName + "/" + resPath);
        return nullptr;
    }
    // The pivot has to be copied before Initialize, because the container derives the rig's anchor
    // from the loader's pivot when the load ends.
    if (auto* effect = dynamic_cast<ui::vw_effectContainer*>(loader->parent())) {
        loader->SetPivot(effect->pivotX(), effect->pivotY(), loader->pivotAsAnchor());
    }
    UIRigContainer* container = object->GetComponent<UIRigContainer>();
    // A second call for the same loader reloads through the same component, so callbacks
    // registered on it stay.
    if (!container) container = object->AddComponent<UIRigContainer>();
    container->Initialize(loader, abName, resPath, sync, warpWidth, warpHeight, cloneMat);
    return container;
}

void RigUtil::DestroyRig(gui::GLoader3D* loader) {
    if (UIRigContainer* container = Find(loader)) container->Dispose();
}

UIRigContainer* RigUtil::GetUIRigContainer(gui::GLoader3D* loader) {
    UIRigContainer* container = Find(loader);
    return container && container->InitializeCompleted() ? container : nullptr;
}

// Tells only that the component is attached: true also during a load and after DestroyRig, where
// GetUIRigContainer gives nullptr.
bool RigUtil::Contains(gui::GLoader3D* loader) { return Find(loader) != nullptr; }

}  // namespace game
