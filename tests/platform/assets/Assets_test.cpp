/*
 * Runs the asset module against real files: the loading tests write a small tree below a temporary
 * root, load from it through Resources or AssetBundle and compare what comes back, while manifests
 * and templates are parsed from JSON text in place. The fixture gives each test a new world and a
 * new root, so paths may repeat between tests. Work handed to engine::Worker is waited for with
 * WaitIdle before its results are read, and a waiting coroutine moves on when world.Step runs a
 * frame. A failed load or parse shows as a null result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/GameObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "tests/platform/assets/AssetFolder.h"
#include "tests/support/World.h"

namespace {

using assets::AssetBundle;
using assets::AssetBundleManifest;
using assets::GameObjectTemplate;
using assets::Resources;
using assets::TextAsset;

// The folder is declared after the world and so destroyed before it: the asset root is reset and
// deleted while the world still exists. The root is static state in Paths, so two folders alive at
// once would replace each other's root.
class AssetsTest : public ::testing::Test {
protected:
    testsupport::World world;
    testing_assets::AssetFolder folder;
};

TEST_F(AssetsTest, ResourcesAreFoundByPathWithoutExtensionAndByKind) {
    folder.Resource("Config/LevelConfig.json", "[1]");
    folder.Resource("Audio/AudioPlayer.prefab", R"({"name": "AudioPlayer", "components": []})");
    folder.Resource("Audio/Same.txt", "text");
    folder.Resource("Audio/Same.prefab", R"({"name": "Same"})");
    // This file really exists one level above Config, so the null result for "Config/../Outside"
    // below means the path was refused, not that nothing was there.
    folder.Resource("Outside.txt", "secret");

    // text and prefab say whether a load of that kind must find a file. Both kinds are tried on
    // each path, so a row with one true also shows that the other kind does not pick up the wrong
    // file.
    struct Case {
        const char* path;
        bool text;
        bool prefab;
    };
    const std::vector<Case> cases = {
        {"Config/LevelConfig", true, false},
        {"Audio/AudioPlayer", false, true},
        {"Audio/Same", true, true},  // one path, two kinds: each load takes the file of its kind
        {"Config/LevelConfig.json", false, false},  // paths carry no extension
        {"Config/Missing", false, false},
        {"Config/../Outside", false, false},
        {"/etc/hostname", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::Load<TextAsset>(c.path) != nullptr, c.text) << c.path;
        EXPECT_EQ(Resources::Load<GameObjectTemplate>(c.path) != nullptr, c.prefab) << c.path;
    }
    auto level = Resources::Load<TextAsset>("Config/LevelConfig");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text(), "[1]");
    EXPECT_EQ(level->name(), "LevelConfig");
    // level still holds the asset here, and the comparison is of pointers: a second load that read
    // the file again would give equal text but fail.
    EXPECT_EQ(Resources::Load<TextAsset>("Config/LevelConfig"), level) << "the same object while it is held";
}

TEST_F(AssetsTest, AsynchronousLoadsFinishAtTheStartOfTheNextFrame) {
    folder.Resource("Config/Table.json", "[]");
    std::vector<std::string> seen;
    struct Host : engine::Component {};
    auto* host = world.Spawn<Host>("Host");
    // The vector comes in as a parameter, not as a capture: a coroutine keeps its parameters in
    // its own frame but not the lambda's captures, which would dangle once the lambda is gone. The
    // frame holds just a reference, so seen must outlive the routine.
    auto routine = [](std::vector<std::string>& out) -> engine::Routine {
        auto found = Resources::LoadAsync<TextAsset>("Config/Table");
        auto missing = Resources::LoadAsync<TextAsset>("Config/Nothing");
        // Read in the same frame as the request. The expected text has no " done" here, so a load
        // that finished inside LoadAsync would fail the test.
        out.push_back("started@" + std::to_string(engine::Time::frameCount()) +
                      (found->isDone() ? " done" : ""));
        // The routine waits on found alone. missing is looked at after the resume, to show that a
        // load without a file also finishes, with a null asset, and would not leave a waiting
        // routine hanging.
        co_yield found;
        out.push_back("resumed@" + std::to_string(engine::Time::frameCount()) + " " +
                      (found->AssetAs<TextAsset>() ? "text" : "none") + " " +
                      (missing->isDone() ? "done " : "") + (missing->asset() ? "text" : "none"));
    };
    // This step brings the frame count to 1. StartCoroutine then runs the body at once as far as
    // the co_yield, giving "started@1", and the step after it resumes the body in frame 2.
    world.Step(1);
    host->StartCoroutine(routine(seen));
    world.Step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"started@1", "resumed@2 text done none"}));
}

// What a worker read ahead stands in for the files only while they are as they were.
TEST_F(AssetsTest, LoadsReadAheadGiveWhatTheFilesHoldAtTheLoad) {
    folder.Resource("Setting/Kept.bytes", "kept");
    folder.Resource("Setting/Changed.bytes", "before");
    folder.Resource("Setting/Removed.bytes", "gone");
    const std::string bundles = folder.Root() + "/StreamingAssets/Android/Assets/";
    folder.BundleFile("ui/kept", "a.txt", "a");
    folder.BundleFile("ui/kept", "b.txt", "b");
    folder.BundleFile("ui/grown", "a.txt", "a");
    folder.BundleFile("ui/removed", "a.txt", "a");
    // Setting/Missing has no file even now; reading it ahead must neither fail the batch nor make
    // the later load return anything but null.
    Resources::PrepareAhead({"Setting/Kept", "Setting/Changed", "Setting/Removed", "Setting/Missing"});
    AssetBundle::PrepareAhead({bundles + "ui/kept", bundles + "ui/grown", bundles + "ui/removed"});
    // The worker has to finish on the old contents before the files change. Without this wait it
    // could read the new ones, and the checks below would pass without testing a stale copy.
    engine::Worker::WaitIdle();

    // The new text also differs in length, so the change can be told even where the clock of the
    // file system is too coarse to give the file a new time.
    folder.Resource("Setting/Changed.bytes", "after, and longer");
    folder.Remove("Resources/Setting/Removed.bytes");
    // Two ways for a bundle to go stale: in ui/kept one of two files changes while a.txt stays as
    // read, and in ui/grown the known file stays but a new one appears, which a check of the known
    // files alone would miss.
    folder.BundleFile("ui/kept", "b.txt", "b, changed");
    folder.BundleFile("ui/grown", "c.txt", "new");
    folder.Remove("StreamingAssets/Android/Assets/ui/removed");

    auto text = [](const std::shared_ptr<TextAsset>& asset) { return asset ? asset->text() : "none"; };
    EXPECT_EQ(text(Resources::Load<TextAsset>("Setting/Kept")), "kept");
    EXPECT_EQ(text(Resources::Load<TextAsset>("Setting/Changed")), "after, and longer");
    EXPECT_EQ(text(Resources::Load<TextAsset>("Setting/Removed")), "none");
    EXPECT_EQ(text(Resources::Load<TextAsset>("Setting/Missing")), "none");

    auto kept = AssetBundle::LoadFromFile(bundles + "ui/kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(text(kept->LoadAsset<TextAsset>("a")), "a");
    EXPECT_EQ(text(kept->LoadAsset<TextAsset>("b")), "b, changed");
    auto grown = AssetBundle::LoadFromFile(bundles + "ui/grown");
    ASSERT_TRUE(grown);
    EXPECT_EQ(text(grown->LoadAsset<TextAsset>("c")), "new");
    EXPECT_EQ(AssetBundle::LoadFromFile(bundles + "ui/removed"), nullptr);
}

// A copy read ahead is for the main thread's load. A file rewritten to the same length with its old
// time shows which copy a load took: a worker's load of the bundle reads the file itself and leaves
// the copy, which the main thread's load then takes; the resource's hook sees the first contents.
TEST_F(AssetsTest, ReadAheadCopiesGoToTheMainThreadsLoad) {
    namespace fs = std::filesystem;
    const std::string bundle = folder.Root() + "/StreamingAssets/Android/Assets/ui/same";
    folder.BundleFile("ui/same", "a.txt", "old");
    folder.Resource("Setting/Same.bytes", "old");
    std::vector<std::string> hooked;
    AssetBundle::PrepareAhead({bundle});
    // The hook writes to hooked by reference, so the vector is read only after WaitIdle has
    // returned.
    Resources::PrepareAhead("Setting/Same", [&hooked](const std::vector<assets::AssetFile>& files) {
        for (const assets::AssetFile& file : files) hooked.push_back(file.fileName + "=" + file.bytes);
    });
    engine::Worker::WaitIdle();
    EXPECT_EQ(hooked, (std::vector<std::string>{"Same.bytes=old"}));
    for (const std::string& file : {bundle + "/a.txt", folder.Root() + "/Resources/Setting/Same.bytes"}) {
        // Writing gives the file a new time, so the old one is saved first and put back last. The
        // unnamed stream closes at the end of its own statement, before the time is restored;
        // "old" and "new" are both 3 bytes, so length and time match what was read ahead.
        const fs::file_time_type time = fs::last_write_time(file);
        std::ofstream(file, std::ios::binary) << "new";
        fs::last_write_time(file, time);
    }

    auto text = [](const std::shared_ptr<TextAsset>& asset) { return asset ? asset->text() : "none"; };
    std::string onWorker;
    // This load comes before the main thread's one to show that it does not use up the copy. The
    // lambda refers to locals of the test, so WaitIdle must return before onWorker is read or the
    // test ends.
    engine::Worker::Run([&] {
        auto own = AssetBundle::LoadFromFile(bundle);
        onWorker = own ? text(own->LoadAsset<TextAsset>("a")) : "none";
    });
    engine::Worker::WaitIdle();
    EXPECT_EQ(onWorker, "new");
    auto main = AssetBundle::LoadFromFile(bundle);
    ASSERT_TRUE(main);
    EXPECT_EQ(text(main->LoadAsset<TextAsset>("a")), "old");
    EXPECT_EQ(text(Resources::Load<TextAsset>("Setting/Same")), "old");
}

TEST_F(AssetsTest, BundleAssetsAreFoundByFileNameOrNameInAnyCaseAtAnyDepth) {
    folder.BundleFile("rig/game", "fx/fx_boom.prefab", R"({"name": "fx_boom"})");
    folder.BundleFile("rig/game", "notes.txt", "hello");
    folder.BundleFile("rig/game", "notes.prefab", R"({"name": "notes"})");
    auto bundle = AssetBundle::LoadFromFile(folder.Root() + "/StreamingAssets/Android/Assets/rig/game");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(AssetBundle::LoadFromFile(folder.Root() + "/StreamingAssets/Android/Assets/rig/none"), nullptr);

    EXPECT_TRUE(bundle->LoadAsset<GameObjectTemplate>("fx_boom"));
    EXPECT_TRUE(bundle->LoadAsset<GameObjectTemplate>("FX_Boom.prefab"));
    // The name matches a file, but that file is a prefab: a load of another kind gives null, not a
    // converted asset.
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("fx_boom"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes.txt")->text(), "hello");
    EXPECT_TRUE(bundle->LoadAsset<GameObjectTemplate>("notes"));
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("nothing"));
    // The name alone fits both notes files and the kind picks notes.txt. The full file name in
    // other case leads to the same object, not to a second copy.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes"), bundle->LoadAsset<TextAsset>("NOTES.txt"));
}

TEST_F(AssetsTest, UnloadingABundleWithItsAssetsDestroysThemAndEndsFurtherLoads) {
    // Both passes use the same path, so the second also shows that a bundle can be loaded again
    // after an unload.
    for (bool withAssets : {false, true}) {
        folder.BundleFile("ui/tips_res", "a.txt", "a");
        auto bundle =
            AssetBundle::LoadFromFile(folder.Root() + "/StreamingAssets/Android/Assets/ui/tips_res");
        ASSERT_TRUE(bundle);
        // Held across Unload on purpose: the pointer keeps the object in memory either way, and
        // IsDestroyed tells whether the unload marked it as destroyed. With false the asset
        // outlives its bundle.
        auto text = bundle->LoadAsset<TextAsset>("a");
        ASSERT_TRUE(text);
        bundle->Unload(withAssets);
        EXPECT_TRUE(bundle->IsUnloaded());
        EXPECT_EQ(text->IsDestroyed(), withAssets);
        EXPECT_FALSE(bundle->LoadAsset<TextAsset>("a"));
    }
}

TEST_F(AssetsTest, ManifestGivesDependenciesInAnyCaseAndCutsCycles) {
    auto manifest = AssetBundleManifest::Parse(R"({"bundles": {
        "ui/a": ["ui/b", "ui/c"], "ui/b": ["ui/c", "ui/d"], "ui/c": [], "ui/d": ["ui/a"], "rig/self": ["rig/self"]}})");
    ASSERT_TRUE(manifest);
    // direct is the list as the manifest writes it; all is the result of following it to the end.
    struct Case {
        const char* bundle;
        std::vector<std::string> direct;
        std::vector<std::string> all;
    };
    // For ui/a the walk enters ui/b, gives out ui/c and then ui/d, whose way back to ui/a is
    // dropped, then ui/b itself; the second mention of ui/c adds nothing. The bundle asked for is
    // never in its own full list, so rig/self gives an empty one although its direct list names
    // it.
    const std::vector<Case> cases = {
        {"ui/a", {"ui/b", "ui/c"}, {"ui/c", "ui/d", "ui/b"}},  // dependencies before their dependents
        {"UI/A", {"ui/b", "ui/c"}, {"ui/c", "ui/d", "ui/b"}},
        {"ui/d", {"ui/a"}, {"ui/c", "ui/b", "ui/a"}},  // the cycle back to ui/d is cut
        {"rig/self", {"rig/self"}, {}},
        {"ui/none", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manifest->GetDirectDependencies(c.bundle), c.direct) << c.bundle;
        EXPECT_EQ(manifest->GetAllDependencies(c.bundle), c.all) << c.bundle;
    }

    std::string error;
    // The dependencies of a bundle must be a list; a single string is refused and the reason is
    // put into error.
    EXPECT_FALSE(AssetBundleManifest::Parse(R"({"bundles": {"ui/a": "ui/b"}})", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AssetBundleManifest::Parse("[]", &error));
}

// Counts how its object's components look when it wakes.
struct Probe : engine::Component {
    // Static because the template creates the probes and the test holds no pointer to them. The
    // count runs on for the whole process, so it is checked before the second Instantiate below.
    static inline int woke = 0;
    static inline bool sawSource = false;
    void Awake() override {
        ++woke;
        // The template lists Probe before AudioSource, so this is true only if waking waits until
        // all components have been added.
        sawSource = GetComponent<audio::AudioSource>() != nullptr;
    }
};

TEST_F(AssetsTest, TemplatesMakeCopiesWithTheirComponentsAndChildren) {
    // The template names its components as text, so the type has to be registered under that name
    // before a copy is made. "Unknown" is left unregistered: it costs a warning, and the rest of
    // the object is still built.
    assets::ComponentRegistry::Register<Probe>("Probe");
    auto made =
        GameObjectTemplate::Parse(R"({"name": "Player", "components": ["Probe", "AudioSource", "Unknown"],
        "children": [{"name": "Hidden", "active": false, "components": ["Probe"]}]})");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->HasComponent("AudioSource"));
    EXPECT_FALSE(made->HasComponent("Missing"));

    engine::GameObject* copy = made->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Player");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NE(copy->GetComponent<audio::AudioSource>(), nullptr);
    // Parent and child each carry a Probe, so a count of 2 would mean the inactive child had woken
    // too.
    EXPECT_EQ(Probe::woke, 1) << "the inactive child has not woken";
    EXPECT_TRUE(Probe::sawSource) << "every component is there before the first one wakes";
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->name(), "Hidden");
    EXPECT_FALSE(copy->GetChild(0)->activeSelf());
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "unknown component Unknown"));

    EXPECT_NE(made->Instantiate(), copy) << "each call makes a new copy";
    EXPECT_FALSE(GameObjectTemplate::Parse(R"({"components": "Probe"})"));
}

TEST_F(AssetsTest, ClipsAreReadFromTheirSmallRecords) {
    folder.BundleFile("audio/clip", "bgm.ogg", R"({"length": 96.5})");
    folder.BundleFile("audio/clip", "bad.wav", R"({"length": "long"})");
    // The record itself is valid here, but the file has no sound extension, so the load as a clip
    // below must give null.
    folder.BundleFile("audio/clip", "notes.txt", R"({"length": 1})");
    auto bundle = AssetBundle::LoadFromFile(folder.Root() + "/StreamingAssets/Android/Assets/audio/clip");
    ASSERT_TRUE(bundle);
    auto bgm = bundle->LoadAsset<audio::AudioClip>("bgm.ogg");
    ASSERT_TRUE(bgm);
    EXPECT_EQ(bgm->name(), "bgm");
    EXPECT_FLOAT_EQ(bgm->length(), 96.5f);
    // A length that is not a number gives no clip, and the log entry has to name the file so that
    // the bad record can be found.
    EXPECT_FALSE(bundle->LoadAsset<audio::AudioClip>("bad.wav"));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "bad.wav"));
    EXPECT_FALSE(bundle->LoadAsset<audio::AudioClip>("notes"));
}

}  // namespace
