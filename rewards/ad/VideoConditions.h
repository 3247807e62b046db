#pragma once
// The show conditions of rewarded videos, asked in order before every request, and the banner gate.
#include <cstdint>

#include "rewards/ad/ShowVideoContext.h"

namespace game {

class IVideoCondition {
public:
    virtual ~IVideoCondition() = default;
    // Whether the video may show; a refusal may tell the player why.
    virtual bool CanShow(const ShowVideoContext& context) = 0;
    // Told after every closed video.
    virtual void OnVideoClosed() = 0;
};

// A cool-down until nextShowVideoTime (server clock); nothing sets it, so it always passes.
class VideoLimitCondition : public IVideoCondition {
public:
    bool CanShow(const ShowVideoContext& context) override;
    void OnVideoClosed() override {}
    bool IsVideoCD();

    std::int64_t nextShowVideoTime = 0;
};

// At most one accepted request per 5000 ms; a refusal shows the seconds still to wait.
class VideoClickCondition : public IVideoCondition {
public:
    bool CanShow(const ShowVideoContext& context) override;
    void OnVideoClosed() override {}

    std::int64_t lastClickShowVideoStamp = 0;
    std::int64_t showIntervalStamp = 5000;
};

// Always passes.
class VideoDangerCondition : public IVideoCondition {
public:
    bool CanShow(const ShowVideoContext&) override { return true; }
    void OnVideoClosed() override {}
    void ShowDangerWindow() {}
};

class IBannerCondition {
public:
    virtual ~IBannerCondition() = default;
    virtual bool CanShow(bool ShortScreenForceCancel) = 0;
};

// False only when asked to cancel on a short screen (height / width below 1.9) and the screen is one.
class ShowBannerCondition : public IBannerCondition {
public:
    bool CanShow(bool ShortScreenForceCancel) override;
};

}  // namespace game
