/*
 * Serves cloud saves over HTTP from an in-memory map, with injected faults and a record of the
 * traffic for tests. Start binds the port and runs the listener on its own thread; the library
 * passes GET and POST requests to Impl::Serve, which records them, applies a waiting fault and
 * then reads or writes the saves. The lifecycle mutex guards the server, thread and port, while
 * the other mutex guards saves, faults, statistics and the stopping flag. Serve takes only the
 * second, so Stop can hold lifecycle while it waits for running requests. Saves, faults and
 * statistics survive a Stop and are still there after the next Start.
 */
#include "tools/devserver/CloudSaveServer.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

#include "lang/Json.h"
#include "platform/engine/Debug.h"

namespace devserver {

namespace {

using lang::json::Json;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJsonType = "application/json; charset=utf-8";

using SaveKey = std::tuple<std::string, std::string, std::string>;

struct PathStats {
    int count = 0;
    std::optional<std::string> lastTarget;
    // Set by POST requests only; a later GET of the same path leaves it as it was.
    std::optional<std::string> lastBody;
};

// Reads a version sent as decimal text. A JSON number, a sign or a blank gives nullopt, which
// Serve turns into HTTP 400.
std::optional<int> VersionOf(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    // Nine digits reach at most 999999999, which fits an int, so stoi below cannot throw. Leading
    // zeros pass: "007" reads as 7.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(text);
}

}  // namespace

struct CloudSaveServer::Impl {
    // Where both mutexes are needed, this one is locked first; the opposite order could deadlock.
    std::mutex lifecycle;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<SaveKey, CloudSave> saves;
    std::map<std::string, Fault, std::less<>> faults;
    // The std::less<> comparator lets the accessors look up a string_view without building a
    // string.
    std::map<std::string, PathStats, std::less<>> stats;

    // Takes the fault for one request and uses up one of its times; the caller must hold mutex.
    // With times 2, two requests get the fault and the second erases it. A negative count is never
    // lowered, so that fault stays until it is replaced or cleared.
    Fault TakeFault(const std::string& path) {
        auto it = faults.find(path);
        if (it == faults.end()) return {};
        Fault fault = it->second;
        if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
        return fault;
    }

    void Serve(const httplib::Request& req, httplib::Response& res);
};

void CloudSaveServer::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
    // Statistics and faults are keyed without the leading slash, the form of VersionPath, GetPath
    // and SavePath.
    const std::string path = req.path.starts_with('/') ? req.path.substr(1) : req.path;
    std::unique_lock lock(mutex);
    // Recorded before faults and checks, so refused and unknown requests count too.
    PathStats& stat = stats[path];
    ++stat.count;
    stat.lastTarget = req.target;
    if (req.method == "POST") stat.lastBody = req.body;

    Fault fault = TakeFault(path);
    switch (fault.kind) {
        case FaultKind::None: break;
        case FaultKind::BadKey: break;  // the cloud save has no key to spoil
        // The wait releases the mutex, so other requests and the accessors go on meanwhile. It
        // ends early when Stop sets stopping, and then the normal reply follows.
        case FaultKind::Delay: wake.wait_for(lock, fault.delay, [this] { return stopping; }); break;
        // This and the later kinds return before the saves are touched: a faulted POST shows up in
        // LastBody but stores nothing.
        case FaultKind::Status: res.status = fault.status; return;
        case FaultKind::EmptyBody: res.set_content("", kJsonType); return;
        case FaultKind::GarbledBody: res.set_content("~~garbled~~", kJsonType); return;
        case FaultKind::NotJson: res.set_content("这不是JSON", kJsonType); return;
        case FaultKind::Error306: res.set_content(R"({"error":306})", kJsonType); return;
    }

    const bool isGet = req.method == "GET";
    if (isGet && (path == VersionPath || path == GetPath)) {
        if (!req.has_param("gameId") || !req.has_param("openId")) {
            res.status = 400;
            return;
        }
        // A missing dataKey reads as an empty string and is looked up under that key, while the
        // two ids must at least be present.
        SaveKey key{req.get_param_value("gameId"), req.get_param_value("openId"),
                    req.get_param_value("dataKey")};
        auto it = saves.find(key);
        Json reply = Json::object();
        if (path == VersionPath)
            reply["version"] = it == saves.end() ? 0 : it->second.version;
        else
            reply["data"] = it == saves.end() ? std::string() : it->second.data;
        res.set_content(lang::json::Dump(reply), kJsonType);
        return;
    }
    if (!isGet && path == SavePath) {
        std::optional<Json> body = lang::json::Parse(req.body);
        // A version is found only when the body parsed as an object, so it also vouches for the
        // dereferences of body in text below.
        std::optional<int> version = body && body->is_object() && body->contains("version")
                                         ? VersionOf((*body)["version"])
                                         : std::nullopt;
        // Points into body instead of copying; null for a member that is absent or not a string.
        auto text = [&](const char* name) -> const std::string* {
            auto it = body->find(name);
            return it != body->end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
        };
        const std::string* gameId = version ? text("gameId") : nullptr;
        const std::string* openId = version ? text("openId") : nullptr;
        const std::string* data = version ? text("data") : nullptr;
        const std::string* dataKey = version ? text("dataKey") : nullptr;
        // The data and dataKey texts may be empty, but the two ids may not.
        if (!gameId || !openId || !data || !dataKey || gameId->empty() || openId->empty()) {
            engine::Debug::LogWarning("CloudSave::saveBigData->存档请求无法解析");
            res.status = 400;
            return;
        }
        saves[SaveKey{*gameId, *openId, *dataKey}] = CloudSave{*version, *data};
        res.set_content(lang::json::Dump(Json{{"code", 0}, {"version", *version}}), kJsonType);
        return;
    }
    res.status = 404;
}

CloudSaveServer::CloudSaveServer() : impl_(std::make_unique<Impl>()) {}

CloudSaveServer::~CloudSaveServer() { Stop(); }

int CloudSaveServer::Start(int port) {
    std::lock_guard life(impl_->lifecycle);
    // A running server keeps its port, whatever port this call asks for.
    if (impl_->http) return impl_->port;

    auto http = std::make_unique<httplib::Server>();
    // One request per connection, so no idle kept-alive connection holds a worker while Stop
    // waits.
    http->set_keep_alive_max_count(1);
    // Replaces the library's own socket options. SO_REUSEADDR lets a restart bind a fixed port
    // that still has old connections winding down.
    http->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // The raw pointer stays valid because the destructor calls Stop, which joins the listener
    // before Impl goes away.
    auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Serve(req, res);
    };
    // Both patterns match any path, so Serve itself decides on 404 and can count unknown paths.
    http->Get(".*", handler);
    http->Post(".*", handler);

    // Binding happens before the thread starts, so the real port is known here even when port 0
    // let the system choose.
    int bound = port == 0 ? http->bind_to_any_port(kHost) : (http->bind_to_port(kHost, port) ? port : -1);
    if (bound <= 0) {
        engine::Debug::LogError("CloudSave::Start->无法监听" + std::string(kHost) + ":" + std::to_string(port));
        return 0;
    }
    {
        std::lock_guard lock(impl_->mutex);
        // An earlier Stop left this true, which would end each Delay fault at once.
        impl_->stopping = false;
    }
    httplib::Server* raw = http.get();
    // Shared because the thread outlives this call. It also ends the wait below when listening
    // fails and is_running never turns true; returning only once the server runs matters because a
    // stop before that would have no effect.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    impl_->thread = std::thread([raw, ended] {
        raw->listen_after_bind();
        ended->store(true);
    });
    while (!raw->is_running() && !ended->load()) std::this_thread::yield();
    if (ended->load()) {
        impl_->thread.join();
        engine::Debug::LogError("CloudSave::Start->监听失败");
        return 0;
    }
    // Stored only on success, so a failed Start leaves the object stopped and can be tried again.
    impl_->http = std::move(http);
    impl_->port = bound;
    engine::Debug::Log("CloudSave::Start->" + std::string("http://") + kHost + ":" + std::to_string(bound));
    return bound;
}

void CloudSaveServer::Stop() {
    std::lock_guard life(impl_->lifecycle);
    if (!impl_->http) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex so that a Delay fault about to wait cannot miss the notification.
        // Without the early wake-up, the join below would last as long as the delay.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->http->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->http.reset();
    impl_->port = 0;
}

bool CloudSaveServer::Running() const {
    std::lock_guard life(impl_->lifecycle);
    return impl_->http != nullptr;
}

int CloudSaveServer::Port() const {
    std::lock_guard life(impl_->lifecycle);
    return impl_->port;
}

std::string CloudSaveServer::BaseUrl() const {
    // Port locks lifecycle itself, so locking it here as well would deadlock.
    const int port = Port();
    return port > 0 ? "http://" + std::string(kHost) + ":" + std::to_string(port) : std::string();
}

void CloudSaveServer::SetFault(std::string_view path, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    // Either value removes the path's fault. A new fault replaces the old one together with its
    // remaining count.
    if (fault.kind == FaultKind::None || fault.times == 0) {
        impl_->faults.erase(std::string(path));
        return;
    }
    impl_->faults.insert_or_assign(std::string(path), fault);
}

void CloudSaveServer::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

int CloudSaveServer::RequestCount(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->stats.find(path);
    return it == impl_->stats.end() ? 0 : it->second.count;
}

std::optional<std::string> CloudSaveServer::LastTarget(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->stats.find(path);
    return it == impl_->stats.end() ? std::nullopt : it->second.lastTarget;
}

std::optional<std::string> CloudSaveServer::LastBody(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->stats.find(path);
    return it == impl_->stats.end() ? std::nullopt : it->second.lastBody;
}

// Answers a copy, so the caller can read it without the lock while requests replace the stored
// save.
std::optional<CloudSave> CloudSaveServer::Find(std::string_view gameId, std::string_view openId,
                                               std::string_view dataKey) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->saves.find(SaveKey{std::string(gameId), std::string(openId), std::string(dataKey)});
    if (it == impl_->saves.end()) return std::nullopt;
    return it->second;
}

// Stores directly, without the checks that Serve makes on a posted save, and replaces what was
// there.
void CloudSaveServer::Put(std::string_view gameId, std::string_view openId, std::string_view dataKey,
                          CloudSave save) {
    std::lock_guard lock(impl_->mutex);
    impl_->saves[SaveKey{std::string(gameId), std::string(openId), std::string(dataKey)}] = std::move(save);
}

}  // namespace devserver
