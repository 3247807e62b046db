/*
 * Creates folders, writes whole files and copies folder trees on the calling thread. Both writers
 * end in WriteWhole and differ on a missing folder: SaveText creates it, WriteAll returns without
 * an error.
 */
#include "framework/data/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fw {

namespace fs = std::filesystem;

namespace {
void WriteWhole(const std::string& path, const char* data, std::size_t size) {
    // Opening with trunc empties an old file at once, so a write that fails later leaves it short
    // or empty.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path + " for writing");
    out.write(data, static_cast<std::streamsize>(size));
    // Pushes out buffered data first, so that a failed write shows in the check below instead of
    // going unnoticed in the destructor.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path);
}
}  // namespace

void FileUtil::CheckOrCreateDirectory(const std::string& path) {
    if (path.empty()) return;
    // The last part counts as the file name: "a/b/c.txt" creates a/b, while "c.txt" has no folder
    // to create.
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
}

void FileUtil::SaveText(const std::string& path, const std::string& text) {
    CheckOrCreateDirectory(path);
    WriteWhole(path, text.data(), text.size());
}

void FileUtil::WriteAll(const std::string& path, const Bytes& bytes) {
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::exists(folder)) return;
    WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool FileUtil::ExistDirectory(const std::string& directory) {
    std::error_code ec;
    return fs::is_directory(directory, ec);
}

std::string FileUtil::GetFullPath(const std::string& relativePath) {
    // Resolves against the current directory and tidies dots in the text alone, so the path need
    // not exist and links are not followed.
    return fs::absolute(relativePath).lexically_normal().string();
}

void FileUtil::CopyFolder(const std::string& source, const std::string& dest, bool copySubFolder,
                          bool deleteOldFolder) {
    if (deleteOldFolder && fs::exists(dest)) fs::remove_all(dest);
    if (!fs::exists(dest)) fs::create_directories(dest);
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), fs::path(dest) / entry.path().filename(), fs::copy_options::none);
        } else if (copySubFolder && entry.is_directory()) {
            // Each level creates its own target folder, so empty subfolders are copied too.
            CopyFolder(entry.path().string(), (fs::path(dest) / entry.path().filename()).string(), true,
                       deleteOldFolder);
        }
    }
}

}  // namespace fw
