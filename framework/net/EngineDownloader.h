#pragma once
// A module that downloads a URL as bytes: an HTTP GET with no time-out and no headers, as a step-wise
// routine. Several downloads may run side by side. Failures (no connection, an HTTP error status) give
// the callback nullopt and log nothing.
#include "framework/core/IGameModule.h"
#include "framework/net/IDownloader.h"
#include "platform/engine/Routine.h"

namespace fw {

class EngineDownloader : public IDownloader, public IGameModule {
public:
    std::string Name() const override { return "EngineDownloader"; }
    int Priority() const override { return 12; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}

    void Download(const std::string& url, DownloadCallback callback) override;

private:
    static engine::Routine DownloadRoutine(std::string url, DownloadCallback callback);
};

}  // namespace fw
