#include "framework/data/AppSetting.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/SaveUtil.h"
#include "framework/util/BuiltinText.h"
#include "lang/Base64.h"
#include "lang/Json.h"
#include "platform/assets/Resources.h"

namespace fw {

using Fields = std::map<std::string, SettingField>;

namespace {

// Setting by setting, so that one that does not read costs only itself; the file as it was is kept
// beside it before the next pause writes over it.
Fields ReadFields(const std::string& settingPath, const std::map<std::string, lang::json::Json>& loaded) {
    Fields fields;
    bool copyKept = false;
    for (const auto& [name, value] : loaded) {
        std::string error;
        std::optional<SettingField> field = lang::json::FromJson<SettingField>(value, &error);
        if (field) {
            fields.emplace(name, std::move(*field));
            continue;
        }
        std::string kept;
        if (!copyKept) {
            std::string copyError;
            copyKept = SaveUtil::KeepBadCopy(settingPath, &copyError);
            kept = copyKept ? "原文件已另存为 " + SaveUtil::SetAsidePath(settingPath)
                            : "原文件另存失败 : " + copyError;
        } else {
            kept = "原文件已另存为 " + SaveUtil::SetAsidePath(settingPath);
        }
        LogUtil::LogError("GameSetting读取失败 , 文件 = " + settingPath + " , 键 = " + name +
                          " , 消息 : " + error + " ; 该项使用默认值," + kept);
    }
    return fields;
}

// The default settings as text, decoded and read: throws on a text that is not Base-64 or not settings.
Fields ReadDefaults(const std::string& asset) {
    std::optional<std::string> bytes = lang::Base64Decode(asset);
    if (!bytes) throw std::runtime_error("The input is not a valid Base-64 string");
    std::string error;
    std::optional<Fields> parsed = lang::json::Read<Fields>(*bytes, &error);
    if (!parsed) throw std::runtime_error(error);
    return std::move(*parsed);
}

// The defaults read on a worker at launch, with the text they were read from; taken once, by a load
// whose text is the same.
struct DefaultsAhead {
    std::mutex mutex;
    std::string text;
    std::optional<Fields> fields;
};

DefaultsAhead& defaultsAhead() {
    static DefaultsAhead* ahead = new DefaultsAhead();
    return *ahead;
}

std::optional<Fields> TakeDefaultsAhead(const std::string& text) {
    DefaultsAhead& ahead = defaultsAhead();
    std::lock_guard lock(ahead.mutex);
    if (!ahead.fields || ahead.text != text) return std::nullopt;
    std::optional<Fields> fields = std::move(ahead.fields);
    ahead.fields.reset();
    ahead.text.clear();
    return fields;
}

}  // namespace

AppSetting::AppSetting()
    : settingPath(SaveUtil::CurrentSaveData() + "/GameSetting.bytes"), editorPath(kEditorPath) {}

void AppSetting::PrepareAhead() {
    assets::Resources::PrepareAhead(kEditorPath, [](const std::vector<assets::AssetFile>& files) {
        const std::optional<std::size_t> at = BuiltinText::TextAmong(files, kEditorPath);
        if (!at) return;
        const std::string& text = files[*at].bytes;
        Fields fields;
        try {
            fields = ReadDefaults(text);
        } catch (const std::exception&) {
            return;  // the load reads it again and reports it
        }
        DefaultsAhead& ahead = defaultsAhead();
        std::lock_guard lock(ahead.mutex);
        ahead.text = text;
        ahead.fields = std::move(fields);
    });
}

void AppSetting::Initialize() {
    App::OnAppPause.Add(lang::Action(this, &AppSetting::OnAppPause));
    Load();
}

void AppSetting::Load() {
    SaveUtil::RemoveStaleTemp(settingPath);
    std::error_code ec;
    if (std::filesystem::exists(settingPath, ec)) {
        if (auto loaded = SaveUtil::Load<std::map<std::string, lang::json::Json>>(settingPath)) {
            fields = ReadFields(settingPath, *loaded);
            return;
        }
        // Keep the unreadable file for recovery instead of letting the next pause overwrite it.
        std::string error;
        if (SaveUtil::SetAside(settingPath, &error)) {
            LogUtil::LogWaring("GameSetting无法读取,原文件已另存为 " + SaveUtil::SetAsidePath(settingPath));
        } else {
            LogUtil::LogError("GameSetting无法读取,原文件另存失败 : " + error);
        }
        fields.clear();
        return;
    }
    if (!LoadDefaults()) fields.clear();
}

bool AppSetting::LoadDefaults() {
    // The asset module is not initialized yet; built-in text loads work before that.
    std::optional<std::string> asset = BuiltinText::Load(editorPath);
    if (!asset) return false;
    if (std::optional<Fields> ahead = TakeDefaultsAhead(*asset)) {
        fields = std::move(*ahead);
        return true;
    }
    try {
        fields = ReadDefaults(*asset);
        return true;
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("GameSetting Data Deserialize Failed , Message ") + e.what());
        return false;
    }
}

void AppSetting::OnAppPause() { SaveUtil::Save(settingPath, fields); }

void AppSetting::SetSetting(const std::string& name, int value) { fields[name].IntValue = value; }
void AppSetting::SetSetting(const std::string& name, float value) { fields[name].FloatValue = value; }
void AppSetting::SetSetting(const std::string& name, bool value) { fields[name].BoolValue = value; }
void AppSetting::SetSetting(const std::string& name, const std::string& value) {
    fields[name].StringValue = value;
}

bool AppSetting::TryGetSetting(const std::string& name, SettingField& field) const {
    auto it = fields.find(name);
    if (it == fields.end()) return false;
    field = it->second;
    return true;
}

}  // namespace fw
