#include "framework/net/EngineDownloader.h"

#include <chrono>
#include <memory>

#include "framework/util/CoroutineUtil.h"
#include "platform/engine/MainThread.h"
#include "platform/http/HttpClient.h"

namespace fw {

namespace {

// The engine's web request for one GET: the transfer runs on a worker, and the request is done once
// the result is back on the main thread.
class WebRequest : public engine::AsyncOperation {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url) {
        auto request = std::make_shared<WebRequest>();
        engine::Worker::Run([request, url] {
            http::Request get;
            get.method = "GET";
            get.url = url;
            // No time-out: the download takes as long as it takes.
            auto response = std::make_shared<http::Response>(
                http::HttpClient::Perform(get, std::chrono::milliseconds(0)));
            engine::MainThread::Post([request, response] {
                // An error status is a failure, whatever page came with it.
                request->ok_ = !response->Failed() && response->status >= 200 && response->status < 300;
                if (request->ok_) request->body_.assign(response->body.begin(), response->body.end());
                request->Complete();
            });
        });
        return request;
    }

    bool Succeeded() const { return ok_; }
    const std::vector<std::uint8_t>& Body() const { return body_; }

private:
    bool ok_ = false;
    std::vector<std::uint8_t> body_;
};

}  // namespace

void EngineDownloader::Download(const std::string& url, DownloadCallback callback) {
    CoroutineUtil::StartCoroutine(DownloadRoutine(url, std::move(callback)));
}

engine::Routine EngineDownloader::DownloadRoutine(std::string url, DownloadCallback callback) {
    // The request is released when the routine ends, also when the callback throws.
    std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    co_yield request;
    if (!callback) co_return;
    if (request->Succeeded()) {
        callback(request->Body());
    } else {
        callback(std::nullopt);
    }
}

}  // namespace fw
