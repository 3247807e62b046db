#pragma once
// Automatic interstitials: one after so many shown windows and cleared triples, one after a stretch of
// play without a touch.
#include <cstdint>
#include <string_view>

#include "framework/singleton/Singleton.h"

namespace gui {
class EventContext;
}

namespace game {

class AutoAdMgr : public fw::Singleton<AutoAdMgr> {
public:
    static constexpr std::string_view TAG = "AutoAdMgr";

    // ---- shown-window and cleared-triple counter ----

    // Counts one show or clear; at the limit resets the count and asks for an interstitial. The limit
    // is learnt from the remote configuration on the first call that finds it.
    void AddMergeCNT();

    // ---- idle loop ----

    // Listens to every touch-begin on the UI root and takes now as the last touch. Once, when the lobby
    // state is entered.
    void Init();
    // The last touch is now (server clock).
    void onRootTouch(gui::EventContext* context);
    std::int64_t PlayerClickTime() const { return playerClickTime; }
    // Milliseconds since the last touch.
    std::int64_t GetIdleTime();
    // Starts the idle loop, once per run: from level 2, with a positive "interad_loopdelay" ticks of
    // 1 s; a call that finds no delay leaves it for a later call.
    void StartInterAdLoop();
    // One tick of the idle loop: counts unless the A/B switch sjcp is 1, and past the delay asks for an
    // interstitial once the player has not touched the screen for 15 s.
    void CheckSmallCash();

    static constexpr float kLoopSeconds = 1.0f;
    static constexpr std::int64_t kIdleMs = 15000;

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    AutoAdMgr() = default;

    int checkTimeCnt1 = 0;
    int checkTimeMax1 = 0;
    int mergeCNT = 0;
    // 0 until learnt; stays once known.
    int mergeMax = 0;
    int64_t playerClickTime = 0;

    bool TryLearnMergeMax();
};

}  // namespace game
