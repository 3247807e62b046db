/*
 * Both calls only log a warning; nothing reaches the bridge, and Show ignores its request without
 * calling back.
 */
#include "sdk/rule/FullVideoRule.h"

#include <string>

#include "framework/core/LogUtil.h"

namespace game {

void FullVideoRule::PreLoad() { fw::LogUtil::LogWaring(std::string(TAG) + "::PreLoad->暂未实现"); }

void FullVideoRule::Show(std::shared_ptr<FullVideoAdInfo>) {
    fw::LogUtil::LogWaring(std::string(TAG) + "::Show->暂未实现");
}

}  // namespace game
