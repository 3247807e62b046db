#pragma once
// The records that carry requests to the host and its answers back. Requests are shared objects: the
// caller holds one, and the reply handlers hold it until a later request takes over the reply name.
// Callbacks are called only when set (Delegate::Invoke).
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lang/Delegate.h"
#include "lang/Record.h"
#include "sdk/user/PlatformData.h"

namespace game {

// One ad impression, or one loaded ad, as the host reports it. Texts the host left out (or sent as null) stay absent, and go on to the server as null; an empty
// text stays the empty text.
struct AdPlayInfo {
    std::optional<std::string> sourceId;
    double ecpm = 0;
    std::optional<std::string> stgId;
    int adSourceType = 0;  // an AdSourceType value
    int adPositionType = 0;
    std::optional<std::string> sessionId;
    std::optional<std::string> adCodeId;
    std::optional<std::string> adAppPackageName;
    bool isRewardVerify = false;
    bool isSameResource = false;
    bool isClick = false;
};
JSON_RECORD(AdPlayInfo, sourceId, ecpm, stgId, adSourceType, adPositionType, sessionId, adCodeId,
            adAppPackageName, isRewardVerify, isSameResource, isClick);

enum class AdSourceType : int {
    ERROR = -1,
    Other = 0,
    RewardVideo = 1,
    FullVideo = 2,
    Express = 3,
    InterAction = 4,
    Splash = 5,
    Banner = 6,
    NoticeBar = 7,
};

// The base of the ad requests. Code is the ad slot; the host's replies for it carry it as a suffix.
struct AdInfoBase {
    using AdInfoDelegate = lang::Delegate<void()>;

    virtual ~AdInfoBase() = default;

    int Serial = 0;
    std::string Code;
};

struct BannerAdInfo : AdInfoBase {
    int Top = 0;
    AdInfoDelegate LoadSuccess, LoadFail, Start, Skip, Error, Click, End, Close;

    // Every field copied; callbacks are shared, not deep-copied.
    std::shared_ptr<BannerAdInfo> Clone() const { return std::make_shared<BannerAdInfo>(*this); }
};

struct InterstitialAdInfo : AdInfoBase {
    bool ForceShow = false;
    AdInfoDelegate LoadSuccess, LoadFail, Start, Skip, Error, Click, End, Close;

    std::shared_ptr<InterstitialAdInfo> Clone() const { return std::make_shared<InterstitialAdInfo>(*this); }
};

struct ExpressAdInfo : AdInfoBase {
    using AdPlayInfoDelegate = lang::Delegate<void(const ::game::AdPlayInfo& info)>;

    int Top = 0;
    float ScaleX = 0;
    float ScaleY = 0;
    AdInfoDelegate LoadSuccess, LoadFail, Start, Skip, Error, Click, End, Close;
    AdPlayInfoDelegate AdLoadInfo;

    std::shared_ptr<ExpressAdInfo> Clone() const { return std::make_shared<ExpressAdInfo>(*this); }
};

struct RewardAdInfo : AdInfoBase {
    using AdPlayInfoDelegate = lang::Delegate<void(const ::game::AdPlayInfo& info)>;

    AdInfoDelegate LoadSuccess, LoadFail, Start, Skip, Error, Reward, Click, End, Close;
    AdPlayInfoDelegate AdPlayInfo;
    // Notice title and text for the host; unset ones are written as null.
    std::optional<std::string> Title;
    std::optional<std::string> Message;

    std::shared_ptr<RewardAdInfo> Clone() const { return std::make_shared<RewardAdInfo>(*this); }
};

struct FullVideoAdInfo : AdInfoBase {
    AdInfoDelegate LoadSuccess, LoadFail, Start, Skip, Error, Click, End, Close;
};

struct SplashAdInfo : AdInfoBase {
    int Type = 0;
    int Delay = 0;
    float MinEcpm = 0;

    std::shared_ptr<SplashAdInfo> Clone() const { return std::make_shared<SplashAdInfo>(*this); }
};

// A platform login request.
struct LoginPlatformInfo {
    using LoginSuccessDelegate = lang::Delegate<void(std::shared_ptr<PlatformData> platformData)>;
    using LoginFailDelegate = lang::Delegate<void(int code)>;
    using LoginDangerDelegate = lang::Delegate<void(bool isDanger)>;

    std::string PlatformType = "wx";  // or "alipay"
    LoginFailDelegate LoginError;
    LoginSuccessDelegate LoginSuccess;
};

// A generic host command. index is the reply number the bridge assigns; it is never sent.
struct CallBridgeInfo {
    using CallbackDelegate = lang::Delegate<void(const std::string& param)>;

    std::optional<std::string> cmd;
    std::optional<std::string> param;
    int index = 0;
    CallbackDelegate Success;
};

struct SetClipboardInfo {
    using CallbackDelegate = lang::Delegate<void()>;

    std::string data;
    CallbackDelegate Success;
    CallbackDelegate Fail;
};

struct DownLoadAppInfo {
    int serial = 0;
    std::optional<std::string> appid;
    std::optional<std::string> download_url;
    std::optional<std::string> title;
};
// The host reads serial last.
JSON_RECORD(DownLoadAppInfo, appid, download_url, title, serial);

struct DownLoadAppProgressInfo {
    std::string appid;
    float percent = 0;
};
JSON_RECORD(DownLoadAppProgressInfo, appid, percent);

struct LocalApkFileInfo {
    std::string packagename;
    std::string path;
    std::string appname;
    std::string versionCode;
    std::string versionName;
    std::int64_t downloadtime = 0;
};
JSON_RECORD(LocalApkFileInfo, packagename, path, appname, versionCode, versionName, downloadtime);

// An installed-package answer. Its fields are private to it, so reading a reply fills none of them.
class PackageInfo {
private:
    [[maybe_unused]] std::string packageName;
    [[maybe_unused]] std::string versionCode;
    [[maybe_unused]] std::string versionName;
    [[maybe_unused]] std::any packageConfig;
};
JSON_RECORD(PackageInfo);

// A share request; no operation takes it.
class ShareInfo {
public:
    using CallbackDelegate = lang::Delegate<void()>;

    CallbackDelegate Success;
    CallbackDelegate Fail;

private:
    [[maybe_unused]] std::string platform;
    [[maybe_unused]] std::string title;
    [[maybe_unused]] std::string imageUrl;
    [[maybe_unused]] std::string text;
    [[maybe_unused]] std::string query;
    [[maybe_unused]] std::string url;
    [[maybe_unused]] std::string qrcodeUrl;
};

struct ABTestConfigBean {
    int id = 0;
    std::string txt;
    std::string experimentId;
    std::string test_A;
    std::string test_B;
};
JSON_RECORD(ABTestConfigBean, id, txt, experimentId, test_A, test_B);

struct ABTestGroupInfo {
    using CallbackDelegate = lang::Delegate<void(int param)>;

    std::string experimentId;
    int index = 0;
    CallbackDelegate Success;
};

struct ABTestConfigInfo {
    using CallbackDelegate = lang::Delegate<void(const std::vector<ABTestConfigBean>& param)>;

    CallbackDelegate Success;
};

// What the bridges that play a rewarded video themselves log of it: its slot code.
struct SimulatedVideoWire {
    std::optional<std::string> id;
};
JSON_RECORD(SimulatedVideoWire, id);

}  // namespace game
