/*
 * Turns request bodies into URLs, posts them and carries each outcome back to its caller.
 * SendObjectReceive builds the URL, the HTTP client sends it, OnReply sorts the response, and
 * QueuePublish or Fail puts the result in callbackQueue for Update to run. SendObject is the
 * shorter path for callers that want only a status, and SendMessage takes a full URL and skips the
 * game server's format. A login has to succeed before scrambled requests have a key: OnLoginReply
 * stores it, and BuildQuery and OnReply read it for each message.
 */
#include "shell/net/HttpNetManager.h"

#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "lang/Clock.h"
#include "lang/Format.h"
#include "lang/Json.h"
#include "lang/UrlEncode.h"
#include "sdk/crypto/ICrypto.h"
#include "sdk/crypto/RSACrypto.h"
#include "sdk/facade/LogMask.h"
#include "sdk/facade/PL.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/NetFatalTip.h"
#include "shell/net/ReplyRecords.h"
#include "shell/util/TimeUtil.h"

namespace game {

using lang::json::Json;

namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusNoData = 204;
// Also stands for failures that have no HTTP status of their own: a transport error, an unreadable
// reply or a client that is not initialized.
constexpr int kStatusClientFailure = 417;
constexpr int kErrorNoData = -2;
// A record with this error brings up the update tip but is still published like other records.
constexpr int kErrorOutdated = 306;

// On the worker that received a login reply: a reply that reads as a successful login has its key
// decrypted here. Anything else is left to the main thread, which reads the reply as always.
void DecryptLoginKeyAhead(const http::Response& response) {
    // Runs off the main thread, so it works only on the response and touches neither
    // HttpNetSetting nor the manager's members.
    if (response.Failed() || response.status != kStatusOk || response.body.empty()) return;
    std::optional<lang::json::Json> reply = lang::json::Parse(response.body);
    if (!reply || !reply->is_object()) return;
    const auto error = reply->find("error");
    const auto sk = reply->find("sk");
    if (error == reply->end() || *error != 0 || sk == reply->end() || !sk->is_string()) return;
    RSACrypto::DecryptAhead(sk->get_ref<const std::string&>());
}

std::int64_t NowMs() { return HttpNetManager::NowTime ? HttpNetManager::NowTime() : TimeUtil::DateNow(); }

// What the log shows of a text that is not for reading (a scrambled body, a query): its length.
std::string Length(const std::string& text) { return "(" + std::to_string(text.size()) + " chars)"; }

// A value as the plain form writes it: a text without quotes, null as nothing, the rest as JSON.
std::string PlainText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return lang::json::Dump(value);
}

}  // namespace

HttpNetManager::HttpNetManager() = default;
HttpNetManager::~HttpNetManager() = default;

// OnLoginReply listens on both login paths because UserLogin is a variable and may name either of
// them. Its value is read here, at subscription. Actions left in the queue from an earlier run are
// discarded.
void HttpNetManager::Initialize() {
    httpClient = std::make_unique<http::HttpClient>(HttpNetSetting::Timeout);
    callbackQueue.clear();
    if (auto* data = fw::App::Module<fw::IDataManager>()) {
        const fw::IDataManager::Observer<UserLoginNetReceiveData> observer(this,
                                                                           &HttpNetManager::OnLoginReply);
        data->Subscribe<UserLoginNetReceiveData>(MessageType::UserDebugLogin, observer);
        data->Subscribe<UserLoginNetReceiveData>(MessageType::UserLogin, observer);
    }
}

// With the client gone, later sends take their "not initialized" branches instead of failing on a
// null pointer.
void HttpNetManager::Terminate() {
    if (httpClient) httpClient->Dispose();
    httpClient.reset();
}

// Each action leaves the queue before it runs, so one that throws is logged and not repeated, and
// the rest still run. Actions queued by a running action are handled in the same call, because the
// loop goes on until the queue is empty.
void HttpNetManager::Update(float) {
    while (!callbackQueue.empty()) {
        Action action = std::move(callbackQueue.front());
        callbackQueue.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            fw::LogUtil::LogError(std::string("NetManager Action Error Message : ") + e.what() +
                                  " , Track : ");
        } catch (...) {
            fw::LogUtil::LogError("NetManager Action Error Message : unknown exception , Track : ");
        }
    }
}

void HttpNetManager::OnLoginReply(std::shared_ptr<UserLoginNetReceiveData> data) {
    // A refused login leaves the key of an earlier login in place; only a failed decryption clears
    // it.
    if (!data || data->error != 0) return;
    ICrypto* crypto = PL::Crypto();
    auto pair = crypto->GetRSAKey();
    // A missing RSA key pair and a failed decryption both end as an empty optional, so one test
    // below covers them.
    std::optional<std::string> key = pair ? crypto->RSADecode(data->sk, pair->XmlString) : std::nullopt;
    if (!key || key->empty()) {
        // No key, no session: the login state takes this login for a failed one and tries again,
        // rather than going on with an empty key and plain requests. The message names no key.
        HttpNetSetting::CodeArray.reset();
        fw::LogUtil::LogError("HttpNetManager::OnLoginReply->sk解密失败");
        return;
    }
    HttpNetSetting::SetSecretKey(*key);
}

// Entries are kept by path alone, so two different bodies for one path on the same tick count as a
// repeat. With 500 stored, a call at 500 returns true and leaves the entry alone; a call at 501
// stores 501 and returns false. A path not seen before passes.
bool HttpNetManager::IsRepeat(const std::string& path, std::int64_t compareTick, std::int64_t storeTick) {
    auto it = requestTime.find(path);
    if (it != requestTime.end() && it->second == compareTick) return true;
    requestTime[path] = storeTick;
    return false;
}

// The body is taken by value because the common fields are written into it. A body that already
// has one of them is refused with an exception rather than overwritten, so request records must
// not declare these names.
std::string HttpNetManager::BuildQuery(Json request, bool isEncrypt) {
    if (!request.is_object()) throw std::invalid_argument("the request body is not a JSON object");
    const std::pair<const char*, Json> common[] = {
        {"openId", Json(HttpNetSetting::OpenID)},
        {"gameId", Json(HttpNetSetting::GameID)},
        {"marketingPlatform", Json(HttpNetSetting::MarketingPlatform)},
        {"timeStramp", Json(NowMs())},
    };
    for (const auto& [key, value] : common) {
        if (request.contains(key))
            throw std::invalid_argument(std::string("the request already has a field ") + key);
        request[key] = value;
    }

    // Each field becomes one pair: a field n of 3 gives n=3, and a null field z gives z= with
    // nothing after it. Values are URL-encoded but keys are written as they are, so a key must not
    // need encoding.
    if (!isEncrypt) {
        std::string query;
        for (auto it = request.begin(); it != request.end(); ++it) {
            if (!query.empty()) query += '&';
            query += it.key() + "=" + lang::UrlEncode(PlainText(it.value()));
        }
        return query;
    }
    // openId and gameId travel twice, inside the scrambled JSON and again in clear beside it.
    const std::string json = lang::json::Dump(request);
    const std::string scrambled = PL::Crypto()->EncodeString(json, HttpNetSetting::SecretKey());
    // The id comes from the device: encoded, so that it can neither add nor change a parameter.
    return "parm=" + lang::UrlEncode(scrambled) + "&openId=" + lang::UrlEncode(HttpNetSetting::OpenID) +
           "&gameId=" + std::to_string(HttpNetSetting::GameID);
}

// The log line is written before BuildQuery adds the common fields, so it shows the caller's body
// only. Without a body writer the request still carries those fields.
std::string HttpNetManager::RequestUrl(const std::string& msgType, const BodyWriter& body, bool isEncrypt) {
    Json request = body ? body() : Json::object();
    fw::LogUtil::Log(
        lang::Format("send->{0}, message->{1}", msgType, MaskSecrets(lang::json::Dump(request))));
    return HttpNetSetting::ServerUrl + msgType + "?" + BuildQuery(std::move(request), isEncrypt);
}

void HttpNetManager::SendObject(const std::string& msgType, BodyWriter body, StatusCallback callback,
                                bool isEncrypt) {
    const std::int64_t now = lang::Clock::NowTicks();
    // A repeat is dropped without a callback, so the caller hears nothing about it.
    if (IsRepeat(msgType, now, now)) {
        fw::LogUtil::LogWaring(lang::Format("拦截{0},Tick:{1}", msgType, now));
        return;
    }
    std::string url;
    try {
        url = RequestUrl(msgType, body, isEncrypt);
    } catch (const std::exception& e) {
        // Status 0 marks a body that could not be written. It is delivered before SendObject
        // returns, while the other outcomes wait for Update.
        callback.Invoke(0);
        fw::LogUtil::LogError(msgType + " Json Parse Error Message : " + e.what());
        return;
    }
    if (!httpClient) {
        if (callback) Enqueue([callback] { callback.Invoke(kStatusClientFailure); });
        fw::LogUtil::LogError(msgType + " Net Error Message : the network module is not initialized");
        return;
    }

    http::Request request;
    request.method = "POST";
    request.url = std::move(url);
    // The callback takes a status and no content, so the reply's body is not needed.
    request.headersOnly = true;
    httpClient->Send(std::move(request), [this, msgType, callback](http::Response response) {
        int status = kStatusClientFailure;
        if (response.Failed()) {
            fw::LogUtil::LogError(msgType + " Net Error Message : " + response.error);
        } else {
            status = response.status;
            if (status != kStatusOk) {
                fw::LogUtil::LogError(msgType +
                                      " Send Message Failed , Status Code : " + http::StatusName(status));
            }
        }
        // A server status is passed on unchanged, for example 500; 417 remains only when the
        // transport failed.
        if (callback) Enqueue([callback, status] { callback.Invoke(status); });
    });
}

void HttpNetManager::SendObjectReceive(const std::string& msgType, BodyWriter body,
                                       std::shared_ptr<fw::INetReplyHandler> reply, bool isEncrypt) {
    if (!reply) return;
    if (IsRepeat(msgType, lang::Clock::NowTicks(), lang::Clock::NowTicks())) return;
    std::string url;
    try {
        url = RequestUrl(msgType, body, isEncrypt);
    } catch (const std::exception& e) {
        // This delivery happens inside the call, not from the queue, so the caller must be ready
        // for its callback before SendObjectReceive returns.
        if (reply->HasCallback()) reply->Deliver(kStatusClientFailure);
        fw::LogUtil::LogError(msgType + " Json Parse Error Message : " + e.what());
        return;
    }
    if (!httpClient) {
        Fail(msgType, reply, "the network module is not initialized");
        return;
    }
    // The body is in the line above, in clear; the query holds it again, scrambled or as plain pairs.
    const std::size_t queryAt = url.find('?') + 1;
    // The cut falls just after the "?", so a URL ending in home?parm=ab is logged as home?(7
    // chars).
    fw::LogUtil::Log("send->" + msgType + ", requestUrl->" + url.substr(0, queryAt) +
                     Length(url.substr(queryAt)));
    http::Request request;
    request.method = "POST";
    request.url = std::move(url);
    // The login reply's key is decrypted where the reply arrives, so that its RSA does not land in
    // a frame; OnLoginReply then takes the result.
    if (msgType == MessageType::UserLogin || msgType == MessageType::UserDebugLogin)
        request.onWorker = DecryptLoginKeyAhead;
    // The captured pointer keeps the reply handler alive until the response is in. callbackQueue
    // has no lock, so this completion has to run on the thread that calls Update.
    httpClient->Send(std::move(request), [this, msgType, reply, isEncrypt](http::Response response) {
        OnReply(msgType, reply, isEncrypt, std::move(response));
    });
}

// Sorts a response by the first test that matches: too large, transport failure, other status,
// empty body, then content. The order matters because each later step relies on what the earlier
// ones ruled out.
void HttpNetManager::OnReply(const std::string& path, const std::shared_ptr<fw::INetReplyHandler>& reply,
                             bool isEncrypt, http::Response response) {
    // An oversized reply with an error status is not caught here: with status 500 it passes this
    // test and the next one and is delivered as 500, not as 417.
    if (response.tooLarge && (response.status == kStatusOk || response.status == 0)) {
        // Never read whole, so no better than a garbled reply, and failed as one.
        if (isEncrypt) NetFatalTip::Show(NetFatalTip::DisconnectText);
        Fail(path, reply, response.error);
        return;
    }
    if (response.Failed() && !response.tooLarge) {
        Fail(path, reply, response.error);
        return;
    }
    if (response.status != kStatusOk) {
        const int status = response.status;
        if (reply->HasCallback()) Enqueue([reply, status] { reply->Deliver(status); });
        fw::LogUtil::LogError(path + " Send Message Failed , Status Code : " + http::StatusName(status));
        return;
    }
    // An empty body with status 200 is not a failure. No record is parsed, and QueuePublish turns
    // a missing record into 204.
    if (response.body.empty()) {
        fw::LogUtil::LogWaring("receive->" + path + "数据为空");
        QueuePublish(path, reply);
        return;
    }
    // Each body reaches the log once, in clear and with its secrets masked; the scrambled form shows
    // only its length, since pairs of the two would give the key away.
    fw::LogUtil::Log("receive->" + path + " , EncryptMessage->" + Length(response.body));
    try {
        std::optional<std::string> text = std::move(response.body);
        if (isEncrypt) {
            // The key is read when the reply arrives, not when the request was sent, so a login in
            // between changes the key used here.
            text = PL::Crypto()->DecodeString(*text, HttpNetSetting::SecretKey());
            if (!text) {
                std::cerr << path << ": the reply could not be unscrambled\n";
                NetFatalTip::Show(NetFatalTip::DisconnectText);
                Fail(path, reply, "the reply could not be unscrambled");
                return;
            }
        }
        fw::LogUtil::Log("receive->" + path + " , DecryptMessage->" + MaskSecrets(*text));
        std::string error;
        if (!reply->Parse(*text, error)) {
            Fail(path, reply, error.empty() ? "the reply could not be read" : error);
            return;
        }
    } catch (const std::exception& e) {
        // Out of memory, mostly: the request still ends, as a failure, not in the engine's loop.
        Fail(path, reply, e.what());
        return;
    }
    // The tip does not end the request: the record is still queued, and its callback still hears
    // 200.
    if (reply->Record()->error == kErrorOutdated) NetFatalTip::Show(NetFatalTip::UpdateText);
    QueuePublish(path, reply);
}

// The record is dropped at once, while delivery waits for Update, so the callback gets 417 without
// a partly read record.
void HttpNetManager::Fail(const std::string& path, const std::shared_ptr<fw::INetReplyHandler>& reply,
                          const std::string& message) {
    reply->DropRecord();
    if (reply->HasCallback()) Enqueue([reply] { reply->Deliver(kStatusClientFailure); });
    fw::LogUtil::LogError(path + " Net Error Message : " + message);
}

// Publishing and delivery share one queued action, in that order, so the record is handed to the
// data module before the caller's callback runs. Error -2 skips publishing and gives 204; another
// error, such as 5, is published and delivered with 200, so callers must check the error field
// themselves.
void HttpNetManager::QueuePublish(const std::string& path,
                                  const std::shared_ptr<fw::INetReplyHandler>& reply) {
    Enqueue([path, reply] {
        int status = kStatusOk;
        const fw::BaseNetReceiveData* record = reply->Record();
        if (!record || record->error == kErrorNoData) {
            status = kStatusNoData;
        } else if (auto* data = fw::App::Module<fw::IDataManager>()) {
            reply->Publish(*data, path);
        }
        if (reply->HasCallback()) reply->Deliver(status);
    });
}

void HttpNetManager::SendMessage(const std::string& url, const std::string& content, MessageCallback callback,
                                 const std::string& method, const std::string& contentType) {
    // Other methods are ignored without a callback.
    if (method != "POST" && method != "GET") return;
    auto onDone = [this, url, method, contentType, callback](http::Response response) {
        std::string text;
        if (response.Failed()) {
            fw::LogUtil::LogError("Send Message Failed Method = " + method + " , ContentType = " +
                                  contentType + ", url = " + url + " Exception Message : " + response.error);
        } else if (response.status == kStatusOk) {
            text = std::move(response.body);
        }
        // The callback gets an empty text for a transport failure and for a status other than 200,
        // and cannot tell either from an empty reply.
        if (callback) Enqueue([callback, text = std::move(text)] { callback.Invoke(text); });
    };
    if (!httpClient) {
        // A made-up failed response takes the ordinary path, so the callback is still queued
        // rather than run inside the call.
        onDone(http::Response{0, {}, "the network module is not initialized", false});
        return;
    }
    if (method == "POST") {
        httpClient->Post(url, content, contentType, std::move(onDone));
    } else {
        // A GET leaves content out; its contentType appears only in the error log.
        httpClient->Get(url, std::move(onDone));
    }
}

}  // namespace game
