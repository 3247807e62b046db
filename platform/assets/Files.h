#pragma once
// File helpers of the asset layer (internal).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace assets::detail {

// A relative path that stays inside its folder: not empty, not absolute, no "..".
bool IsSafeRelative(std::string_view path);
// The part after the last '/', or the whole text.
std::string LastSegment(std::string_view path);
std::optional<std::string> ReadFile(const std::string& path);
bool IsFolder(const std::string& path);
// The regular files below a folder (every depth), sorted by path.
std::vector<std::string> FilesBelow(const std::string& folder);
// The regular files of one folder whose name without extension is stem, sorted by name.
std::vector<std::string> FilesWithStem(const std::string& folder, std::string_view stem);
// The file read and described for the importers; nullopt when it cannot be read.
std::optional<AssetFile> ReadAssetFile(const std::string& path);

}  // namespace assets::detail
