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
