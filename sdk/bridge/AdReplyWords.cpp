/*
 * Two pure lookups turn a reply word and an ad kind into the action to take. Words are compared
 * exactly, including case.
 */
#include "sdk/bridge/AdReplyWords.h"

namespace game {

LoadAction LoadActionOf(AdKind kind, std::string_view word) {
    // A loaded express ad triggers no success action from this word.
    if (word == "success") return kind == AdKind::Express ? LoadAction::Nothing : LoadAction::Success;
    if (word == "fail" || word == "error") return LoadAction::Fail;
    // "start", "repeat" and anything else change nothing.
    return LoadAction::Nothing;
}

ShowAction ShowActionOf(AdKind kind, std::string_view word) {
    const bool banner = kind == AdKind::Banner;
    const bool interstitial = kind == AdKind::Interstitial;
    const bool reward = kind == AdKind::RewardedVideo;
    const bool fullVideo = kind == AdKind::FullScreenVideo;
    if (word == "click") return ShowAction::Click;
    if (word == "error") return ShowAction::Error;
    if (word == "start") return banner ? ShowAction::MarkShowing : ShowAction::Start;
    if (word == "end") return banner ? ShowAction::Impression : ShowAction::End;
    // Only the rewarded, full-screen and express kinds have a close action; for the other two the
    // word counts as impression text.
    if (word == "close") return banner || interstitial ? ShowAction::Impression : ShowAction::Close;
    if (word == "skip") {
        // A skipped rewarded video is dropped, neither reported as a skip nor read as an
        // impression.
        if (reward) return ShowAction::Nothing;
        return fullVideo ? ShowAction::Skip : ShowAction::Impression;
    }
    if (word == "reward") return reward ? ShowAction::Reward : ShowAction::Impression;
    if (word == "loading") return reward || fullVideo ? ShowAction::Nothing : ShowAction::Impression;
    return ShowAction::Impression;
}

}  // namespace game
