/*
 * Turns the red-packet windows' claims into server requests or rewarded videos and hands each
 * outcome back through the caller's callback. The named claims differ only in the reward kind,
 * report names and ad position they pass to NormalGet or ShowVideo. Neither path credits coins
 * here: the window does so from the reply, for instance through FlyReward. The forced-video rule
 * is separate and combines the remote configuration with a counter in the local game data.
 */
#include "rewards/redbag/RedBagMgr.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/net/INetManager.h"
#include "lang/Format.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "rewards/alipay/AlipayMgr.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/user/IAccount.h"
#include "shell/data/GameLocalData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "shell/report/ReportUtil.h"

namespace game {

namespace {

constexpr const char* kForceVideoKey = "forcevideo_openwin";

// A whole decimal number, or throws with the text that is not one.
double ParseBound(std::string_view text, std::string_view key) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The parse must use up the whole text, so a valid start is not enough: "150" and "12.5" pass,
    // while "", "150x" and " 150" throw. ForceTimes catches the exception and falls back to its
    // default.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument("'" + std::string(key) + "' is not a range of numbers");
    return value;
}

}  // namespace

const char* RewardAdPositionName(RewardAdPositionID id) {
    switch (id) {
        case RewardAdPositionID::EliminateCount:
            return "EliminateCount";
        case RewardAdPositionID::EliminateRed:
            return "EliminateRed";
        case RewardAdPositionID::ExtraCash:
            return "ExtraCash";
        case RewardAdPositionID::Preload:
            return "Preload";
        case RewardAdPositionID::Relife:
            return "Relife";
        case RewardAdPositionID::PropItem:
            return "PropItem";
    }
    // An id without a case gives an empty string rather than null, because ShowVideo appends the
    // result to a std::string.
    return "";
}

void RedBagMgr::OnInit() { dataManager = fw::App::Module<fw::IDataManager>(); }

// Goes through the same AddCoin as other rewards, with OnlyFly set. The callback is moved into the
// reward, so the caller's delegate must not be expected to stay usable here.
void RedBagMgr::FlyReward(int redCoin, int wxCoin, lang::Action callback) {
    AddRewardData reward;
    reward.RedCoin = redCoin;
    reward.WxCoin = wxCoin;
    reward.OnlyFly = true;
    reward.Callback = std::move(callback);
    GameMgr::Instance()->AddCoin(reward);
}

// ---- free claims

void RedBagMgr::NormalGet(FreeCallback callback, int videoEndType, const std::string& eventName,
                          const std::string& redMoney, const std::string& redSum, const std::string&) {
    INetManagerExtension::Request<GetFreeRewardNetReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::GetFreeReward,
        RequestGetFreeRewardData{videoEndType},
        FreeCallback([callback, eventName, redMoney, redSum](
                         bool ok, std::shared_ptr<GetFreeRewardNetReceiveData> reply) {
            // A refused claim passes no reply on, so a caller can't take amounts from it, and
            // nothing is reported.
            if (!ok) {
                callback.Invoke(false, nullptr);
                return;
            }
            // The claimant hears the result before the reports go out. The amount of this claim is
            // reported only when it is above zero, the total in either case.
            callback.Invoke(true, reply);
            if (reply->currentUMoney > 0) ReportUtil::Report(eventName, redMoney, reply->currentUMoney);
            ReportUtil::Report(eventName, redSum, reply->uMoney);
        }));
}

void RedBagMgr::CommonRedNormalGet(FreeCallback callback, const std::string& eventName) {
    NormalGet(std::move(callback), static_cast<int>(VideoEndType::Default), eventName, "red_money", "red_sum",
              "whether_video");
}

void RedBagMgr::BabyGetNormalGet(FreeCallback callback) {
    NormalGet(std::move(callback), static_cast<int>(VideoEndType::FirstReward_1), "", "red_money", "red_sum",
              "video_type");
}

void RedBagMgr::AppleGetNormalGet(FreeCallback callback, const std::string& eventName, int videoEndType) {
    NormalGet(std::move(callback), videoEndType, eventName, "red_money", "red_sum", "video_type");
}

void RedBagMgr::FristGetNormalGet(FreeCallback callback) {
    NormalGet(std::move(callback), static_cast<int>(VideoEndType::FirstReward_3), "", "red_money", "red_sum",
              "video_type");
}

// ---- video claims

void RedBagMgr::ShowVideo(VideoCallback callback, int videoEndType, RewardAdPositionID positionID,
                          lang::Action timeOutFunc) {
    fw::LogUtil::Log(std::string("播放视频广告") + RewardAdPositionName(positionID));
    ShowVideoContext context;
    context.PositionID = static_cast<int>(positionID);
    context.EndVideoType = videoEndType;
    context.ReportEventName = "eventName";
    context.ReportEventProperty = "propName";
    // The callback is copied into both handlers because a video can end in either: Failed when the
    // ad policy gives up, the other when the server has answered. Both reduce a failure to (false,
    // none), so callers have a single failure case to handle.
    context.Failed = [callback] { callback.Invoke(false, nullptr); };
    context.EndVideoNetCallback = [callback](bool ok, std::shared_ptr<EndVideoNetReceiveData> reply) {
        // An answer alone is not a grant: the reply must also be present and carry error 0.
        if (ok && reply && reply->error == 0)
            callback.Invoke(true, reply);
        else
            callback.Invoke(false, nullptr);
    };
    context.TimeOut = std::move(timeOutFunc);
    ADManager::ShowVideo(std::move(context));
}

void RedBagMgr::CommonRedShowVideo(VideoCallback callback, RewardAdPositionID positionID, int videoType,
                                   lang::Action timeOutFunc) {
    ShowVideo(std::move(callback), videoType, positionID, std::move(timeOutFunc));
}

void RedBagMgr::FristGetShowVideo(VideoCallback callback) {
    ShowVideo(std::move(callback), static_cast<int>(VideoEndType::FirstReward_3),
              RewardAdPositionID::EliminateCount, lang::Action());
}

// ---- forced-video rule

int RedBagMgr::ForceTimes(double ecpmAve) {
    // The entry maps ranges "lo-hi" to counts, the lower bound included and the upper excluded.
    // With {"0-100": 4, "100-200": 2} an average of 100 fails 100 < 100 in the first range and
    // matches the second, giving 2; an average of 200 matches neither and gives the default 5. The
    // ordered JSON type keeps the document's order, so where ranges overlap the first one listed
    // wins.
    std::shared_ptr<const nlohmann::ordered_json> config = PL::PLConfig()->ConfigJObject();
    if (!config || !config->is_object()) return kDefaultForceTimes;
    auto entry = config->find(kForceVideoKey);
    if (entry == config->end()) return kDefaultForceTimes;
    try {
        // A copy, since the shared configuration is const and the text form is replaced by its
        // parsed table below.
        nlohmann::ordered_json table = *entry;
        // The host may hand an object over as its JSON text.
        if (table.is_string()) table = nlohmann::ordered_json::parse(table.get<std::string>());
        if (!table.is_object()) throw std::invalid_argument("not an object: " + table.dump());
        for (const auto& [key, value] : table.items()) {
            // The key is split at its first dash: "100-200" gives 100 and 200. A key that starts
            // with a dash leaves an empty lower bound, which ParseBound rejects, so negative lower
            // bounds can't be written.
            const std::size_t dash = key.find('-');
            if (dash == std::string::npos) throw std::invalid_argument("'" + key + "' has no '-'");
            const double lo = ParseBound(std::string_view(key).substr(0, dash), key);
            const double hi = ParseBound(std::string_view(key).substr(dash + 1), key);
            // Each entry is checked in full before its range is compared. A malformed entry ahead
            // of the matching one therefore throws and gives the default, while one behind the
            // match is never looked at.
            std::optional<int> times = RemoteConfigValue::ToInt(value);
            if (!times || !(value.is_number_integer() || value.is_string()))
                throw std::invalid_argument("'" + key + "' has no whole count: " + value.dump());
            if (lo <= ecpmAve && ecpmAve < hi) {
                fw::LogUtil::Log(lang::Format("RedBagMgr::isForceVideo-> ecpm: {0} name: {1} times: {2}",
                                              ecpmAve, key, *times));
                return *times;
            }
        }
    } catch (const std::exception& e) {
        // A broken entry costs only the configured count: the error is logged and the window goes
        // on with the default.
        fw::LogUtil::LogError(std::string("RedBagMgr::isForceVideo->解析出错") + e.what());
        return kDefaultForceTimes;
    }
    return kDefaultForceTimes;
}

// Changes the stored count, so it must be called once per opening and not as a plain query. With
// times 5 the openings counted 1 to 4 return false, the fifth resets the count to 0 and returns
// true. A count of 1 or less in the configuration forces every opening.
bool RedBagMgr::isForceVideo() {
    IAccount* account = PL::Account();
    // Without an account the average is taken as 0, which can still match a range that starts at
    // 0.
    const int times = ForceTimes(account ? account->EcpmAve() : 0.0);
    std::shared_ptr<GameLocalData> local = GameMgr::Instance()->Data();
    local->ForceEliminateRedVideoCount += 1;
    // The threshold is looked up anew at each opening, so the count may already be past it: with 4
    // counted and times now 3, the next opening makes 5 and forces the video.
    if (local->ForceEliminateRedVideoCount < times) return false;
    local->ForceEliminateRedVideoCount = 0;
    return true;
}

// ---- interaction button

void RedBagMgr::RequestInterBtnHome(InterBtnCallback callback) {
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("RedBagMgr::RequestInterBtnHome->没有网络模块");
        // Here the callback runs before the method returns, whereas otherwise the request's reply
        // brings it.
        callback.Invoke(false, nullptr);
        return;
    }
    net->SendObjectReceiveAsync<InterBtnHomeReceiveData>(
        MessageType::InterBtnRewardHome, nullptr,
        lang::Delegate<void(fw::NetResult<InterBtnHomeReceiveData>)>(
            [callback](fw::NetResult<InterBtnHomeReceiveData> result) {
                // Success needs the HTTP status, a parsed body and error 0 together.
                if (result.Status == 200 && result.Data && result.Data->error == 0) {
                    callback.Invoke(true, result.Data);
                    return;
                }
                std::string line = lang::Format("RedBagMgr::RequestInterBtnHome->互动红包请求失败 status {0}",
                                                result.Status);
                if (result.Data) line += lang::Format(" error {0}", result.Data->error);
                fw::LogUtil::LogError(line);
                // Unlike the video claim, a failure hands on whatever reply arrived, so the caller
                // may get false with a reply that holds the error code, or false with null.
                callback.Invoke(false, result.Data);
            }),
        true);
}

bool RedBagMgr::CheckAlipayOpen() { return AlipayMgr::Instance()->CheckAlipayRedBagOpen(); }

}  // namespace game
