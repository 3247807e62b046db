// Damaged save files, both of them: each kind of damage keeps the file as it was beside it (".bad"),
// says so with the file's path, and the game goes on with defaults for what did not read and with
// everything that did. A write cut short leaves a temporary file that the next start removes, and a
// save that cannot be written is noted for the app's exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/AppSetting.h"
#include "framework/data/BaseDataManager.h"
#include "framework/util/BuiltinText.h"
#include "lang/Base64.h"
#include "lang/Json.h"
#include "platform/engine/Debug.h"
#include "tests/framework/data/SaveFolder.h"

namespace {

struct Counters {
    int playCount = 0;
    std::vector<int> days;
};
JSON_RECORD(Counters, playCount, days);

enum class Damage { Truncated, RandomBytes, Base64OfNonJson, WrongTypedField, InvalidUtf8 };

struct Case {
    const char* name;
    Damage damage;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Truncated", Damage::Truncated},
        {"RandomBytes", Damage::RandomBytes},
        {"Base64OfNonJson", Damage::Base64OfNonJson},
        {"WrongTypedField", Damage::WrongTypedField},
        {"InvalidUtf8", Damage::InvalidUtf8},
    };
    return cases;
}

// The file's content for a damage, from the good JSON and the same JSON with one field of the
// wrong kind. The invalid byte sits inside a text, where a lenient decoder would replace it.
std::string Damaged(Damage damage, const std::string& good, const std::string& wrongTyped) {
    switch (damage) {
        case Damage::Truncated: {
            const std::string whole = lang::Base64Encode(good);
            return whole.substr(0, whole.size() / 2);
        }
        case Damage::RandomBytes:
            return std::string("\x9c\x01\xff\x7f\x00 7#\xe4\xb8", 10);
        case Damage::Base64OfNonJson:
            return lang::Base64Encode("这不是JSON");
        case Damage::WrongTypedField:
            return lang::Base64Encode(wrongTyped);
        case Damage::InvalidUtf8: {
            std::string text = good;
            text.insert(text.size() - 1, R"(,"name":"a)" + std::string("\xff\xfe") + R"(b")");
            return lang::Base64Encode(text);
        }
    }
    return {};
}

class SaveCorruption : public testing_save::SaveFolderTest, public testing::WithParamInterface<Case> {
protected:
    // Writes the file damaged, with the temporary file that a kill left beside it; the file's content.
    std::string WriteDamaged(const std::string& path, const std::string& good,
                             const std::string& wrongTyped) {
        const std::string content = Damaged(GetParam().damage, good, wrongTyped);
        WriteFile(path, content);
        WriteFile(path + ".tmp", "left by a kill");
        return content;
    }
    void TearDown() override {
        fw::BuiltinText::SetLoader(nullptr);
        SaveFolderTest::TearDown();
    }
};

TEST_P(SaveCorruption, GameDataKeepsTheBadFileAndTheRecordsThatRead) {
    const std::string path = root + "/Save/LocalData/GameData.bytes";
    const std::string good =
        R"({"GameLocalData":{"playCount":3,"days":[1]},"CashRecord":{"playCount":9,"days":[]}})";
    const std::string wrong =
        R"({"GameLocalData":{"playCount":{"n":3},"days":[1]},"CashRecord":{"playCount":9,"days":[]}})";
    const std::string content = WriteDamaged(path, good, wrong);

    engine::LogCapture log;
    auto manager = std::make_unique<fw::DataManager>();
    manager->Initialize();
    EXPECT_FALSE(Exists(path + ".tmp"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "删除上次未写完的临时文件 " + path + ".tmp"));

    std::shared_ptr<Counters> counters = manager->LoadData<Counters>("GameLocalData", false);
    EXPECT_TRUE(!counters || counters->playCount == 0) << "defaults, never a half-read record";
    if (GetParam().damage == Damage::WrongTypedField) {
        // One record lost to its defaults, said with file and key; the rest of the file reads.
        EXPECT_TRUE(
            log.Has(engine::LogLevel::Error, "本地数据读取失败 , 文件 = " + path + " , 键 = GameLocalData"));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "原文件已另存为 " + path + ".bad"));
        EXPECT_EQ(manager->LoadData<Counters>("CashRecord")->playCount, 9);
        EXPECT_TRUE(Exists(path));
    } else {
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "加载错误 , 消息 : "));
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "本地数据无法读取,原文件已另存为 " + path + ".bad"));
        EXPECT_EQ(manager->LoadData<Counters>("CashRecord")->playCount, 0);
    }
    EXPECT_EQ(ReadFile(path + ".bad"), content);

    // The defaults reach the file at the pause; the kept copy stays as it was.
    manager->SaveData<Counters>("GameLocalData", std::make_shared<Counters>());
    fw::App::Pause(true);
    FinishAsyncWork();
    EXPECT_EQ(ReadFile(path + ".bad"), content);
    auto stored = fw::SaveUtil::Load<std::map<std::string, Counters>>(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("GameLocalData").playCount, 0);
    manager->Terminate();
}

TEST_P(SaveCorruption, GameSettingKeepsTheBadFileAndTheSettingsThatRead) {
    fw::BuiltinText::SetLoader([](const std::string&) { return std::nullopt; });
    const std::string path = root + "/Save/GameSetting.bytes";
    const std::string good =
        R"({"MusicVolume":{"IntValue":0,"FloatValue":0.5,"BoolValue":false,"StringValue":null},)"
        R"("UIWidth":{"IntValue":800,"FloatValue":0,"BoolValue":false,"StringValue":null}})";
    const std::string wrong =
        R"({"MusicVolume":{"IntValue":0,"FloatValue":[0.5],"BoolValue":false,"StringValue":null},)"
        R"("UIWidth":{"IntValue":800,"FloatValue":0,"BoolValue":false,"StringValue":null}})";
    const std::string content = WriteDamaged(path, good, wrong);

    engine::LogCapture log;
    auto setting = std::make_unique<fw::AppSetting>();
    setting->Initialize();
    EXPECT_FALSE(Exists(path + ".tmp"));

    fw::SettingField field;
    EXPECT_FALSE(setting->TryGetSetting("MusicVolume", field)) << "missing, so the audio module's default";
    if (GetParam().damage == Damage::WrongTypedField) {
        EXPECT_TRUE(
            log.Has(engine::LogLevel::Error, "GameSetting读取失败 , 文件 = " + path + " , 键 = MusicVolume"));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "原文件已另存为 " + path + ".bad"));
        ASSERT_TRUE(setting->TryGetSetting("UIWidth", field));
        EXPECT_EQ(field.IntValue, 800);
    } else {
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "加载错误 , 消息 : "));
        EXPECT_TRUE(
            log.Has(engine::LogLevel::Warning, "GameSetting无法读取,原文件已另存为 " + path + ".bad"));
        EXPECT_TRUE(setting->GetAllSetting().empty());
    }
    EXPECT_EQ(ReadFile(path + ".bad"), content);
    setting->SetSetting("MusicVolume", 1.0f);
    fw::App::Pause(true);
    EXPECT_EQ(ReadFile(path + ".bad"), content);
    EXPECT_TRUE(Exists(path));
}

INSTANTIATE_TEST_SUITE_P(Damages, SaveCorruption, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A folder that cannot take the file: the error is logged when the write fails, on whichever thread,
// and the failure stays noted until a later save of the same file succeeds.
class SaveFailures : public testing_save::SaveFolderTest {};

TEST_F(SaveFailures, AreLoggedAtOnceAndNotedUntilASaveOfTheFileSucceeds) {
    const std::string path = root + "/Save/LocalData/GameData.bytes";
    WriteFile(root + "/Save/LocalData", "a file where the folder should be");
    engine::LogCapture log;
    fw::SaveUtil::AsyncSave(path, Counters{});
    fw::SaveUtil::WaitForSaves();  // nothing posted to the main thread has run
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "存储错误 , 消息 : "));
    ASSERT_EQ(fw::SaveUtil::FailedSaves().count(path), 1u);

    EXPECT_FALSE(fw::SaveUtil::Save(path + "2", Counters{}));
    EXPECT_EQ(fw::SaveUtil::FailedSaves().size(), 2u);

    std::filesystem::remove(root + "/Save/LocalData");
    fw::SaveUtil::AsyncSave(path, Counters{});
    fw::SaveUtil::WaitForSaves();
    EXPECT_EQ(fw::SaveUtil::FailedSaves().count(path), 0u);
    EXPECT_TRUE(Exists(path));
}

// What one test noted must not reach the next when a binary runs whole.
TEST_F(SaveFailures, AreForgottenByAReset) {
    WriteFile(root + "/Save/LocalData", "a file where the folder should be");
    EXPECT_FALSE(fw::SaveUtil::Save(root + "/Save/LocalData/GameData.bytes", Counters{}));
    ASSERT_EQ(fw::SaveUtil::FailedSaves().size(), 1u);
    fw::SaveUtil::Reset();
    EXPECT_TRUE(fw::SaveUtil::FailedSaves().empty());
}

}  // namespace
