#pragma once
// Red packets during play: the one place that claims them from the game server, free
// ("getFreeReward") or through a rewarded video (its "endVideo" reply carries the amount), the
// forced-video rule of the red-packet window, and the in-game interaction button's offer.
#include <memory>
#include <string>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"
#include "rewards/ad/ShowVideoContext.h"

namespace fw {
class IDataManager;
}

namespace game {

struct GetFreeRewardNetReceiveData;
struct EndVideoNetReceiveData;
struct InterBtnHomeReceiveData;

class RedBagMgr : public fw::Singleton<RedBagMgr> {
public:
    using FreeCallback = lang::Delegate<void(bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply)>;
    using VideoCallback = lang::Delegate<void(bool ok, std::shared_ptr<EndVideoNetReceiveData> reply)>;
    using InterBtnCallback = lang::Delegate<void(bool ok, std::shared_ptr<InterBtnHomeReceiveData> reply)>;

    // Every N-th red-packet window forces the video; N without a matching configuration entry.
    static constexpr int kDefaultForceTimes = 5;
    // The toast of a claim that the server did not grant.
    static constexpr const char* kClaimFailedTip = "领取失败,请稍后再试";

    // Credits a granted red packet with the coin flight only; callback (may be empty) runs when the
    // flight closes, or at once when nothing flies.
    static void FlyReward(int redCoin, int wxCoin, lang::Action callback = lang::Action());

    // The free claim of reward kind videoEndType. The report names go to the legacy report hook.
    void NormalGet(FreeCallback callback, int videoEndType, const std::string& eventName,
                   const std::string& redMoney, const std::string& redSum, const std::string& whether_video);
    void CommonRedNormalGet(FreeCallback callback, const std::string& eventName);
    void BabyGetNormalGet(FreeCallback callback);
    void AppleGetNormalGet(FreeCallback callback, const std::string& eventName, int videoEndType);
    void FristGetNormalGet(FreeCallback callback);

    // The video claim: one rewarded video through the ad policy; the callback hears (true, reply) for
    // a good "endVideo" reply, (false, none) for any failure. timeOutFunc runs when the video timed
    // out and its time-out reward was paid; it may be empty.
    void ShowVideo(VideoCallback callback, int videoEndType, RewardAdPositionID positionID,
                   lang::Action timeOutFunc);
    void CommonRedShowVideo(VideoCallback callback, RewardAdPositionID positionID, int videoType,
                            lang::Action timeOutFunc);
    void FristGetShowVideo(VideoCallback callback);

    // Counts one opening of the red-packet window and says whether it forces the video.
    bool isForceVideo();
    // The times of the forced-video rule for an average eCPM, from the remote configuration's
    // "forcevideo_openwin" walked in document order; kDefaultForceTimes without a match or when
    // the entry cannot be read.
    static int ForceTimes(double ecpmAve);

    // The interaction button's offer ("redbag/interBtnRewardHome").
    void RequestInterBtnHome(InterBtnCallback callback);

    bool CheckAlipayOpen();

protected:
    void OnInit() override;

private:
    friend class fw::SingletonCreator;
    RedBagMgr() = default;

    fw::IDataManager* dataManager = nullptr;
};

// The name of an ad position as the logs write it.
const char* RewardAdPositionName(RewardAdPositionID id);

}  // namespace game
