/*
 * Loads the JSON config tables through the App's modules and checks what ends up in them, how rows
 * are looked up and by which frame everything is ready. The fixture copies the shipped tables into
 * a folder of its own, where tests replace or remove single files before loading. Load registers
 * the manager, then alternates one engine frame with a wait for the workers, since a table is read
 * on a worker and joined in a later frame. Lookups answer null for whatever is absent: a table, a
 * row, a match or a row of the requested type. App is process-wide, so TearDown terminates it
 * after each test.
 */
#include "framework/config/ConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/config/ConfigRecords.h"
#include "framework/config/ConfigType.h"
#include "framework/core/App.h"
#include "framework/core/Launch.h"
#include "framework/data/AppSetting.h"
#include "framework/data/BaseDataManager.h"
#include "framework/data/SaveUtil.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "tests/platform/assets/AssetFolder.h"
#include "tests/support/World.h"

namespace {

using engine::LogLevel;
using fw::BaseMapData;
using fw::CashAchievementTask;
using fw::CashSign;
using fw::CashTask;
using fw::LevelConfig;
using fw::MapDataHigh;
using fw::MapDataNormal;
using fw::TaskConfig;

// These names serve both as the file names under Resources/Config and as the simple names of the
// record types.
const std::vector<std::string> kTables = {"CashSign",   "MapDataHigh",         "MapDataNormal", "LevelConfig",
                                          "TaskConfig", "CashAchievementTask", "CashTask"};

// Reaches the module's table map by name, for the test's checks.
struct OpenConfigManager : fw::ConfigManager {
    // FindTable needs only the name, so a loop can check every table without knowing its record
    // type.
    bool Has(const std::string& name) { return FindTable(name) != nullptr; }
};

class ConfigManagerTest : public ::testing::Test {
protected:
    // The manifest lists no bundles, so the tables have to come from the Resources folder.
    // AssetManager is registered here, ahead of the config manager that Load makes.
    void SetUp() override {
        folder.CopyShipped("Resources/Config");
        folder.Manifest(R"({"bundles": {}})");
        fw::App::Make<fw::AssetManager>();
    }
    void TearDown() override { fw::App::Terminate(); }

    // Initializes the modules and lets the loads run their frames, the tables' reading on the
    // workers done by the end of each.
    template <class M = OpenConfigManager>
    M* Load(int frames = 4) {
        // M lets a test load a manager with another list of tables, as TwinConfigManager has.
        auto* config = fw::App::Make<M>();
        // Once the App has initialized, a module registered later initializes at once.
        if (!fw::App::IsInitialized()) fw::App::Initialize();
        Steps(frames);
        return config;
    }
    // The wait after each frame takes the workers' speed out of the result: what one frame hands
    // to a worker is finished before the next frame begins.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1);
            engine::Worker::WaitIdle();
        }
    }

    testsupport::World world;
    testing_assets::AssetFolder folder;
};

TEST_F(ConfigManagerTest, TheShippedTablesAllLoad) {
    auto* config = Load();
    EXPECT_EQ(config->Name(), "ConfigManager");
    EXPECT_EQ(config->Priority(), 7);
    EXPECT_TRUE(config->Loaded());
    for (const std::string& name : kTables) EXPECT_TRUE(config->Has(name)) << name;
    // 加载配置 (load config) starts the message for a table that could not be parsed or added, so this
    // check covers all seven.
    EXPECT_FALSE(world.log.Has(LogLevel::Error, "加载配置"));
}

// Each case replaces or removes one table and leaves the other six as shipped, so it also shows
// that a failure stays within its own table. The literal null is the quiet case: the table is
// absent, yet no error is logged.
TEST_F(ConfigManagerTest, ATableTextIsReadAsAnArrayOfItsRecord) {
    struct Case {
        const char* name;
        const char* table;
        std::optional<std::string> text;  // nullopt: no resource
        bool present;
        // Looked for as a part of the log. Where it ends in a colon, the parser's own wording
        // after it is left open.
        std::string logged;  // error text, empty for none
    };
    const std::vector<Case> cases = {
        {"missing members stay zero", "LevelConfig", R"([{"Id": 9}, {"Level": 2, "Extra": true}])", true, ""},
        {"an object in place of an array", "CashSign", R"({"id": 1})", false,
         "加载配置CashSign失败 ,Error Message : expected an array, got an object"},
        {"the literal null", "TaskConfig", "null", false, ""},
        {"a missing resource", "CashTask", std::nullopt, false, "资源Config/CashTask不存在,请检查配置或资源"},
        {"not JSON", "MapDataHigh", "[{", false, "加载配置MapDataHigh失败 ,Error Message : "},
        {"a value of the wrong kind", "CashAchievementTask", R"([{"id": [1]}])", false,
         "加载配置CashAchievementTask失败 ,Error Message : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The App is rebuilt for each case so that no table from the previous one remains. The log
        // is cleared too, or an earlier error could satisfy or spoil this case's check.
        fw::App::Terminate();
        world.log.Clear();
        // Removed first, so that a case without a text really has no resource.
        folder.Remove("Resources/Config/" + std::string(c.table) + ".json");
        if (c.text) folder.Resource("Config/" + std::string(c.table) + ".json", *c.text);
        fw::App::Make<fw::AssetManager>();
        auto* config = Load();
        EXPECT_TRUE(config->Loaded()) << "every table finishes, loaded or not";
        EXPECT_EQ(config->Has(c.table), c.present);
        for (const std::string& other : kTables) {
            if (other != c.table) {
                EXPECT_TRUE(config->Has(other)) << other;
            }
        }
        if (c.logged.empty()) {
            EXPECT_FALSE(world.log.Has(LogLevel::Error, c.table));
        } else {
            EXPECT_TRUE(world.log.Has(LogLevel::Error, c.logged)) << c.logged;
        }
        // Puts the replaced or removed table back, so the next case again differs from the shipped
        // set in one table only.
        folder.CopyShipped("Resources/Config");
    }

    // The first case's rows: missing members keep zero, unknown ones are ignored.
    fw::App::Terminate();
    folder.Resource("Config/LevelConfig.json", R"([{"Id": 9}, {"Level": 2, "Extra": true}, null])");
    fw::App::Make<fw::AssetManager>();
    auto* config = Load();
    LevelConfig* first = config->GetConfig<LevelConfig>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, 9);
    EXPECT_EQ(first->Level, 0);
    EXPECT_TRUE(first->TargetGroupCount.empty());
    EXPECT_EQ(config->GetConfig<LevelConfig>(1)->Level, 2);
    EXPECT_EQ(config->GetConfig<LevelConfig>(2), nullptr) << "a null element is an absent row";
    // The null element counts and keeps its position, so code that walks the list has to expect
    // null entries.
    EXPECT_EQ(config->GetConfigList<LevelConfig>()->size(), 3u);
}

class ConfigLookupTest : public ConfigManagerTest {
protected:
    // The table has to be written before Load, which reads the files. The Ids 7, 3 and 5 differ
    // from the positions 0, 1 and 2, and two rows share Level 2, so a lookup by Id or one that
    // stops at the first match would show.
    void SetUp() override {
        ConfigManagerTest::SetUp();
        folder.Resource("Config/LevelConfig.json",
                        R"([{"Id": 7, "Level": 1}, {"Id": 3, "Level": 2}, {"Id": 5, "Level": 2}])");
        config = Load();
    }
    OpenConfigManager* config = nullptr;
};

// Key 3 tells the two readings apart: a row with Id 3 exists, at position 1, but position 3 is
// past the end, so the answer is null. The form that takes a table name has to return the very
// same row.
TEST_F(ConfigLookupTest, RowsByPositionNotById) {
    struct Case {
        int key;
        int id;  // 0: no row
    };
    for (const Case& c : std::vector<Case>{{0, 7}, {1, 3}, {2, 5}, {-1, 0}, {3, 0}}) {
        LevelConfig* row = config->GetConfig<LevelConfig>(c.key);
        EXPECT_EQ(row ? row->Id : 0, c.id) << c.key;
        EXPECT_EQ(config->GetConfig<LevelConfig>("LevelConfig", c.key), row);
    }
    EXPECT_EQ(config->GetConfig<TaskConfig>("LevelConfig", 0), nullptr) << "a row of another type is absent";
    EXPECT_EQ(config->GetConfig<LevelConfig>("NoSuchTable", 0), nullptr);
}

TEST_F(ConfigLookupTest, RowsByPredicate) {
    // A predicate can be handed a null row, for a null element or for a row of another type, so it
    // tests the pointer before reading through it.
    fw::Predicate<LevelConfig> levelTwo = [](const LevelConfig* row) { return row && row->Level == 2; };
    fw::Predicate<LevelConfig> none = [](const LevelConfig* row) { return row && row->Level == 9; };
    EXPECT_EQ(config->GetConfig<LevelConfig>(levelTwo)->Id, 3) << "the first match";
    EXPECT_EQ(config->GetConfig<LevelConfig>(none), nullptr);
    // An empty predicate gives the same answer as no match, here and in the list form below.
    EXPECT_EQ(config->GetConfig<LevelConfig>(fw::Predicate<LevelConfig>{}), nullptr);

    auto matches = config->GetConfigList<LevelConfig>(levelTwo);
    ASSERT_TRUE(matches);
    ASSERT_EQ(matches->size(), 2u);
    EXPECT_EQ((*matches)[0]->Id, 3);
    EXPECT_EQ((*matches)[1]->Id, 5);
    EXPECT_FALSE(config->GetConfigList<LevelConfig>(none)) << "no match is null, not an empty list";
    EXPECT_FALSE(config->GetConfigList<LevelConfig>(fw::Predicate<LevelConfig>{}));
    EXPECT_FALSE(config->GetConfigList<LevelConfig>("NoSuchTable", levelTwo));

    // Rows of another type reach the predicate as null.
    int nulls = 0;
    // Counts null rows only: for a non-null row, && stops before the increment. All three rows of
    // LevelConfig arrive as null, so the count ends at 3.
    config->GetConfigList<TaskConfig>("LevelConfig",
                                      [&](const TaskConfig* row) { return !row && ++nulls > 0; });
    EXPECT_EQ(nulls, 3);
}

// Callers get the manager's own array and rows, not copies. Whoever changes a row changes it for
// everyone, as the 42 written below shows.
TEST_F(ConfigLookupTest, WholeTablesAreTheStoredArray) {
    const std::vector<LevelConfig*>* levels = config->GetConfigList<LevelConfig>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(config->GetConfigList<LevelConfig>(), levels) << "the same array on every call";
    (*levels)[0]->Level = 42;
    EXPECT_EQ(config->GetConfig<LevelConfig>(0)->Level, 42) << "a change through it is seen by later callers";

    // The rows of MapDataNormal can be asked for as BaseMapData. Asked for as TaskConfig or
    // MapDataHigh, the same table gives null rather than an array of wrongly typed pointers.
    const std::vector<BaseMapData*>* layouts = config->GetConfigList<BaseMapData>("MapDataNormal");
    ASSERT_NE(layouts, nullptr);
    EXPECT_FALSE(layouts->empty());
    EXPECT_GT((*layouts)[0]->BlockDataArray().size(), 0u);
    EXPECT_EQ(config->GetConfigList<TaskConfig>("MapDataNormal"), nullptr);
    EXPECT_EQ(config->GetConfigList<MapDataHigh>("MapDataNormal"), nullptr);
    EXPECT_NE(config->GetConfigList<CashSign>(), nullptr);
}

// Loading again would add each table name a second time, which is refused with a logged error, as
// ASecondTableOfOneNameIsRefused shows. The empty log after four more frames therefore means that
// the second Initialize started nothing.
TEST_F(ConfigLookupTest, ASecondInitializeLoadsNothingAndTerminateEmptiesTheTables) {
    world.log.Clear();
    config->Initialize();
    Steps(4);
    EXPECT_TRUE(world.log.Lines().empty());
    config->Terminate();
    // Loaded stays true although the tables are gone: it tells that loading has finished, not that
    // there are rows to read.
    EXPECT_TRUE(config->Loaded());
    EXPECT_EQ(config->GetConfig<LevelConfig>(0), nullptr);
    EXPECT_EQ(config->GetConfigList<LevelConfig>(), nullptr);
}

TEST_F(ConfigManagerTest, LookupsBeforeInitializeAnswerNull) {
    // Built directly and not through App::Make, so nothing initializes it.
    OpenConfigManager config;
    EXPECT_FALSE(config.Loaded());
    EXPECT_EQ(config.GetConfig<LevelConfig>(0), nullptr);
    EXPECT_EQ(config.GetConfigList<LevelConfig>(), nullptr);
}

// Two record types of one simple name: the second to finish cannot be added.
namespace other {
// Has the simple name of fw::LevelConfig and therefore the same table name, LevelConfig.
struct LevelConfig : fw::IConfig {
    int Id = 0;
};
JSON_RECORD(LevelConfig, Id);
}  // namespace other

struct TwinConfigManager : OpenConfigManager {
    // Puts these two types in place of the normal list of tables.
    std::vector<fw::ConfigType> ConfigTypes() const override {
        return {fw::ConfigType::Of<LevelConfig>(), fw::ConfigType::Of<other::LevelConfig>()};
    }
};

// The refused table still counts as finished, so Loaded turns true. The table kept under the name
// holds fw::LevelConfig rows, so a lookup for other::LevelConfig finds the name but no row of its
// type.
TEST_F(ConfigManagerTest, ASecondTableOfOneNameIsRefused) {
    auto* config = Load<TwinConfigManager>();
    EXPECT_TRUE(config->Loaded());
    EXPECT_NE(config->GetConfig<LevelConfig>(0), nullptr);
    EXPECT_EQ(config->GetConfig<other::LevelConfig>(0), nullptr);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "加载配置LevelConfig失败 ,Error Message : "));
}

// The launcher's start: App initializes inside the first frame, then updates every frame.
struct Launcher : fw::NodeAbstractLaunch {
    struct Modules : fw::IBootstrap {
        // AssetManager is not in this list because the fixture's SetUp has already made it.
        void Bootstrap() override {
            fw::App::Make<fw::AppSetting>();
            fw::App::Make<fw::ObjectPoolManager>();
            fw::App::Make<fw::DataManager>();
            fw::App::Make<fw::EventManager>();
            fw::App::Make<fw::ConfigManager>();
        }
    } modules;
    // The pointer leads to a member, so it is valid for as long as this component lives.
    std::vector<fw::IBootstrap*> GetBootstraps() override { return {&modules}; }
};

// The game's first table lookup comes after the login reply, and that needs at least the host's
// start-up reply (delivered in a later frame) and an HTTP round trip (posted back to a frame after
// that). With the reading on a worker done within each frame, the tables are all there by the end of
// the third frame and Loaded by the fourth. How many join in the second frame depends on when the
// worker's answers are posted on a real clock, so that frame is only bounded.
TEST_F(ConfigManagerTest, TheTablesAreLoadedWithinTheFramesOfTheStartUp) {
    char pattern[] = "/tmp/pt-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Set before the launcher's first frame, which initializes AppSetting along with the other
    // modules.
    fw::SaveUtil::SetPersistentDataPath(pattern);
    world.Spawn<Launcher>("EngineLaunch");

    std::vector<int> tablesByFrame;
    bool loadedBy4 = false;
    for (int frame = 1; frame <= 4; ++frame) {
        world.Step(1);
        engine::Worker::WaitIdle();
        // The launcher registers the plain ConfigManager, without the check by name, so the tables
        // are counted through one typed lookup each, 7 in all.
        auto* config = fw::App::Module<fw::ILocalConfigManager>();
        ASSERT_NE(config, nullptr);
        int present = 0;
        if (config->GetConfigList<LevelConfig>()) ++present;
        if (config->GetConfigList<MapDataNormal>()) ++present;
        if (config->GetConfigList<TaskConfig>()) ++present;
        if (config->GetConfigList<CashSign>()) ++present;
        if (config->GetConfigList<MapDataHigh>()) ++present;
        if (config->GetConfigList<CashTask>()) ++present;
        if (config->GetConfigList<CashAchievementTask>()) ++present;
        tablesByFrame.push_back(present);
        // Overwritten in every frame, so after the loop it holds the state at the end of frame 4.
        loadedBy4 = config->Loaded();
    }
    ASSERT_EQ(tablesByFrame.size(), 4u);
    // Even if the workers finish reading during the wait of frame 1, their results are joined in a
    // later frame, so no table is visible yet.
    EXPECT_EQ(tablesByFrame[0], 0);
    EXPECT_LE(tablesByFrame[1], 7);
    EXPECT_EQ(tablesByFrame[2], 7);
    EXPECT_EQ(tablesByFrame[3], 7);
    EXPECT_TRUE(loadedBy4);
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

}  // namespace
