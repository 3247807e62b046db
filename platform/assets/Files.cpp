#include "platform/assets/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assets::detail {

namespace fs = std::filesystem;

bool IsSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    fs::path relative{std::string(path)};
    if (relative.is_absolute()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

std::string LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> FilesWithStem(const std::string& folder, std::string_view stem) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().stem().string() == stem)
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<AssetFile> ReadAssetFile(const std::string& path) {
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    fs::path p(path);
    AssetFile file;
    file.path = path;
    file.fileName = p.filename().string();
    file.stem = p.stem().string();
    file.extension = ToLower(p.extension().string());
    file.bytes = std::move(*bytes);
    return file;
}

}  // namespace assets::detail
