#pragma once
// The A/B switch keys of the remote configuration's "abtest" object.

namespace game {

class ABGroupKey {
public:
    // 1: the idle interstitial loop does nothing.
    static constexpr const char* SHIJIANCHAPING = "sjcp";
    // > 0: replaces the shown-window counter's limit.
    static constexpr const char* XIAOCHUCHAPING = "xccp";
    // > 0: an interstitial when the relife-success window shows.
    static constexpr const char* FUHUOCHAPING = "fhcp";
    // > 0: an interstitial with the pass window from that level on.
    static constexpr const char* TONGGUANCHAPING = "tgcp";
    // >= 1: seconds the loading scene waits for the launch splash.
    static constexpr const char* KAIPINGDENGDAISHIJIAN = "kpddsj";
    // > 0: hot-start splash with this delay; 0: interstitial; < 0: nothing.
    static constexpr const char* REQIDONGKAIPING = "rqdkp";
    // > 0: an interstitial at lobby entry, except on the account's creation day.
    static constexpr const char* LENGQIDONGKAIPING = "lqdkp";
};

}  // namespace game
