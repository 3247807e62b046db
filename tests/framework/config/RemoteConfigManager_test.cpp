// Remote tables by version: download into the device cache, the cache load of an unchanged version,
// failures, and versions that are no plain name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/config/BaseRemoteConfigManager.h"
#include "framework/data/SaveUtil.h"
#include "lang/Record.h"
#include "platform/engine/MainThread.h"
#include "tests/support/World.h"
#include "tools/devserver/Server.h"

namespace {

// The simple type name is also the table's file name, as in v1/ShopItem.json.
struct ShopItem : fw::IRemoteConfig {
    int Id = 0;
    std::string Title;
};
JSON_RECORD(ShopItem, Id, Title);

struct Notice : fw::IRemoteConfig {
    std::string Text;
};
JSON_RECORD(Notice, Text);

// Answers the base class's hooks from plain fields that the tests set and read. The mutex guards
// local, setVersions and completions inside the hooks, which may run on a worker. The tests read
// these fields without it, but only after Worker::WaitIdle has returned. remote, root and folder
// are not guarded, so they have to be set before a sync starts.
class Remote : public fw::BaseRemoteConfigManager {
public:
    std::string Name() const override { return "Remote"; }
    int Priority() const override { return 7; }

    std::string remote, local, root, folder;
    std::mutex mutex;
    std::vector<bool> completions;
    std::vector<std::string> setVersions;

protected:
    std::string GetRemoteVersion() override { return remote; }
    std::string GetLocalVersion() override {
        std::lock_guard lock(mutex);
        return local;
    }
    void SetLocalVersion(const std::string& version) override {
        std::lock_guard lock(mutex);
        local = version;
        setVersions.push_back(version);
    }
    std::string GetRemoteRootPath() override { return root; }
    std::string GetLocalRootPath() override { return folder; }
    void OnLoadCompleted(bool success) override {
        std::lock_guard lock(mutex);
        completions.push_back(success);
    }
    std::vector<fw::ConfigType> ConfigTypes() const override {
        return {fw::ConfigType::Of<ShopItem>(), fw::ConfigType::Of<Notice>()};
    }
};

class RemoteConfigTest : public ::testing::Test {
protected:
    // The server starts before its root is asked for, and the manager has its paths before
    // Initialize. The cache folder is only named here, not created, so a test can tell whether a
    // sync wrote anything.
    RemoteConfigTest() {
        char pattern[] = "/tmp/pt-remote-XXXXXX";
        folder = mkdtemp(pattern);
        server.Start();
        manager.root = server.RemoteConfigRoot();
        manager.folder = folder + "/RemoteConfig";
        manager.Initialize();
        server.PutRemoteTable("v1", "ShopItem", R"([{"Id":1,"Title":"金币"},{"Id":2,"Title":"钻石"}])");
        server.PutRemoteTable("v1", "Notice", R"([{"Text":"欢迎"}])");
    }
    // Work still running could use the manager, the server or the folder, so the workers have to
    // be idle before any of them goes away.
    ~RemoteConfigTest() override {
        engine::Worker::WaitIdle();
        std::filesystem::remove_all(folder);
    }

    // No engine frame is stepped: the tests expect the outcome, OnLoadCompleted included, as soon
    // as the workers are idle.
    void Sync(const std::string& remote) {
        manager.remote = remote;
        manager.SyncConfig();
        engine::Worker::WaitIdle();
    }
    // A fresh start of the manager at version, with the same cache, synced.
    std::unique_ptr<Remote> Restart(const std::string& version) {
        // Remote cannot be moved because it holds a std::mutex, so it is passed around by pointer.
        auto restarted = std::make_unique<Remote>();
        restarted->root = manager.root;
        restarted->folder = manager.folder;
        // With local equal to remote the version counts as unchanged, which makes the manager try
        // the cache first.
        restarted->local = restarted->remote = version;
        restarted->Initialize();
        restarted->SyncConfig();
        engine::Worker::WaitIdle();
        return restarted;
    }
    // Counted at the server, so the requests of a restarted manager are included and the number
    // grows over the whole test. It covers only the version last given to Sync.
    int Downloads() const {
        return server.RequestCount("remoteconfig/" + manager.remote + "/ShopItem.json") +
               server.RequestCount("remoteconfig/" + manager.remote + "/Notice.json");
    }
    bool Cached(const std::string& version, const std::string& table) const {
        return std::filesystem::is_regular_file(manager.folder + "/" + version + "/" + table + ".json");
    }

    testsupport::World world;
    std::string folder;
    devserver::Server server;
    Remote manager;
};

TEST_F(RemoteConfigTest, DownloadsANewVersionAndReadsItFromTheCacheNextTime) {
    Sync("v1");
    EXPECT_EQ(manager.completions, std::vector<bool>{true});
    EXPECT_EQ(manager.local, "v1");
    EXPECT_TRUE(manager.Loaded());
    EXPECT_EQ(Downloads(), 2);
    // The key is a position: 1 is the second row, whose Id is 2.
    ASSERT_NE(manager.GetConfig<ShopItem>(1), nullptr);
    EXPECT_EQ(manager.GetConfig<ShopItem>(1)->Title, "钻石");
    EXPECT_EQ(manager.GetConfigList<Notice>()->size(), 1u);
    // The cache holds the text just as the server sent it, not one written anew from the records.
    EXPECT_EQ(fw::SaveUtil::Load<std::string>(manager.folder + "/v1/Notice.json"), R"([{"Text":"欢迎"}])");

    // Unchanged version: no network, and the tables already loaded are no failure.
    Sync("v1");
    EXPECT_EQ(manager.completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Downloads(), 2);

    // A fresh start of the same version reads the cache alone.
    auto restarted = Restart("v1");
    EXPECT_EQ(restarted->completions, std::vector<bool>{true});
    EXPECT_EQ(Downloads(), 2);
    EXPECT_EQ(restarted->GetConfig<ShopItem>(0)->Title, "金币");
}

// Only Notice is gone, yet both tables are fetched again: 2 requests from the first sync and 2
// from the restart make 4. A gap in the cache thus costs the whole version, not a single file.
TEST_F(RemoteConfigTest, AMissingCacheFileDownloadsTheVersionAgain) {
    Sync("v1");
    std::filesystem::remove(manager.folder + "/v1/Notice.json");
    auto restarted = Restart("v1");
    EXPECT_EQ(restarted->completions, std::vector<bool>{true});
    EXPECT_EQ(Downloads(), 4);
    EXPECT_TRUE(Cached("v1", "Notice"));
}

// Each case pairs one bad table with a good one under a version of its own. The good table is
// cached all the same, but local stays at v1, so a partly filled folder is not recorded as the
// current version.
TEST_F(RemoteConfigTest, AFailedTableFailsTheLoadAndKeepsTheOldVersion) {
    Sync("v1");
    struct Case {
        const char* name;
        std::string version;
        std::string shopItems;  // empty: the server has no such file (404)
        const char* log;
    };
    const Case cases[] = {
        {"404", "v2", "", "请求配置表version:v2/ShopItem.json错误 , 网络请求错误"},
        {"not a table", "v3", R"({"Id":1})", "请求配置表version:v3/ShopItem.json错误 , 错误信息 : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.shopItems.empty()) server.PutRemoteTable(c.version, "ShopItem", c.shopItems);
        server.PutRemoteTable(c.version, "Notice", R"([{"Text":"新版"}])");
        manager.completions.clear();
        Sync(c.version);
        EXPECT_EQ(manager.completions, std::vector<bool>{false});
        EXPECT_EQ(manager.local, "v1");
        // The log is not cleared between the cases; the version in each message keeps the error of
        // v2 from passing for that of v3.
        EXPECT_TRUE(world.log.Contains(c.log));
        EXPECT_FALSE(Cached(c.version, "ShopItem"));  // a table that does not parse is never cached
        EXPECT_TRUE(Cached(c.version, "Notice"));
    }
}

// The version becomes a folder name in the cache and a part of the download path, so ../../etc
// would lead out of the cache folder. A refused version ends the sync before any request or file,
// and OnLoadCompleted is not called, not even with false.
TEST_F(RemoteConfigTest, RefusesVersionsThatAreNoPlainName) {
    struct Case {
        std::string version;
        const char* log;
    };
    const Case cases[] = {
        {"", "同步网络配置表失败，未找到版本号"},
        {"..", "同步网络配置表失败，版本号不合法: .."},
        {"../../etc", "版本号不合法"},
        {"v1/x", "版本号不合法"},
        {"v 1", "版本号不合法"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        world.log.Clear();
        Sync(c.version);
        EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, c.log));
        EXPECT_TRUE(manager.completions.empty());
        EXPECT_EQ(Downloads(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(manager.folder));
    // Dots, dashes and underscores are accepted within a name, although .. by itself is refused
    // above.
    EXPECT_TRUE(fw::BaseRemoteConfigManager::IsPlainName("2026.03-01_b"));
}

}  // namespace
