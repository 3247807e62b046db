/*
 * Fetches versioned JSON tables over HTTP, or reads them back from the device, into a map for
 * lookups by name. SyncConfig checks the names, then starts one of two paths on a worker:
 * RunCacheLoad when the versions agree, RunDownload otherwise. Both lead to RunPerTable, which
 * runs one task per table and lets Finish report a single result. mapMutex guards the map because
 * tasks add tables while other threads look them up.
 */
#include "framework/config/BaseRemoteConfigManager.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <future>
#include <utility>

#include "framework/core/LogUtil.h"
#include "framework/data/SaveUtil.h"
#include "platform/engine/MainThread.h"
#include "platform/http/HttpClient.h"

namespace fw {

namespace {

// What a default HTTP client allows a whole request.
constexpr std::chrono::seconds kTimeout{30};

std::string FileName(const ConfigType& type) { return type.name + ".json"; }

std::string NetworkError(const std::string& version, const ConfigType& type) {
    return "请求配置表version:" + version + "/" + FileName(type) + "错误 , 网络请求错误";
}
std::string ThrownError(const std::string& version, const ConfigType& type, const std::string& what) {
    return "请求配置表version:" + version + "/" + FileName(type) + "错误 , 错误信息 : " + what;
}

}  // namespace

// Compares ASCII ranges directly, so the locale has no say and bytes of non-ASCII text fail. For
// example 1.0.3 passes, while a/b stops at the slash.
bool BaseRemoteConfigManager::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Like Terminate, destroys the tables, so a row or table pointer from an earlier lookup must not
// be used afterwards.
void BaseRemoteConfigManager::Initialize() {
    std::lock_guard lock(mapMutex);
    configMap.clear();
}

void BaseRemoteConfigManager::Terminate() {
    std::lock_guard lock(mapMutex);
    configMap.clear();
}

// The lock covers only the search. The returned pointer stays valid while other tables arrive,
// because AddTable never replaces an entry, and lasts until Initialize or Terminate clears the
// map.
ConfigTable* BaseRemoteConfigManager::FindTable(std::string_view configName) {
    std::lock_guard lock(mapMutex);
    auto it = configMap.find(configName);
    return it == configMap.end() ? nullptr : it->second.get();
}

void BaseRemoteConfigManager::AddTable(ConfigTable table) {
    std::lock_guard lock(mapMutex);
    std::string name = table.Name();
    configMap.try_emplace(std::move(name), std::make_unique<ConfigTable>(std::move(table)));
}

std::string BaseRemoteConfigManager::CachePath(const std::string& version, const std::string& table) {
    return GetLocalRootPath() + "/" + version + "/" + table + ".json";
}

void BaseRemoteConfigManager::SyncConfig() {
    const std::string remote = GetRemoteVersion();
    const std::string local = GetLocalVersion();
    if (remote.empty()) {
        LogUtil::LogError("同步网络配置表失败，未找到版本号");
        return;
    }
    if (!IsPlainName(remote)) {
        LogUtil::LogError("同步网络配置表失败，版本号不合法: " + remote);
        return;
    }
    // Checked before any work starts, because each name becomes part of a URL and a file path. A
    // refusal here or above only logs; OnLoadCompleted is not called.
    for (const ConfigType& type : ConfigTypes()) {
        if (!IsPlainName(type.name)) {
            LogUtil::LogError("同步网络配置表失败，配置表名不合法: " + type.name);
            return;
        }
    }
    // Equality means local has passed the check on remote too. The lambdas copy the version
    // because they may outlast this call, but they hold a plain this, so the manager must outlive
    // the load.
    if (remote == local)
        engine::Worker::Run([this, local] { RunCacheLoad(local); });
    else
        engine::Worker::Run([this, remote] { RunDownload(remote); });
}

// answers[i] belongs to types[i]. One failure leaves the local version unchanged, though tables
// that did arrive stay available for lookup.
void BaseRemoteConfigManager::Finish(const std::string& version, const std::vector<ConfigType>& types,
                                     const std::vector<bool>& answers) {
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!answers[i]) {
            OnLoadCompleted(false);
            return;
        }
    }
    // The order lets OnLoadCompleted find the version stored and Loaded already true.
    SetLocalVersion(version);
    loaded = true;
    OnLoadCompleted(true);
}

bool BaseRemoteConfigManager::LoadFromCache(const std::string& version, const ConfigType& type) {
    try {
        std::optional<std::string> text = SaveUtil::Load<std::string>(CachePath(version, type.name));
        std::optional<ConfigTable> table = text ? type.read(*text) : std::nullopt;
        if (!table) {
            LogUtil::LogError(NetworkError(version, type));
            return false;
        }
        // A table that is loaded already stays: syncing an unchanged version again succeeds.
        AddTable(std::move(*table));
        return true;
    } catch (const std::exception& e) {
        LogUtil::LogError(ThrownError(version, type, e.what()));
        return false;
    }
}

void BaseRemoteConfigManager::RunCacheLoad(std::string version) {
    const std::vector<ConfigType> types = ConfigTypes();
    // One absent file sends the whole version to download, cached tables included. The error_code
    // overload makes a failed check count as absent instead of throwing.
    for (const ConfigType& type : types) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(CachePath(version, type.name), ec)) {
            RunDownload(std::move(version));
            return;
        }
    }
    RunPerTable(version, types, &BaseRemoteConfigManager::LoadFromCache);
}

bool BaseRemoteConfigManager::Download(const std::string& version, const ConfigType& type) {
    try {
        http::Request request;
        request.url = GetRemoteRootPath() + "/" + version + "/" + FileName(type);
        http::Response response = http::HttpClient::Perform(request, kTimeout);
        // Only 200 is accepted, so a 204 or 304 fails too.
        if (response.Failed() || response.status != 200) {
            LogUtil::LogError(NetworkError(version, type));
            return false;
        }
        // Parsed before it is cached, so a broken download never becomes the cache of its version.
        std::optional<ConfigTable> table = type.read(response.body);
        if (!table) {
            LogUtil::LogError(NetworkError(version, type));
            return false;
        }
        SaveUtil::AsyncSave(CachePath(version, type.name), response.body);
        AddTable(std::move(*table));
        return true;
    } catch (const std::exception& e) {
        LogUtil::LogError(ThrownError(version, type, e.what()));
        return false;
    }
}

void BaseRemoteConfigManager::RunDownload(std::string version) {
    RunPerTable(version, ConfigTypes(), &BaseRemoteConfigManager::Download);
}

// Blocks the calling worker until every task has answered, which is what lets the tasks take
// version and type by reference. Futures are read in table order, so answers line up with types
// whichever task ends first.
void BaseRemoteConfigManager::RunPerTable(const std::string& version, const std::vector<ConfigType>& types,
                                          TableStep step) {
    std::vector<std::future<bool>> tasks;
    for (const ConfigType& type : types)
        tasks.push_back(
            std::async(std::launch::async, [this, step, &version, &type] { return (this->*step)(version, type); }));
    std::vector<bool> answers;
    for (auto& task : tasks) answers.push_back(task.get());
    Finish(version, types, answers);
}

}  // namespace fw
