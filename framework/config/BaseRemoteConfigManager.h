#pragma once
// Configuration tables fetched from a web server by version and cached on the device: one JSON array
// per record type under remote root + "/" + version + "/" + table + ".json", kept after download in
// local root + "/" + version + "/" + table + ".json" (a saved text value), so the next start with the
// same version reads the cache. Lookups are those of the local tables.
//
// SyncConfig returns at once; the load runs on worker threads, one task per table, in parallel.
// SetLocalVersion and OnLoadCompleted run on a worker thread: a subclass that touches the engine
// there moves to the main thread itself. Lookups during a load see the tables that have arrived.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigType.h"
#include "framework/config/ILocalConfigManager.h"
#include "framework/core/IGameModule.h"

namespace fw {

// Marks a record type as a remote table.
class IRemoteConfig : public IConfig {};

class IRemoteConfigManager : public IGameModule, public ConfigLookup {
public:
    virtual void SyncConfig() = 0;
    virtual bool Loaded() const = 0;
};

class BaseRemoteConfigManager : public IRemoteConfigManager {
public:
    bool Loaded() const final { return loaded; }
    void SyncConfig() override;
    void Initialize() override;
    void Update(float) override {}
    void Terminate() override;

    // A version or table name that can stand as one path segment: letters, digits, '.', '_' and '-',
    // and not "." or "..". Anything else could reach outside the cache folder.
    static bool IsPlainName(std::string_view name);

protected:
    virtual std::string GetRemoteVersion() = 0;
    virtual std::string GetLocalVersion() = 0;
    virtual void SetLocalVersion(const std::string& version) = 0;
    virtual std::string GetRemoteRootPath() = 0;
    virtual std::string GetLocalRootPath() = 0;
    virtual void OnLoadCompleted(bool success) = 0;
    // The remote tables, in order; each type implements IRemoteConfig.
    virtual std::vector<ConfigType> ConfigTypes() const = 0;

    ConfigTable* FindTable(std::string_view configName) final;

private:
    // Adds the table unless its name is present already (then the present one stays).
    void AddTable(ConfigTable table);
    bool LoadFromCache(const std::string& version, const ConfigType& type);
    bool Download(const std::string& version, const ConfigType& type);
    void Finish(const std::string& version, const std::vector<ConfigType>& types, const std::vector<bool>& answers);
    void RunCacheLoad(std::string version);
    void RunDownload(std::string version);
    // Runs step for every table at once, then finishes the version with their answers.
    using TableStep = bool (BaseRemoteConfigManager::*)(const std::string& version, const ConfigType& type);
    void RunPerTable(const std::string& version, const std::vector<ConfigType>& types, TableStep step);
    std::string CachePath(const std::string& version, const std::string& table);

    std::atomic<bool> loaded{false};
    std::mutex mapMutex;
    std::map<std::string, std::unique_ptr<ConfigTable>, std::less<>> configMap;
};

}  // namespace fw
