#pragma once

namespace game {

// The argument of the in-game window: the level to play, from the level reply.
struct ShowGameSceneData {
    int Level = 0;
    int LevelCount = 0;
};

}  // namespace game
