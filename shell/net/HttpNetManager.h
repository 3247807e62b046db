#pragma once
// The game-server client. Requests go out as a POST with the body in the query: plain pairs for the
// login, the scrambled JSON for everything else. Every result reaches its caller from the callback
// queue, which Update drains on the main thread, before the event module's turn in the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/net/INetManager.h"
#include "platform/http/HttpClient.h"

namespace game {

struct UserLoginNetReceiveData;

class HttpNetManager : public fw::INetManager {
public:
    HttpNetManager();
    ~HttpNetManager() override;

    // The clock stamped into every request as "timeStramp", epoch ms. The game manager points it at
    // its server clock; while it is unset the device clock is used.
    static inline std::function<std::int64_t()> NowTime;

    bool Connected() override { return false; }
    void ConnectAsync() override {}

    void SendObject(const std::string& msgType, BodyWriter body, StatusCallback callback,
                    bool isEncrypt) override;
    void SendObjectReceive(const std::string& msgType, BodyWriter body,
                           std::shared_ptr<fw::INetReplyHandler> reply, bool isEncrypt) override;
    void SendMessage(const std::string& url, const std::string& content, MessageCallback callback,
                     const std::string& method, const std::string& contentType) override;

    std::string Name() const override { return "HttpNetManager"; }
    int Priority() const override { return 4; }
    void Initialize() override;
    void Update(float deltaTime) override;
    void Terminate() override;

    // The query text of a request body: the common fields added, then the plain pairs or the scrambled
    // form. Throws when the body cannot be written.
    static std::string BuildQuery(lang::json::Json request, bool isEncrypt);

private:
    using Action = std::function<void()>;

    // The request's whole URL, its body logged first (secrets masked); throws as BuildQuery does.
    static std::string RequestUrl(const std::string& msgType, const BodyWriter& body, bool isEncrypt);
    // False (and the path's entry renewed) unless the path was already sent on this clock tick.
    bool IsRepeat(const std::string& path, std::int64_t compareTick, std::int64_t storeTick);
    void Enqueue(Action action) { callbackQueue.push_back(std::move(action)); }
    void OnReply(const std::string& path, const std::shared_ptr<fw::INetReplyHandler>& reply, bool isEncrypt,
                 http::Response response);
    void Fail(const std::string& path, const std::shared_ptr<fw::INetReplyHandler>& reply,
              const std::string& message);
    void QueuePublish(const std::string& path, const std::shared_ptr<fw::INetReplyHandler>& reply);
    void OnLoginReply(std::shared_ptr<UserLoginNetReceiveData> data);

    std::unique_ptr<http::HttpClient> httpClient;
    std::deque<Action> callbackQueue;
    std::map<std::string, std::int64_t> requestTime;
};

}  // namespace game
