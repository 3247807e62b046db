#pragma once
// A small HTTP client on libcurl. Each request runs on a worker thread with a time-out that covers the
// whole call; its result comes back on the main thread (engine::Arrival), so nothing blocks a frame in
// real time. On the virtual clock a round trip costs kVirtualRoundTrip of game time, and a request
// that is never answered comes back as a time-out once the time-out has run in game time, whatever
// the machine's speed. Redirects are not followed; only http and https are spoken. A body longer than
// the request's limit (4 MB unless set) is not read on: the call fails, and so does one that runs out
// of memory, so every request comes back.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lang/Life.h"

namespace http {

struct Response;

struct Request {
    std::string method = "GET";
    std::string url;
    std::optional<std::string> body;  // none: no body at all (a POST then sends an empty one)
    std::string contentType;          // sent only with a body
    // Ends the call once the status line and headers are in; the body is not read.
    bool headersOnly = false;
    // A longer body ends the call as a failure (Response::tooLarge).
    std::size_t maxBody = kMaxBodyBytes;
    // Runs on the worker once the call is over, before the response goes back to the main thread:
    // for work on the reply that needs nothing the main thread owns. What it throws is dropped.
    std::function<void(const Response&)> onWorker = nullptr;

    static constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;  // 4 MB
};

struct Response {
    int status = 0;  // the HTTP status; 0 when no response arrived
    std::string body;
    std::string error;  // why no response arrived (time-out, refused, bad address); empty otherwise
    bool timedOut = false;
    bool tooLarge = false;  // the body went past the request's maxBody; it is dropped

    bool Failed() const { return !error.empty(); }
};

class HttpClient {
public:
    using Callback = std::function<void(Response)>;
    static constexpr std::chrono::milliseconds kVirtualRoundTrip{30};

    explicit HttpClient(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~HttpClient();
    // Sets up the transfer library (its TLS too) on a worker now, so that the first client made on
    // the main thread does not do it there. A client made meanwhile waits for that set-up to end.
    static void PrepareAhead();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const { return timeout_; }

    // POST with no body.
    void Post(const std::string& url, Callback callback);
    // POST with a text body.
    void Post(const std::string& url, std::string body, std::string contentType, Callback callback);
    void Get(const std::string& url, Callback callback);
    // Any method, e.g. "PUT".
    void Send(Request request, Callback callback);

    // Results of requests still running are dropped from now on; later sends do nothing.
    void Dispose();
    bool IsDisposed() const { return life_.Ended(); }
    lang::Life::Token LifeToken() const { return life_.Of(); }

    // The call itself, on the calling thread.
    static Response Perform(const Request& request, std::chrono::milliseconds timeout);

private:
    std::chrono::milliseconds timeout_;
    lang::Life life_;  // ends at Dispose; read and written on the main thread only
};

// The name of an HTTP status, as the managed runtime's status enumeration spells it ("NotFound",
// "InternalServerError"); the number as text for a status it does not name.
std::string StatusName(int status);

}  // namespace http
