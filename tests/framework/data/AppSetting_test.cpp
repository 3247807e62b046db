/*
 * Tests how settings are loaded, changed and saved, with the save file, the bundled defaults and
 * the pause event as the three points of contact. Each test builds a setting object directly, and
 * a second one built later stands for the next start of the app. Saving happens only on a pause,
 * through a subscription to the static fw::App event, so tests clear that event before they start
 * another object.
 */
#include "framework/data/AppSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/util/BuiltinText.h"
#include "lang/Base64.h"
#include "lang/Json.h"
#include "platform/engine/Debug.h"
#include "tests/framework/data/SaveFolder.h"

namespace {

class AppSettingTest : public testing_save::SaveFolderTest {
protected:
    void TearDown() override {
        // The loader is static and would otherwise carry a test's replacement asset into the next
        // test.
        fw::BuiltinText::SetLoader(nullptr);
        SaveFolderTest::TearDown();
    }
    // Initialize does the loading, so each call reads the file or the defaults afresh. The object
    // is not registered with fw::App and belongs to the caller.
    std::unique_ptr<fw::AppSetting> Start() {
        auto setting = std::make_unique<fw::AppSetting>();
        setting->Initialize();
        return setting;
    }
    // Replaces the loader with one that knows a single path. Passing nullopt acts as a missing
    // asset; a text has to be Base64 around JSON to decode.
    static void UseDefaultsAsset(std::optional<std::string> text) {
        fw::BuiltinText::SetLoader(
            [text](const std::string& path) { return path == "Setting/GameSetting" ? text : std::nullopt; });
    }
    // A missing name is a non-fatal failure, and the caller goes on with a default field.
    static fw::SettingField Get(const fw::AppSetting& setting, const std::string& name) {
        fw::SettingField field;
        EXPECT_TRUE(setting.TryGetSetting(name, field)) << name;
        return field;
    }
};

TEST_F(AppSettingTest, ShippedDefaultsAreUsedOnAFirstStartAndReachTheFileAtThePause) {
    auto setting = Start();  // reads the real asset under assets/Resources
    EXPECT_EQ(setting->Name(), "GameSetting");
    EXPECT_EQ(setting->Priority(), 0);
    EXPECT_EQ(setting->SettingPath(), root + "/Save/GameSetting.bytes");
    EXPECT_TRUE(Get(*setting, "MusicOn").BoolValue);
    EXPECT_TRUE(Get(*setting, "SoundOn").BoolValue);
    EXPECT_EQ(Get(*setting, "MusicVolume").FloatValue, 1.0f);
    EXPECT_EQ(Get(*setting, "SoundVolume").FloatValue, 1.0f);
    EXPECT_EQ(Get(*setting, "UIWidth").IntValue, 720);
    EXPECT_EQ(Get(*setting, "UIHeight").IntValue, 1280);
    EXPECT_EQ(Get(*setting, "UIMatchWidthOrHeight").IntValue, 1);
    EXPECT_EQ(setting->GetAllSetting().size(), 7u);
    EXPECT_FALSE(Exists(setting->SettingPath()));

    fw::App::Pause(false);  // a resume writes nothing
    EXPECT_FALSE(Exists(setting->SettingPath()));
    setting->SetSetting("MusicOn", false);
    fw::App::Pause(true);  // synchronous: the file is there when the pause returns
    // The file holds Base64 around one JSON object, keyed by setting name. All 7 settings are
    // written, not just the changed one.
    auto written = lang::json::Parse(*lang::Base64Decode(ReadFile(setting->SettingPath())));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size(), 7u);
    EXPECT_EQ((*written)["MusicOn"],
              lang::json::Parse(R"({"IntValue":0,"FloatValue":0,"BoolValue":false,"StringValue":null})"));
    EXPECT_EQ((*written)["UIHeight"]["IntValue"], 1280);

    // Drops the first object's pause handler, since that object is still alive and would go on
    // writing the same file.
    fw::App::OnAppPause.Clear();
    auto next = Start();  // the file now wins over the asset
    EXPECT_FALSE(Get(*next, "MusicOn").BoolValue);
    EXPECT_EQ(Get(*next, "UIWidth").IntValue, 720);
}

TEST_F(AppSettingTest, WithoutAnAssetTheMapStartsEmptyAndCodeSetsTheValues) {
    UseDefaultsAsset(std::nullopt);
    auto setting = Start();
    fw::SettingField field;
    EXPECT_FALSE(setting->TryGetSetting("MusicOn", field));
    EXPECT_TRUE(setting->GetAllSetting().empty());

    // Each setter changes its own member and keeps the others.
    setting->SetSetting("MusicVolume", 1);
    setting->SetSetting("MusicVolume", true);
    setting->SetSetting("MusicVolume", "x");
    setting->SetSetting("MusicVolume", 0.5);
    field = Get(*setting, "MusicVolume");
    EXPECT_EQ(field.IntValue, 1);
    EXPECT_TRUE(field.BoolValue);
    EXPECT_EQ(field.StringValue, "x");
    EXPECT_EQ(field.FloatValue, 0.5f);
    setting->SetSetting("SoundOn", true);
    field = Get(*setting, "SoundOn");
    EXPECT_EQ(field.IntValue, 0);
    EXPECT_EQ(field.FloatValue, 0.0f);
    EXPECT_FALSE(field.StringValue);

    fw::App::Pause(true);
    fw::App::OnAppPause.Clear();
    auto next = Start();
    EXPECT_EQ(Get(*next, "MusicVolume").StringValue, "x");
    EXPECT_EQ(Get(*next, "MusicVolume").FloatValue, 0.5f);
}

TEST_F(AppSettingTest, AssetThatDoesNotDecodeIsLoggedAndLeavesTheMapEmpty) {
    // One text for each stage that can fail: not Base64 at all, Base64 around cut-off JSON, and
    // valid JSON with a list where a setting object belongs.
    for (const std::string& text : {std::string("@@@"), lang::Base64Encode("{\"MusicOn\":"),
                                    lang::Base64Encode(R"({"MusicOn":[1]})")}) {
        SCOPED_TRACE(text);
        UseDefaultsAsset(text);
        engine::LogCapture log;
        auto setting = Start();
        EXPECT_TRUE(setting->GetAllSetting().empty());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "GameSetting Data Deserialize Failed , Message "));
        // The event outlives this round's setting object, so its handler has to go before the next
        // round.
        fw::App::OnAppPause.Clear();
    }
}

TEST_F(AppSettingTest, UnreadableFileIsSetAsideAndNotOverwrittenByThePause) {
    // This asset decodes well on purpose: the empty map further down then shows that a broken file
    // does not fall back to the defaults.
    UseDefaultsAsset(lang::Base64Encode(R"({"UIWidth":{"IntValue":1}})"));
    const std::string path = root + "/Save/GameSetting.bytes";
    WriteFile(path, "#broken#");
    engine::LogCapture log;
    auto setting = Start();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "加载错误 , 消息 : "));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "GameSetting无法读取,原文件已另存为 " + path + ".bad"));
    EXPECT_TRUE(setting->GetAllSetting().empty());  // the defaults asset is for a first start only
    setting->SetSetting("SoundOn", true);
    // The pause writes a new file at the original path, while the broken text stays unchanged
    // under the .bad name.
    fw::App::Pause(true);
    EXPECT_EQ(ReadFile(path + ".bad"), "#broken#");
    EXPECT_TRUE(Exists(path));
}

}  // namespace
