#pragma once
// The device settings: setting name -> SettingField, in their own save file, written synchronously at
// every pause. A first start without a file takes the default settings asset.
#include <map>
#include <optional>
#include <string>

#include "framework/core/IGameModule.h"
#include "lang/Record.h"

namespace fw {

// A setting uses the member that suits its type; the others stay zero, false and null.
struct SettingField {
    int IntValue = 0;
    float FloatValue = 0;
    bool BoolValue = false;
    std::optional<std::string> StringValue;
};
JSON_RECORD(SettingField, IntValue, FloatValue, BoolValue, StringValue);

class AppSetting final : public IGameModule {
public:
    AppSetting();

    // The default settings asset among the built-in resources.
    static constexpr const char* kEditorPath = "Setting/GameSetting";
    // Starts reading and decoding on a worker the default settings that Initialize reads, so the first
    // frame does not; a load whose text differs from the one read ahead decodes its own.
    static void PrepareAhead();

    std::string Name() const override { return "GameSetting"; }
    int Priority() const override { return 0; }
    void Initialize() override;
    void Update(float) override {}
    void Terminate() override {}

    // Each sets its member and keeps the others; a new name starts from zero, false and null.
    void SetSetting(const std::string& name, int value);
    void SetSetting(const std::string& name, float value);
    void SetSetting(const std::string& name, double value) { SetSetting(name, static_cast<float>(value)); }
    void SetSetting(const std::string& name, bool value);
    void SetSetting(const std::string& name, const std::string& value);
    void SetSetting(const std::string& name, const char* value) { SetSetting(name, std::string(value)); }

    // A copy of the record when the name is present.
    bool TryGetSetting(const std::string& name, SettingField& field) const;
    std::map<std::string, SettingField>& GetAllSetting() { return fields; }

    const std::string& SettingPath() const { return settingPath; }
    const std::string& EditorPath() const { return editorPath; }

private:
    void OnAppPause();
    void Load();
    bool LoadDefaults();

    std::string settingPath;
    std::string editorPath;
    std::map<std::string, SettingField> fields;
};

}  // namespace fw
