#pragma once
// Small file and folder helpers. They do not catch: std::filesystem errors reach the caller.
#include <string>

#include "framework/data/IEncryptor.h"

namespace fw {

class FileUtil {
public:
    // Creates the folder of a file path, with any missing parents. An empty path does nothing.
    static void CheckOrCreateDirectory(const std::string& path);
    static void SaveText(const std::string& path, const std::string& text);
    // Writes only when the file's folder already exists.
    static void WriteAll(const std::string& path, const Bytes& bytes);
    static bool ExistDirectory(const std::string& directory);
    static std::string GetFullPath(const std::string& relativePath);
    // Copying onto an existing file fails.
    static void CopyFolder(const std::string& source, const std::string& dest, bool copySubFolder,
                           bool deleteOldFolder);
};

}  // namespace fw
