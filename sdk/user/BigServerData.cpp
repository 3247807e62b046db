/*
 * Syncs the player's save with the server by comparing version numbers. GetBigData queues the
 * request and asks for the server's version; OnVersion either ends with the local save or asks for
 * the data, and OnServerData unpacks it and records its version. These paths finish in End, which
 * answers the queued requests and allows the next sync. sendDataToServer goes the other way: it
 * raises the local version, packs the text and posts both. The client has to be held by a
 * shared_ptr, since replies reach it through a weak pointer.
 */
#include "sdk/user/BigServerData.h"

#include <climits>
#include <exception>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/net/INetManager.h"
#include "lang/Base64.h"
#include "lang/Format.h"
#include "lang/Json.h"
#include "lang/UrlEncode.h"
#include "platform/compress/BZip2.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLCommonConfig.h"

namespace game {

namespace {

const std::string kTag(BigServerData::TAG);
constexpr const char* kContentType = "text/plain";

std::string GameId() { return PL::PLConfig()->GameId(); }
std::string DeviceId() {
    auto global = PL::GlobalData();
    return global ? global->deviceId : std::string();
}

// A version is a whole number, written as a number or as decimal text; 2.5 or "abc" is none.
std::optional<int> WholeNumber(const lang::json::Json& value) {
    long long n = 0;
    if (value.is_number_integer()) {
        n = value.get<long long>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::size_t used = 0;
        try {
            n = std::stoll(text, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // stoll stops at the first character it cannot use: for "2.5" it reads 2 and used is 1,
        // not 3, so the text is refused. Text it cannot read at all, such as "abc", throws
        // instead.
        if (used != text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // 3000000000 fits a long long but not an int, so it counts as no version instead of being cut
    // down by the cast.
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

fw::IDataManager* Data() { return fw::App::Module<fw::IDataManager>(); }

// The save text travels packed; the log shows how long it is, never what it holds.
std::string LengthText(std::size_t bytes) { return "(" + std::to_string(bytes) + " bytes)"; }

}  // namespace

// The local version is stored per game and device; for game g1 on device d1 the key is
// hwSdVer_g1_d1.
std::string BigServerData::VersionKey() const { return "hwSdVer_" + GameId() + "_" + DeviceId(); }

std::string BigServerData::Query() const {
    const std::string gameId = lang::UrlEncode(GameId());
    return "?gameId=" + gameId + "&openId=" + lang::UrlEncode(DeviceId()) + "&dataKey=" + gameId;
}

int BigServerData::getLocalVersion() {
    fw::IDataManager* data = Data();
    // Without a data module the version reads as 0, which OnVersion treats as having no local
    // save.
    if (!data) return 0;
    return data->LoadData<int>(VersionKey(), true);
}

void BigServerData::setVerion(int ver) {
    if (fw::IDataManager* data = Data()) data->SaveData<int>(VersionKey(), ver);
}

void BigServerData::addVersion() { setVerion(getLocalVersion() + 1); }

std::optional<std::string> BigServerData::compressToBase64(const std::string& str, std::string* error) {
    compress::BZip2Result packed = compress::BZip2Compress(str);
    if (!packed.ok) {
        if (error) *error = packed.error;
        return std::nullopt;
    }
    return lang::Base64Encode(packed.bytes);
}

std::optional<std::string> BigServerData::uncompressFromBase64(const std::string& strb64, std::string* error) {
    std::optional<std::string> bytes = lang::Base64Decode(strb64);
    if (!bytes) {
        if (error) *error = "the data is not Base64";
        return std::nullopt;
    }
    // The limit bounds how much memory a small packed text can take up once unpacked.
    compress::BZip2Result unpacked = compress::BZip2Decompress(*bytes, MaxUnpackedBytes);
    if (!unpacked.ok) {
        if (error) *error = unpacked.error;
        return std::nullopt;
    }
    return std::move(unpacked.bytes);
}

void BigServerData::GetBigData(std::shared_ptr<BigDataInfo> info) {
    if (info) infoQueue.push_back(std::move(info));
    // A sync is already running; its End answers this request too, so no second one is sent.
    if (getting) return;
    getting = true;
    userBigdataKey = VersionKey();
    fw::INetManager* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogWaring(kTag + "::GetBigData->没有网络模块");
        End(Outcome::Error);
        return;
    }
    Get(*net, PLCommonConfig::URL_GET_VERSIONEND + Query(), &BigServerData::OnVersion);
}

void BigServerData::Get(fw::INetManager& net, const std::string& url, ReplyHandler handler) {
    // A reply may arrive after the client is gone; the weak pointer lets it be dropped, and lock
    // keeps the client alive while the handler runs.
    std::weak_ptr<BigServerData> self = weak_from_this();
    net.SendMessage(url, "", fw::INetManager::MessageCallback([self, handler](std::string message) {
                        if (auto client = self.lock()) (client.get()->*handler)(message);
                    }),
                    "GET", kContentType);
}

void BigServerData::OnVersion(const std::string& message) {
    if (message.empty()) {
        fw::LogUtil::LogWaring(kTag + "::receive->getServerVersion数据为空");
        End(Outcome::Error);
        return;
    }
    fw::LogUtil::Log(kTag + "::receive->getServerVersion , message->" + message);
    const int local = getLocalVersion();
    fw::LogUtil::Log(lang::Format("{0}::onVersion->服务器版本信息: {1} 本地版本: {2}", kTag, message, local));

    std::optional<lang::json::Json> reply = lang::json::Parse(message);
    int server = 0;
    bool readable = reply && reply->is_object();
    if (readable) {
        auto it = reply->find("version");
        // A missing or null version leaves server at 0, meaning no save there, while one that is
        // present but not whole, such as 2.5, makes the reply unreadable.
        if (it != reply->end() && !it->is_null()) {
            std::optional<int> version = WholeNumber(*it);
            readable = version.has_value();
            server = version.value_or(0);
        }
    }
    if (!readable) {
        fw::LogUtil::LogWaring(kTag + "::onVersion->版本信息无法解析");
        End(Outcome::Error);
        return;
    }

    const char* text = nullptr;
    bool download = false;
    if (local < 1) {
        download = server > 0;
        text = download ? "{0}::onVersion->服务器有存档,本地无存档,使用服务器存档version: {1}, serverversion: {2}"
                        : "{0}::onVersion->服务器&本地 无存档->新用户version: {1}, serverversion: {2}";
    } else {
        // Equal versions keep the local save: with local 5, server 5 or 4 ends with UseLocal, and
        // server 6 is downloaded.
        download = local < server;
        text = download ? "{0}::onVersion->本地版本低,使用服务器存档version: {1}, serverversion: {2}"
                        : "{0}::onVersion->本地版本高,使用本地存档version: {1}, serverversion: {2}";
    }
    fw::LogUtil::Log(lang::Format(text, kTag, local, server));
    if (!download) {
        End(Outcome::UseLocal);
        return;
    }
    // Kept for OnServerData, which stores it as the local version once the save is unpacked.
    serverVersion = server;
    fw::INetManager* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        End(Outcome::Error);
        return;
    }
    Get(*net, PLCommonConfig::URL_GET_GETEND + Query(), &BigServerData::OnServerData);
}

void BigServerData::OnServerData(const std::string& message) {
    if (message.empty()) {
        fw::LogUtil::LogWaring(kTag + "::receive->getServerData数据为空");
        End(Outcome::Error);
        return;
    }
    fw::LogUtil::Log(kTag + "::receive->getServerData , message->" + LengthText(message.size()));

    std::string error;
    std::optional<lang::json::Json> reply = lang::json::Parse(message, &error);
    std::string packed;
    if (!reply || !reply->is_object() || !reply->contains("data") || !(*reply)["data"].is_string()) {
        // A reply that parses but lacks a text "data" leaves error empty, so a message of its own
        // is filled in.
        if (error.empty()) error = "the reply has no text \"data\"";
        fw::LogUtil::LogError(kTag + "::onServerData->接收服务器数据成功,解析json失败 " + error);
        End(Outcome::Error);
        return;
    }
    packed = (*reply)["data"].get<std::string>();
    if (packed.empty()) {
        fw::LogUtil::LogWaring(kTag + "::onServerData->数据解析失败,使用本地存档");
        End(Outcome::Error);
        return;
    }
    std::optional<std::string> text = uncompressFromBase64(packed, &error);
    if (!text) {
        fw::LogUtil::LogWaring(kTag + "::onServerData->数据解析失败,使用本地存档 " + error);
        End(Outcome::Error);
        return;
    }
    fw::LogUtil::Log(kTag + "::onServerData->接收服务器数据成功 " + LengthText(text->size()));
    // The version is stored after unpacking succeeded, so a broken download leaves the old number
    // and the next sync tries again. It is stored before End, so callbacks already see the new
    // one.
    setVerion(serverVersion);
    End(Outcome::UseServer, *text);
}

void BigServerData::End(Outcome outcome, const std::string& data) {
    // The sync is over before anyone hears of it: a callback that asks again starts a new one, and one
    // that throws cannot leave the client stuck.
    std::deque<std::shared_ptr<BigDataInfo>> waiting;
    // The requests are taken out first, so one added by a callback lands in the empty queue and is
    // not answered with this outcome.
    waiting.swap(infoQueue);
    getting = false;
    // A standard exception from one callback is logged and the requests after it are still
    // answered.
    for (const auto& info : waiting) {
        try {
            switch (outcome) {
                case Outcome::Error: info->Error.Invoke(); break;
                case Outcome::UseLocal: info->UseLocal.Invoke(); break;
                case Outcome::UseServer: info->UseServer.Invoke(data); break;
            }
        } catch (const std::exception& e) {
            fw::LogUtil::LogError(kTag + "::End->" + e.what());
        }
    }
}

void BigServerData::sendDataToServer(const std::optional<std::string>& str) {
    if (!str) {
        fw::LogUtil::LogWaring(kTag + "::sendDataToServer->发送数据错误,data不能为null");
        return;
    }
    // The number is raised even when packing or sending fails later. With server and local both at
    // 4, a failed upload leaves local at 5, and the next sync keeps the local save.
    addVersion();
    const int version = getLocalVersion();
    std::string error;
    std::optional<std::string> packed = compressToBase64(*str, &error);
    fw::INetManager* net = fw::App::Module<fw::INetManager>();
    if (!packed || !net) {
        if (!net) error = "no network module";
        fw::LogUtil::LogWaring(kTag + "::sendDataToServer->发送失败3 " + error);
        return;
    }
    lang::json::Json body = lang::json::Json::object();
    body["gameId"] = GameId();
    body["openId"] = DeviceId();
    body["version"] = std::to_string(version);
    body["data"] = std::move(*packed);
    body["dataKey"] = GameId();
    // The callback captures nothing of the client, so it can run after the client is gone; it does
    // no more than log the reply.
    net->SendMessage(PLCommonConfig::URL_POST_SAVEEND, lang::json::Dump(body),
                     fw::INetManager::MessageCallback([](std::string reply) {
                         if (reply.empty()) {
                             fw::LogUtil::LogWaring(kTag + "::sendDataToServer->发送失败1");
                         } else {
                             fw::LogUtil::Log(kTag + "::sendDataToServer->发送成功 , message->" + reply);
                         }
                     }),
                     "POST", kContentType);
}

}  // namespace game
