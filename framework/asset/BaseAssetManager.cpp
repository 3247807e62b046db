/*
 * Loads bundles, and assets out of them or out of the built-in resources, both at once and through
 * coroutines. Either bundle path first loads the dependencies named by the manifest, then the
 * file, and stores the result in one shared cache under the lower-case name. Asynchronous callers
 * of a name already being read queue their callbacks in a second map and are all answered when
 * that read ends. Initialize has to come before any bundle load, because the loaders use the
 * manifest without checking it. A failure is logged and handed on as null, so waiting requests
 * still complete.
 */
#include "framework/asset/BaseAssetManager.h"

#include <algorithm>

#include "framework/asset/AssetPath.h"
#include "framework/core/LogUtil.h"
#include "framework/singleton/NodeSingleton.h"
#include "framework/util/CoroutineUtil.h"
#include "platform/assets/Resources.h"

namespace fw {

namespace {

// "UI/Lobby/Main" gives "Main", a path without a slash comes back whole, and one ending in a slash
// gives an empty string.
std::string LastSegment(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool InChain(const std::vector<std::string>& chain, const std::string& name) {
    return std::find(chain.begin(), chain.end(), name) != chain.end();
}

void LogCycle(const std::string& bundle, const std::string& dependency) {
    LogUtil::LogWaring("AB包" + bundle + "的依赖" + dependency + "形成循环依赖,不再重复加载");
}

// The manifest bundle: the folder named like the last segment of the bundle folder, "Assets".
std::string ManifestPath() {
    // A bundle folder ending in "/Android/Assets" gives a manifest path ending in
    // "/Android/Assets/Assets".
    const std::string bundlePath = AssetPath::AssetBundlePath();
    return bundlePath + "/" + LastSegment(bundlePath);
}

}  // namespace

void BaseAssetManager::PrepareAhead() { assets::AssetBundle::PrepareAhead({ManifestPath()}); }

void BaseAssetManager::Initialize() {
    assetBundles.clear();
    loadingAssetBundle.clear();

    const std::string manifestPath = ManifestPath();
    std::shared_ptr<assets::AssetBundleManifest> manifest;
    if (auto bundle = assets::AssetBundle::LoadFromFile(manifestPath)) {
        auto found = bundle->LoadAllAssets<assets::AssetBundleManifest>();
        if (!found.empty()) manifest = found.front();
        // False keeps the loaded objects: the manifest taken from this bundle stays in use after
        // the bundle is closed.
        bundle->Unload(false);
    }
    if (!manifest) {
        // Without it bundles still load, only without their dependencies; the rest of start-up goes on.
        LogUtil::LogError("AssetManager::Initialize->AB包清单" + manifestPath +
                          "加载失败,AB包的依赖将不会被加载");
        // An empty manifest rather than null, since the loaders call it directly.
        manifest = assets::AssetBundleManifest::Create({});
    }
    assetBundleManifest = std::move(manifest);

    // Engine-object singletons that name a template take it from the built-in resources.
    NodeSingletonCreator::SetTemplateInstantiator([](const std::string& path) -> engine::GameObject* {
        // Captures nothing of this manager, so the stored function does not depend on its
        // lifetime. A missing template yields null.
        auto source = assets::Resources::Load<assets::GameObjectTemplate>(path);
        return source ? source->Instantiate() : nullptr;
    });
}

std::shared_ptr<assets::AssetBundle> BaseAssetManager::CachedBundle(const std::string& lowerName) const {
    auto it = assetBundles.find(lowerName);
    return it == assetBundles.end() ? nullptr : it->second;
}

// ---- built-in resources

std::shared_ptr<assets::Asset> BaseAssetManager::LoadResource(const std::string& resPath,
                                                              const assets::AssetType& type) {
    std::shared_ptr<assets::Asset> asset = assets::Resources::Load(resPath, type);
    if (!asset) LogUtil::LogError("资源" + resPath + "不存在,请检查配置或资源");
    return asset;
}

void BaseAssetManager::LoadResourceAsync(const std::string& resPath, const assets::AssetType& type,
                                         std::shared_ptr<AssetRequestBase> request) {
    auto load = assets::Resources::LoadAsync(resPath, type);
    // The callback holds its own reference to the request, keeping it alive until the load ends.
    // It completes the request even without an asset; otherwise a routine yielding it would wait
    // forever.
    load->OnCompleted([resPath, request](engine::AsyncOperation& done) {
        const std::shared_ptr<assets::Asset>& asset = static_cast<assets::ResourceRequest&>(done).asset();
        if (!asset) LogUtil::LogError("资源" + resPath + "不存在,请检查配置或资源");
        if (request) request->Complete(asset);
    });
}

// ---- bundles

std::shared_ptr<assets::AssetBundle> BaseAssetManager::LoadAssetBundle(const std::string& abName) {
    std::vector<std::string> chain;
    return LoadAssetBundle(abName, chain);
}

// Works depth first, with chain holding the names on the current path. If a needs b and b needs a,
// loading a reaches b with chain [a, b], finds a there, logs the cycle and skips it; b is then
// loaded, and a after it. A dependency that fails is logged by its own call and does not stop this
// bundle.
std::shared_ptr<assets::AssetBundle> BaseAssetManager::LoadAssetBundle(const std::string& abName,
                                                                       std::vector<std::string>& chain) {
    const std::string name = assets::ToLower(abName);
    chain.push_back(name);
    for (const std::string& dependency : assetBundleManifest->GetAllDependencies(abName)) {
        if (assetBundles.contains(dependency)) continue;
        if (InChain(chain, dependency)) {
            LogCycle(name, dependency);
            continue;
        }
        LoadAssetBundle(dependency, chain);
    }
    // Removed once its dependencies are done, so that a bundle reached again from a sibling is not
    // mistaken for a cycle.
    chain.pop_back();

    // Checked after the dependencies, so a call for a cached bundle still loads those that have
    // since been released.
    if (auto cached = CachedBundle(name)) return cached;
    const std::string path = AssetPath::AssetBundlePath() + "/" + name;
    auto bundle = assets::AssetBundle::LoadFromFile(path);
    if (!bundle) {
        LogUtil::LogError("AB包" + path + "加载失败");
        return nullptr;
    }
    LogUtil::Log("AB包" + name + "加载成功");
    // Only successes are cached; a failed name is tried again on the next call.
    assetBundles[name] = bundle;
    return bundle;
}

std::shared_ptr<AssetRequest<assets::AssetBundle>> BaseAssetManager::LoadAssetBundleAsync(
    const std::string& abName) {
    const std::string name = assets::ToLower(abName);
    auto request = std::make_shared<AssetRequest<assets::AssetBundle>>();
    // A cached bundle gives a request that is already done, and its dependencies are not looked at
    // again.
    if (auto cached = CachedBundle(name)) {
        request->SetAsset(cached);
        return request;
    }
    StartAssetBundleLoad(
        name,
        [request](std::shared_ptr<assets::AssetBundle> bundle) { request->SetAsset(std::move(bundle)); }, {});
    return request;
}

void BaseAssetManager::StartAssetBundleLoad(const std::string& name, BundleCallback callback,
                                            std::vector<std::string> chain) {
    CoroutineUtil::StartCoroutine(LoadAssetBundleAsyncRoutine(name, std::move(callback), std::move(chain)));
}

// Parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle across a yield.
engine::Routine BaseAssetManager::LoadAssetBundleAsyncRoutine(std::string name, BundleCallback callback,
                                                              std::vector<std::string> chain) {
    chain.push_back(name);
    // Shared with the dependency callbacks, which may still run after this routine has stopped
    // waiting and finished. With two dependencies the count starts at 2; if one loads and the
    // other fails, it stays at 1 and the failed flag ends the wait.
    auto pending = std::make_shared<int>(0);
    auto failed = std::make_shared<bool>(false);
    for (const std::string& dependency : assetBundleManifest->GetDirectDependencies(name)) {
        const std::string dependencyName = assets::ToLower(dependency);
        if (assetBundles.contains(dependencyName)) continue;
        if (InChain(chain, dependencyName)) {
            LogCycle(name, dependencyName);
            continue;
        }
        // Counted before the start, so the callback's decrement cannot come first.
        ++*pending;
        StartAssetBundleLoad(
            dependencyName,
            [pending, failed, dependencyName](std::shared_ptr<assets::AssetBundle> bundle) {
                if (bundle) {
                    --*pending;
                } else {
                    LogUtil::LogError("依赖加载失败 , 依赖名 " + dependencyName);
                    *failed = true;
                }
            },
            chain);
    }
    // A failed dependency ends the wait; the bundle itself is still loaded.
    while (*pending > 0 && !*failed) co_yield nullptr;

    // Looked up only after the wait, as another routine may have begun this file in the meantime.
    // No yield lies between here and the new entry below, so two routines cannot both start the
    // read.
    if (auto inFlight = loadingAssetBundle.find(name); inFlight != loadingAssetBundle.end()) {
        inFlight->second.push_back(std::move(callback));
        co_return;
    }
    if (auto cached = CachedBundle(name)) {  // loaded synchronously meanwhile
        if (callback) callback(cached);
        co_return;
    }
    // The entry itself marks the name as in flight, so it must exist before the yield.
    loadingAssetBundle[name].push_back(std::move(callback));
    auto load = assets::AssetBundle::LoadFromFileAsync(AssetPath::AssetBundlePath() + "/" + name);
    co_yield load;

    // The list is taken out and its entry erased before any callback runs, so a callback asking
    // for this name again does not join a read that is already over.
    std::vector<BundleCallback> callbacks = std::move(loadingAssetBundle[name]);
    loadingAssetBundle.erase(name);
    std::shared_ptr<assets::AssetBundle> bundle = load->assetBundle();
    if (bundle) {
        LogUtil::Log("AB包" + name + "加载成功");
        // A synchronous load may have filled the cache during the yield; its bundle wins, so that
        // all callers share one object.
        if (auto cached = CachedBundle(name)) {
            bundle = cached;
        } else {
            assetBundles[name] = bundle;
        }
    } else {
        LogUtil::LogError("AB包" + name + "加载失败");
    }
    // Runs on failure too, with null: this is how a dependent bundle learns that its dependency
    // failed.
    for (const BundleCallback& each : callbacks)
        if (each) each(bundle);
}

// Leaves the bundle's dependencies cached; a name that is not cached is ignored.
void BaseAssetManager::ReleaseAssetBundle(const std::string& abName, bool unloadAllLoadedObjects) {
    auto it = assetBundles.find(assets::ToLower(abName));
    if (it == assetBundles.end()) return;
    it->second->Unload(unloadAllLoadedObjects);
    assetBundles.erase(it);
}

void BaseAssetManager::Unload(const std::string& abName, bool unloadAllLoadedObjects) {
    auto it = assetBundles.find(abName);
    if (it != assetBundles.end()) it->second->Unload(unloadAllLoadedObjects);
}

void BaseAssetManager::Clear() {
    // True takes the objects loaded from the bundles along with them. The manifest stays, so
    // bundles can be loaded again afterwards.
    for (auto& [name, bundle] : assetBundles) bundle->Unload(true);
    assetBundles.clear();
}

// ---- assets of bundles

std::shared_ptr<assets::Asset> BaseAssetManager::LoadAsset(const std::string& abName,
                                                           const std::string& resPath,
                                                           const assets::AssetType& type) {
    std::shared_ptr<assets::AssetBundle> bundle = CachedBundle(assets::ToLower(abName));
    if (!bundle) bundle = LoadAssetBundle(abName);
    if (!bundle) {
        LogUtil::LogError("AB包" + abName + "不存在，请检查配置或资源");
        return nullptr;
    }
    // Assets are looked up by their last path segment alone: "UI/Lobby/Main" asks the bundle for
    // "Main".
    std::shared_ptr<assets::Asset> asset = bundle->LoadAsset(LastSegment(resPath), type);
    if (!asset) LogUtil::LogError(resPath + "不存在，AB包名字为" + abName + ",请检查配置或资源");
    return asset;
}

void BaseAssetManager::LoadAssetAsync(const std::string& abName, const std::string& resPath,
                                      const assets::AssetType& type,
                                      std::shared_ptr<AssetRequestBase> request) {
    const std::string name = assets::ToLower(abName);
    if (auto cached = CachedBundle(name)) {
        CoroutineUtil::StartCoroutine(LoadAssetRoutine(cached, abName, resPath, type, request));
        return;
    }
    // Two steps in sequence: the bundle with its dependencies, then the asset in a routine of its
    // own. Without a bundle the second step is skipped and the request completes empty.
    StartAssetBundleLoad(
        name,
        [abName, resPath, type, request](std::shared_ptr<assets::AssetBundle> bundle) {
            if (bundle) {
                CoroutineUtil::StartCoroutine(LoadAssetRoutine(bundle, abName, resPath, type, request));
            } else if (request) {
                request->Complete(nullptr);
            }
        },
        {});
}

// Its by-value bundle keeps the object referenced while the asset load is pending. Being static,
// it needs no manager when it resumes.
engine::Routine BaseAssetManager::LoadAssetRoutine(std::shared_ptr<assets::AssetBundle> bundle,
                                                   std::string abName, std::string resPath,
                                                   assets::AssetType type,
                                                   std::shared_ptr<AssetRequestBase> request) {
    auto load = bundle->LoadAssetAsync(LastSegment(resPath), type);
    co_yield load;
    const std::shared_ptr<assets::Asset>& asset = load->asset();
    if (!asset) LogUtil::LogError("资源" + resPath + "不存在，AB包名字为" + abName + ",请检查配置或资源");
    if (request) request->Complete(asset);
}

}  // namespace fw
