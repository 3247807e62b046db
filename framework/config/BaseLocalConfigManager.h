#pragma once
// The framework's configuration-table module. Initialize starts one asynchronous load per record type
// (the built-in text resource "Config/" + table name); they run side by side, and Loaded turns true
// once all of them have finished.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ILocalConfigManager.h"
#include "platform/engine/Routine.h"

namespace fw {

struct ConfigType;  // framework/config/ConfigType.h

class BaseLocalConfigManager : public ILocalConfigManager {
public:
    bool Loaded() const final { return loaded; }
    void Initialize() override;
    void Update(float) override {}
    // Empties the tables; Loaded keeps its value, so a second Initialize loads nothing.
    void Terminate() override;

    // The built-in resource of a table.
    static std::string TablePath(const std::string& tableName) { return "Config/" + tableName; }

protected:
    // The record types that are tables. Their names must differ: a second table of one name is refused.
    virtual std::vector<ConfigType> ConfigTypes() const;

    ConfigTable* FindTable(std::string_view configName) final;

private:
    engine::Routine LoadAll();
    engine::Routine LoadTable(ConfigType type, std::function<void()> completed);

    bool loaded = false;
    std::unique_ptr<std::map<std::string, ConfigTable, std::less<>>> configsMap;
};

}  // namespace fw
