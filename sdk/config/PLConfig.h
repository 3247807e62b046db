#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/config/IPLConfig.h"

namespace game {

class PLConfig : public IPLConfig {
public:
    static constexpr std::string_view TAG = "PLConfig";

    const std::string& GameId() const override { return gameId; }
    std::shared_ptr<const nlohmann::ordered_json> ConfigJObject() const override { return configJOBJ; }
    const std::string& ConfigString() const override { return configString; }

    void setGameId(const std::string& gameid) { gameId = gameid; }
    // Stores and parses a configuration text; queues PL_VKSCONFIG_SUCCESS when it parses.
    void setConfigString(const std::string& configstr);

    // The slot lists; nullopt without a configuration, without the key, or when the value is not a
    // list of slots. Read afresh on every call.
    std::optional<ConfigAdList> getRewardVedioIdList(const std::optional<std::string>& idname = std::nullopt);
    std::optional<ConfigAdList> getBannerIdList();
    std::optional<ConfigAdList> getInterstitialIdList();
    std::optional<ConfigAdList> getExpressIdList();
    std::optional<ConfigAdBean> getHotSplashId() override;

private:
    std::optional<ConfigAdList> ReadList(const std::string& key, std::string_view errorPrefix);

    std::string gameId;
    std::shared_ptr<const nlohmann::ordered_json> configJOBJ;
    std::string configString;
};

}  // namespace game
