#pragma once
// The development game server: a real HTTP server on 127.0.0.1 that speaks the game-server protocol
// for local runs and end-to-end tests.
//
// Wire form. Every call is a POST with no body to <base url> + path + "?" + query.
//  - The logins ("userLogin", "userDebugLogin") send plain URL-encoded fields, the RSA public key as
//    `token`. The reply is plain JSON with `sk`: a fresh payload key sealed to that key.
//  - Every other call sends "parm=<URL-encoded scrambled JSON>&openId=<id>&gameId=<id>". The payload
//    key handed out at that open id's last login unscrambles it, and the reply is the scrambled JSON
//    of the path's reply record.
//  - An unknown path is answered {"error":-2}. A call from an open id that never logged in gets HTTP
//    401, a parm that does not unscramble to a JSON object HTTP 400. A login without open id or with
//    a token that is no RSA public key, and a body that does not read as the path's record, get
//    {"error":1}.
// Accounts live in memory by open id (house rules in Account.h); the paths and their handlers are the
// table in Routes.cpp.
//
// Thread-safe: Start, Stop and every accessor may be called from any thread. Requests are served on
// the HTTP library's worker threads, one at a time against the accounts.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Account.h"

namespace devserver {

// What a path answers instead of its normal reply, for the fault tests. The request is still
// counted and recorded; except for Delay, it changes no account.
enum class FaultKind {
    None,
    Status,       // that HTTP status with an empty body
    Delay,        // the normal reply, held back for `delay` (past the client's time-out by default)
    EmptyBody,    // status 200, no body
    GarbledBody,  // status 200, a body that is no scrambler output (nor JSON)
    Error306,     // the reply {"error":306}, scrambled as usual: the client is outdated
    NotJson,      // status 200, scrambled as usual, but the text inside is not JSON
    BadKey,       // a login: the normal reply, but its sk seals no key
};

struct Fault {
    FaultKind kind = FaultKind::None;
    int status = 500;
    std::chrono::milliseconds delay{6000};
    int times = -1;  // how many requests of the path it answers; -1 for all of them

    static Fault HttpStatus(int status, int times = -1) { return {FaultKind::Status, status, {}, times}; }
    static Fault Delayed(std::chrono::milliseconds delay = std::chrono::milliseconds(6000), int times = -1) {
        return {FaultKind::Delay, 200, delay, times};
    }
    static Fault Of(FaultKind kind, int times = -1) { return {kind, 200, {}, times}; }
};

class Server {
public:
    Server();
    ~Server();  // stops the server
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on 127.0.0.1 and serves on a thread of its own until Stop. Port 0 takes a free port.
    // Answers the port, or 0 when it cannot listen. Starting a running server answers its port.
    int Start(int port = 0);
    // Wakes delayed replies, closes the socket and joins the threads. Accounts and statistics stay;
    // a stopped server can start again.
    void Stop();
    bool Running() const;
    int Port() const;
    // "http://127.0.0.1:<port>/": the form of the game's server address, which ends with "/".
    std::string BaseUrl() const;

    // Faults by path; setting one replaces the path's previous fault.
    void SetFault(std::string_view path, Fault fault);
    void ClearFault(std::string_view path);
    void ClearFaults();

    // Requests that reached a path, any outcome; 0 for a path never called.
    int RequestCount(std::string_view path) const;
    // The last request of a path as decoded JSON: the unscrambled `parm`, or for the logins an object
    // of the plain fields (texts) in the order sent. nullopt when none could be decoded.
    std::optional<std::string> LastRequest(std::string_view path) const;
    // The last request target of a path as received: "/" + path + "?" + query, still URL-encoded.
    std::optional<std::string> LastTarget(std::string_view path) const;
    void ResetStats();

    // The withdrawal notice, served by GET as plain text under "/config/<game id>/CashRule.txt" for any
    // numeric id (faults by that path, without the leading "/", apply).
    static constexpr const char* kCashRuleText =
        "提现须知\n1. 可提现金额满0.3元即可全部提现到微信零钱。\n2. 提现前需登录并绑定微信。\n"
        "3. 大额提现需审核，审核通过后到账，请留意提现记录。";

    // Remote configuration tables, served by GET under RemoteConfigRoot() + "/" + version + "/" + table
    // + ".json" (faults by that path, without the leading "/", apply); a table not put there gets 404.
    // A GET elsewhere is no call of the protocol: 405.
    std::string RemoteConfigRoot() const;
    void PutRemoteTable(std::string_view version, std::string_view table, std::string text);

    std::optional<Account> FindAccount(std::string_view openId) const;
    // Creates or replaces an account, e.g. to start a test at level 5 with money.
    void PutAccount(std::string_view openId, Account account);
    // Moves the server's clock the given number of days ahead of the process's (0: back to it), for
    // the daily rules (sign-in days, today's counters) and the times it answers. Accounts stay.
    void SetDayShift(int days);
    // Whether the open id holds a payload key from a login.
    bool HasSession(std::string_view openId) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
