#pragma once
// One object to one file and back: the object as compact JSON, through the encoder in use (Base64 unless
// set otherwise), as the file's whole content. Every error is caught here, logged and turned into
// false or nullopt.
//
// A file is replaced atomically: the new content goes to a temporary file in the same folder, is flushed
// to the disk, and is renamed over the old file, so a crash or kill mid-write leaves the old file whole.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/LogUtil.h"
#include "framework/data/IEncryptor.h"
#include "lang/Json.h"

namespace fw {

class SaveUtil {
public:
    // The app's writable folder; the save folder is below it. Set it before the modules are made
    // (their file paths are fixed at construction). Unset, it is the working folder.
    static void SetPersistentDataPath(std::string folder);
    static std::string PersistentDataPath();
    // The save folder: the persistent data folder + "/Save".
    static std::string CurrentSaveData();

    // For every later save and load; nullptr restores the Base64 default.
    static void SetEncryptor(std::shared_ptr<IEncryptor> encryptor);

    // Files directly in the save folder; an empty pattern takes all, else names matching it ('*', '?').
    static std::vector<std::string> GetAllSavePath(const std::string& searchPattern = {});

    template <class T>
    static bool Save(const std::string& path, const T& saveData) {
        try {
            std::string text = Current()->EncryptToString(Serialize(saveData));
            WriteFile(path, text);
            return true;
        } catch (const std::exception& e) {
            NoteFailure(path, e.what());
            LogUtil::LogError("存储错误 , 消息 : " + std::string(e.what()) + " , 路径 = " + path);
            return false;
        }
    }

    // The text is made now, on the calling thread, so the caller may change the object at once; the
    // file is written on a worker, after every earlier asynchronous save. The completion (may be empty)
    // runs on the main thread.
    template <class T>
    static void AsyncSave(const std::string& path, const T& saveData,
                          std::function<void(bool)> saveCompleted = nullptr) {
        std::string text;
        try {
            text = Current()->EncryptToString(Serialize(saveData));
        } catch (const std::exception& e) {
            NoteFailure(path, e.what());
            LogUtil::LogError("存储错误 , 消息 : " + std::string(e.what()));
            if (saveCompleted) saveCompleted(false);
            return;
        }
        QueueWrite(path, std::move(text), std::move(saveCompleted));
    }

    template <class T>
    static std::optional<T> Load(const std::string& path) {
        try {
            return Convert<T>(ReadTree(path, *Current()), path);
        } catch (const std::exception& e) {
            LogUtil::LogError("加载错误 , 消息 : " + std::string(e.what()));
            return std::nullopt;
        }
    }

    // Reads and parses on a worker; the completion (may be empty) runs on the main thread.
    template <class T>
    static void AsyncLoad(const std::string& path,
                          std::function<void(std::optional<T>)> loadCompleted = nullptr) {
        std::shared_ptr<IEncryptor> encryptor = Current();
        RunLoad([path, encryptor] { return ReadTree(path, *encryptor); },
                [path, loadCompleted = std::move(loadCompleted)](std::optional<lang::json::Json> tree,
                                                                 const std::string& error) {
                    std::optional<T> result;
                    try {
                        if (!tree) throw std::runtime_error(error);
                        result = Convert<T>(std::move(*tree), path);
                    } catch (const std::exception& e) {
                        LogUtil::LogError("加载错误 , 消息 : " + std::string(e.what()));
                    }
                    if (loadCompleted) loadCompleted(std::move(result));
                });
    }

    // Moves an unreadable file aside as path + ".bad", replacing an older one, so that the next save
    // does not destroy what may still be recovered. False (with the reason) when it cannot.
    static bool SetAside(const std::string& path, std::string* error = nullptr);
    static std::string SetAsidePath(const std::string& path) { return path + ".bad"; }
    // The same for a file that read but holds a record that does not: a copy as path + ".bad", and
    // the file stays for the records that do read.
    static bool KeepBadCopy(const std::string& path, std::string* error = nullptr);
    // Removes the temporary file that a write cut short (a kill, a full disk) left beside the file;
    // logged. For the start of the app, before the first save.
    static void RemoveStaleTemp(const std::string& path);

    // Waits until every asynchronous save asked for so far has been written or has failed.
    static void WaitForSaves();
    // The files whose latest save failed, each with the reason; empty when every one was written.
    static std::map<std::string, std::string> FailedSaves();
    // Back to a fresh process's state: no folder set, the default encoder, the real rename, no failed
    // saves. For tests, once no save is under way.
    static void Reset();

    // The last step of a write, moving the finished temporary file over the old one; it throws on
    // failure. Tests replace it to see a failing rename; nullptr restores the real one.
    using RenameFunction = std::function<void(const std::string& from, const std::string& to)>;
    static void SetRenameFunction(RenameFunction rename);

private:
    template <class T>
    static std::string Serialize(const T& saveData) {
        std::string json = lang::json::Write(saveData);
        if (json.empty()) throw std::runtime_error("the object cannot be written as JSON");
        return json;
    }

    template <class T>
    static std::optional<T> Convert(lang::json::Json tree, const std::string& path) {
        if (tree.is_null()) throw std::runtime_error("文件解析失败 , 路径 = " + path);
        if constexpr (std::is_same_v<T, lang::json::Json>) {
            return tree;
        } else {
            std::string error;
            std::optional<T> value = lang::json::FromJson<T>(tree, &error);
            if (!value) throw std::runtime_error(error);
            return value;
        }
    }

    static std::shared_ptr<IEncryptor> Current();
    static void NoteFailure(const std::string& path, const std::string& error);
    // Writes the file and notes the outcome; throws on failure.
    static void WriteFile(const std::string& path, const std::string& text);
    static void WriteFileOnce(const std::string& path, const std::string& text);
    static void QueueWrite(std::string path, std::string text, std::function<void(bool)> saveCompleted);
    // Throws with the load's message: missing file, bad encoding, text that is not UTF-8, bad JSON.
    static lang::json::Json ReadTree(const std::string& path, IEncryptor& encryptor);
    static void RunLoad(std::function<lang::json::Json()> read,
                        std::function<void(std::optional<lang::json::Json>, const std::string&)> done);
};

}  // namespace fw
