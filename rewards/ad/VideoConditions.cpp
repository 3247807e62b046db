/*
 * Answers show requests from the server clock and the screen's proportions. Only
 * VideoClickCondition changes state when asked: a pass moves its stamp, even if a condition asked
 * after it refuses the video.
 */
#include "rewards/ad/VideoConditions.h"

#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/ui/IUIManager.h"
#include "lang/Format.h"
#include "shell/game/GameMgr.h"
#include "shell/notice/NoticeMgr.h"

namespace game {

bool VideoLimitCondition::CanShow(const ShowVideoContext&) { return !IsVideoCD(); }

bool VideoLimitCondition::IsVideoCD() { return GameMgr::Instance()->NowTime() < nextShowVideoTime; }

bool VideoClickCondition::CanShow(const ShowVideoContext&) {
    const std::int64_t now = GameMgr::Instance()->NowTime();
    const std::int64_t interval = now - lastClickShowVideoStamp;
    fw::LogUtil::Log("intervalTime" + std::to_string(interval));
    // A refusal leaves the stamp alone, so repeated taps don't lengthen the wait. A tap 1800 ms
    // after the last accepted one shows 3.20 seconds.
    if (interval > showIntervalStamp) {
        lastClickShowVideoStamp = now;
        return true;
    }
    const float wait = static_cast<float>(showIntervalStamp - interval) / 1000.0f;
    NoticeMgr::Instance()->Show(
        lang::Format("视频加载中，再过[color=#ff0000]{0:f2}[/color]秒后可继续观看视频", wait), 2.5f, 30);
    return false;
}

bool ShowBannerCondition::CanShow(bool ShortScreenForceCancel) {
    if (!ShortScreenForceCancel) return true;
    auto* ui = fw::App::Module<fw::IUIManager>();
    if (!ui) return true;
    const gui::Vector2 size = ui->Resolution();
    // Avoids dividing by zero; an unknown size passes. 1080x1920 gives about 1.78 and is refused,
    // 1080x2340 about 2.17 and passes.
    if (size.x <= 0) return true;
    return static_cast<double>(size.y) / static_cast<double>(size.x) >= 1.9;
}

}  // namespace game
