/*
 * Checks how the asset manager finds, loads, caches and releases bundles and plain resources,
 * using real files in a test folder. Each test first shapes the folder and its manifest, then
 * initializes the manager, since the manifest is read at that point. Synchronous calls answer at
 * once, while asynchronous ones return a request that completes only as the test steps the world's
 * frames. The world's log is the second witness beside return values: success lines give the order
 * in which bundle files were loaded, and error or warning lines show how a failure was handled.
 */
#include "framework/asset/AssetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset/AssetPath.h"
#include "framework/core/App.h"
#include "platform/assets/Asset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "tests/platform/assets/AssetFolder.h"
#include "tests/support/World.h"

namespace {

using assets::TextAsset;
using engine::LogLevel;

// Fixture with a ready folder but an uninitialized manager, so a test can still replace the
// manifest or add files before calling Start().
class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manifest maps a bundle to its direct dependencies. It holds a chain (ui/a needs
        // ui/b, which needs ui/c), a bundle with no dependencies, and a cycle between rig/x and
        // rig/y.
        folder.Manifest(R"({"bundles": {
            "ui/a": ["ui/b"], "ui/b": ["ui/c"], "ui/c": [],
            "ui/loading_desc": [],
            "rig/x": ["rig/y"], "rig/y": ["rig/x"]}})");
        // Each item.txt names its own bundle, so reading "in ui/a" proves which bundle served the
        // asset, although the file name is the same in all five.
        for (const char* bundle : {"ui/a", "ui/b", "ui/c", "rig/x", "rig/y"})
            folder.BundleFile(bundle, "item.txt", std::string("in ") + bundle);
        folder.BundleFile("ui/loading_desc", "loading_desc.txt", "package");
        folder.Resource("Setting/Note.txt", "note");
    }
    // Clearing the log after initialization leaves only the lines that the test's own loads
    // produce, which Loaded() and the checks for an empty log rely on.
    void Start() {
        manager.Initialize();
        world.log.Clear();
    }

    // The bundles in the order their files were loaded.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> order;
        for (const auto& line : world.log.Lines()) {
            const std::string& text = line.text;
            // The offsets are UTF-8 byte counts: the prefix "AB包" takes 2 + 3 = 5 bytes and the
            // four-character suffix 4 * 3 = 12. For "AB包ui/c加载成功", 21 bytes long, substr(5, 21 - 5
            // - 12) gives the 4 bytes "ui/c". Failure lines share the prefix but not the suffix,
            // so they are skipped. A change to the wording of the success line must be matched
            // here.
            if (text.rfind("AB包", 0) == 0 && text.size() > 18 && text.ends_with("加载成功"))
                order.push_back(text.substr(5, text.size() - 5 - 12));
        }
        return order;
    }

    // Members are destroyed in reverse order, so the manager goes first, while the folder and the
    // world with its log still exist.
    testsupport::World world;
    testing_assets::AssetFolder folder;
    fw::AssetManager manager;
};

// Start() is not called here: the name, the priority and the bundle path do not depend on
// initialization.
TEST_F(AssetManagerTest, IdentityAndPaths) {
    EXPECT_EQ(manager.Name(), "AssetManager");
    EXPECT_EQ(manager.Priority(), 2);
    EXPECT_EQ(fw::AssetPath::AssetBundlePath(), folder.Root() + "/StreamingAssets/Android/Assets");
}

TEST_F(AssetManagerTest, ADependencyChainLoadsEachBundleOnceDependenciesFirst) {
    Start();
    struct Case {
        const char* name;
        std::function<bool(fw::AssetManager&, testsupport::World&)> load;  // true when the bundle arrived
    };
    // The same chain goes through three entry points, which must agree on order and caching. The
    // third asks for "Some/Folder/item" and still gets item.txt, so the folders in an asset name
    // do not matter.
    const std::vector<Case> cases = {
        {"sync",
         [](fw::AssetManager& m, testsupport::World&) { return m.LoadAssetBundle("UI/A") != nullptr; }},
        {"async",
         [](fw::AssetManager& m, testsupport::World& w) {
             auto request = m.LoadAssetBundleAsync("UI/A");
             w.Step(10);
             return request->IsDone() && request->Asset() != nullptr;
         }},
        {"async asset",
         [](fw::AssetManager& m, testsupport::World& w) {
             auto request = m.LoadAsync<TextAsset>("UI/A", "Some/Folder/item");
             w.Step(10);
             return request->IsDone() && request->Asset() && request->Asset()->text() == "in ui/a";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the bundles cached by the previous case would satisfy the load and
        // Loaded() would be empty.
        manager.Clear();
        world.log.Clear();
        EXPECT_TRUE(c.load(manager, world));
        EXPECT_EQ(Loaded(), (std::vector<std::string>{"ui/c", "ui/b", "ui/a"}));
        for (const char* name : {"ui/a", "ui/b", "ui/c"})
            EXPECT_NE(manager.CachedBundle(name), nullptr) << name;
        world.log.Clear();
        EXPECT_TRUE(c.load(manager, world)) << "a second load finds the cache";
        EXPECT_TRUE(Loaded().empty());
    }
}

TEST_F(AssetManagerTest, BundleNamesAreCachedInLowerCase) {
    Start();
    auto mixed = manager.LoadAssetBundle("UI/Loading_Desc");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"ui/loading_desc"}));
    world.log.Clear();
    // Compares pointers: a differently cased name must return the same bundle object, not a second
    // copy.
    EXPECT_EQ(manager.LoadAssetBundle("ui/loading_desc"), mixed);
    EXPECT_EQ(manager.CachedBundle("ui/loading_desc"), mixed);
    EXPECT_TRUE(world.log.Lines().empty()) << "a cached bundle is returned without a log line";
    EXPECT_EQ(manager.Load<TextAsset>("UI/LOADING_DESC", "loading_desc")->text(), "package");

    manager.Unload("UI/Loading_Desc", true);  // not lower-cased: nothing of that name
    EXPECT_FALSE(mixed->IsUnloaded());
    // Unlike Unload, this call finds the lower-case entry from a mixed-case name, and it removes
    // the bundle from the cache as well as unloading it.
    manager.ReleaseAssetBundle("UI/Loading_Desc", false);
    EXPECT_TRUE(mixed->IsUnloaded());
    EXPECT_EQ(manager.CachedBundle("ui/loading_desc"), nullptr);
}

TEST_F(AssetManagerTest, MissingThingsAnswerNothingWithTheirLogLines) {
    Start();
    struct Case {
        const char* name;
        // Must return false for the case to pass. The asynchronous cases return true for a request
        // that is still pending as well as for one with an asset, so passing means that the
        // request completed and that its asset is null.
        std::function<bool(fw::AssetManager&, testsupport::World&)> found;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"resource",
         [](fw::AssetManager& m, testsupport::World&) {
             return m.Load<TextAsset>("Setting/None") != nullptr;
         },
         {"资源Setting/None不存在,请检查配置或资源"}},
        {"resource of another kind",
         [](fw::AssetManager& m, testsupport::World&) {
             // Setting/Note exists, but as text. Asking for it as another type is reported just
             // like a missing file.
             return m.Load<assets::GameObjectTemplate>("Setting/Note") != nullptr;
         },
         {"资源Setting/Note不存在,请检查配置或资源"}},
        {"resource async",
         [](fw::AssetManager& m, testsupport::World& w) {
             auto r = m.LoadAsync<TextAsset>("Setting/None");
             w.Step(2);
             return !r->IsDone() || r->Asset() != nullptr;
         },
         {"资源Setting/None不存在,请检查配置或资源"}},
        {"bundle",
         [](fw::AssetManager& m, testsupport::World&) { return m.LoadAssetBundle("UI/Nothing") != nullptr; },
         {"AB包" + fw::AssetPath::AssetBundlePath() + "/ui/nothing加载失败"}},
        {"asset of a missing bundle",
         [](fw::AssetManager& m, testsupport::World&) {
             return m.Load<TextAsset>("UI/Nothing", "x/item") != nullptr;
         },
         {"AB包UI/Nothing不存在，请检查配置或资源"}},
        {"missing asset",
         [](fw::AssetManager& m, testsupport::World&) {
             // Here the bundle itself loads and only the asset is absent. The message keeps the
             // caller's spelling "UI/C", not the lower-case cache name.
             return m.Load<TextAsset>("UI/C", "x/none") != nullptr;
         },
         {"x/none不存在，AB包名字为UI/C,请检查配置或资源"}},
        {"missing asset async",
         [](fw::AssetManager& m, testsupport::World& w) {
             auto r = m.LoadAsync<TextAsset>("UI/C", "x/none");
             w.Step(4);
             return !r->IsDone() || r->Asset() != nullptr;
         },
         {"资源x/none不存在，AB包名字为UI/C,请检查配置或资源"}},
        {"asset of a missing bundle async",
         [](fw::AssetManager& m, testsupport::World& w) {
             auto r = m.LoadAsync<TextAsset>("UI/Nothing", "x/item");
             w.Step(4);
             return !r->IsDone() || r->Asset() != nullptr;
         },
         {"AB包ui/nothing加载失败"}},
        {"bundle async",
         [](fw::AssetManager& m, testsupport::World& w) {
             auto r = m.LoadAssetBundleAsync("UI/Nothing");
             w.Step(4);
             return !r->IsDone() || r->Asset() != nullptr;
         },
         {"AB包ui/nothing加载失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the log is reset between cases, not the manager, so ui/c stays cached from the
        // synchronous missing-asset case into the asynchronous one.
        world.log.Clear();
        EXPECT_FALSE(c.found(manager, world));
        for (const std::string& text : c.logged) EXPECT_TRUE(world.log.Has(LogLevel::Error, text)) << text;
    }
}

TEST_F(AssetManagerTest, AFailedDependencyIsLoggedAndTheBundleStillLoads) {
    // Replaces the fixture's manifest before Start(). No file exists for ui/gone, so the first
    // dependency fails while ui/c, listed after it, must still be loaded.
    folder.Manifest(R"({"bundles": {"ui/a": ["ui/gone", "ui/c"]}})");
    Start();
    auto request = manager.LoadAssetBundleAsync("ui/a");
    world.Step(6);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Asset());
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "依赖加载失败 , 依赖名 ui/gone"));
    EXPECT_EQ(world.log.Count("加载成功"), 2) << "ui/c and ui/a";
}

TEST_F(AssetManagerTest, AManifestCycleLoadsEachBundleOnce) {
    Start();
    ASSERT_TRUE(manager.LoadAssetBundle("Rig/X"));
    // Loading starts at rig/x, which needs rig/y first. The way back from rig/y to rig/x is cut
    // with a warning, so rig/y finishes first and rig/x second.
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"rig/y", "rig/x"}));
    EXPECT_TRUE(world.log.Has(LogLevel::Warning, "形成循环依赖"));

    manager.Clear();
    world.log.Clear();
    auto request = manager.LoadAsync<TextAsset>("rig/y", "item");
    world.Step(10);
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->Asset());
    EXPECT_EQ(request->Asset()->text(), "in rig/y");
    // Entering the cycle from the other side reverses the order: the requested bundle is the last
    // to load.
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"rig/x", "rig/y"}));
}

TEST_F(AssetManagerTest, AMissingManifestFailsOnlyTheDependencies) {
    folder.Remove("StreamingAssets/Android/Assets/Assets");
    // A module after the asset module still initializes.
    struct Next : fw::IGameModule {
        bool initialized = false;
        std::string Name() const override { return "Next"; }
        int Priority() const override { return 3; }
        void Initialize() override { initialized = true; }
        void Update(float) override {}
        void Terminate() override {}
    };
    // Goes through App instead of the fixture's manager, because the point is that a failed
    // manifest load does not stop App from initializing the module with the next priority, 3 after
    // 2.
    auto* assetManager = fw::App::Make<fw::AssetManager>();
    auto* next = fw::App::Make<Next>();
    if (!fw::App::IsInitialized()) fw::App::Initialize();
    EXPECT_TRUE(next->initialized);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "AssetManager::Initialize->AB包清单"));

    world.log.Clear();
    EXPECT_TRUE(assetManager->LoadAssetBundle("ui/a"));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"ui/a"})) << "without the manifest no dependency is known";
    // Plain resources do not go through bundles, so they load without a manifest.
    EXPECT_EQ(assetManager->Load<TextAsset>("Setting/Note")->text(), "note");
    // App is reached through static calls, so its modules are shut down here, before the fixture's
    // folder and world are destroyed.
    fw::App::Terminate();
}

TEST_F(AssetManagerTest, ConcurrentLoadsOfOneBundleShareOneFileLoad) {
    Start();
    // All three requests are made before any frame runs, so none can find the bundle in the cache.
    // They differ in spelling and in kind, yet must join a single file load.
    auto first = manager.LoadAsync<TextAsset>("ui/c", "item");
    auto second = manager.LoadAsync<TextAsset>("UI/C", "item");
    auto third = manager.LoadAssetBundleAsync("ui/c");
    world.Step(5);
    ASSERT_TRUE(first->IsDone() && second->IsDone() && third->IsDone());
    EXPECT_TRUE(first->Asset() && second->Asset() && third->Asset());
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"ui/c"}));
}

TEST_F(AssetManagerTest, ACachedDependencyNeedsNoWaiting) {
    Start();
    auto alone = manager.LoadAssetBundleAsync("ui/c");
    // Measures the frames a bundle without dependencies needs instead of fixing a number. The
    // limit of 10 keeps a request that never completes from looping forever.
    int framesAlone = 0;
    while (!alone->IsDone() && framesAlone < 10) framesAlone += world.Step(1);

    manager.Clear();
    // Puts ui/c in the cache without spending frames, so the count below covers ui/b alone. If a
    // cached dependency cost even one frame of waiting, the two counts would differ.
    ASSERT_TRUE(manager.LoadAssetBundle("ui/c"));
    auto withCachedDependency = manager.LoadAssetBundleAsync("ui/b");
    int frames = 0;
    while (!withCachedDependency->IsDone() && frames < 10) frames += world.Step(1);
    EXPECT_TRUE(withCachedDependency->Asset());
    EXPECT_EQ(frames, framesAlone) << "ui/b loads as fast as a bundle without dependencies";
}

TEST_F(AssetManagerTest, ClipsComeFromTheClipBundleByTheLastPathSegment) {
    folder.Manifest(R"({"bundles": {"audio/clip": []}})");
    folder.BundleFile("audio/clip", "click.ogg", R"({"length": 0.25})");
    Start();
    // The asset is stored as click.ogg directly in the bundle. The "Sounds/" part is dropped for
    // the lookup, and the clip's name loses its extension.
    auto clip = manager.Load<audio::AudioClip>(fw::AssetPath::AudioClipRelativePath, "Sounds/click.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_NE(manager.CachedBundle("audio/clip"), nullptr);
}

TEST_F(AssetManagerTest, TemplatesAreCopiedSyncAndAsync) {
    folder.Resource("Templates/Box.prefab", R"({"name": "Box", "components": ["AudioSource"]})");
    folder.BundleFile("ui/c", "Box.prefab", R"({"name": "BundledBox"})");
    Start();
    engine::GameObject* copy = manager.Instantiate("Templates/Box");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Box");
    // The typed form returns the component of the new copy, so the template has to list an
    // AudioSource.
    EXPECT_NE(manager.Instantiate<audio::AudioSource>("Templates/Box"), nullptr);
    EXPECT_EQ(manager.Instantiate("Templates/None"), nullptr);

    auto later = manager.InstantiateAsync("ui/c", "folder/Box");
    // A missing template must still complete its request, with a null instance, or a caller
    // waiting on IsDone() would never continue.
    auto none = manager.InstantiateAsync("Templates/None");
    world.Step(6);
    ASSERT_TRUE(later->IsDone() && none->IsDone());
    ASSERT_NE(later->Instance(), nullptr);
    EXPECT_EQ(later->Instance()->name(), "BundledBox");
    EXPECT_EQ(none->Instance(), nullptr);
}

TEST_F(AssetManagerTest, ClearUnloadsEveryBundleWithItsAssets) {
    Start();
    auto text = manager.Load<TextAsset>("ui/a", "item");
    ASSERT_TRUE(text);
    // The test still holds its pointer to the text, so the object can be asked about its state,
    // but its content is destroyed along with the bundle. ui/c was loaded only as an indirect
    // dependency and must leave the cache too.
    manager.Terminate();
    EXPECT_TRUE(text->IsDestroyed());
    EXPECT_EQ(manager.CachedBundle("ui/a"), nullptr);
    EXPECT_EQ(manager.CachedBundle("ui/c"), nullptr);
}

}  // namespace
