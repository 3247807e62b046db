#pragma once
// What the game knows about the player on the ad and login side.
#include <memory>
#include <string>

namespace game {

struct LoginPlatformInfo;
struct PlatformData;
struct BigDataInfo;

class IAccount {
public:
    virtual ~IAccount() = default;

    virtual void LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) = 0;
    // The stored login result of a platform type, or null.
    virtual std::shared_ptr<PlatformData> GetPlatformData(const std::string& type) = 0;
    virtual double EcpmAve() const = 0;
    virtual void SetEcpmAve(double value) = 0;
    virtual int TodayVideoCount() const = 0;
    virtual void SetTodayVideoCount(int value) = 0;
    virtual double ROI() const = 0;
    virtual void SetROI(double value) = 0;
    virtual void GetBigData(std::shared_ptr<BigDataInfo> info) = 0;
};

}  // namespace game
