// The developers' debug components, each in a scene of its own.
#include "debugscenes/DebugScenes.h"

#include <gtest/gtest.h>

#include "framework/core/App.h"
#include "framework/pool/EngineObjectPool.h"
#include "tests/support/World.h"

namespace {

using namespace game;

TEST(DebugScenes, AssetManagerTestLogsTheSettingsText) {
    testsupport::World world;
    world.Spawn<AssetManagerTest>("AssetScene");
    // Checked before a frame has run, so the "2" awaited below must come from a later one.
    EXPECT_FALSE(world.log.Contains("2"));
    ASSERT_TRUE(world.RunUntil([&] { return world.log.Count("2") > 0; }, 1));
    auto lines = world.log.Lines();
    ASSERT_GE(lines.size(), 3u);
    // Counted from the end, so lines logged earlier do not matter: "1", then "2", then the
    // settings text, which only has to be non-empty.
    EXPECT_EQ(lines[lines.size() - 3].text, "1");
    EXPECT_EQ(lines[lines.size() - 2].text, "2");
    EXPECT_FALSE(lines.back().text.empty());
}

TEST(DebugScenes, DataTestFindsItsRecordButLogsNoAbsentValue) {
    testsupport::World world;
    world.Spawn<DataTest>("DataScene");
    world.Step(1);
    // Two timings and nothing after them: "test" holds nothing.
    EXPECT_EQ(world.log.Lines().size(), 2u);
}

TEST(DebugScenes, NetTestBuildsPlaceholdersAndSendsNothing) {
    testsupport::World world;
    NetTest* test = world.Spawn<NetTest>("NetScene");
    world.Step(2);
    ASSERT_TRUE(test->netManager);
    // The placeholder shows that a request was filled in; the missing "send->" line shows that it
    // went no further.
    EXPECT_EQ(test->lastBuilt.plDeviceId, "debug-device-0000");
    EXPECT_FALSE(world.log.Contains("send->"));
}

TEST(DebugScenes, EditorBlocksComeFromTheirBuiltInTemplate) {
    testsupport::World world;
    auto attribute = fw::EngineObjectPoolAsset<GameEditor::BlockEditor::EditorBlock>::Get();
    // The template is looked up by path and not in an asset bundle, so the pool needs no bundle to
    // make a block.
    EXPECT_FALSE(attribute.IsAssetBundle);
    EXPECT_EQ(attribute.Path, "EditorBlock");
    PaneTestWindow window;
    EXPECT_EQ(window.PackageName(), "Lobby");
}

}  // namespace
