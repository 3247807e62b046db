/*
 * Checks the generated-style view classes against the packages they are built from, using the test
 * catalogue as the list of what to expect. One test builds each catalogued view and compares its
 * fields with the component's children, controllers and transitions by index. Others run the
 * package binders against a cleared object factory and look at which item URLs gained an
 * extension. The rest cover the asset bundles the packages need and the registry that finds a
 * binder by name. The object factory and the binder registry are shared by the whole process, so
 * the tests clear the first before counting and empty their own entry in the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "platform/engine/Debug.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GProgressBar.h"
#include "platform/rig/SkeletonData.h"
#include "tests/game/views/ViewsWorld.h"
#include "tests/support/ViewCatalog.h"

namespace {

using namespace game::ui;
using testsupport::views::ViewEntry;
using viewstest::ViewsWorld;

// The toolkit class a view derives from, and the item kind it is built for.
bool OfBase(const gui::GObject* o, const std::string& base) {
    // Buttons and progress bars are components too, so a cast to GComponent alone would accept
    // them. A view declared as a plain GComponent must therefore fail both narrower casts, and an
    // unknown base name matches nothing.
    bool button = dynamic_cast<const gui::GButton*>(o) != nullptr;
    bool progress = dynamic_cast<const gui::GProgressBar*>(o) != nullptr;
    if (base == "GButton") return button;
    if (base == "GProgressBar") return progress;
    return base == "GComponent" && !button && !progress && dynamic_cast<const gui::GComponent*>(o);
}

// Any other name falls through to Component; a wrong base name is still caught, because OfBase
// refuses it.
gui::PackageItemKind KindOf(const std::string& base) {
    if (base == "GButton") return gui::PackageItemKind::Button;
    if (base == "GProgressBar") return gui::PackageItemKind::ProgressBar;
    return gui::PackageItemKind::Component;
}

std::vector<ViewEntry> AllViews() {
    std::vector<ViewEntry> all;
    for (const auto& package : testsupport::views::Packages())
        for (ViewEntry& v : package.views()) all.push_back(std::move(v));
    return all;
}

// Everything above Info counts, warnings included.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info) errors.push_back(line.text);
    return errors;
}

TEST(ShellViews, EveryViewIsBuiltWithEachMemberAtItsIndexAndOfItsKind) {
    ViewsWorld world;
    ASSERT_TRUE(viewstest::LoadGamePackages());
    const std::vector<ViewEntry> views = AllViews();
    ASSERT_FALSE(views.empty());
    for (const ViewEntry& c : views) {
        SCOPED_TRACE(c.view);
        // The class's URL is the one the toolkit gives the item of its package and resource name.
        EXPECT_EQ(gui::UIPackage::GetItemURL(c.package, c.resource), c.url);
        // The item's kind is checked before anything is built, so a mismatch between class and
        // package data shows up apart from binding errors.
        const gui::PackageItem* item = gui::UIPackage::GetItemByURL(c.url);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, KindOf(c.base));

        gui::GObject* made = c.create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->resourceURL(), c.url);
        EXPECT_TRUE(OfBase(made, c.base));
        auto* component = made->As<gui::GComponent>();
        ASSERT_NE(component, nullptr);
        for (const auto& m : c.members) {
            SCOPED_TRACE(std::string(m.what) + " " + std::to_string(m.index) + " " + m.field);
            // The field is read as an untyped address so that one loop can serve members of every
            // type. A child catalogued at index 3 must be the very object that GetChildAt(3)
            // returns, not merely one of the same type.
            const void* field = m.value(made);
            EXPECT_NE(field, nullptr);
            const std::string what = m.what;
            if (what == "child") {
                gui::GObject* child = component->GetChildAt(m.index);
                EXPECT_EQ(field, static_cast<const void*>(child));
                // The address check says nothing about type, so the child's class is tested
                // separately.
                EXPECT_TRUE(m.ofKind(child));
            } else if (what == "controller") {
                EXPECT_EQ(field, static_cast<const void*>(component->GetControllerAt(m.index)));
            } else {
                // Whatever is neither "child" nor "controller" is taken to be a transition.
                EXPECT_EQ(field, static_cast<const void*>(component->GetTransitionAt(m.index)));
            }
        }

        // The factory builds the view class for its item URL, whoever asks for the item.
        gui::GObject* byUrl = gui::UIPackage::CreateObjectFromURL(c.url);
        // This goes through the object factory rather than the view's own create function, so it
        // also needs the class to be registered for the URL.
        ASSERT_NE(byUrl, nullptr);
        EXPECT_TRUE(c.isView(byUrl));
    }
    // Nested views (a window's content, a button inside it) bound their own members without complaint.
    EXPECT_EQ(Errors(world.log), std::vector<std::string>{});
}

TEST(ShellViews, EachBinderRegistersEveryViewOfItsPackage) {
    ViewsWorld world;
    // All the packages are added up front because the count below walks the items of every package
    // present.
    for (const auto& package : testsupport::views::Packages())
        ASSERT_NE(viewstest::AddGamePackage(package.package), nullptr) << package.package;

    struct Binder {
        const char* package;
        int count;
    };
    for (const Binder& b : {Binder{"A_Common", 47}, Binder{"loading", 7}, Binder{"Setting", 6},
                            Binder{"Tips", 6}, Binder{"GameScene", 30}, Binder{"GameFail", 3},
                            Binder{"Task", 7}, Binder{"RedBag", 25}, Binder{"SignIn", 7},
                            Binder{"CashMain", 12}, Binder{"CashSuccess", 16}}) {
        SCOPED_TRACE(b.package);
        // Without this, earlier binders' registrations would be counted again: after the 47 of
        // A_Common, loading would give 54 instead of 7.
        gui::UIObjectFactory::Clear();
        BinderRegistry::BindAllFn bindAll = BinderRegistry::Find(b.package);
        ASSERT_NE(bindAll, nullptr);
        bindAll();
        int registered = 0;
        // Looking beyond the binder's own package means that an extension registered on another
        // package's item also changes the count.
        for (gui::UIPackage* package : gui::UIPackage::GetPackages())
            for (const auto& item : package->items())
                if (gui::UIObjectFactory::HasPackageItemExtension(item->url())) ++registered;
        EXPECT_EQ(registered, b.count);
        // The count alone would not notice a wrong item registered in place of a right one, so
        // each catalogued URL is looked up too.
        for (const ViewEntry& c : AllViews()) {
            if (c.package == std::string(b.package)) {
                EXPECT_TRUE(gui::UIObjectFactory::HasPackageItemExtension(c.url)) << c.view;
            }
        }
    }
}

// The CashSuccess binder registers the package's sixteen views under these URLs, each its own.
TEST(ShellViews, TheCashSuccessBinderRegistersItsSixteenUrls) {
    ViewsWorld world;
    ASSERT_NE(viewstest::AddGamePackage("CashSuccess"), nullptr);
    // Keep this list in ascending order, because it is compared with a sorted list at the end.
    const std::vector<std::string> urls = {
        "ui://3xdf1umifxoq12j2nul", "ui://3xdf1umifxoq12j2nvg", "ui://3xdf1umifxoq12j2nvi",
        "ui://3xdf1umifxoq12j2nvj", "ui://3xdf1umifxoq12j2nwe", "ui://3xdf1umifxoq12j2nwf",
        "ui://3xdf1umifxoq12j2nwg", "ui://3xdf1umifxoq12j2nwh", "ui://3xdf1umifxoq12j2nwj",
        "ui://3xdf1umifxoq12j2nwk", "ui://3xdf1umifxoq12j2nwl", "ui://3xdf1umifxoq12j2nwm",
        "ui://3xdf1umikf1a12j2nty", "ui://3xdf1umikf1a12j2ntz", "ui://3xdf1umimx1612j2ntu",
        "ui://3xdf1umizps012j2kxz"};
    // Clearing first ensures that the URLs found below were registered by this binder and not by
    // an earlier test.
    gui::UIObjectFactory::Clear();
    BinderRegistry::BindAllFn bindAll = BinderRegistry::Find("CashSuccess");
    ASSERT_NE(bindAll, nullptr);
    bindAll();
    for (const std::string& url : urls)
        EXPECT_TRUE(gui::UIObjectFactory::HasPackageItemExtension(url)) << url;
    // The views behind them, one for each URL.
    std::vector<std::string> viewUrls;
    for (const auto& package : testsupport::views::Packages())
        if (std::string(package.package) == "CashSuccess")
            for (const ViewEntry& v : package.views()) viewUrls.push_back(v.url);
    // Sorting makes the catalogue's order irrelevant, while a missing, extra or repeated URL still
    // breaks the equality.
    std::sort(viewUrls.begin(), viewUrls.end());
    EXPECT_EQ(viewUrls, urls);
}

// The window manager and the loading scene reach these through the asset module, by the names they
// build ("UI/<package>_Desc", "Rig/Other"), which the manifest must list.
TEST(ShellViews, ThePackageBundlesAndTheLoadingAnimationAreInTheManifest) {
    ViewsWorld world;
    fw::AssetManager assetsModule;
    assetsModule.Initialize();
    ASSERT_NE(assetsModule.Manifest(), nullptr);
    const std::vector<std::string> listed = assetsModule.Manifest()->GetAllAssetBundles();
    auto isListed = [&](const std::string& name) {
        return std::find(listed.begin(), listed.end(), name) != listed.end();
    };
    for (std::string package : {"A_Common", "loading", "Setting", "Tips", "GameScene", "GameFail", "Task", "CashMain",
                                "CashSuccess", "SignIn"}) {
        SCOPED_TRACE(package);
        // "Tips" gives "UI/Tips_Desc" and "UI/Tips_Res". The manifest lists names in lower case,
        // as "ui/tips_desc", while loading is asked for with the mixed-case name the callers use.
        for (const std::string& bundle : {"UI/" + package + "_Desc", "UI/" + package + "_Res"}) {
            EXPECT_TRUE(isListed(assets::ToLower(bundle))) << bundle;
            EXPECT_NE(assetsModule.LoadAssetBundle(bundle), nullptr) << bundle;
        }
    }
    EXPECT_TRUE(isListed("rig/other"));
    auto loading = assetsModule.Load<rig::SkeletonData>("Rig/Other", "loading3/loading3");
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->FindAnimation("appear"), nullptr);
    // Terminate comes last, after the final use of the loaded skeleton.
    assetsModule.Terminate();
}

TEST(ShellViews, BinderRegistryFindsBindersByPackageName) {
    EXPECT_EQ(BinderRegistry::Find("NoSuchPackage"), nullptr);
    EXPECT_EQ(BinderRegistry::Find("a_common"), nullptr);  // names match exactly

    // Being static, the counter can be raised by a lambda without a capture.
    static int calls = 0;
    BinderRegistry::Register("Extra", [] { ++calls; });
    ASSERT_NE(BinderRegistry::Find("Extra"), nullptr);
    BinderRegistry::Find("Extra")();
    // Find was called twice but the function ran once, so looking a binder up does not run it.
    EXPECT_EQ(calls, 1);
    // Registering a name again replaces its entry. The null entry also keeps this test's function
    // from being found by later tests.
    BinderRegistry::Register("Extra", nullptr);
    EXPECT_EQ(BinderRegistry::Find("Extra"), nullptr);
}

}  // namespace
