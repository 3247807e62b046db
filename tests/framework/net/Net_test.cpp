/*
 * Covers the networking pieces from request text to delivered result. The first tests need no
 * connection: they turn records into JSON, feed reply texts to a handler that parses, publishes
 * and delivers them, and end a pending request. The downloader tests use a real HTTP server on a
 * local port, served from its own thread. A transfer finishes on a worker, and its callback runs
 * only when the test world steps a frame, so those tests wait for the worker first and step
 * afterwards.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/data/BaseDataManager.h"
#include "framework/net/EngineDownloader.h"
#include "framework/net/INetManager.h"
#include "framework/net/NetRequest.h"
#include "lang/Record.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "tests/support/World.h"

namespace {

struct Request {
    int level = 0;
    std::string name;
};
// The order of the names here is the order in the written JSON, which the tests compare as exact
// text.
JSON_RECORD(Request, level, name);

struct Reply : fw::BaseNetReceiveData {
    int coins = 0;
};
JSON_RECORD(Reply, BASE(fw::BaseNetReceiveData), coins);

TEST(NetManagerContract, RequestRecordsAreWrittenLazilyInDeclarationOrder) {
    Request request{3, "a"};
    auto writer = fw::INetManager::Writer(request);
    ASSERT_TRUE(writer);
    EXPECT_EQ(lang::json::Dump(writer()), R"({"level":3,"name":"a"})");
    // With no record the writer itself is empty, so a caller can test it before calling it.
    EXPECT_FALSE(fw::INetManager::Writer(nullptr)) << "no record";
    EXPECT_FALSE(fw::INetManager::Writer(std::shared_ptr<Request>()));
    EXPECT_EQ(lang::json::Dump(fw::INetManager::Writer(std::make_shared<Request>(request))()),
              R"({"level":3,"name":"a"})");
}

TEST(NetManagerContract, ARepliesHandlerParsesPublishesAndDelivers) {
    std::vector<std::pair<bool, int>> delivered;  // (record present, status)
    fw::NetReplyHandler<Reply> handler(lang::Delegate<void(fw::NetResult<Reply>)>(
        [&](fw::NetResult<Reply> result) { delivered.emplace_back(result.Data != nullptr, result.Status); }));
    EXPECT_TRUE(handler.HasCallback());

    std::string error;
    // In turn: a JSON null, no text, a cut-off object, a field of the wrong type and an array
    // where an object is needed. Each must fail with a message and leave no record.
    for (const char* bad : {"null", "", "{", R"({"coins": "many"})", "[]"}) {
        EXPECT_FALSE(handler.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(handler.Record(), nullptr) << bad;
        // Otherwise the message of one bad text would satisfy the check for the next.
        error.clear();
    }
    // Delivering without a record still calls the callback, with null data and the given status;
    // this is the first entry, {false, 417}.
    handler.Deliver(417);

    // The key "Coins" fills the field coins, so names are matched without regard to case.
    ASSERT_TRUE(handler.Parse(R"({"ERROR": 0, "Coins": 5})", error));
    ASSERT_NE(handler.Record(), nullptr);
    EXPECT_EQ(handler.TypedRecord()->coins, 5);
    fw::DataManager data;
    data.Initialize();
    std::shared_ptr<Reply> heard;
    data.Subscribe<Reply>("home",
                          fw::IDataManager::Observer<Reply>([&](std::shared_ptr<Reply> r) { heard = r; }));
    handler.Publish(data, "home");
    // Both are the same pointer: observers share the handler's record and do not get a copy.
    EXPECT_EQ(heard, handler.TypedRecord());
    handler.Deliver(200);
    // After this the handler delivers null data again, which gives the third entry, {false, 417}.
    handler.DropRecord();
    handler.Deliver(417);
    EXPECT_EQ(delivered, (std::vector<std::pair<bool, int>>{{false, 417}, {true, 200}, {false, 417}}));

    fw::NetReplyHandler<Reply> silent{lang::Delegate<void(fw::NetResult<Reply>)>()};
    EXPECT_FALSE(silent.HasCallback());
    silent.Deliver(200);  // nothing to call
}

TEST(NetRequestTest, SettingTheResponseEndsTheWaitEvenWithNull) {
    fw::NetRequest<std::shared_ptr<Reply>> request;
    EXPECT_TRUE(request.keepWaiting());
    // The call itself ends the wait, whatever its value, so a null response is a finished request
    // and not one still pending.
    request.SetResponse(nullptr);
    EXPECT_FALSE(request.keepWaiting());
    EXPECT_EQ(request.Response(), nullptr);
}

class EngineDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/file.bin", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length is needed because the third byte is zero; read as a C string,
            // the literal would end after two bytes.
            res.set_content(std::string("\x01\x02\x00\x03", 4), "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Takes any free port, so runs side by side do not collide. Binding comes before the
        // thread starts because the port must be known here and listen_after_bind needs a bound
        // socket.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // stop() makes the listening call return, so it has to come before join. The thread is not
        // joinable if SetUp failed before starting it.
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    testsupport::World world;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(EngineDownloaderTest, DownloadsBytesAndReportsFailuresAsNull) {
    fw::EngineDownloader downloader;
    EXPECT_EQ(downloader.Name(), "EngineDownloader");
    EXPECT_EQ(downloader.Priority(), 12);

    struct Case {
        std::string url;
        // No value means the download failed, which keeps a failure apart from an empty file.
        std::optional<std::vector<std::uint8_t>> expected;
    };
    const std::vector<Case> cases = {
        {Url("/file.bin"), std::vector<std::uint8_t>{1, 2, 0, 3}},
        {Url("/missing"), std::nullopt},  // the error page is not the download
        {"http://127.0.0.1:1/closed", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The callback holds shared ownership of both results, so they stay valid even if it runs
        // after this pass has ended.
        auto called = std::make_shared<bool>(false);
        auto got = std::make_shared<std::optional<std::vector<std::uint8_t>>>();
        downloader.Download(
            c.url, fw::DownloadCallback([called, got](std::optional<std::vector<std::uint8_t>> bytes) {
                *called = true;
                *got = std::move(bytes);
            }));
        // The transfer runs on a worker in real time; its result comes back with the next frame.
        engine::Worker::WaitIdle();
        world.Step(2);
        // Checked separately because got starts out without a value: in the failure cases a
        // callback that never ran would otherwise pass.
        EXPECT_TRUE(*called);
        EXPECT_EQ(*got, c.expected);
    }

    // With no callback the download still runs to its end.
    downloader.Download(Url("/file.bin"), fw::DownloadCallback());
    engine::Worker::WaitIdle();
    world.Step(2);
    // Calling an empty callback would show up here as a logged exception.
    EXPECT_FALSE(world.log.Has(engine::LogLevel::Error, "exception"));
}

}  // namespace
