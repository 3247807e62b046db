/*
 * Answers HTTP on the loopback address, POST calls through Serve and GETs of tables and notices
 * through ServeFile, with the data behind them kept in one Impl. A login comes first: it stores a
 * fresh payload key under the open id, and later calls are unscrambled and answered with that key.
 * Both paths count the request, then apply a planted fault, then answer. Tests plant faults and
 * read counts and accounts under the same mutex that the requests hold, while starting and
 * stopping have a mutex of their own.
 */
#include "tools/devserver/Server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "lang/Clock.h"
#include "lang/Json.h"
#include "lang/UrlEncode.h"
#include "platform/engine/Debug.h"
#include "sdk/crypto/EDcodeString.h"
#include "tools/devserver/PayloadKey.h"
#include "tools/devserver/Routes.h"

namespace devserver {

namespace {

using lang::json::Json;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kScrambledType = "text/plain; charset=utf-8";
constexpr const char* kJsonType = "application/json; charset=utf-8";
// No scrambler output holds "~" (outside its alphabet), and it is no JSON either.
constexpr std::string_view kGarbled = "~~garbled~~";
// Goes out through Send, so with a known key it is scrambled properly and fails only when the
// client parses the decoded text.
constexpr std::string_view kNotJson = "这不是JSON";
constexpr int kErrorNoData = -2;
constexpr int kErrorOutdated = 306;
constexpr int kErrorLoginRefused = 1;

// A request that can't be decoded leaves lastRequest at the last one that could; lastTarget
// changes with each request.
struct PathStats {
    int count = 0;
    std::optional<std::string> lastRequest;
    std::optional<std::string> lastTarget;
};

// The query's pairs as they came, still encoded.
std::vector<std::pair<std::string, std::string>> SplitQuery(std::string_view target) {
    // "/a?x=1&&y&z=b=c" gives (x, 1), (y, empty) and (z, b=c): empty pairs are dropped, a name
    // without "=" gets an empty value, and only the first "=" splits. Order and duplicates are
    // kept.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return pairs;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        std::size_t eq = pair.find('=');
        if (!pair.empty()) {
            if (eq == std::string_view::npos)
                pairs.emplace_back(std::string(pair), std::string());
            else
                pairs.emplace_back(std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return pairs;
}

// The first of several equal names wins. The pointer is into the vector and lives only as long as
// it does.
const std::string* Find(const std::vector<std::pair<std::string, std::string>>& pairs,
                        std::string_view name) {
    for (const auto& [key, value] : pairs)
        if (key == name) return &value;
    return nullptr;
}

Json ErrorReply(int error) { return Json{{"error", error}}; }

// Port 0 means not running and gives an empty text, which callers pass on as "no address".
std::string BaseUrlOf(int port) {
    return port > 0 ? "http://" + std::string(kHost) + ":" + std::to_string(port) + "/" : std::string();
}

}  // namespace

// Where both mutexes are needed, lifecycle is taken before mutex; taking them the other way round
// could deadlock with Start or Stop. Requests take only mutex.
struct Server::Impl {
    // The HTTP side, guarded by lifecycle.
    std::mutex lifecycle;
    // Non-null exactly while the server counts as running; Start sets it last, once the loop is
    // up.
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;

    // Everything the requests touch, guarded by mutex.
    mutable std::mutex mutex;
    std::condition_variable wake;  // delayed replies wait on it; Stop wakes them
    bool stopping = false;
    // The transparent comparator lets these maps be searched by string_view without building a
    // string.
    std::map<std::string, Account, std::less<>> accounts;
    // A new login overwrites the key, and nothing removes one, so sessions outlast Stop and a new
    // Start.
    std::map<std::string, std::string, std::less<>> keys;  // payload key by open id
    std::map<std::string, Fault, std::less<>> faults;
    std::map<std::string, PathStats, std::less<>> stats;
    std::map<std::string, std::string, std::less<>> files;  // GET paths: the remote tables
    const std::vector<TaskRow> tasks = LoadTaskTable();
    std::int64_t shiftMs = 0;  // the server's clock ahead of the process's (SetDayShift)

    // Reads shiftMs, so the caller must hold mutex.
    std::int64_t Now() const { return lang::Clock::NowMs() + shiftMs; }

    void Serve(const httplib::Request& req, httplib::Response& res);
    void ServeFile(const httplib::Request& req, httplib::Response& res);

    // The fault for this request, used up by one; None when there is none.
    Fault TakeFault(const std::string& path) {
        // With times 2, the first request lowers it to 1, the second to 0 and erases the entry,
        // and the third finds nothing. A negative count is never lowered, so that fault stays
        // until it is cleared.
        auto it = faults.find(path);
        if (it == faults.end()) return {};
        // Copied before the erase below, which would destroy the entry it points to.
        Fault fault = it->second;
        if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
        return fault;
    }
};

namespace {

// The withdrawal notice of every game id: "config/<id>/CashRule.txt".
bool IsCashRulePath(std::string_view path) {
    constexpr std::string_view head = "config/", tail = "/CashRule.txt";
    // The length check does two jobs. "config//CashRule.txt" is 20 characters, just head plus
    // tail, and would pass all_of with an empty id; "config/CashRule.txt" is 19, matches both ends
    // by sharing the slash, and would make the subtraction below wrap around.
    if (!path.starts_with(head) || !path.ends_with(tail) || path.size() <= head.size() + tail.size()) return false;
    const std::string_view id = path.substr(head.size(), path.size() - head.size() - tail.size());
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Without a key the text goes out plain as JSON; an empty text is never scrambled.
void Send(httplib::Response& res, const std::string* key, std::string_view text) {
    if (key && !text.empty()) {
        res.set_content(game::EDcodeString::EncodeString(text, *key), kScrambledType);
    } else {
        res.set_content(std::string(text), kJsonType);
    }
}

void SendJson(httplib::Response& res, const std::string* key, const Json& reply) {
    Send(res, key, lang::json::Dump(reply));
}

// Only the Status kind touches the HTTP status. Error306 and NotJson are scrambled when a key is
// known, while the garbled body goes out raw so that unscrambling itself fails.
void SendFault(httplib::Response& res, const std::string* key, const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::Status:
            res.status = fault.status;
            res.set_content("", kScrambledType);
            break;
        case FaultKind::EmptyBody:
            res.set_content("", kScrambledType);
            break;
        case FaultKind::GarbledBody:
            res.set_content(std::string(kGarbled), kScrambledType);
            break;
        case FaultKind::Error306:
            SendJson(res, key, ErrorReply(kErrorOutdated));
            break;
        case FaultKind::NotJson:
            Send(res, key, kNotJson);
            break;
        case FaultKind::None:
        case FaultKind::Delay:
        case FaultKind::BadKey:  // only a login has a key to spoil; other paths answer as usual
            break;
    }
}

}  // namespace

void Server::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
    // Routes, faults and stats are all keyed without the leading slash.
    std::string path = req.path.starts_with('/') ? req.path.substr(1) : req.path;
    const auto pairs = SplitQuery(req.target);
    const Route* route = FindRoute(path);

    // A unique_lock, because the delay below has to release it while waiting.
    std::unique_lock lock(mutex);
    // Unknown paths are counted too. The reference must not be used after the delay: ResetStats
    // may clear the map while the lock is free.
    PathStats& stat = stats[path];
    ++stat.count;
    stat.lastTarget = req.target;

    // Decode what can be decoded before any fault, so that tests see what the client sent.
    std::string openId;
    std::optional<Json> request;
    const std::string* key = nullptr;
    if (route && route->login) {
        Json fields = Json::object();
        // Here the last of several equal names wins, unlike Find.
        for (const auto& [name, value] : pairs) fields[lang::UrlDecode(name)] = lang::UrlDecode(value);
        if (fields.contains("openId")) openId = fields["openId"].get<std::string>();
        stat.lastRequest = lang::json::Dump(fields);
        request = std::move(fields);
    } else {
        // The envelope repeats the open id, URL-encoded, after the scrambled part.
        if (const std::string* id = Find(pairs, "openId")) openId = lang::UrlDecode(*id);
        // The pointer stays good through the delay, since map nodes don't move on insertion and
        // nothing erases from keys.
        if (auto it = keys.find(openId); it != keys.end()) key = &it->second;
        const std::string* parm = Find(pairs, "parm");
        if (key && parm && !parm->empty()) {
            // The URL encoding is the outer layer, so it comes off before the unscrambling.
            // Failure at any step leaves request empty, which becomes a 400 further down.
            std::optional<std::string> text = game::EDcodeString::DecodeString(lang::UrlDecode(*parm), *key);
            std::optional<Json> tree = text ? lang::json::Parse(*text) : std::nullopt;
            if (tree && tree->is_object()) {
                stat.lastRequest = *text;
                request = std::move(tree);
            }
        }
    }

    Fault fault = TakeFault(path);
    if (fault.kind == FaultKind::Delay) {
        // Other requests are served during the wait. Stop ends it early, and the request is then
        // answered as usual.
        wake.wait_for(lock, fault.delay, [this] { return stopping; });
    } else if (fault.kind == FaultKind::BadKey && route && route->login) {
        // The reply of the account as it stands, with an sk that is no sealing; no session starts.
        Account account;
        // Works on a copy, so whatever the handler changes is dropped; the key from an earlier
        // login stays in force.
        if (auto it = accounts.find(openId); it != accounts.end()) account = it->second;
        Call call{openId, account, *request, Now(), tasks, std::string(kGarbled)};
        SendJson(res, nullptr, route->handler(call));
        return;
    } else if (fault.kind != FaultKind::None && fault.kind != FaultKind::BadKey) {
        SendFault(res, key, fault);
        return;
    }

    if (!route) {
        // An unknown path gets an error record in the body, not a 404.
        SendJson(res, key, ErrorReply(kErrorNoData));
        return;
    }
    // Read after any delay: a login's nowTime is the time of its reply.
    const std::int64_t now = Now();

    try {
        if (route->login) {
            const std::string token = request->value("token", std::string());
            if (openId.empty() || token.empty()) {
                engine::Debug::LogWarning("DevServer::" + path + "->登录缺少openId或token");
                SendJson(res, nullptr, ErrorReply(kErrorLoginRefused));
                return;
            }
            const std::string newKey = MakePayloadKey();
            // Sealed before accounts and keys are touched, so a refused token creates no account
            // and leaves an existing session working.
            std::optional<std::string> sealed = SealPayloadKey(token, newKey);
            if (!sealed) {
                engine::Debug::LogWarning("DevServer::" + path + "->token不是RSA公钥");
                SendJson(res, nullptr, ErrorReply(kErrorLoginRefused));
                return;
            }
            // A returning open id keeps its account; only a new one gets a createTime.
            auto [it, fresh] = accounts.try_emplace(openId);
            Account& account = it->second;
            if (fresh) account.createTime = now;
            account.loginTime = now;
            // Before the handler, so that it works with the counters of the current day.
            RollDay(account, now);
            keys[openId] = newKey;
            Call call{openId, account, *request, now, tasks, std::move(*sealed)};
            // Sent plain: the client can't know the new key until it has opened the sealed copy in
            // this reply.
            SendJson(res, nullptr, route->handler(call));
            return;
        }
        // No login has stored a key for this open id.
        if (!key) {
            res.status = 401;
            return;
        }
        // The key is known, but parm is missing, doesn't unscramble with it or holds no JSON
        // object.
        if (!request) {
            engine::Debug::LogWarning("DevServer::" + path + "->parm无法解码");
            res.status = 400;
            return;
        }
        auto it = accounts.find(openId);
        if (it == accounts.end()) {
            // Only an account replaced by hand can be missing here; start it afresh.
            it = accounts.try_emplace(openId).first;
            it->second.createTime = now;
        }
        RollDay(it->second, now);
        Call call{openId, it->second, *request, now, tasks, {}};
        SendJson(res, key, route->handler(call));
    } catch (const std::exception& e) {
        // There is no rollback: changes the handler made to the account before throwing remain.
        engine::Debug::LogError("DevServer::" + path + "->" + e.what());
        res.status = 500;
        res.set_content("", kScrambledType);
    }
}

void Server::Impl::ServeFile(const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.path.starts_with('/') ? req.path.substr(1) : req.path;
    std::unique_lock lock(mutex);
    PathStats& stat = stats[path];
    ++stat.count;
    stat.lastTarget = req.target;
    Fault fault = TakeFault(path);
    if (fault.kind == FaultKind::Delay) {
        wake.wait_for(lock, fault.delay, [this] { return stopping; });
    } else if (fault.kind != FaultKind::None) {
        SendFault(res, nullptr, fault);
        return;
    }
    // Tables put in by PutRemoteTable are looked up first, then the fixed notice, and the rest is
    // a 404.
    auto it = files.find(path);
    if (it != files.end()) {
        res.set_content(it->second, kJsonType);
        return;
    }
    if (IsCashRulePath(path)) {
        res.set_content(Server::kCashRuleText, "text/plain; charset=utf-8");
        return;
    }
    res.status = 404;
}

Server::Server() : impl_(std::make_unique<Impl>()) {}

// The request handler holds a raw pointer to Impl, so the listening thread must be gone before
// impl_ is freed.
Server::~Server() { Stop(); }

// Returns the port in use, or 0 on failure. Port 0 asks for any free one. When already running,
// the argument is ignored and the current port returned.
int Server::Start(int port) {
    std::lock_guard life(impl_->lifecycle);
    if (impl_->http) return impl_->port;

    auto http = std::make_unique<httplib::Server>();
    // One request per connection: no worker idles in a kept-alive connection, so Stop is quick.
    http->set_keep_alive_max_count(1);
    // The library's default lets a second server share a port in use (SO_REUSEPORT); a port taken by
    // another process must fail instead. Restarting on a port in TIME_WAIT is still fine.
    http->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // Served before the library reads a body: the calls have none, and a POST that says nothing of
    // its length (a body of zero, by HTTP's rules) would otherwise be refused.
    http->set_pre_routing_handler([impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "POST")
            impl->Serve(req, res);
        else if (req.method == "GET" && (req.path.starts_with("/remoteconfig/") || req.path.starts_with("/config/")))
            impl->ServeFile(req, res);
        else
            res.status = 405;
        // Returned for every request, so the library's own routing never runs.
        return httplib::Server::HandlerResponse::Handled;
    });

    int bound = port == 0 ? http->bind_to_any_port(kHost) : (http->bind_to_port(kHost, port) ? port : -1);
    if (bound <= 0) {
        engine::Debug::LogError("DevServer::Start->无法监听" + std::string(kHost) + ":" +
                                std::to_string(port));
        return 0;
    }
    {
        std::lock_guard lock(impl_->mutex);
        // An earlier Stop left this true, which would cut each delay to nothing.
        impl_->stopping = false;
    }
    httplib::Server* raw = http.get();
    // Tells a loop that failed at once from one not yet running; without it the wait below could
    // spin forever.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    impl_->thread = std::thread([raw, ended] {
        raw->listen_after_bind();
        ended->store(true);
    });
    // A stop that came before the loop runs would be lost, so the loop must be running first.
    while (!raw->is_running() && !ended->load()) std::this_thread::yield();
    if (ended->load()) {
        // A std::thread still joinable when it is destroyed or assigned over ends the process, and
        // the loop uses http, which is freed on return.
        impl_->thread.join();
        engine::Debug::LogError("DevServer::Start->监听失败");
        return 0;
    }
    impl_->http = std::move(http);
    impl_->port = bound;
    engine::Debug::Log("DevServer::Start->" + BaseUrlOf(bound));
    return bound;
}

void Server::Stop() {
    std::lock_guard life(impl_->lifecycle);
    if (!impl_->http) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex so that a request about to wait can't miss it. The lock is dropped
        // before the join, since requests in progress need it to finish.
        impl_->stopping = true;
    }
    // Must come before the join: the library's loop waits for its workers, and a delayed one would
    // otherwise sleep out its whole delay.
    impl_->wake.notify_all();
    impl_->http->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->http.reset();
    impl_->port = 0;
}

bool Server::Running() const {
    std::lock_guard life(impl_->lifecycle);
    return impl_->http != nullptr;
}

int Server::Port() const {
    std::lock_guard life(impl_->lifecycle);
    return impl_->port;
}

std::string Server::BaseUrl() const { return BaseUrlOf(Port()); }

void Server::SetFault(std::string_view path, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    // No fault, or zero times, means removal, so a stored count is never 0. Otherwise the new
    // fault replaces the old one along with its remaining count.
    if (fault.kind == FaultKind::None || fault.times == 0) {
        impl_->faults.erase(std::string(path));
        return;
    }
    impl_->faults.insert_or_assign(std::string(path), fault);
}

void Server::ClearFault(std::string_view path) {
    std::lock_guard lock(impl_->mutex);
    if (auto it = impl_->faults.find(path); it != impl_->faults.end()) impl_->faults.erase(it);
}

void Server::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    // A delay already under way runs on, because its request took a copy of the fault.
    impl_->faults.clear();
}

int Server::RequestCount(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->stats.find(path);
    return it == impl_->stats.end() ? 0 : it->second.count;
}

std::optional<std::string> Server::LastRequest(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->stats.find(path);
    // Empty both for a path never asked for and for one whose requests could not be decoded.
    return it == impl_->stats.end() ? std::nullopt : it->second.lastRequest;
}

std::optional<std::string> Server::LastTarget(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->stats.find(path);
    return it == impl_->stats.end() ? std::nullopt : it->second.lastTarget;
}

void Server::ResetStats() {
    std::lock_guard lock(impl_->mutex);
    // Faults, accounts and keys are left as they are.
    impl_->stats.clear();
}

std::string Server::RemoteConfigRoot() const {
    const std::string base = BaseUrl();
    return base.empty() ? base : base + "remoteconfig";
}

void Server::PutRemoteTable(std::string_view version, std::string_view table, std::string text) {
    std::lock_guard lock(impl_->mutex);
    // Version "1" and table "T" give "remoteconfig/1/T.json", the form ServeFile looks up once it
    // has dropped the leading slash.
    impl_->files.insert_or_assign("remoteconfig/" + std::string(version) + "/" + std::string(table) + ".json",
                                  std::move(text));
}

std::optional<Account> Server::FindAccount(std::string_view openId) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->accounts.find(openId);
    if (it == impl_->accounts.end()) return std::nullopt;
    // A copy: changes to it reach the server only through PutAccount.
    return it->second;
}

void Server::PutAccount(std::string_view openId, Account account) {
    std::lock_guard lock(impl_->mutex);
    // Stores no key, so calls for this open id still get a 401 until it logs in.
    impl_->accounts.insert_or_assign(std::string(openId), std::move(account));
}

void Server::SetDayShift(int days) {
    std::lock_guard lock(impl_->mutex);
    // Replaces the earlier shift instead of adding to it. The cast comes before the product
    // because 25 days are 2,160,000,000 ms, more than a 32-bit int holds.
    impl_->shiftMs = static_cast<std::int64_t>(days) * 86'400'000;
}

bool Server::HasSession(std::string_view openId) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->keys.find(openId) != impl_->keys.end();
}

}  // namespace devserver
