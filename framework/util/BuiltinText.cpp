/*
 * Finds the text of a built-in resource from a path without extension. Load asks the installed
 * loader if there is one, and otherwise ReadFromFolder, which tries files prepared in memory
 * before those on disk. Both of these sources prefer extensions in the order of kExtensions.
 */
#include "framework/util/BuiltinText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/LogUtil.h"
#include "platform/assets/Paths.h"
#include "platform/assets/Resources.h"

namespace fw {

namespace {
// The files a text resource can be, in the order they are looked for.
constexpr const char* kExtensions[] = {".bytes", ".txt", ".json"};

BuiltinText::Loader& InstalledLoader() {
    // A local static is built on first use, so a loader can be installed even during the start-up
    // of another source file.
    static BuiltinText::Loader loader;
    return loader;
}
}  // namespace

std::string BuiltinText::ResourcesRoot() {
    const char* fromEnvironment = std::getenv("PT_ASSETS");
    // An empty PT_ASSETS counts as unset. The variable is read on each call, so a change takes
    // effect at once.
    std::string assets = fromEnvironment && *fromEnvironment ? fromEnvironment : PT_ASSETS_DIR;
    return assets + "/Resources";
}

std::optional<std::size_t> BuiltinText::TextAmong(const std::vector<assets::AssetFile>& files,
                                                  const std::string& resPath) {
    const std::string name = std::filesystem::path(resPath).filename().string();
    // Extensions form the outer loop, so their order beats the order of the files: for
    // "Setting/GameSetting" with GameSetting.json at 0 and GameSetting.txt at 1, the result is 1.
    for (const char* extension : kExtensions)
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].fileName == name + extension) return i;
    return std::nullopt;
}

std::optional<std::string> BuiltinText::ReadFromFolder(const std::string& resPath) {
    // A path that climbs out of the resources folder is no resource.
    std::filesystem::path relative(resPath);
    if (resPath.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    // Prepared files belong to the folder of assets::Paths; with another root they could answer
    // for the wrong file.
    if (ResourcesRoot() == assets::Paths::ResourcesPath()) {
        if (std::optional<std::vector<assets::AssetFile>> files = assets::Resources::TakePrepared(resPath)) {
            if (std::optional<std::size_t> at = TextAmong(*files, resPath))
                return std::move((*files)[*at].bytes);
        }
    }
    for (const char* extension : kExtensions) {
        // Binary mode keeps the bytes as they are, without newline translation. An empty file
        // gives an empty string, not nullopt.
        std::ifstream in(ResourcesRoot() + "/" + resPath + extension, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

void BuiltinText::SetLoader(Loader loader) { InstalledLoader() = std::move(loader); }

std::optional<std::string> BuiltinText::Load(const std::string& resPath) {
    // An installed loader has the last word: its nullopt is returned without trying the folder or
    // logging here.
    if (const Loader& loader = InstalledLoader()) return loader(resPath);
    std::optional<std::string> text = ReadFromFolder(resPath);
    if (!text) LogUtil::LogError("资源" + resPath + "不存在,请检查配置或资源");
    return text;
}

}  // namespace fw
