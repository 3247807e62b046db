/*
 * Keeps the configuration as text and as a parsed tree and reads the ad slots out of the tree on
 * demand. setConfigString is the single way in: it replaces the tree and queues the success event.
 * The getters look up one key each and convert its value, so before the first successful parse
 * they return nullopt.
 */
#include "sdk/config/PLConfig.h"

#include <any>

#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "lang/Json.h"
#include "sdk/facade/LogMask.h"
#include "sdk/facade/QueueEvent.h"

namespace game {

using fw::LogUtil;
using lang::json::Json;

// An empty text changes nothing. A text that does not parse replaces configString but leaves the
// earlier tree, so the getters go on answering from the last usable configuration.
void PLConfig::setConfigString(const std::string& configstr) {
    LogUtil::Log("PLConfig::setConfigString->" + MaskSecrets(configstr));
    if (configstr.empty()) {
        LogUtil::LogWaring("PLConfig::setConfigString->config数据为null");
        return;
    }
    configString = configstr;
    std::string error;
    std::optional<Json> parsed = lang::json::Parse(configstr, &error);
    // Valid JSON is not enough, as the getters look up keys: "[1]" parses but is refused. The
    // parser reports no error then, so the message is made here.
    const bool usable = parsed && (parsed->is_object() || parsed->is_null());
    if (parsed && !usable)
        error = "the configuration is a JSON " + std::string(parsed->type_name()) + ", not an object";
    if (!usable) {
        LogUtil::LogError("PLConfig::setConfigString->Json解析失败 " + error);
        return;
    }
    // The JSON null is no failure: there is no configuration object, and the event still goes out.
    // The tree leaves the optional before it is read again: GCC 12 takes the read of a reset
    // optional's value for one that may be uninitialized (-Wmaybe-uninitialized).
    auto tree = std::make_shared<const Json>(std::move(*parsed));
    // The text "null" therefore clears an earlier configuration.
    configJOBJ = tree->is_null() ? nullptr : std::move(tree);
    QueueEvent(fw::PL_VKSCONFIG_SUCCESS, std::string("PL_VKSCONFIG_SUCCESS"));
}

// A missing key or a null value is an ordinary absence and is not logged; only a value that fails
// to convert is.
std::optional<ConfigAdList> PLConfig::ReadList(const std::string& key, std::string_view errorPrefix) {
    if (!configJOBJ) return std::nullopt;
    auto it = configJOBJ->find(key);
    if (it == configJOBJ->end() || it->is_null()) return std::nullopt;
    std::string error;
    std::optional<ConfigAdList> list = lang::json::FromJson<ConfigAdList>(*it, &error);
    if (!list) LogUtil::LogError(std::string(errorPrefix) + error);
    return list;
}

std::optional<ConfigAdList> PLConfig::getRewardVedioIdList(const std::optional<std::string>& idname) {
    if (!configJOBJ) return std::nullopt;
    constexpr std::string_view prefix = "PLConfig::getRewardVedioIdList->解析出错";
    // The fallback depends on the key being there, not on its value: with "a" set to null, asking
    // for "a" gives nullopt, while without "a" the "rewardads" list is read.
    if (idname && configJOBJ->contains(*idname)) return ReadList(*idname, prefix);
    return ReadList("rewardads", prefix);
}

std::optional<ConfigAdList> PLConfig::getBannerIdList() {
    return ReadList("bannerads", "PLConfig::getBannerIdList->解析出错");
}

std::optional<ConfigAdList> PLConfig::getInterstitialIdList() {
    return ReadList("interstitialads", "PLConfig::getInterstitialIdList->解析出错");
}

std::optional<ConfigAdList> PLConfig::getExpressIdList() {
    return ReadList("expressads", "PLConfig::getExpressIdList->解析出错");
}

std::optional<ConfigAdBean> PLConfig::getHotSplashId() {
    if (!configJOBJ) return std::nullopt;
    auto it = configJOBJ->find("splashads_hot");
    if (it == configJOBJ->end()) return std::nullopt;
    std::string error;
    std::optional<ConfigAdBean> slot = lang::json::FromJson<ConfigAdBean>(*it, &error);
    // A null value means no slot and is kept out of the error log.
    if (!slot && !it->is_null()) LogUtil::LogError("PLConfig::getSplashId->解析出错" + error);
    return slot;
}

}  // namespace game
