#pragma once
// The phone's bridge: every operation is a static call of the host's Java class, and the host's
// answers come back through the reply listener under the names registered here.
#include <map>
#include <string>
#include <string_view>

#include "platform/android/JavaClass.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "sdk/listener/NativeListener.h"

namespace game {

// The host methods, reply names and log words of one ad kind.
struct AdKindNames;

class PlatformBridgeForAndroid : public IPlatformBridge {
public:
    static constexpr std::string_view TAG = "PlatformBridgeForAndroid";
    static constexpr std::string_view kJavaClass = "com.plumo.rozovaz.bridge.NativeBridge";

    PlatformBridgeForAndroid();

    // The start-up handshake: the host's start-up data goes to complete, then the remote configuration
    // is asked for.
    void init(PL::CompleteDelegate complete);

    PL_BRIDGE_OPERATIONS(PL_BRIDGE_OVERRIDE)

protected:
    // A bridge that speaks to the same host under another log tag.
    explicit PlatformBridgeForAndroid(std::string tag);

    // Texts of the log lines: the tag, then what follows it.
    std::string Tagged(std::string_view rest) const;
    // The common refusal of a null or empty required argument.
    void Refuse() const;
    static NativeListener* Listener();
    // The handshake of this bridge; the bridge without ads leaves the splash impressions to the one it
    // replaced, and starts without a completion.
    void Handshake(PL::CompleteDelegate complete, bool splashImpressions);

    std::string tag_;
    android::JavaClass bridgeAJC;
    int _callbridgeIndex = 0;
    std::map<std::string, bool> bannerShowingObj;

private:
    template <class Info>
    NativeListener::NativeCallBack LoadHandler(const AdKindNames& kind, std::shared_ptr<Info> info);
    template <class Info>
    void LoadAd(const AdKindNames& kind, std::string_view operation, std::shared_ptr<Info> info);
    template <class Info>
    NativeListener::NativeCallBack ShowHandler(const AdKindNames& kind, std::shared_ptr<Info> info);
    template <class Info, class Wire>
    void ShowAd(const AdKindNames& kind, std::string_view logPrefix, std::shared_ptr<Info> info,
                bool withLoadHandler, const Wire& wire);
    std::optional<std::vector<AdPlayInfo>> LoadedInfo(const char* method, std::string_view operation);
    // Impressions of splash ads, which have no request.
    void OnSplashAdInfo(const std::string& param);

    // Shared by every download request, so a repeated download replaces them with equal handlers.
    void OnDownloadFail(const std::string& param);
    void OnDownloadProgress(const std::string& param);
};

}  // namespace game
