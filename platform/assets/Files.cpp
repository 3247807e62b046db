#include "platform/assets/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace assets::detail {

namespace fs = std::filesystem;

// Scanned as text: every load checks its path, and a path object costs an allocation per part.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (std::size_t begin = 0; begin <= path.size();) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(begin, end - begin) == "..") return false;
        begin = end + 1;
    }
    return true;
}

std::string LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// One buffer sized from the file and read straight into: the start-up reads a quarter of a megabyte
// of tables and descriptions on the main thread, and a stream copy through a growing buffer costs
// several times the read.
std::optional<std::string> ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    std::string bytes;
    // A file that grows while it is read is read to its end; one that shrinks, to where it ends.
    bytes.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096);
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    return bytes;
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

namespace {
bool StampOf(const std::string& path, bool folder, std::int64_t& size, std::int64_t& changed) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    if (folder && !S_ISDIR(info.st_mode)) return false;
    size = static_cast<std::int64_t>(info.st_size);
    changed = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}
}  // namespace

bool Stamp(const std::string& path, std::int64_t& size, std::int64_t& changed) {
    return StampOf(path, false, size, changed);
}

bool FolderStamp(const std::string& path, std::int64_t& size, std::int64_t& changed) {
    return StampOf(path, true, size, changed);
}

std::optional<StampedFile> ReadStamped(const std::string& path) {
    StampedFile f;
    // Stamped before the read: a change while it reads shows at the take.
    if (!Stamp(path, f.size, f.changed)) return std::nullopt;
    std::optional<AssetFile> read = ReadAssetFile(path);
    if (!read) return std::nullopt;
    f.file = std::move(*read);
    return f;
}

bool Unchanged(const StampedFile& file) {
    std::int64_t size = 0, changed = 0;
    return Stamp(file.file.path, size, changed) && size == file.size && changed == file.changed;
}

}  // namespace assets::detail
