#pragma once
// The cloud-save client owned by the account. It compares the service's version of the save with the
// one kept on the device, downloads the service's save when that is newer, and can upload a save as
// the next version. Requests that arrive while a sync runs wait for it and share its outcome.
//
// Packed form of a save text: its UTF-8 bytes, BZip2, then Base64.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/user/BigDataInfo.h"

namespace fw {
class INetManager;
}

namespace game {

class BigServerData : public std::enable_shared_from_this<BigServerData> {
public:
    static constexpr std::string_view TAG = "ServerData";
    // A download that unpacks to more than this is refused: nothing the device keeps is that large.
    static constexpr std::size_t MaxUnpackedBytes = 16u * 1024u * 1024u;

    // Queues info and starts a sync unless one is running. Made with std::make_shared: the replies
    // reach the client through a weak handle.
    void GetBigData(std::shared_ptr<BigDataInfo> info);
    // Uploads str as the next version; the local number goes up first, whatever the outcome.
    void sendDataToServer(const std::optional<std::string>& str);
    void addVersion();
    int getLocalVersion();
    void setVerion(int ver);

    // Pack and unpack a save text; nullopt (reason in error) when the text cannot be packed or the
    // packed text does not unpack.
    static std::optional<std::string> compressToBase64(const std::string& str, std::string* error = nullptr);
    static std::optional<std::string> uncompressFromBase64(const std::string& strb64,
                                                           std::string* error = nullptr);

    bool IsGetting() const { return getting; }
    std::size_t Waiting() const { return infoQueue.size(); }

private:
    enum class Outcome { Error, UseLocal, UseServer };

    // "?gameId=..&openId=..&dataKey=..", each value URL-encoded.
    std::string Query() const;
    std::string VersionKey() const;
    // A GET of the save server whose reply goes to handler while this client lives.
    using ReplyHandler = void (BigServerData::*)(const std::string& message);
    void Get(fw::INetManager& net, const std::string& url, ReplyHandler handler);
    void OnVersion(const std::string& message);
    void OnServerData(const std::string& message);
    void End(Outcome outcome, const std::string& data = {});

    std::string userBigdataKey;
    int serverVersion = 0;
    bool getting = false;
    std::deque<std::shared_ptr<BigDataInfo>> infoQueue;
};

}  // namespace game
