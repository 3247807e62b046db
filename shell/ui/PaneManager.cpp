/*
 * Creates windows from UI packages, loading a package and its dependencies when they are first
 * needed. ShowWindow starts a coroutine that waits on a create request and then hands the window
 * to the base class for placing. The request is answered from the window table, or by making an
 * instance, finding its package, building the view and initializing the window with it. packageDic
 * records loaded packages by requested name, and both creation paths look there before loading.
 * ShowWindow may return before the window exists, and a failed creation is logged and yields a
 * null window.
 */
#include "shell/ui/PaneManager.h"

#include "framework/asset/AssetPath.h"
#include "framework/asset/IAssetsManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/util/CoroutineUtil.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetBundle.h"
#include "platform/engine/MainThread.h"
#include "platform/gui/UIConfig.h"
#include "platform/gui/UIPackage.h"
#include "shell/ui/BasePaneScene.h"
#include "shell/ui/BasePaneWindow.h"
#include "views/BinderRegistry.h"

namespace game {

namespace {

// A package comes as two bundles: "loading" gives UI/loading_Desc here and UI/loading_Res below.
// Both must load before the package can be added.
std::string DescBundleName(const std::string& packageName) { return "UI/" + packageName + "_Desc"; }
std::string ResBundleName(const std::string& packageName) { return "UI/" + packageName + "_Res"; }

void LogBundleMissing(const std::string& packageName) {
    fw::LogUtil::LogError(DescBundleName(packageName) + "的Bundle或者" + ResBundleName(packageName) +
                          "的Bundle加载失败");
}

}  // namespace

// ---- module

void PaneManager::Initialize() {
    BasePaneManager::Initialize();
    gui::UIConfig::defaultFont = "微软雅黑";
    packageDic.clear();
}

void PaneManager::Terminate() {
    // The UI root goes first, so the components built from the packages are disposed before the
    // packages themselves are removed.
    BasePaneManager::Terminate();
    RemoveAllPackage();
}

// ---- packages

void PaneManager::PrepareAhead(const std::vector<std::string>& packageNames) {
    // This only warms things up: nothing enters packageDic, so AddPackage still has to load, bind
    // and register each package. For "loading" the description path is the folder plus
    // ui/loading_desc.
    const std::string folder = fw::AssetPath::AssetBundlePath() + "/";
    std::vector<std::string> paths;
    std::vector<std::string> bundles;  // both halves, for the asset module's loads of them
    for (const std::string& name : packageNames) {
        paths.push_back(folder + assets::ToLower(DescBundleName(name)));
        bundles.push_back(paths.back());
        bundles.push_back(folder + assets::ToLower(ResBundleName(name)));
    }
    assets::AssetBundle::PrepareAhead(bundles);
    // The paths are moved into the lambda, because the worker may still be reading them after this
    // function has returned.
    engine::Worker::Run([paths = std::move(paths)] {
        for (const std::string& path : paths) {
            // A bundle of its own: the asset module's bundles belong to the main thread.
            std::shared_ptr<assets::AssetBundle> bundle = assets::AssetBundle::LoadFromFile(path);
            std::shared_ptr<assets::TextAsset> text =
                bundle ? bundle->LoadAsset<assets::TextAsset>("package") : nullptr;
            // A bundle or text that fails to load is passed over without a message.
            if (text) gui::UIPackage::PrepareDescription(text->text());
        }
    });
}

void PaneManager::PreloadPackage(const std::string& packageName) {
    if (packageName.empty()) return;
    AddPackage(packageName);
}

void PaneManager::PreloadPackage(const std::vector<std::string>& packageNames) {
    // The result is dropped: a package that fails shows up in the log only, and the remaining
    // names are still tried.
    for (const std::string& name : packageNames) AddPackage(name);
}

// The names are taken by value, so they live in the coroutine's frame after the caller's list is
// gone. Packages load one at a time, each awaited before the next one starts.
engine::Routine PaneManager::PreloadPackageAsync(std::vector<std::string> packageNames) {
    for (const std::string& name : packageNames) co_yield AddPackageAsync(name);
}

// True means that this package itself is usable. A dependency that fails is logged but does not
// change the result.
bool PaneManager::AddPackage(const std::string& packageName) {
    if (IsPackageLoaded(packageName)) return true;
    auto* assetsManager = fw::App::Module<fw::IAssetsManager>();
    if (!assetsManager) {
        fw::LogUtil::LogWaring("资源管理器未初始化");
        return false;
    }
    auto desc = assetsManager->LoadAssetBundle(assets::ToLower(DescBundleName(packageName)));
    auto res = assetsManager->LoadAssetBundle(assets::ToLower(ResBundleName(packageName)));
    if (!desc || !res) {
        LogBundleMissing(packageName);
        return false;
    }
    gui::UIPackage* package = gui::UIPackage::AddPackage(desc, res);
    // Nothing was registered yet, so a later call tries the load again.
    if (!package) return false;
    // Binding precedes registration, so no window gets a view through packageDic before the
    // generated classes are bound. Otherwise Component<T>() could find a plain component and
    // return nullptr.
    BindPackage(packageName);
    // Registered before its dependencies load, so a dependency cycle ends.
    packageDic[packageName] = package;
    fw::LogUtil::Log("加载包" + packageName);

    // If A and B depend on each other, adding A registers A and then adds B; B finds A loaded, and
    // the recursion stops there. In each record only the value under "name" matters.
    const auto dependencies = package->dependencies();
    for (const auto& record : dependencies) {
        for (const auto& [key, name] : record) {
            if (key != "name") continue;
            if (IsPackageLoaded(name)) {
                fw::LogUtil::Log("依赖包已加载，包名" + name);
            } else if (!AddPackage(name)) {
                fw::LogUtil::LogError("加载依赖包失败，包名" + name);
            }
        }
    }
    return true;
}

engine::Routine PaneManager::AddPackageAsync(std::string packageName) {
    if (IsPackageLoaded(packageName)) co_return;
    auto* assetsManager = fw::App::Module<fw::IAssetsManager>();
    if (!assetsManager) {
        fw::LogUtil::LogWaring("资源管理器未初始化");
        co_return;
    }
    // Both requests are started before either is awaited, so the two loads can overlap.
    auto descRequest = assetsManager->LoadAssetBundleAsync(DescBundleName(packageName));
    auto resRequest = assetsManager->LoadAssetBundleAsync(ResBundleName(packageName));
    co_yield descRequest;
    co_yield resRequest;
    if (!descRequest->Asset() || !resRequest->Asset()) {
        LogBundleMissing(packageName);
        co_return;
    }
    // Another load of the same package may have finished while this one waited.
    if (!IsPackageLoaded(packageName)) {
        gui::UIPackage* package = gui::UIPackage::AddPackage(descRequest->Asset(), resRequest->Asset());
        if (!package) co_return;
        BindPackage(packageName);
        packageDic[packageName] = package;
    }

    // Walked even when another load registered the package during the wait, so this routine still
    // goes through the dependencies itself.
    const auto dependencies = packageDic[packageName]->dependencies();
    for (const auto& record : dependencies) {
        for (const auto& [key, name] : record) {
            if (key != "name") continue;
            co_yield AddPackageAsync(name);
            if (!IsPackageLoaded(name)) {
                fw::LogUtil::LogError("加载依赖包失败，包名" + name);
                // The first dependency that fails ends the walk, whereas AddPackage goes on with
                // the rest. The package itself stays registered.
                co_return;
            }
            fw::LogUtil::Log("加载依赖包" + name);
        }
    }
}

void PaneManager::BindPackage(const std::string& packageName) {
    // A package without a binder is used unbound.
    if (auto bindAll = ui::BinderRegistry::Find(packageName)) bindAll();
}

bool PaneManager::RemovePackage(const std::string& packageName) {
    auto it = packageDic.find(packageName);
    if (it == packageDic.end()) return false;
    // The toolkit may know the package by a name other than the key used here. It is read before
    // the entry and the package are removed.
    const std::string toolkitName = it->second ? it->second->name() : packageName;
    packageDic.erase(it);
    gui::UIPackage::RemovePackage(toolkitName);
    return true;
}

void PaneManager::RemoveAllPackage() {
    gui::UIPackage::RemoveAllPackages();
    packageDic.clear();
}

// ---- windows

void PaneManager::LogCreateFailed(const BasePaneWindow& window) const {
    fw::LogUtil::LogError(window.UIName() + "创建失败,对应的包" + window.PackageName() + "创建失败");
}

fw::IUIWindow* PaneManager::Initialized(std::shared_ptr<fw::IUIWindow> window, gui::GObject* view) {
    // The view travels inside a std::any as a gui::GObject*, one of the two exact types the window
    // unpacks. Passing a pointer to a more derived class would leave the window without a view.
    window->Initialize(view);
    return Adopt(std::move(window));
}

fw::IUIWindow* PaneManager::CreateUIObject(const fw::UIWindowType& type) {
    // An instance is needed first, because UIName and PackageName are virtual members of the
    // window. A missing factory gives null, which the cast below turns into the same error as a
    // class that is not a BasePaneWindow.
    std::shared_ptr<fw::IUIWindow> window = type.create ? type.create() : nullptr;
    auto* pane = dynamic_cast<BasePaneWindow*>(window.get());
    if (!pane) {
        fw::LogUtil::LogError(type.key + "未继承BasePaneWindow");
        return nullptr;
    }
    const std::string packageName = pane->PackageName();
    if (auto it = packageDic.find(packageName); it != packageDic.end()) {
        gui::GObject* view = it->second ? it->second->CreateObject(pane->UIName()) : nullptr;
        if (!view) {
            LogCreateFailed(*pane);
            return nullptr;
        }
        return Initialized(std::move(window), view);
    }
    // After a successful load packageDic holds the name, so the second pass takes the branch
    // above. It makes a fresh instance, and this one is dropped.
    if (AddPackage(packageName)) return CreateUIObject(type);
    LogCreateFailed(*pane);
    return nullptr;
}

// Each failure path calls the callback with nullptr, so a request waiting on it gets an answer. A
// new exit added here has to do the same.
void PaneManager::CreateUIObjectAsync(const fw::UIWindowType& type, CreateCallback callback) {
    std::shared_ptr<fw::IUIWindow> window = type.create ? type.create() : nullptr;
    auto* pane = dynamic_cast<BasePaneWindow*>(window.get());
    if (!pane) {
        fw::LogUtil::LogError(type.key + "未继承BasePaneWindow");
        if (callback) callback(nullptr);
        return;
    }
    const std::string packageName = pane->PackageName();
    auto it = packageDic.find(packageName);
    if (it == packageDic.end()) {
        // The first instance is dropped; the next attempt starts from a fresh one.
        if (AddPackage(packageName)) {
            CreateUIObjectAsync(type, std::move(callback));
            return;
        }
        LogCreateFailed(*pane);
        if (callback) callback(nullptr);
        return;
    }
    const std::string toolkitName = it->second ? it->second->name() : packageName;
    gui::UIPackage::CreateObjectAsync(toolkitName, pane->UIName(),
                                      [this, window, callback = std::move(callback)](gui::GObject* view) {
                                          // The dynamic_cast before the load already established
                                          // the type, so a static cast is enough.
                                          auto* made = static_cast<BasePaneWindow*>(window.get());
                                          if (!view) {
                                              LogCreateFailed(*made);
                                              if (callback) callback(nullptr);
                                              return;
                                          }
                                          fw::IUIWindow* kept = Initialized(window, view);
                                          if (callback) callback(kept);
                                      });
}

std::shared_ptr<UICreateRequest<>> PaneManager::GetOrCreatorUIWindowAsync(const fw::UIWindowType& type) {
    auto request = std::make_shared<UICreateRequest<>>();
    const std::string key = type.key;
    if (fw::IUIWindow* window = Find(key)) {
        // A window in the table fills the request before it is returned, whether or not that
        // window is open.
        request->SetAsset(window);
        return request;
    }
    CreateUIObjectAsync(type, [this, request, key](fw::IUIWindow* window) {
        // Set before the null test, so a failed creation also reaches the waiting routine, which
        // then sees nullptr.
        request->SetAsset(window);
        if (!window) return;
        // Two overlapping calls for one key both miss the table and both create a window. The
        // first to finish registers; the second lands here, answers its request with the
        // registered window and destroys its own. The manager still owns that spare object, but
        // its view is gone.
        if (fw::IUIWindow* registered = Find(key)) {
            fw::LogUtil::LogWaring("连续调用的UI，类型名为" + key);
            request->SetAsset(registered);
            window->Destroy();
            return;
        }
        Register(key, window);
    });
    return request;
}

void PaneManager::ShowWindow(const fw::UIWindowType& type, std::any data, int siblingIndex, fw::UILayer layer,
                             fw::NavigationMode /*mode*/) {
    fw::CoroutineUtil::StartCoroutine(ShowAsync(type, std::move(data), siblingIndex, layer));
}

// Type and data are taken by value because the coroutine can outlive the arguments of the
// ShowWindow call that started it.
engine::Routine PaneManager::ShowAsync(fw::UIWindowType type, std::any data, int siblingIndex,
                                       fw::UILayer layer) {
    // Held in a local across the wait, since the result is read from the same request afterwards.
    std::shared_ptr<UICreateRequest<>> request = GetOrCreatorUIWindowAsync(type);
    co_yield request;
    fw::IUIWindow* window = request->Asset();
    if (!window) co_return;
    // Makes the same choice as the base ShowWindow, which this class overrides, so a change to the
    // scene rule has to be made in both.
    if (dynamic_cast<BasePaneScene*>(window)) {
        ShowSceneInternal(window, layer, siblingIndex, std::move(data));
    } else {
        ShowInternal(window, layer, siblingIndex, std::move(data));
    }
}

}  // namespace game
