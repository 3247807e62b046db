// UI package descriptions (package.json), through both of their readers: the view generator, which
// writes a package's views at build time (against the shipped packages as the others), and the
// runtime, which adds the package as the window manager does (its binder first, when the game has one
// for that name) and makes every item of it, the generated views' construction included.
//
// Rules: a description either loads or is refused with a log line; whatever loads makes its objects
// without crashing; the generator gives files or errors, never both.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/Paths.h"
#include "platform/gui/GObject.h"
#include "platform/gui/UIPackage.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/FuzzWorld.h"
#include "tools/viewgen/ViewGen.h"
#include "views/BinderRegistry.h"

namespace {

// The shipped descriptions, which a package's children may use.
const std::vector<viewgen::Description>& Shipped() {
    static const std::vector<viewgen::Description> shipped = [] {
        std::vector<viewgen::Description> found;
        const std::string ui = assets::Paths::StreamingAssetsPath() + "/Android/Assets/ui";
        for (const auto& entry : std::filesystem::directory_iterator(ui)) {
            const std::string desc = entry.path().string() + "/package.json";
            if (std::filesystem::exists(desc)) found.push_back({desc, fuzz::ReadFile(desc)});
        }
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.path < b.path; });
        return found;
    }();
    return shipped;
}

}  // namespace

PT_FUZZ_TARGET(PackageDescription) {
    fuzz::World();
    const std::string text(fuzz::Text(data, size));

    const viewgen::Result generated = viewgen::GeneratePackage({"fuzz/package.json", text}, Shipped());
    if (!generated.files.empty() && !generated.errors.empty()) std::abort();

    gui::UIPackage::RemoveAllPackages();
    if (gui::UIPackage* package = gui::UIPackage::AddPackageFromDescription(text)) {
        if (auto bind = game::ui::BinderRegistry::Find(package->name())) bind();
        const std::vector<std::shared_ptr<gui::PackageItem>> items = package->items();
        for (const auto& item : items) {
            if (!item) continue;
            if (gui::GObject* object = gui::UIPackage::CreateObjectFromURL(item->url())) object->Dispose();
        }
    }
    gui::UIPackage::RemoveAllPackages();
    fuzz::World().Step(1);
    return 0;
}
