// The HTTP client: methods and bodies on the wire, failures as values, results on the main thread.
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/World.h"

namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
protected:
    // Frames until the result is in, up to a limit of game time: on the virtual clock a frame waits
    // for an answer in flight, so no real-time limit is needed.
    bool Wait(const std::optional<http::Response>& result, double seconds = 10) {
        return world.RunUntil([&] { return result.has_value(); }, seconds);
    }
    auto Into(std::optional<http::Response>& slot) {
        return [&slot](http::Response r) {
            EXPECT_TRUE(engine::MainThread::IsMainThread());
            slot = std::move(r);
        };
    }

    httptest::LoopbackServer server;
    testsupport::World world;
    http::HttpClient client{5s};
};

TEST_F(HttpClientTest, EachMethodSendsWhatItShould) {
    server.Reply("r", {201, "created", {}});
    struct Case {
        std::string name;
        std::function<void(http::HttpClient::Callback)> send;
        std::string method, body, contentType;
    };
    const std::string url = server.Url() + "r";
    const std::vector<Case> cases = {
        {"post, no body", [&](auto cb) { client.Post(url + "?a=1", cb); }, "POST", "", ""},
        {"get", [&](auto cb) { client.Get(url, cb); }, "GET", "", ""},
        {"post text", [&](auto cb) { client.Post(url, "正文", "text/plain", cb); }, "POST", "正文",
         "text/plain"},
        {"put",
         [&](auto cb) {
             client.Send({"PUT", url, std::string("x=1"), "application/json", false}, cb);
         },
         "PUT", "x=1", "application/json"},
    };
    for (const Case& c : cases) {
        std::optional<http::Response> result;
        c.send(Into(result));
        ASSERT_TRUE(Wait(result)) << c.name;
        EXPECT_EQ(result->status, 201) << c.name;
        EXPECT_EQ(result->body, "created") << c.name;
        EXPECT_FALSE(result->Failed()) << c.name;
        const auto seen = server.Requests().back();
        EXPECT_EQ(seen.method, c.method) << c.name;
        EXPECT_EQ(seen.body, c.body) << c.name;
        EXPECT_EQ(seen.contentType, c.contentType) << c.name;
    }
    EXPECT_EQ(server.Requests().front().target, "/r?a=1");
}

// The request's worker step sees the response on the worker, before the main thread does; what it
// throws costs the call nothing.
TEST_F(HttpClientTest, WorkerStepSeesTheResponseBeforeTheMainThread) {
    server.Reply("r", {200, "body", {}});
    for (const bool throws : {false, true}) {
        std::vector<std::string> seen;
        std::optional<http::Response> result;
        http::Request request;
        request.url = server.Url() + "r";
        request.onWorker = [&seen, throws](const http::Response& response) {
            seen.push_back(engine::MainThread::IsMainThread() ? "main" : "worker " + response.body);
            if (throws) throw std::runtime_error("step failed");
        };
        client.Send(std::move(request), [&](http::Response response) {
            seen.push_back("callback " + response.body);
            result = std::move(response);
        });
        ASSERT_TRUE(Wait(result)) << throws;
        EXPECT_EQ(seen, (std::vector<std::string>{"worker body", "callback body"})) << throws;
        EXPECT_FALSE(result->Failed()) << throws;
    }
}

// On the virtual clock the answer lands a fixed span of game time after the send, however long the
// server takes in real time; a request never answered lands when the time-out has run in game time.
TEST_F(HttpClientTest, AnswersLandAtAFixedGameTimeWhateverTheRealTime) {
    // The reply comes well after the time-out, so the time-out fires first on a loaded machine too.
    server.Reply("slow", {200, "late", 1s});
    client.SetTimeout(200ms);
    struct Case {
        const char* path;
        double lands;  // game seconds after the send
        bool timedOut;
    };
    const double roundTrip = std::chrono::duration<double>(http::HttpClient::kVirtualRoundTrip).count();
    for (const Case& c : {Case{"quick", roundTrip, false}, Case{"slow", 0.2, true}}) {
        std::optional<http::Response> result;
        const double sent = engine::Time::realtimeSinceStartupAsDouble();
        client.Get(server.Url() + c.path, Into(result));
        double landed = -1;
        ASSERT_TRUE(world.RunUntil(
            [&] {
                if (result && landed < 0) landed = engine::Time::realtimeSinceStartupAsDouble();
                return result.has_value();
            },
            5))
            << c.path;
        EXPECT_EQ(result->timedOut, c.timedOut) << c.path;
        // The first frame at or after the due time, and no later.
        EXPECT_GE(landed - sent, c.lands - 1e-6) << c.path;
        EXPECT_LT(landed - sent, c.lands + engine::Engine::FrameSeconds()) << c.path;
    }
}

TEST_F(HttpClientTest, InRealTimeTheResultArrivesOnlyThroughAFrame) {
    engine::Engine::UseRealTime(1000);
    std::optional<http::Response> result;
    client.Get(server.Url() + "x", Into(result));
    engine::Worker::WaitIdle();
    EXPECT_FALSE(result.has_value());
    world.Step(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, 200);
}

TEST_F(HttpClientTest, TimeOutAndRefusalAreFailuresNotStatuses) {
    client.SetTimeout(200ms);
    server.Reply("slow", {200, "late", 1s});
    std::optional<http::Response> slow;
    client.Get(server.Url() + "slow", Into(slow));
    ASSERT_TRUE(Wait(slow));
    EXPECT_TRUE(slow->timedOut);
    EXPECT_TRUE(slow->Failed());
    EXPECT_EQ(slow->status, 0);

    std::optional<http::Response> refused;
    client.Get("http://127.0.0.1:1/", Into(refused));
    ASSERT_TRUE(Wait(refused));
    EXPECT_TRUE(refused->Failed());
    EXPECT_FALSE(refused->timedOut);

    std::optional<http::Response> otherScheme;
    client.Get("file:///etc/hostname", Into(otherScheme));
    ASSERT_TRUE(Wait(otherScheme));
    EXPECT_TRUE(otherScheme->Failed());
}

TEST_F(HttpClientTest, HeadersOnlyStopsBeforeTheBody) {
    server.Reply("big", {404, std::string(1 << 20, 'x'), {}});
    auto response = http::HttpClient::Perform({"POST", server.Url() + "big", std::nullopt, "", true}, 5s);
    EXPECT_FALSE(response.Failed()) << response.error;
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.body.empty());
}

// Whether the length is announced or not, a body past the limit is not read on, and the call fails.
TEST_F(HttpClientTest, BodyPastTheLimitFailsTheCall) {
    constexpr std::size_t kLimit = http::Request::kMaxBodyBytes;
    server.Reply("sized", {200, {}, {}, kLimit + 1, false});
    server.Reply("chunked", {200, {}, {}, 16 * kLimit, true});
    server.Reply("fits", {200, {}, {}, kLimit, true});
    for (const char* path : {"sized", "chunked"}) {
        std::optional<http::Response> result;
        client.Get(server.Url() + path, Into(result));
        ASSERT_TRUE(Wait(result)) << path;
        EXPECT_TRUE(result->Failed()) << path;
        EXPECT_TRUE(result->tooLarge) << path;
        EXPECT_EQ(result->error, "the reply is larger than 4194304 bytes") << path;
        EXPECT_TRUE(result->body.empty()) << path;
    }
    std::optional<http::Response> fits;
    client.Get(server.Url() + "fits", Into(fits));
    ASSERT_TRUE(Wait(fits));
    EXPECT_FALSE(fits->Failed()) << fits->error;
    EXPECT_EQ(fits->body.size(), kLimit);
}

TEST_F(HttpClientTest, DisposedClientDropsResultsStillOnTheirWay) {
    server.Reply("slow", {200, "late", 100ms});
    bool called = false;
    client.Get(server.Url() + "slow", [&](http::Response) { called = true; });
    client.Dispose();
    client.Get(server.Url() + "slow", [&](http::Response) { called = true; });
    engine::Worker::WaitIdle();
    world.Step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(HttpStatusName, NamesAsTheStatusEnumerationSpellsThem) {
    EXPECT_EQ(http::StatusName(500), "InternalServerError");
    EXPECT_EQ(http::StatusName(404), "NotFound");
    EXPECT_EQ(http::StatusName(417), "ExpectationFailed");
    EXPECT_EQ(http::StatusName(299), "299");
}

}  // namespace
