#pragma once
// What the host's reply words mean for each ad kind. A load or show reply of one slot reaches the
// request that registered its name; the word decides which of the request's callbacks runs.
#include <string_view>

namespace game {

enum class AdKind { Banner, Interstitial, RewardedVideo, FullScreenVideo, Express };

enum class LoadAction { Success, Fail, Nothing };

// Impression: the text is not a word of this kind and is read as an impression message.
enum class ShowAction { Click, Start, End, Close, Error, Skip, Reward, MarkShowing, Nothing, Impression };

LoadAction LoadActionOf(AdKind kind, std::string_view word);
ShowAction ShowActionOf(AdKind kind, std::string_view word);

}  // namespace game
