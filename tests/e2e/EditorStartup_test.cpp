// The start-up road in the editor: no host at all, the editor's bridge answers the SDK, and the
// game still reaches the lobby against the development server.
#include <gtest/gtest.h>

#include <string>

#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "tests/support/GameBoot.h"

namespace {

using namespace game;

TEST(EditorStartup, ReachesTheLobbyWithNoHost) {
    testsupport::World world;
    testsupport::GameBootOptions options;
    options.editor = true;
    testsupport::GameBoot game(world, options);
    ASSERT_TRUE(game.RunToLobby(60));
    EXPECT_TRUE(world.log.Contains("PlatformBridge::init->PlatformBridgeForEditor"));
    EXPECT_FALSE(world.log.Contains("PlatformBridge::init->PlatformBridgeForAndroid"));
    EXPECT_TRUE(game.phone.Calls().empty());
    // The editor's start-up data and its local configuration, once.
    EXPECT_EQ(HttpNetSetting::OpenID, "dev-device-0001");
    EXPECT_EQ(HttpNetSetting::GameID, 10086);
    EXPECT_EQ(HttpNetSetting::ServerUrl, game.server.BaseUrl());
    int configured = 0;
    for (const auto& line : game.TimedLines())
        if (line.text.starts_with("PLConfig::setConfigString->")) ++configured;
    EXPECT_EQ(configured, 1);
    // The lobby asks for the level as it does with a phone.
    EXPECT_TRUE(game.RunUntil([&] { return game.server.RequestCount(MessageType::LevelInfo) == 1; }, 10));
}

}  // namespace
