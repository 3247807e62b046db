/*
 * Holds the 3D loader's skeletal-animation instance and disposes it when it is replaced, released
 * or the loader ends.
 */
#include "platform/gui/GLoader.h"

#include "platform/rig/SkeletonAnimation.h"

namespace gui {

void GLoader3D::SetRig(std::shared_ptr<rig::SkeletonAnimation> instance, float width, float height,
                       Vector2 anchor) {
    // A disposed loader would never release the instance later, so it is ended at once.
    if (IsDisposed()) {
        if (instance) instance->Dispose();
        return;
    }
    // Passing the held instance again only updates size and anchor.
    if (rig_ && rig_ != instance) rig_->Dispose();
    rig_ = std::move(instance);
    rigWidth_ = width;
    rigHeight_ = height;
    rigAnchor_ = anchor;
}

void GLoader3D::ReleaseRig() {
    if (rig_) rig_->Dispose();
    rig_.reset();
}

void GLoader3D::Dispose() {
    if (IsDisposed()) return;
    ReleaseRig();
    GObject::Dispose();
}

}  // namespace gui
