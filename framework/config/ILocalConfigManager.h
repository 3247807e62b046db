#pragma once
// The local configuration tables: looked up by record type (the table named after it) or by table
// name, a row by its position in the file (0-based, not its Id) or by predicate, or the whole table.
// A row that is not a T counts as absent. Lookups answer nullptr / nullopt and never throw, also
// before the tables are loaded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigTable.h"
#include "framework/core/IGameModule.h"
#include "lang/TypeName.h"

namespace fw {

// The eight lookups over tables found by name, shared by the local and the remote table modules.
class ConfigLookup {
public:
    virtual ~ConfigLookup() = default;

    template <class T>
    T* GetConfig(int key) {
        return GetConfig<T>(TableName<T>(), key);
    }
    // nullptr at once for an empty predicate.
    template <class T>
    T* GetConfig(const Predicate<T>& match) {
        return match ? GetConfig<T>(TableName<T>(), match) : nullptr;
    }
    template <class T>
    T* GetConfig(const std::string& configName, int key) {
        ConfigTable* table = FindTable(configName);
        return table ? dynamic_cast<T*>(table->Row(key)) : nullptr;
    }
    template <class T>
    T* GetConfig(const std::string& configName, const Predicate<T>& match) {
        ConfigTable* table = FindTable(configName);
        if (!table || !match) return nullptr;
        for (int i = 0; i < table->Count(); ++i) {
            T* row = dynamic_cast<T*>(table->Row(i));
            if (match(row)) return row;
        }
        return nullptr;
    }

    // The stored table, the same array on every call; nullptr when absent or when its record type is
    // not a T (or derived from one).
    template <class T>
    const std::vector<T*>* GetConfigList() {
        return GetConfigList<T>(TableName<T>());
    }
    template <class T>
    const std::vector<T*>* GetConfigList(const std::string& configName) {
        ConfigTable* table = FindTable(configName);
        return table ? table->View<T>() : nullptr;
    }
    // A new list of the accepted rows in table order; nullopt when none is accepted, and at once for an
    // empty predicate.
    template <class T>
    std::optional<std::vector<T*>> GetConfigList(const Predicate<T>& match) {
        if (!match) return std::nullopt;
        return GetConfigList<T>(TableName<T>(), match);
    }
    template <class T>
    std::optional<std::vector<T*>> GetConfigList(const std::string& configName, const Predicate<T>& match) {
        ConfigTable* table = FindTable(configName);
        if (!table || !match) return std::nullopt;
        std::vector<T*> accepted;
        for (int i = 0; i < table->Count(); ++i) {
            T* row = dynamic_cast<T*>(table->Row(i));
            if (match(row)) accepted.push_back(row);
        }
        if (accepted.empty()) return std::nullopt;
        return accepted;
    }

protected:
    // The loaded table of that name, or nullptr.
    virtual ConfigTable* FindTable(std::string_view configName) = 0;

private:
    template <class T>
    static std::string TableName() {
        return std::string(lang::TypeName<T>());
    }
};

class ILocalConfigManager : public IGameModule, public ConfigLookup {
public:
    // True once every table has finished loading, whether it loaded or not.
    virtual bool Loaded() const = 0;
};

}  // namespace fw
