#pragma once
// Loaders: a picture by URL ("ui://..." package items or remote addresses), and the 3D loader that
// holds a skeletal-animation instance.
#include <memory>
#include <string>

#include "platform/gui/GObject.h"

namespace rig {
class SkeletonAnimation;
}

namespace gui {

enum class LoaderFillType { None, Scale, ScaleMatchHeight, ScaleMatchWidth, ScaleFree, ScaleNoBorder };

class GLoader : public GObject {
public:
    const std::string& url() const { return url_; }
    void SetURL(std::string url) { url_ = std::move(url); }
    LoaderFillType fill() const { return fill_; }
    void SetFill(LoaderFillType fill) { fill_ = fill; }
    bool autoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

private:
    std::string url_;
    LoaderFillType fill_ = LoaderFillType::None;
    bool autoSize_ = false;
    Color color_;
};

class GLoader3D : public GObject {
public:
    const std::string& url() const { return url_; }
    void SetURL(std::string url) { url_ = std::move(url); }

    // Takes the instance and shows it wrapped at width x height, with its origin at anchor (in the
    // loader's coordinates). An instance held before is released first.
    void SetRig(std::shared_ptr<rig::SkeletonAnimation> instance, float width, float height, Vector2 anchor);
    // The held instance, or nullptr.
    rig::SkeletonAnimation* rig() const { return rig_.get(); }
    const std::shared_ptr<rig::SkeletonAnimation>& rigPtr() const { return rig_; }
    float rigWidth() const { return rigWidth_; }
    float rigHeight() const { return rigHeight_; }
    Vector2 rigAnchor() const { return rigAnchor_; }
    // Disposes the held instance and lets it go.
    void ReleaseRig();

    void Dispose() override;

private:
    std::string url_;
    std::shared_ptr<rig::SkeletonAnimation> rig_;
    float rigWidth_ = 0;
    float rigHeight_ = 0;
    Vector2 rigAnchor_;
};

}  // namespace gui
