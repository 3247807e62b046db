#pragma once
// A tiny loopback HTTP server for tests: records what it is sent and answers per path.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httptest {

class LoopbackServer {
public:
    struct Seen {
        std::string method;
        std::string path;    // decoded, without the leading "/"
        std::string target;  // the raw path and query
        std::string body;
        std::string contentType;
        httplib::Params params;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        // When set, the body is this many bytes of 'x', made as they are sent and never held whole;
        // chunked sends them without a length.
        std::size_t fill = 0;
        bool chunked = false;
    };

    LoopbackServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        server_.Put(".*", handler);
        // The system picks a free port, known before the thread starts. The wait below then holds
        // the constructor until the server runs, so a test can send as soon as it has the object.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Stopping makes listen_after_bind return; without it the join would never end.
        server_.stop();
        thread_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void Reply(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Answer answer;
        {
            std::lock_guard lock(mutex_);
            Seen seen{
                req.method, req.path.substr(1), req.target, req.body, req.get_header_value("Content-Type"),
                req.params};
            // Recorded before the delay, so a request the client has given up on still shows in
            // Requests.
            seen_.push_back(std::move(seen));
            // Copied out, so the lock is not held during the sleep; an unknown path keeps the
            // default answer, 200 with no body.
            if (auto it = answers_.find(req.path.substr(1)); it != answers_.end()) answer = it->second;
        }
        if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
        res.status = answer.status;
        if (answer.fill > 0) {
            // Shared ownership, because the providers run after Handle has returned.
            auto block = std::make_shared<std::string>(64 * 1024, 'x');
            if (answer.chunked) {
                auto left = std::make_shared<std::size_t>(answer.fill);
                res.set_chunked_content_provider("text/plain",
                                                 [block, left](std::size_t, httplib::DataSink& sink) {
                                                     // With fill at 100000 the calls write 65536 and
                                                     // 34464 bytes, and a third finds nothing left and
                                                     // ends the chunks.
                                                     const std::size_t n = std::min(*left, block->size());
                                                     *left -= n;
                                                     if (n == 0) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     return sink.write(block->data(), n);
                                                 });
            } else {
                // The offset does not matter, as the bytes are all alike. A call writes at most
                // one block, and the library asks again until fill bytes are out.
                res.set_content_provider(answer.fill, "text/plain",
                                         [block](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                             return sink.write(block->data(),
                                                               std::min(length, block->size()));
                                         });
            }
        } else if (!answer.body.empty()) {
            res.set_content(answer.body, "text/plain");
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Seen> seen_;
};

}  // namespace httptest
