/*
 * Writes text that is already encoded to files and reads files back into JSON trees. A direct save
 * calls WriteFile on its own thread, while an asynchronous one waits in a queue that a single
 * Drain task empties through the same WriteFile, so both meet at one write lock and one table of
 * failures. A load goes from raw bytes through the decoder and a UTF-8 check to the parser, and
 * takes none of these locks. The folder and the encoder in the shared state have no lock, so set
 * them while no other thread uses them.
 */
#include "framework/data/SaveUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "framework/data/Base64Encryptor.h"
#include "framework/data/FileUtil.h"
#include "platform/engine/MainThread.h"

namespace fw {

namespace fs = std::filesystem;

namespace {

struct SaveState {
    std::string persistentDataPath;
    std::shared_ptr<IEncryptor> encryptor;

    // Taken while writeMutex is held, so code holding this one must not ask for writeMutex.
    std::mutex renameMutex;
    SaveUtil::RenameFunction rename;

    // One write at a time, whichever thread; a fixed temporary name per file is then safe.
    std::mutex writeMutex;

    // Asynchronous writes, run in call order by one worker task at a time.
    std::mutex queueMutex;
    std::condition_variable drained;
    std::deque<std::function<void()>> queue;
    // Stays true while the last job runs, although that job has already left the queue.
    bool draining = false;

    // The reason of each file's latest save, while it is a failure.
    std::mutex failedMutex;
    // Keyed by the path as the caller spelled it, so two spellings of one file are two entries.
    std::map<std::string, std::string> failed;
};

SaveState& State() {
    // Never destroyed: a write queued at exit still finds it while the worker pool winds down.
    static SaveState* state = new SaveState();
    return *state;
}

std::shared_ptr<IEncryptor> DefaultEncryptor() {
    // The empty deleter is needed because the pointer does not own the object behind Default().
    static std::shared_ptr<IEncryptor> shared(&Base64Encryptor::Default(), [](IEncryptor*) {});
    return shared;
}

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void WriteAndSync(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowErrno("cannot create " + path);
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked: if 4096 of 10000 are accepted, data moves on by 4096
    // and 5904 are left for the next round.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may overwrite errno, so the reason of the failed write is carried across it
            // for ThrowErrno.
            int saved = errno;
            ::close(fd);
            errno = saved;
            ThrowErrno("cannot write " + path);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The content has to reach the disk before the rename; otherwise a power loss could leave the
    // final name on an incomplete file.
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        ThrowErrno("cannot flush " + path);
    }
    // close can still report a delayed write error, and throwing here keeps the file from being
    // renamed into place.
    if (::close(fd) != 0) ThrowErrno("cannot close " + path);
}

void Drain() {
    auto& s = State();
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(s.queueMutex);
            // The empty test and the clearing of the flag share one lock. If they were apart, a
            // write queued in between would see draining still true, start no worker and be left
            // in the queue.
            if (s.queue.empty()) {
                s.draining = false;
                s.drained.notify_all();
                return;
            }
            job = std::move(s.queue.front());
            s.queue.pop_front();
        }
        // Runs without the lock, so callers can queue further writes while a file is being
        // written.
        job();
    }
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto cont = [&](std::size_t at, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        // A sequence cut off by the end of the text fails here instead of being read past it.
        if (at >= n) return false;
        const auto c = static_cast<unsigned char>(text[at]);
        return c >= lo && c <= hi;
    };
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!cont(i + 1)) return false;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // The second byte has a narrower range after two leads: E0 80 80 would be an overlong
            // zero, and ED A0 80 would be the surrogate U+D800.
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
            const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
            if (!cont(i + 1, lo, hi) || !cont(i + 2)) return false;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // F0 followed by less than 90 would be overlong, and F4 90 80 80 would be U+110000,
            // just past the limit.
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
            const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
            if (!cont(i + 1, lo, hi) || !cont(i + 2) || !cont(i + 3)) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

bool Matches(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one back-tracking point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // Lets the last star swallow one more character and tries again. For "a.b.sav" against
            // "*.sav", the first dot matches but 'b' is not 's', so the star grows until it covers
            // "a.b".
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Left-over stars match nothing, but other left-overs fail: "ab" fits "ab*" and not "ab?".
    return p == pattern.size();
}

}  // namespace

void SaveUtil::SetPersistentDataPath(std::string folder) { State().persistentDataPath = std::move(folder); }

std::string SaveUtil::PersistentDataPath() {
    auto& s = State();
    // The working folder is stored on first use, so a later change of it does not move the saves.
    if (s.persistentDataPath.empty()) s.persistentDataPath = fs::current_path().string();
    return s.persistentDataPath;
}

std::string SaveUtil::CurrentSaveData() { return PersistentDataPath() + "/Save"; }

void SaveUtil::SetEncryptor(std::shared_ptr<IEncryptor> encryptor) {
    State().encryptor = std::move(encryptor);
}

std::shared_ptr<IEncryptor> SaveUtil::Current() {
    auto& s = State();
    // The caller shares ownership, so a load already on a worker keeps its encoder when
    // SetEncryptor swaps it.
    return s.encryptor ? s.encryptor : DefaultEncryptor();
}

void SaveUtil::SetRenameFunction(RenameFunction rename) {
    auto& s = State();
    std::lock_guard lock(s.renameMutex);
    s.rename = std::move(rename);
}

std::vector<std::string> SaveUtil::GetAllSavePath(const std::string& searchPattern) {
    std::vector<std::string> paths;
    std::error_code ec;
    fs::path folder = CurrentSaveData();
    // A missing folder sets ec and the loop body does not run, which gives an empty list rather
    // than an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        // With an empty pattern, ".bad" copies and a left-over ".tmp" are listed too.
        if (searchPattern.empty() || Matches(name, searchPattern)) paths.push_back((folder / name).string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void SaveUtil::NoteFailure(const std::string& path, const std::string& error) {
    auto& s = State();
    std::lock_guard lock(s.failedMutex);
    // When the write inside Save fails, this runs twice, from WriteFile and then from Save, and
    // the second call stores the same reason again.
    s.failed.insert_or_assign(path, error);
}

std::map<std::string, std::string> SaveUtil::FailedSaves() {
    auto& s = State();
    std::lock_guard lock(s.failedMutex);
    return s.failed;
}

void SaveUtil::Reset() {
    SetPersistentDataPath("");
    SetEncryptor(nullptr);
    SetRenameFunction(nullptr);
    auto& s = State();
    std::lock_guard lock(s.failedMutex);
    s.failed.clear();
}

void SaveUtil::WaitForSaves() {
    auto& s = State();
    std::unique_lock lock(s.queueMutex);
    // Tests the flag, not the queue, because an empty queue may still have a job running.
    // Completions may not have run yet on return, since they are posted to the main thread.
    s.drained.wait(lock, [&s] { return !s.draining; });
}

void SaveUtil::WriteFile(const std::string& path, const std::string& text) {
    try {
        WriteFileOnce(path, text);
    } catch (const std::exception& e) {
        NoteFailure(path, e.what());
        // Rethrown so that Save returns false and a queued job reports false to its completion.
        throw;
    }
    auto& s = State();
    std::lock_guard lock(s.failedMutex);
    s.failed.erase(path);
}

void SaveUtil::WriteFileOnce(const std::string& path, const std::string& text) {
    auto& s = State();
    std::lock_guard lock(s.writeMutex);
    FileUtil::CheckOrCreateDirectory(path);
    const std::string temp = path + ".tmp";
    try {
        WriteAndSync(temp, text);
        RenameFunction rename;
        {
            std::lock_guard hookLock(s.renameMutex);
            // Copied out so that the hook runs without renameMutex and may itself call
            // SetRenameFunction.
            rename = s.rename;
        }
        if (rename) {
            rename(temp, path);
        } else {
            fs::rename(temp, path);
        }
    } catch (...) {
        std::error_code ec;
        // The error_code form does not throw, so a failed removal cannot replace the original
        // exception.
        fs::remove(temp, ec);
        throw;
    }
}

void SaveUtil::QueueWrite(std::string path, std::string text, std::function<void(bool)> saveCompleted) {
    auto job = [path = std::move(path), text = std::move(text), saveCompleted = std::move(saveCompleted)] {
        std::string error;
        bool ok = true;
        try {
            WriteFile(path, text);
        } catch (const std::exception& e) {
            ok = false;
            error = e.what();
        }
        // Logged when it happens: a post to the main thread would be lost at quit.
        if (!ok) LogUtil::LogError("存储错误 , 消息 : " + error);
        if (!saveCompleted) return;
        // The completion belongs to the main thread.
        engine::MainThread::Post([ok, saveCompleted] { saveCompleted(ok); });
    };
    auto& s = State();
    bool start = false;
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.push_back(std::move(job));
        // Only the caller that finds the queue idle starts a worker: of three quick saves, the
        // first starts Drain, which can then take the other two as well.
        if (!s.draining) s.draining = start = true;
    }
    // Started after the lock is released, as Drain takes queueMutex first.
    if (start) engine::Worker::Run(Drain);
}

lang::json::Json SaveUtil::ReadTree(const std::string& path, IEncryptor& encryptor) {
    std::error_code ec;
    // A folder at this path, or a status that cannot be read, gives the same message as a missing
    // file.
    if (!fs::is_regular_file(path, ec)) throw std::runtime_error("路径不存在 , 路径 = " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    // The bytes, not the text: a decoder that quietly replaces what is not UTF-8 would hide damage.
    const Bytes bytes = encryptor.DecryptToByte(content.str());
    std::string json(bytes.begin(), bytes.end());
    if (!IsUtf8(json)) throw std::runtime_error("文件不是有效的UTF-8文本 , 路径 = " + path);
    std::string parseError;
    std::optional<lang::json::Json> tree = lang::json::Parse(json, &parseError);
    if (!tree) throw std::runtime_error(parseError);
    return std::move(*tree);
}

void SaveUtil::RunLoad(std::function<lang::json::Json()> read,
                       std::function<void(std::optional<lang::json::Json>, const std::string&)> done) {
    // An exception from read must not leave the worker task, so it becomes an empty tree plus its
    // reason, and done runs on the main thread either way.
    engine::Worker::Run([read = std::move(read), done = std::move(done)] {
        std::optional<lang::json::Json> tree;
        std::string error;
        try {
            tree = read();
        } catch (const std::exception& e) {
            error = e.what();
        }
        engine::MainThread::Post([tree = std::move(tree), error, done] { done(tree, error); });
    });
}

bool SaveUtil::KeepBadCopy(const std::string& path, std::string* error) {
    auto& s = State();
    // Keeps a save in this process from replacing the file during the copy.
    std::lock_guard lock(s.writeMutex);
    std::error_code ec;
    fs::copy_file(path, SetAsidePath(path), fs::copy_options::overwrite_existing, ec);
    if (ec && error) *error = ec.message();
    return !ec;
}

void SaveUtil::RemoveStaleTemp(const std::string& path) {
    auto& s = State();
    // A write in progress uses this same temporary name; holding the lock means that what is found
    // is a left-over and not a file being written.
    std::lock_guard lock(s.writeMutex);
    const std::string temp = path + ".tmp";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(temp, ec))) return;
    if (fs::remove(temp, ec)) {
        LogUtil::LogWaring("删除上次未写完的临时文件 " + temp);
    } else {
        LogUtil::LogError("无法删除上次未写完的临时文件 " + temp + " : " + ec.message());
    }
}

bool SaveUtil::SetAside(const std::string& path, std::string* error) {
    auto& s = State();
    std::lock_guard lock(s.writeMutex);
    std::error_code ec;
    // Afterwards nothing exists at path, so loads report it missing until the next save.
    fs::rename(path, SetAsidePath(path), ec);
    if (ec && error) *error = ec.message();
    return !ec;
}

}  // namespace fw
