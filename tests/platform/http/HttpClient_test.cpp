// The HTTP client: methods and bodies on the wire, failures as values, results on the main thread.
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/World.h"

namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
protected:
    // Frames until the result is in, up to a real-time limit.
    bool Wait(const std::optional<http::Response>& result, std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!result) {
            if (std::chrono::steady_clock::now() > end) return false;
            world.Step(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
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

TEST_F(HttpClientTest, ResultArrivesOnlyThroughAFrame) {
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
    const auto start = std::chrono::steady_clock::now();
    client.Get(server.Url() + "slow", Into(slow));
    int frames = 0;
    while (!slow && std::chrono::steady_clock::now() - start < 3s) {
        world.Step(1);
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(slow.has_value());
    EXPECT_TRUE(slow->timedOut);
    EXPECT_TRUE(slow->Failed());
    EXPECT_EQ(slow->status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
    EXPECT_GT(frames, 20);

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
