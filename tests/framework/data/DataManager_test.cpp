/*
 * Drives the data module through the app's pause event: a test starts a manager on an empty
 * folder, changes records in place, raises a pause, then reads the file or starts a second manager
 * on it. The stored text is decoded back to JSON, so a test can compare it exactly. Other tests
 * cover files that do not read, runtime values that end with Terminate, and observers bound to a
 * key. A pause only hands the write to a worker, so FinishAsyncWork has to run before the file is
 * looked at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/BaseDataManager.h"
#include "framework/data/BaseNetReceiveData.h"
#include "lang/Base64.h"
#include "platform/engine/Debug.h"
#include "tests/framework/data/SaveFolder.h"

namespace {

struct Counters {
    int playCount = 0;
    std::vector<int> days;
};
// The order listed here is the order of the fields in the JSON text; the exact comparisons below
// depend on it.
JSON_RECORD(Counters, playCount, days);

// A record type unrelated to the other two, for tests that ask for a key under the wrong type.
struct Guide {
    bool done = false;
};
JSON_RECORD(Guide, done);

struct LevelReply : fw::BaseNetReceiveData {
    int level = 0;
};
JSON_RECORD(LevelReply, BASE(fw::BaseNetReceiveData), level);

class DataManagerTest : public testing_save::SaveFolderTest {
protected:
    // A module as the app starts it, reading whatever the last run left in the file.
    std::unique_ptr<fw::DataManager> Start() {
        auto manager = std::make_unique<fw::DataManager>();
        manager->Initialize();
        return manager;
    }
    // The pause writes on a worker; wait for the file.
    static void PauseAndWait() {
        fw::App::Pause(true);
        FinishAsyncWork();
    }
    // Dereferences the decoded text without a check, so call it only once the file exists and
    // holds Base64.
    std::string FileJson(const fw::DataManager& m) { return *lang::Base64Decode(ReadFile(m.Path())); }
};

TEST_F(DataManagerTest, LiveObjectChangedInPlaceReachesTheNextSaveAndTheNextRun) {
    auto first = Start();
    EXPECT_EQ(first->Path(), root + "/Save/LocalData/GameData.bytes");
    std::shared_ptr<Counters> counters = first->LoadData<Counters>("GameLocalData");
    ASSERT_TRUE(counters);
    // Both loads must give one shared object, not equal copies: a change made through either
    // pointer is then what the next pause writes.
    EXPECT_EQ(first->LoadData<Counters>("GameLocalData"), counters);
    counters->playCount = 3;
    first->SaveData<int>("RuntimeGameDta_1", 42);
    PauseAndWait();
    EXPECT_EQ(FileJson(*first), R"({"GameLocalData":{"playCount":3,"days":[]},"RuntimeGameDta_1":42})");

    counters->days.push_back(20240101);  // no SaveData: the next pause writes it anyway
    PauseAndWait();
    // A manager that has ended no longer writes at a pause, so from here only the second one can
    // touch the file.
    first->Terminate();

    auto second = Start();
    auto again = second->LoadData<Counters>("GameLocalData");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->playCount, 3);
    EXPECT_EQ(again->days, std::vector<int>{20240101});
    EXPECT_EQ(second->LoadData<Counters>("GameLocalData"), again);  // converted once, then the same object
    EXPECT_EQ(second->LoadData<int>("RuntimeGameDta_1"), 42);
    second->Terminate();
}

TEST_F(DataManagerTest, TableIsCapturedWhenThePauseHappens) {
    auto manager = Start();
    auto counters = manager->LoadData<Counters>("GameLocalData");
    for (int i = 1; i <= 50; ++i) {
        counters->playCount = i;
        fw::App::Pause(true);
        counters->playCount = -1;  // changed at once after the call: must not reach that write
        // Pushed after the pause of this round, so the write of round i holds i - 1 days: none in
        // round 1, 49 in round 50.
        counters->days.push_back(i);
        counters->playCount = i;
    }
    FinishAsyncWork();
    auto stored = fw::SaveUtil::Load<std::map<std::string, Counters>>(manager->Path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("GameLocalData").playCount, 50);
    // After the loop the live object has playCount 50 as well, but 50 days. The size is therefore
    // what tells a capture at the call from one made later on the worker.
    EXPECT_EQ(stored->at("GameLocalData").days.size(), 49u);
    manager->Terminate();
}

TEST_F(DataManagerTest, MissingKeysAndMismatchedTypes) {
    auto manager = Start();
    // With false as second argument a missing key gives the type's empty value, null for a record
    // and 0 for an int.
    EXPECT_EQ(manager->LoadData<Counters>("absent", false), nullptr);
    EXPECT_EQ(manager->LoadData<int>("absent", false), 0);
    // Without that argument a missing key gets a default record instead of null.
    auto made = manager->LoadData<Counters>("made");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->playCount, 0);
    EXPECT_EQ(manager->LoadData<std::string>("text"), "");
    {
        // The block limits the capture to this one load. Asking for a live record as text gives
        // the empty default and logs an error that quotes the record's JSON.
        engine::LogCapture log;
        EXPECT_EQ(manager->LoadData<std::string>("made"), "");
        EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                            R"(解析数据失败,数据类型 : String , value : {"playCount":0,"days":[]})"));
    }
    PauseAndWait();
    manager->Terminate();

    // A record read back from the file as a text fails the conversion and stays stored as it was.
    auto next = Start();
    {
        engine::LogCapture log;
        EXPECT_EQ(next->LoadData<std::string>("made"), "");
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines().at(0).level, engine::LogLevel::Error);
    }
    // Still missing after a restart: asking with false in the first run left no entry for the
    // pause to write.
    EXPECT_EQ(next->LoadData<Counters>("absent", false), nullptr);
    // The failed request for a text must not have replaced the record, so its own type still
    // converts.
    EXPECT_TRUE(next->LoadData<Counters>("made"));
    next->Terminate();
}

TEST_F(DataManagerTest, UnreadableFileIsSetAsideAndTheGameGoesOnWithDefaults) {
    const std::string path = root + "/Save/LocalData/GameData.bytes";
    // With an earlier copy already in place, setting the file aside has to replace it rather than
    // stop at it.
    WriteFile(path + ".bad", "an older broken file");
    struct Case {
        const char* name;
        std::string content;
    };
    // The three contents fail at different steps: decoding the Base64, parsing the JSON, and
    // finding an array where the table of keys should be.
    for (const Case& c :
         std::vector<Case>{{"not base64", "#garbage#"},
                           {"truncated json", lang::Base64Encode(R"({"GameLocalData":{"pla)")},
                           {"not an object", lang::Base64Encode("[1,2,3]")}}) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.content);
        // Has to exist before Start, because the file is read and its errors are logged during
        // Initialize.
        engine::LogCapture log;
        auto manager = Start();
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "加载错误 , 消息 : "));
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "本地数据无法读取,原文件已另存为 " + path + ".bad"));
        // The broken file is moved, not copied, so nothing is left under its own name until the
        // next save.
        EXPECT_FALSE(Exists(path));
        EXPECT_EQ(ReadFile(path + ".bad"), c.content);
        // Makes the default record, which gives the pause below something to write.
        EXPECT_EQ(manager->LoadData<Counters>("GameLocalData")->playCount, 0);
        PauseAndWait();  // the new file does not touch the kept copy
        EXPECT_EQ(ReadFile(path + ".bad"), c.content);
        manager->Terminate();
    }
}

TEST_F(DataManagerTest, TerminateKeepsLocalDataUnwrittenAndStopsSaving) {
    auto manager = Start();
    manager->LoadData<Counters>("GameLocalData")->playCount = 5;
    manager->SetRuntimeData<Counters>("mirror", std::make_shared<Counters>());
    manager->Terminate();
    PauseAndWait();
    EXPECT_FALSE(Exists(manager->Path()));
    // Records loaded before Terminate stay readable in memory, while the runtime entry checked
    // next is gone.
    EXPECT_EQ(manager->LoadData<Counters>("GameLocalData", false)->playCount, 5);
    EXPECT_EQ(manager->GetRuntimeData<Counters>("mirror", false), nullptr);
}

TEST_F(DataManagerTest, RuntimeData) {
    auto manager = Start();
    auto mirror = manager->GetRuntimeData<Counters>("GameRemoteData");
    ASSERT_TRUE(mirror);
    EXPECT_EQ(manager->GetRuntimeData<Counters>("GameRemoteData"), mirror);
    EXPECT_EQ(manager->GetRuntimeData<Guide>("none", false), nullptr);
    manager->SetRuntimeData<int>("count", 4);
    EXPECT_EQ(manager->GetRuntimeData<int>("count"), 4);
    // Unlike LoadData, which logs and returns a default, a runtime value asked for under another
    // type throws.
    EXPECT_THROW(manager->GetRuntimeData<Guide>("GameRemoteData"), fw::InvalidCastException);
    manager->Terminate();
}

class RxDataTest : public DataManagerTest {
protected:
    // The base sets the data folder that Start reads from, so it goes first; TearDown runs the
    // other way round and ends the manager before the folder is removed.
    void SetUp() override {
        DataManagerTest::SetUp();
        manager = Start();
    }
    void TearDown() override {
        manager->Terminate();
        DataManagerTest::TearDown();
    }
    // Notes each delivery as name and level, such as "a:1", so one list shows both who heard a
    // value and in what order.
    fw::IDataManager::Observer<LevelReply> Recorder(const std::string& name) {
        return [this, name](std::shared_ptr<LevelReply> reply) {
            heard.push_back(name + ":" + (reply ? std::to_string(reply->level) : "null"));
        };
    }
    std::unique_ptr<fw::DataManager> manager;
    std::vector<std::string> heard;
};

TEST_F(RxDataTest, ObserversHearOnlyADifferentObject) {
    const std::string key = "idiom/levelinfo";
    int preProcessed = 0;
    manager->SetPreProcessing<LevelReply>(key, [&](std::shared_ptr<LevelReply>) { ++preProcessed; });
    auto first = std::make_shared<LevelReply>();
    first->level = 1;
    manager->SetObserverData(key, first);                // before any observer
    manager->Subscribe<LevelReply>(key, Recorder("a"));  // the current value is not delivered
    // Kept in a variable because the repeated Subscribe and the Unsubscribe must be given the same
    // observer.
    auto b = Recorder("b");
    manager->Subscribe<LevelReply>(key, b);
    manager->Subscribe<LevelReply>(key, Recorder("c"));
    manager->Subscribe<LevelReply>(key, b);  // a repeat moves it to the end

    manager->SetObserverData(key, first);  // the same object: pre-processor only
    // Equal in content but another object. Identity decides, so the observers hear level 1 now,
    // for the first time.
    auto equalButNew = std::make_shared<LevelReply>(*first);
    manager->SetObserverData(key, equalButNew);
    manager->Unsubscribe<LevelReply>(key, b);
    auto second = std::make_shared<LevelReply>();
    second->level = 2;
    manager->SetObserverData(key, second);

    // The equal copy reaches a, c and then b, which moved to the end; b has left before level 2
    // arrives. The two calls with the first object add nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "c:1", "b:1", "a:2", "c:2"}));
    // One run for each SetObserverData call: the first object twice, its copy, and the second
    // object.
    EXPECT_EQ(preProcessed, 4);
    EXPECT_EQ(manager->GetObserverData<LevelReply>(key), second);
    EXPECT_EQ(manager->GetObserverData<LevelReply>("never/set"), nullptr);
}

TEST_F(RxDataTest, OneValueTypePerKey) {
    const std::string key = "home";
    // Subscribing fixes the key's type as LevelReply, so the Guide set below is refused with an
    // error and reaches no one.
    manager->Subscribe<LevelReply>(key, Recorder("a"));
    engine::LogCapture log;
    manager->SetObserverData(key, std::make_shared<Guide>());
    EXPECT_EQ(manager->GetObserverData<Guide>(key), nullptr);
    EXPECT_TRUE(log.Has(
        engine::LogLevel::Error,
        "GetRxData Failed, MessageType：home,Convert Data Type：Guide , Already exists Type：LevelReply"));
    EXPECT_TRUE(heard.empty());
    // A pre-processor of another type is skipped; the key's own type still works.
    int wrongType = 0;
    manager->SetPreProcessing<Guide>(key, [&](std::shared_ptr<Guide>) { ++wrongType; });
    manager->SetObserverData(key, std::make_shared<LevelReply>());
    EXPECT_EQ(wrongType, 0);
    // The level was left at its default of 0, hence "a:0".
    EXPECT_EQ(heard, std::vector<std::string>{"a:0"});
}

}  // namespace
