#pragma once
// The game's window module ("PaneManager", priority 10), reached as App::Module<fw::IUIManager>().
// On top of the base it loads the UI packages from their asset bundles (with their dependencies),
// binds their view classes, makes windows asynchronously and shows them asynchronously: a Show never
// shows within the call, not even for a window that exists.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "shell/ui/BasePaneManager.h"
#include "shell/ui/UICreateRequest.h"

namespace gui {
class UIPackage;
}

namespace game {

class BasePaneWindow;

class PaneManager : public BasePaneManager {
public:
    using CreateCallback = std::function<void(fw::IUIWindow*)>;

    std::string Name() const override { return "PaneManager"; }
    int Priority() const override { return 10; }
    void Initialize() override;
    // Disposes the UI root, then removes every package.
    void Terminate() override;

    // Starts the asynchronous show and returns; mode is not used.
    void ShowWindow(const fw::UIWindowType& type, std::any data, int siblingIndex, fw::UILayer layer,
                    fw::NavigationMode mode) override;
    // Synchronous: loads the window's package first when needed.
    fw::IUIWindow* CreateUIObject(const fw::UIWindowType& type) override;
    using BasePaneManager::CreateUIObject;

    // Reads and parses the descriptions of these packages on a worker, so that the AddPackage of each
    // that follows finds it parsed and the main thread only builds the package; reads both bundles of
    // each ahead for the asset module's loads of them as well. Nothing else changes: AddPackage still
    // loads the bundles, and a description or file that differs from the one read ahead is read and
    // parsed on the spot.
    static void PrepareAhead(const std::vector<std::string>& packageNames);
    // An empty name does nothing.
    void PreloadPackage(const std::string& packageName);
    void PreloadPackage(const std::vector<std::string>& packageNames);
    // Each package to its end before the next.
    engine::Routine PreloadPackageAsync(std::vector<std::string> packageNames);
    // Loads "UI/<name>_Desc" and "UI/<name>_Res" through the asset module, binds the package and
    // registers it, then its dependencies. True once the package itself is loaded, even when a
    // dependency failed.
    bool AddPackage(const std::string& packageName);
    // The same as a routine; a failed dependency ends it.
    engine::Routine AddPackageAsync(std::string packageName);
    // Runs the package's binder, when it has one.
    void BindPackage(const std::string& packageName);
    bool RemovePackage(const std::string& packageName);
    void RemoveAllPackage();
    bool IsPackageLoaded(const std::string& packageName) const { return packageDic.count(packageName) > 0; }

    // The callback gets the initialized window (owned by the manager, not registered) or nullptr.
    void CreateUIObjectAsync(const fw::UIWindowType& type, CreateCallback callback);
    // The entry at once, or a new window once made. Of two creations of one class, the one that
    // finishes first is registered and the other destroyed.
    std::shared_ptr<UICreateRequest<>> GetOrCreatorUIWindowAsync(const fw::UIWindowType& type);

private:
    engine::Routine ShowAsync(fw::UIWindowType type, std::any data, int siblingIndex, fw::UILayer layer);
    // Packs the window into the manager's keeping.
    fw::IUIWindow* Initialized(std::shared_ptr<fw::IUIWindow> window, gui::GObject* view);
    void LogCreateFailed(const BasePaneWindow& window) const;

    std::map<std::string, gui::UIPackage*, std::less<>> packageDic;
};

}  // namespace game
