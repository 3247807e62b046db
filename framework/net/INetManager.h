#pragma once
// The network module's contract. The game's HTTP client implements it; features reach it through
// App::Module<INetManager>().
//
// The typed sends are templates over untyped cores: the request record goes in as a writer of its JSON
// tree (in declaration order; called by the module, which reports a writer that throws), and the reply
// comes back through a handler that parses the reply text into the reply record, publishes it to the
// observers of the path and hands it to the caller. Callbacks run on the main thread, from the module's
// per-frame update. A typed request succeeded when Status is 200 and the reply's error is 0.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/IGameModule.h"
#include "framework/data/BaseNetReceiveData.h"
#include "framework/data/IDataManager.h"
#include "framework/net/NetResult.h"
#include "lang/Delegate.h"
#include "lang/Json.h"
#include "lang/TypeName.h"

namespace fw {

// How the network module finishes a receiving request without knowing the reply type.
class INetReplyHandler {
public:
    virtual ~INetReplyHandler() = default;
    // Whether the caller gave a callback; without one results are dropped (publishing still happens).
    virtual bool HasCallback() const = 0;
    // Reads the reply text into the record. False, with the reason in error, for text that is not the
    // record: not JSON, the literal null, a value of the wrong kind.
    virtual bool Parse(const std::string& text, std::string& error) = 0;
    // The parsed record, or nullptr.
    virtual const BaseNetReceiveData* Record() const = 0;
    virtual void DropRecord() = 0;
    // Publishes the record to the observers of the path (SetObserverData); nothing without a record.
    virtual void Publish(IDataManager& data, const std::string& path) = 0;
    // Hands (record or null, status) to the caller's callback, when there is one.
    virtual void Deliver(int status) = 0;
};

template <class TReceiveData>
class NetReplyHandler : public INetReplyHandler {
    static_assert(std::is_base_of_v<BaseNetReceiveData, TReceiveData>,
                  "reply records derive from BaseNetReceiveData");

public:
    explicit NetReplyHandler(lang::Delegate<void(NetResult<TReceiveData>)> callback)
        : callback_(std::move(callback)) {}

    bool HasCallback() const override { return static_cast<bool>(callback_); }
    bool Parse(const std::string& text, std::string& error) override {
        std::optional<TReceiveData> record = lang::json::Read<TReceiveData>(text, &error);
        if (!record) {
            if (error.empty()) error = "the reply is not a " + std::string(lang::TypeName<TReceiveData>());
            record_.reset();
            return false;
        }
        record_ = std::make_shared<TReceiveData>(std::move(*record));
        return true;
    }
    const BaseNetReceiveData* Record() const override { return record_.get(); }
    void DropRecord() override { record_.reset(); }
    void Publish(IDataManager& data, const std::string& path) override {
        if (record_) data.SetObserverData<TReceiveData>(path, record_);
    }
    void Deliver(int status) override { callback_.Invoke(NetResult<TReceiveData>{record_, status}); }

    const std::shared_ptr<TReceiveData>& TypedRecord() const { return record_; }

private:
    lang::Delegate<void(NetResult<TReceiveData>)> callback_;
    std::shared_ptr<TReceiveData> record_;
};

class INetManager : public IGameModule {
public:
    // The request JSON; throws when the record cannot be written. Empty for no record ("{}").
    using BodyWriter = std::function<lang::json::Json()>;
    using StatusCallback = lang::Delegate<void(int)>;
    using MessageCallback = lang::Delegate<void(std::string)>;

    // The game's client has no connection state: false, and connecting does nothing.
    virtual bool Connected() = 0;
    virtual void ConnectAsync() = 0;

    // Sends the record (may be null: nullptr, or an empty shared pointer) to the server path and
    // ignores the reply body; the callback gets the status.
    template <class T>
    void SendObjectAsync(const std::string& msgType, T msgData, StatusCallback callback,
                         bool isEncrypt = true) {
        SendObject(msgType, Writer(std::move(msgData)), std::move(callback), isEncrypt);
    }

    // Sends the record and hands the decoded reply to the callback. The reply type comes first, so the
    // request type is deduced: SendObjectReceiveAsync<HomeReceiveData>(path, request, callback).
    template <class TReceiveData, class T>
    void SendObjectReceiveAsync(const std::string& msgType, T msgData,
                                lang::Delegate<void(NetResult<TReceiveData>)> callback,
                                bool isEncrypt = true) {
        SendObjectReceive(msgType, Writer(std::move(msgData)),
                          std::make_shared<NetReplyHandler<TReceiveData>>(std::move(callback)), isEncrypt);
    }

    // A plain HTTP request to the full address with method "GET" or "POST" (content with contentType for
    // "POST"); the callback gets the reply text, empty on failure. Another method sends nothing and
    // never calls back.
    virtual void SendMessage(const std::string& url, const std::string& content, MessageCallback callback,
                             const std::string& method, const std::string& contentType) = 0;

    // The cores.
    virtual void SendObject(const std::string& msgType, BodyWriter body, StatusCallback callback,
                            bool isEncrypt) = 0;
    virtual void SendObjectReceive(const std::string& msgType, BodyWriter body,
                                   std::shared_ptr<INetReplyHandler> reply, bool isEncrypt) = 0;

    template <class T>
    static BodyWriter Writer(T msgData) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return {};
        } else if constexpr (requires {
                                 msgData.get();
                                 !msgData;
                             }) {  // a shared or unique pointer
            if (!msgData) return {};
            return [record = std::shared_ptr<const typename T::element_type>(std::move(msgData))] {
                return lang::json::ToJson(*record);
            };
        } else if constexpr (std::is_pointer_v<T>) {
            if (!msgData) return {};
            return [record = *msgData] { return lang::json::ToJson(record); };
        } else {
            return [record = std::move(msgData)] { return lang::json::ToJson(record); };
        }
    }
};

}  // namespace fw
