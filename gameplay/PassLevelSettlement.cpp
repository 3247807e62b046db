#include "gameplay/PassLevelSettlement.h"

#include <string>

#include "framework/core/LogUtil.h"

namespace game {

void PassLevelSettlement::PassLevelAnimation(int level) {
    fw::LogUtil::LogWaring("PassLevelSettlement::PassLevelAnimation->过关结算未接入,跳过 level " +
                           std::to_string(level));
}

void PassLevelSettlement::OnPassLevelSuccess(int level) {
    fw::LogUtil::LogWaring("PassLevelSettlement::OnPassLevelSuccess->过关结算未接入,跳过 level " +
                           std::to_string(level));
}

void PassLevelSettlement::OnPassLevelFailed(int level) {
    fw::LogUtil::LogWaring("PassLevelSettlement::OnPassLevelFailed->失败结算未接入,跳过 level " +
                           std::to_string(level));
}

}  // namespace game
