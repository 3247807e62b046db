/*
 * Two separate triggers end in ADManager::ShowInterstitial(nullptr): a count of AddMergeCNT calls,
 * and a loop of one-second ticks combined with the time since the last touch. Both read their
 * limit from the same channel entry of the remote configuration and keep it once it is positive.
 * Init belongs before the idle loop, because until it runs playerClickTime is 0 and GetIdleTime
 * returns the whole server clock.
 */
#include "rewards/ad/AutoAdMgr.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "platform/gui/GRoot.h"
#include "rewards/ad/ABGroupKey.h"
#include "rewards/ad/ABGroupMgr.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"

namespace game {

// ---- shown-window and cleared-triple counter ----

namespace {

// The "interad_channel" entry of the host's marketing platform, else the entry "0"; null without one.
const nlohmann::ordered_json* InterAdChannelEntry(const nlohmann::ordered_json& config) {
    if (!config.is_object()) return nullptr;
    auto channels = config.find("interad_channel");
    if (channels == config.end() || !channels->is_object()) return nullptr;
    auto global = PL::GlobalData();
    auto entry = channels->end();
    if (global) entry = channels->find(global->marketingPlatform);
    if (entry == channels->end()) entry = channels->find("0");
    if (entry == channels->end() || !entry->is_object()) return nullptr;
    // Points into config, so the caller must keep that object alive while using the entry.
    return &*entry;
}

}  // namespace

// The A/B value counts only when "interad_mergecnt" exists, and then wins over it: 10 with an A/B
// value of 6 gives 6, while an A/B value of 0 leaves 10.
bool AutoAdMgr::TryLearnMergeMax() {
    auto config = PL::PLConfig()->ConfigJObject();
    const nlohmann::ordered_json* entry = config ? InterAdChannelEntry(*config) : nullptr;
    if (entry) {
        auto it = entry->find("interad_mergecnt");
        if (it != entry->end()) {
            std::optional<int> value = RemoteConfigValue::ToInt(*it);
            if (value && *value > 0) mergeMax = *value;
            int ab = ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::XIAOCHUCHAPING);
            if (ab > 0) mergeMax = ab;
        }
    }
    fw::LogUtil::Log("AutoAdMgr::AddMergeCNT-> " + std::to_string(mergeMax));
    return mergeMax > 0;
}

void AutoAdMgr::AddMergeCNT() {
    fw::LogUtil::Log("AutoAdMgr::AddMergeCNT-> ");
    // Zero means not learnt yet, so the lookup repeats on each call. Calls made before a limit is
    // found return below without being counted. With a limit of 3, the third counted call asks for
    // the ad.
    if (mergeMax == 0) TryLearnMergeMax();
    if (mergeMax < 1) return;
    mergeCNT += 1;
    if (mergeCNT >= mergeMax) {
        mergeCNT = 0;
        ADManager::ShowInterstitial(nullptr);
    }
}

// ---- idle loop ----

void AutoAdMgr::Init() {
    gui::GRoot::inst()->onTouchBegin().Add(gui::EventCallback1(this, &AutoAdMgr::onRootTouch));
    playerClickTime = GameMgr::Instance()->NowTime();
}

void AutoAdMgr::onRootTouch(gui::EventContext*) { playerClickTime = GameMgr::Instance()->NowTime(); }

std::int64_t AutoAdMgr::GetIdleTime() { return GameMgr::Instance()->NowTime() - playerClickTime; }

void AutoAdMgr::StartInterAdLoop() {
    fw::LogUtil::Log("AutoAdMgr::StartInterAdLoop-> ");
    // A positive checkTimeMax1 also marks the loop as running; a second loop would count two ticks
    // per second.
    if (GameMgr::Instance()->RemoteData()->level <= 1 || checkTimeMax1 > 0) return;
    auto config = PL::PLConfig()->ConfigJObject();
    const nlohmann::ordered_json* entry = config ? InterAdChannelEntry(*config) : nullptr;
    if (!entry) return;
    auto it = entry->find("interad_loopdelay");
    if (it == entry->end()) return;
    const int delay = RemoteConfigValue::ToInt(*it).value_or(0);
    if (delay > 0) {
        checkTimeMax1 = delay;
        if (IRule* rule = PL::Rule(); rule && rule->InterstitialRule()) rule->InterstitialRule()->PreLoad();
        fw::TimeManager::StartLoop(-1, kLoopSeconds, lang::Action(this, &AutoAdMgr::CheckSmallCash));
    }
    fw::LogUtil::Log("AutoAdMgr::StartInterAdLoop-> " + std::to_string(checkTimeMax1));
}

void AutoAdMgr::CheckSmallCash() {
    // Ticks under this switch value are not counted, and the count resumes where it stood.
    if (ABGroupMgr::Instance()->getConfigByKey<int>(ABGroupKey::SHIJIANCHAPING) == 1) return;
    checkTimeCnt1 += 1;
    // The count keeps growing while the player is active, so the ad comes on the first later tick
    // that is idle enough. With a delay of 60 and a last touch at tick 55, tick 60 sees about 5 s
    // idle and the ad waits until about tick 70.
    if (checkTimeCnt1 >= checkTimeMax1 && GetIdleTime() >= kIdleMs) {
        checkTimeCnt1 = 0;
        ADManager::ShowInterstitial(nullptr);
    }
}

}  // namespace game
