/*
 * Joins a platform folder and a fixed suffix on every call; nothing is cached, and results carry
 * no trailing slash.
 */
#include "framework/asset/AssetPath.h"

#include "framework/data/SaveUtil.h"
#include "platform/assets/Paths.h"

namespace fw {

std::string AssetPath::AssetBundlePath() { return assets::Paths::StreamingAssetsPath() + "/Android/Assets"; }

std::string AssetPath::RemoteAssetBundlePath() { return SaveUtil::PersistentDataPath() + "/Android/Assets"; }

}  // namespace fw
