#pragma once
// The level settlement: what follows a won or a lost level. The settlement chain comes with its
// windows; until then each step says in the log that it is left out, so a run shows where the level
// ended.
namespace game {

class PassLevelSettlement {
public:
    // The goal was met by a match: the pass animation, then the settlement.
    void PassLevelAnimation(int level);
    void OnPassLevelSuccess(int level);
    void OnPassLevelFailed(int level);
};

}  // namespace game
