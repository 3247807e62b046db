#pragma once
// The game's ad facade: every ad the game shows or hides goes through here to the SDK's per-kind
// rules. Its rewarded-video half runs each video as one request: show conditions, the start notice to
// the server, the host's signals, the loading window when the video is late, and the server's end or
// time-out reward handed to the caller. Its other half decides when interstitials, the hot-start
// splash and feed ads show.
//
// Its one-time setup (the conditions, the banner gate, its handlers of events 500 and 803) runs on
// first use.
#include <any>
#include <memory>
#include <vector>

#include "framework/net/INetManager.h"
#include "rewards/ad/ShowVideoContext.h"
#include "rewards/ad/VideoConditions.h"
#include "sdk/bridge/PLRecords.h"

namespace game {

struct EndVideoNetReceiveData;

class ADManager {
public:
    ADManager() = delete;

    static constexpr float kStartCheckSeconds = 1.0f;
    // Feed ads below the content only where the screen is this much taller than wide.
    static constexpr double kTallScreenRatio = 1.9;
    static constexpr int kExpressBottomGap = 150;

    // ---- rewarded videos ----

    // Runs one rewarded video; every outcome reaches the context's callbacks.
    static void ShowVideo(ShowVideoContext context);
    // Appends the condition unless it is there already.
    static void AddShowCondition(std::shared_ptr<IVideoCondition> condition);
    static void RemoveShowCondition(const std::shared_ptr<IVideoCondition>& condition);
    static bool CheckReportInfo(const std::string& eventName, const std::string& propertyName);
    // The installed conditions, in the order they are asked.
    static const std::vector<std::shared_ptr<IVideoCondition>>& Conditions();

    // The host's signals of one request.
    static void OnRewardADLoadSuccess(const ShowVideoContext& context);
    static void OnRewardADLoadFailed(const ShowVideoContext& context);
    static void OnRewardADError(const ShowVideoContext& context);
    static void OnRewardADStart(const ShowVideoContext& context);
    static void OnRewardADClick(const ShowVideoContext& context);
    static void OnRewardADGetPlayInfo(const ShowVideoContext& context, const AdPlayInfo& info);
    static void Close(const ShowVideoContext& context);

    // Event 500: asks the server for the video's reward ("endVideo").
    static void OnRewardADClosed(const std::any& sender, const std::any& args);
    // Event 502: asks the server for the time-out reward ("timeoutVideoReward") and credits it.
    static void GetTimeOutReward(const std::any& sender, const std::any& args);
    static void OnEndVideoCallback(const ShowVideoContext& context,
                                   const fw::NetResult<EndVideoNetReceiveData>& result);

    // False once a request has passed the conditions, true when a video starts. Nothing reads it:
    // each request keeps its own state (ShowVideoContext::request).
    static bool IsShowVideo();

    // ---- feed, banner and interstitial wrappers called by the windows ----

    // Hands the feed ad (Top in UI units) to the express rule; force has no effect.
    static void ShowExpress(std::shared_ptr<ExpressAdInfo> info, bool force);
    // A feed ad 150 units above the bottom, on a tall screen only.
    static void ShowExpress();
    // Hides every feed ad; nothing happens when none shows.
    static void CloseExpress();
    // Asks the banner gate and shows nothing whatever it says.
    static void ShowBanner(std::shared_ptr<BannerAdInfo> info, bool ShortScreenForceCancel);
    // Hides every banner (the game shows none).
    static void CloseBanner();
    // Closes every interstitial.
    static void CloseInterstitial();

    // ---- interstitial policy ----

    // From level 2 on, asks the interstitial rule to show info (null: the rule picks the slot).
    static void ShowInterstitial(std::shared_ptr<InterstitialAdInfo> info);
    // The lobby-entry interstitial: not on the account's creation day, and only while the A/B switch
    // lqdkp is above 0. Once per run, at lobby entry.
    static void OnAppStart();
    // Event 803, the host brought the app back: by the A/B switch rqdkp a hot-start splash with that
    // delay (> 0), an interstitial (0) or nothing (< 0).
    static void OnAppResume(const std::any& sender, const std::any& args);

    // Back to the state of a fresh process. For tests that run many cases in one process.
    static void Reset();

private:
    static void Setup();
    static void CheckVideoStarted(const ShowVideoContext& context);
    static void Failed(const ShowVideoContext& context, const char* phase);
    static void PhaseReport(const ShowVideoContext& context, const char* phase);
};

}  // namespace game
