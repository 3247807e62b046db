#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lang/Delegate.h"

namespace fw {

using DownloadCallback = lang::Delegate<void(std::optional<std::vector<std::uint8_t>>)>;

class IDownloader {
public:
    virtual ~IDownloader() = default;
    // The body of an HTTP GET of url, or nullopt on any failure.
    virtual void Download(const std::string& url, DownloadCallback callback) = 0;
};

}  // namespace fw
