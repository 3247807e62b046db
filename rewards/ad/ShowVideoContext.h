#pragma once
// One rewarded-video request: which slot plays, which reward the server grants for it, and what the
// caller hears. A value record, copied on every pass, so a caller's later change to its own copy
// never reaches a running request.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "lang/Delegate.h"
#include "sdk/bridge/PLRecords.h"

namespace game {

struct EndVideoNetReceiveData;

// Index into the remote configuration's reward slots "rewardads".
enum class RewardAdPositionID : int {
    EliminateCount = 0,
    EliminateRed = 1,
    ExtraCash = 2,
    Preload = 3,
    Relife = 4,
    PropItem = 5,
};

// The reward kind sent as "type" with "startVideo", "endVideo" and "getFreeReward".
enum class VideoEndType : int {
    Default = 0,
    PassLevel = 33,
    ForceEliminateRed = 35,
    MoveProp = 36,
    ClearProp = 37,
    ShuffleProp = 38,
    ReLife = 39,
    ReLifeWithoutRed = 40,
    FirstReward_1 = 41,
    FirstReward_2 = 42,
    FirstReward_3 = 43,
    AppleLevelReward = 44,
};

// What one accepted request has met so far. Shared by every copy of the request's context, so each
// request answers for itself: its own 1-s check, and one reward at most.
struct VideoRequestState {
    bool started = false;   // the host started the video
    bool failed = false;    // the caller heard Failed
    bool timedOut = false;  // the time-out reward was asked for
    bool closed = false;    // the host closed the video
};

struct ShowVideoContext {
    using Action = lang::Delegate<void()>;
    using PlayInfoAction = lang::Delegate<void(const AdPlayInfo& info)>;
    using EndVideoAction = lang::Delegate<void(bool ok, std::shared_ptr<EndVideoNetReceiveData> reply)>;
    using PkgInfoAction = lang::Delegate<void(const std::any& info)>;

    int PositionID = static_cast<int>(RewardAdPositionID::EliminateCount);
    Action Start;
    Action Failed;
    Action Click;
    PlayInfoAction ADPlayInfo;
    Action OnCustomRequestServer;
    EndVideoAction EndVideoNetCallback;
    PkgInfoAction GetPkgInfo;
    Action TimeOut;
    bool IsCustomRequestServer = false;
    std::string ToastTitle;
    std::string ToastMessage;
    // Empty: "startVideo".
    std::string VideoStartMessageType;
    int EndVideoType = static_cast<int>(VideoEndType::Default);
    std::string ReportEventName;
    std::string ReportEventProperty;
    std::optional<std::string> extraParam;

    // Set by ADManager when the request passes its conditions; a caller leaves it empty.
    std::shared_ptr<VideoRequestState> request;
};

}  // namespace game
