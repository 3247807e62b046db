// The cloud-save client against the development cloud-save service: the version decision, the round
// trip of a packed save, and the faults that end a sync with Error for everyone waiting.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lang/Json.h"
#include "lang/Base64.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLCommonConfig.h"
#include "sdk/user/BigServerData.h"
#include "tests/game/shell/NetFixture.h"
#include "tools/devserver/CloudSaveServer.h"

namespace {

using namespace game;
using devserver::CloudSaveServer;

// A device id that must travel URL-encoded.
const std::string kGameId = "2024";
// The space, the ampersand and the equals sign would each cut or split a raw query string. On the
// wire this id has to read dev+01%26x%3D1.
const std::string kDevice = "dev 01&x=1";

// What one request heard.
struct Heard {
    // Names are appended rather than overwritten, so a request that is answered twice, or by two
    // different callbacks, fails the exact vector comparisons.
    std::vector<std::string> outcomes;
    std::string text;

    // The callbacks keep a raw pointer to this object, so a Heard must stay in place and outlive
    // its request. The tests ensure that by pumping until an outcome arrives before the local goes
    // out of scope.
    std::shared_ptr<BigDataInfo> Info() {
        auto info = std::make_shared<BigDataInfo>();
        info->Error = [this] { outcomes.push_back("Error"); };
        info->UseLocal = [this] { outcomes.push_back("UseLocal"); };
        info->UseServer = [this](const std::string& data) {
            outcomes.push_back("UseServer");
            text = data;
        };
        return info;
    }
};

// value() throws when compression yields nothing, so a packing failure ends the test here instead
// of storing an empty save.
std::string Pack(const std::string& text) { return BigServerData::compressToBase64(text).value(); }

// Over 4 KB of Chinese, an emoji above U+FFFF and JSON punctuation.
std::string LongSave() {
    std::string text = R"({"name":"纸鹤飞舞","emoji":"🎉","rows":[)";
    // size() counts UTF-8 bytes, so the loop stops at 5000 bytes, above the 4096 the round trip
    // asserts. Each row ends with a comma, which is why the closing text begins with an empty
    // object: it keeps the array valid JSON.
    for (int i = 0; text.size() < 5000; ++i) text += R"({"id":)" + std::to_string(i) + R"(,"content":"第一关通关🙂"},)";
    text += "{}]}";
    return text;
}

class BigServerDataTest : public nettest::NetApp {
protected:
    // The server starts first so that BaseUrl() has an address to give. The global data must be in
    // place before PutServer or UseDevice run, since both go through PL::GlobalData().
    void SetUp() override {
        cloud.Start();
        NetApp::SetUp();
        auto global = std::make_shared<PLGlobalData>();
        global->gameid = kGameId;
        global->deviceId = kDevice;
        PL::SetGlobalData(global);
        dynamic_cast<PLConfig*>(PL::PLConfig())->setGameId(kGameId);
        PLCommonConfig::SetCloudBase(cloud.BaseUrl());
        client = std::make_shared<BigServerData>();
    }
    std::string BaseUrl() const override { return cloud.BaseUrl() + "/"; }

    // Returns at the first outcome and does not wait to see whether another follows. A false
    // result means the pump ended with no callback having run.
    bool Sync(Heard& heard) {
        client->GetBigData(heard.Info());
        return PumpUntil([&] { return !heard.outcomes.empty(); });
    }
    // Stores the save under whichever device is current, so UseDevice has to come before it. The
    // game id serves as the data key too, matching dataKey=2024 in the download request.
    void PutServer(int version, const std::string& text) {
        cloud.Put(kGameId, PL::GlobalData()->deviceId, kGameId, {version, Pack(text)});
    }
    // A device whose number is not stored yet.
    void UseDevice(const std::string& device) { PL::GlobalData()->deviceId = device; }

    CloudSaveServer cloud;
    std::shared_ptr<BigServerData> client;
};

TEST_F(BigServerDataTest, DecidesBetweenLocalAndServerByVersion) {
    struct Case {
        int local;  // -1: no number on the device yet
        int server;
        const char* outcome;
        int localAfter;
        const char* log;
    };
    // The server wins only with a version above zero that is also greater than the local one. So 2
    // against 5 downloads and stores 5, a tie at 5 stays local, and 0 against -2 counts as no save
    // on either side.
    const Case cases[] = {
        {-1, 0, "UseLocal", 0, "服务器&本地 无存档->新用户version: 0, serverversion: 0"},
        {-1, 3, "UseServer", 3, "服务器有存档,本地无存档,使用服务器存档version: 0, serverversion: 3"},
        {0, -2, "UseLocal", 0, "服务器&本地 无存档->新用户version: 0, serverversion: -2"},
        {2, 5, "UseServer", 5, "本地版本低,使用服务器存档version: 2, serverversion: 5"},
        {5, 5, "UseLocal", 5, "本地版本高,使用本地存档version: 5, serverversion: 5"},
        {7, 5, "UseLocal", 7, "本地版本高,使用本地存档version: 7, serverversion: 5"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.local) + " vs " + std::to_string(c.server));
        world.log.Clear();
        // A new device per case gives each one an unused version key. With a shared id, the number
        // left by an earlier case would turn a -1 row into a device that already has a save.
        UseDevice("device-" + std::to_string(++n));
        const std::string versionKey = "hwSdVer_" + kGameId + "_" + PL::GlobalData()->deviceId;
        if (c.local >= 0) client->setVerion(c.local);
        // The text carries the server version, so the later comparison shows that this case's save
        // was unpacked, not one left from a previous row.
        PutServer(c.server, "存档" + std::to_string(c.server));

        Heard heard;
        ASSERT_TRUE(Sync(heard));
        EXPECT_EQ(heard.outcomes, std::vector<std::string>{c.outcome});
        if (std::string(c.outcome) == "UseServer") {
            EXPECT_EQ(heard.text, "存档" + std::to_string(c.server));
        }
        // Reads the number from storage under the hand-built key instead of asking the client,
        // which checks both that it was persisted and how the key is composed.
        EXPECT_EQ(data->LoadData<int>(versionKey, false), c.localAfter);
        EXPECT_TRUE(world.log.Contains(std::string("ServerData::onVersion->") + c.log));
        EXPECT_FALSE(client->IsGetting());
    }
}

TEST_F(BigServerDataTest, RoundTripsALongSaveWithTheQueryEncoded) {
    const std::string save = LongSave();
    ASSERT_GE(save.size(), 4096u);

    client->sendDataToServer(save);
    // This upload takes no callback, so the success line in the log is what tells the test that
    // the request has finished.
    ASSERT_TRUE(PumpUntil([&] { return world.log.Contains("ServerData::sendDataToServer->发送成功"); }));
    auto stored = cloud.Find(kGameId, kDevice, kGameId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->version, 1);
    // The raw body is checked because the stored record cannot show its form: the field order
    // matters here, and the version travels as the string "1" although the server holds the number
    // 1.
    auto body = lang::json::Parse(cloud.LastBody(CloudSaveServer::SavePath).value()).value();
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"gameId", "openId", "version", "data", "dataKey"}));
    EXPECT_EQ(body["version"], "1");

    // Another device with no number of its own downloads it.
    client->setVerion(0);
    // The upload left the local number at 1, equal to the server's, which would choose the local
    // save. Set back to 0, it is lower than 1 and the download goes ahead.
    Heard heard;
    ASSERT_TRUE(Sync(heard));
    ASSERT_EQ(heard.outcomes, std::vector<std::string>{"UseServer"});
    EXPECT_EQ(heard.text, save);
    EXPECT_EQ(client->getLocalVersion(), 1);
    EXPECT_EQ(cloud.LastTarget(CloudSaveServer::GetPath).value(),
              "/PlBigData/data/getBigData?gameId=2024&openId=dev+01%26x%3D1&dataKey=2024");

    // The next upload is the next version; the save itself never reaches the log.
    client->sendDataToServer(std::string("{}"));
    // The download set the local number to 1, so this upload carries 2. Find can be dereferenced
    // while waiting because the first upload already created the record.
    ASSERT_TRUE(PumpUntil([&] { return cloud.Find(kGameId, kDevice, kGameId)->version == 2; }));
    for (const auto& line : world.log.Lines()) {
        EXPECT_EQ(line.text.find("第一关通关"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(stored->data), std::string::npos);
    }
}

TEST_F(BigServerDataTest, AFailedSyncGivesErrorToEveryoneWaiting) {
    struct Case {
        const char* name;
        std::string_view path;
        devserver::Fault fault;
        const char* log;
    };
    // The first three rows break the version request and the last two break the download that
    // follows it, so both stages of a sync are covered.
    const Case cases[] = {
        {"empty version reply", CloudSaveServer::VersionPath,
         devserver::Fault::Of(devserver::FaultKind::EmptyBody, 1), "getServerVersion数据为空"},
        {"version call fails", CloudSaveServer::VersionPath, devserver::Fault::HttpStatus(500, 1),
         "getServerVersion数据为空"},
        {"version reply not JSON", CloudSaveServer::VersionPath,
         devserver::Fault::Of(devserver::FaultKind::GarbledBody, 1), "版本信息无法解析"},
        {"empty download", CloudSaveServer::GetPath, devserver::Fault::Of(devserver::FaultKind::EmptyBody, 1),
         "getServerData数据为空"},
        {"download not JSON", CloudSaveServer::GetPath,
         devserver::Fault::Of(devserver::FaultKind::NotJson, 1), "接收服务器数据成功,解析json失败"},
    };
    // Version 4 stays above the local 0 in every row, so rows whose version call succeeds do go on
    // to the download.
    PutServer(4, "云端");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.log.Clear();
        client->setVerion(0);
        cloud.SetFault(c.path, c.fault);
        Heard first, second;
        // Both requests are made before any pumping, so the second arrives while the first is
        // still waiting. Only the first is pumped for, yet the second must have its Error by then
        // too.
        client->GetBigData(first.Info());
        client->GetBigData(second.Info());
        ASSERT_TRUE(PumpUntil([&] { return !first.outcomes.empty(); }));
        EXPECT_EQ(first.outcomes, std::vector<std::string>{"Error"});
        EXPECT_EQ(second.outcomes, std::vector<std::string>{"Error"});
        EXPECT_TRUE(world.log.Contains(std::string("ServerData::") + "receive->" + c.log) ||
                    world.log.Contains(std::string("ServerData::onVersion->") + c.log) ||
                    world.log.Contains(std::string("ServerData::onServerData->") + c.log));
        // A failed sync must leave the number alone. Had it become 4, the next sync would take the
        // versions as equal and keep the local save without downloading.
        EXPECT_EQ(client->getLocalVersion(), 0);
        EXPECT_FALSE(client->IsGetting());
    }
}

TEST_F(BigServerDataTest, RefusesSavesThatCannotBeUnpacked) {
    // One byte past the cap, 16777217 in all. A run of a single letter packs very small, so the
    // limit has to act on the unpacked size, not on the download's.
    const std::string bomb = Pack(std::string(BigServerData::MaxUnpackedBytes + 1, 'x'));
    // The cut is made on the decoded bytes, which are then encoded again. That keeps the Base64
    // valid, so the failure comes from the truncated stream and not from the outer encoding.
    const std::string whole = lang::Base64Decode(Pack(LongSave())).value();
    struct Case {
        const char* name;
        std::string packed;
        const char* log;
    };
    const Case cases[] = {
        {"cut short", lang::Base64Encode(whole.substr(0, whole.size() / 2)), "the stream ends early"},
        {"empty data", "", "ServerData::onServerData->数据解析失败,使用本地存档"},
        {"not Base64", "@@@", "ServerData::onServerData->数据解析失败,使用本地存档 the data is not Base64"},
        {"not BZip2", lang::Base64Encode("plain"), "ServerData::onServerData->数据解析失败,使用本地存档 the data is not BZip2"},
        {"over the cap", bomb, "passes 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->setVerion(0);
        cloud.Put(kGameId, kDevice, kGameId, {2, c.packed});
        Heard heard;
        ASSERT_TRUE(Sync(heard));
        // The log lines speak of using the local save, but the waiting request hears Error and not
        // UseLocal.
        EXPECT_EQ(heard.outcomes, std::vector<std::string>{"Error"});
        EXPECT_TRUE(world.log.Contains(c.log));
        EXPECT_EQ(client->getLocalVersion(), 0);
    }
}

TEST_F(BigServerDataTest, ACallbackThatThrowsStopsNeitherTheOthersNorTheNextSync) {
    // Version 0 on a device without a number leads to UseLocal, the one callback that the throwing
    // request sets.
    PutServer(0, "");
    auto throwing = std::make_shared<BigDataInfo>();
    throwing->UseLocal = [] { throw std::runtime_error("broken handler"); };
    Heard after, next;
    // The throwing request is queued first, so its exception comes before the other request has
    // been answered.
    client->GetBigData(throwing);
    client->GetBigData(after.Info());
    ASSERT_TRUE(PumpUntil([&] { return !after.outcomes.empty(); }));
    EXPECT_EQ(after.outcomes, std::vector<std::string>{"UseLocal"});
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "broken handler"));
    ASSERT_TRUE(Sync(next));
    EXPECT_EQ(next.outcomes, std::vector<std::string>{"UseLocal"});
}

// The number is raised before the upload's result is known and is not taken back: 3 becomes 4
// although the server answers 503. A null save is refused earlier, so it leaves 3 untouched.
TEST_F(BigServerDataTest, UploadOfNullSendsNothingAndAFailedUploadKeepsTheNewNumber) {
    client->setVerion(3);
    client->sendDataToServer(std::nullopt);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "ServerData::sendDataToServer->发送数据错误,data不能为null"));
    EXPECT_EQ(client->getLocalVersion(), 3);

    cloud.SetFault(CloudSaveServer::SavePath, devserver::Fault::HttpStatus(503, 1));
    client->sendDataToServer(std::string("存档"));
    ASSERT_TRUE(PumpUntil([&] { return world.log.Contains("ServerData::sendDataToServer->发送失败1"); }));
    EXPECT_EQ(client->getLocalVersion(), 4);
    // A count of one shows that the null save made no request and that the failed upload had not
    // been repeated by this point.
    EXPECT_EQ(cloud.RequestCount(CloudSaveServer::SavePath), 1);
}

}  // namespace
