/*
 * Holds the player's login results, ad figures and cloud-save client behind the IAccount
 * interface. The ad figures are plain stored values that others set and read, while GetBigData
 * hands its work to the BigServerData owned here.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/user/BigServerData.h"
#include "sdk/user/IAccount.h"
#include "sdk/user/PlatformData.h"

namespace game {

class UserAccount : public IAccount {
public:
    static constexpr std::string_view TAG = "UserAccount";

    // Run once by the start-up completion, before any other operation.
    void init();
    // Stores the result under type, replacing an older one, and queues PL_LOGINPLATFORM_SUCCESS.
    void BindPlatformData(const std::string& type, std::shared_ptr<PlatformData> platformData);

    void LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) override;
    std::shared_ptr<PlatformData> GetPlatformData(const std::string& type) override;
    double EcpmAve() const override { return ecpmAve; }
    void SetEcpmAve(double value) override { ecpmAve = value; }
    int TodayVideoCount() const override { return videoCount; }
    void SetTodayVideoCount(int value) override { videoCount = value; }
    double ROI() const override { return roi; }
    void SetROI(double value) override { roi = value; }
    void GetBigData(std::shared_ptr<BigDataInfo> info) override;

private:
    // A null result can be stored too, and then reads the same as a type never bound.
    std::map<std::string, std::shared_ptr<PlatformData>> platformDatas;
    std::shared_ptr<BigServerData> bigData;
    // 0 until init sets 29.9; a successful login reply then replaces it with its playerValue.
    double ecpmAve = 0;
    int videoCount = 0;
    double roi = 0;
};

}  // namespace game
