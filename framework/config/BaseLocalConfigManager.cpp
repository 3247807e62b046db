#include "framework/config/BaseLocalConfigManager.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/asset/IAssetsManager.h"
#include "framework/config/ConfigType.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/util/CoroutineUtil.h"
#include "platform/engine/Arrival.h"
#include "platform/engine/MainThread.h"

namespace fw {

void BaseLocalConfigManager::Initialize() {
    if (loaded) return;
    configsMap = std::make_unique<std::map<std::string, ConfigTable, std::less<>>>();
    CoroutineUtil::StartCoroutine(LoadAll());
}

void BaseLocalConfigManager::Terminate() {
    if (configsMap) configsMap->clear();
}

std::vector<ConfigType> BaseLocalConfigManager::ConfigTypes() const { return {}; }

ConfigTable* BaseLocalConfigManager::FindTable(std::string_view configName) {
    if (!configsMap) return nullptr;
    auto it = configsMap->find(configName);
    return it == configsMap->end() ? nullptr : &it->second;
}

engine::Routine BaseLocalConfigManager::LoadAll() {
    const std::vector<ConfigType> types = ConfigTypes();
    auto finished = std::make_shared<std::size_t>(0);
    for (const ConfigType& type : types) {
        CoroutineUtil::StartCoroutine(LoadTable(type, [finished] { ++*finished; }));
    }
    while (*finished < types.size()) co_yield nullptr;
    loaded = true;
}

engine::Routine BaseLocalConfigManager::LoadTable(ConfigType type, std::function<void()> completed) {
    const std::string failed = "加载配置" + type.name + "失败 ,Error Message : ";
    IAssetsManager* assetsManager = App::Module<IAssetsManager>();
    if (!assetsManager) {
        LogUtil::LogError(failed + "no asset module");
        completed();
        co_return;
    }
    auto request = assetsManager->LoadAsync<assets::TextAsset>(TablePath(type.name));
    co_yield request;
    // A missing resource has been logged by the asset module.
    if (std::shared_ptr<assets::TextAsset> text = request->Asset()) {
        // The board tables take milliseconds to read: that runs on a worker, so that no frame of the
        // start-up waits for it; the table joins the map here, on the main thread.
        struct Parse {
            bool landed = false;  // main thread only
            std::optional<ConfigTable> table;
            std::optional<std::string> error;
        };
        auto parse = std::make_shared<Parse>();
        // No game time passes while the worker reads, and the table joins when the answer lands (the
        // next frame), not when the worker happens to be done: the same frame on any machine.
        const engine::Arrival arrival = engine::Arrival::Begin(0);
        engine::Worker::Run([parse, text, read = type.read, arrival] {
            try {
                parse->table = read(text->text());
            } catch (const std::exception& e) {
                parse->error = e.what();
            }
            arrival.Land([parse] { parse->landed = true; });
        });
        while (!parse->landed) co_yield nullptr;
        try {
            if (parse->error) throw std::runtime_error(*parse->error);
            if (parse->table) {
                if (!configsMap) throw std::runtime_error("the tables were not initialized");
                if (configsMap->contains(type.name)) {
                    throw std::runtime_error("An item with the same key has already been added. Key: " +
                                             type.name);
                }
                configsMap->emplace(type.name, std::move(*parse->table));
            }
        } catch (const std::exception& e) {
            LogUtil::LogError(failed + e.what());
        }
    }
    completed();
}

}  // namespace fw
