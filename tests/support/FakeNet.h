#pragma once
// A network module for the tests: it keeps each request it is asked to send and answers only when the
// test says so, either plainly (Answer by index) or the way the game's client does (Answer by path).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/IDataManager.h"
#include "framework/net/INetManager.h"
#include "lang/Json.h"

namespace testsupport {

class FakeNet : public fw::INetManager {
public:
    struct Sent {
        std::string path;
        lang::json::Json body;
        bool encrypted = false;
        std::shared_ptr<fw::INetReplyHandler> reply;
        bool answered = false;
    };

    std::string Name() const override { return "HttpNetManager"; }
    int Priority() const override { return 4; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    bool Connected() override { return false; }
    void ConnectAsync() override {}
    // A plain request (SendMessage), kept until AnswerMessage.
    struct Message {
        std::string url;
        std::string method;
        MessageCallback callback;
        bool answered = false;
    };
    void SendMessage(const std::string& url, const std::string&, MessageCallback callback, const std::string& method,
                     const std::string&) override {
        messages.push_back(Message{url, method, std::move(callback)});
    }
    // Hands the oldest unanswered plain request its text (empty for any failure).
    void AnswerMessage(const std::string& text) {
        for (Message& m : messages) {
            if (m.answered) continue;
            m.answered = true;
            m.callback.Invoke(text);
            return;
        }
        ADD_FAILURE() << "no open plain request";
    }
    std::vector<Message> messages;
    void SendObject(const std::string& msgType, BodyWriter body, StatusCallback, bool isEncrypt) override {
        sent.push_back(Sent{msgType, body ? body() : lang::json::Json::object(), isEncrypt, nullptr});
    }
    void SendObjectReceive(const std::string& msgType, BodyWriter body,
                           std::shared_ptr<fw::INetReplyHandler> reply, bool isEncrypt) override {
        sent.push_back(
            Sent{msgType, body ? body() : lang::json::Json::object(), isEncrypt, std::move(reply)});
    }

    int Count(const std::string& path) const {
        int n = 0;
        for (const Sent& s : sent) n += s.path == path ? 1 : 0;
        return n;
    }

    // Hands the request at index a reply as the module's update would: the record when it reads, and
    // the status as it is.
    void Answer(std::size_t index, int status, const std::string& replyJson) {
        ASSERT_LT(index, sent.size());
        auto& reply = sent[index].reply;
        ASSERT_NE(reply, nullptr);
        std::string error;
        if (!reply->Parse(replyJson, error)) reply->DropRecord();
        reply->Deliver(status);
    }

    // Answers the oldest unanswered request of the path: status 200 with a reply that reads is
    // published (unless its error is -2, which is status 204), then handed to the caller; a reply
    // that does not read is 417; any other status goes to the caller alone.
    void Answer(const std::string& path, int status, const std::string& replyJson) {
        for (Sent& s : sent) {
            if (s.path != path || s.answered || !s.reply) continue;
            s.answered = true;
            Finish(s, status, replyJson);
            return;
        }
        ADD_FAILURE() << "no open request to " << path;
    }

    std::vector<Sent> sent;

private:
    static void Finish(Sent& s, int status, const std::string& replyJson) {
        auto& reply = s.reply;
        if (status != 200) {
            if (reply->HasCallback()) reply->Deliver(status);
            return;
        }
        std::string error;
        if (!reply->Parse(replyJson, error)) {
            reply->DropRecord();
            if (reply->HasCallback()) reply->Deliver(417);
            return;
        }
        int delivered = 200;
        if (reply->Record()->error == -2) {
            delivered = 204;
        } else if (auto* data = fw::App::Module<fw::IDataManager>()) {
            reply->Publish(*data, s.path);
        }
        if (reply->HasCallback()) reply->Deliver(delivered);
    }
};

}  // namespace testsupport
