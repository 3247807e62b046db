#pragma once
// A headless world with the UI toolkit fresh (no packages, no registered classes, a new root) and the
// game's own UI packages at hand, read from the asset folder as the window manager reads them.
#include <string>

#include "framework/asset/AssetPath.h"
#include "platform/assets/AssetBundle.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/UIObjectFactory.h"
#include "platform/gui/UIPackage.h"
#include "platform/tween/Tween.h"
#include "tests/support/ViewCatalog.h"
#include "tests/support/World.h"
#include "views/BinderRegistry.h"

namespace viewstest {

struct ViewsWorld : testsupport::World {
    explicit ViewsWorld(testsupport::WorldOptions options = {}) : World(options) {
        gui::UIPackage::RemoveAllPackages();
        gui::UIObjectFactory::Clear();
        gui::GRoot::inst()->Dispose();
        gui::GRoot::inst()->SetContentScaleFactor(720, 1280, gui::ScreenMatchMode::MatchWidth);
        tween::KillAll();
    }
};

// Adds the package from its two bundles ("ui/<name>_desc", "ui/<name>_res"), without binding it.
inline gui::UIPackage* AddGamePackage(const std::string& name) {
    std::string root = fw::AssetPath::AssetBundlePath() + "/ui/";
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    auto desc = assets::AssetBundle::LoadFromFile(root + lower + "_desc");
    auto res = assets::AssetBundle::LoadFromFile(root + lower + "_res");
    if (!desc || !res) return nullptr;
    return gui::UIPackage::AddPackage(desc, res);
}

// Adds and binds the package, as the window manager does on its first use.
inline gui::UIPackage* LoadGamePackage(const std::string& name) {
    gui::UIPackage* package = AddGamePackage(name);
    if (package)
        if (auto bindAll = game::ui::BinderRegistry::Find(name)) bindAll();
    return package;
}

// Every package that has generated views.
inline bool LoadGamePackages() {
    bool ok = true;
    for (const auto& package : testsupport::views::Packages())
        ok = LoadGamePackage(package.package) != nullptr && ok;
    return ok;
}

}  // namespace viewstest
