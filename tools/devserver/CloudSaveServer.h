#pragma once
// The development cloud-save service: a real HTTP server on 127.0.0.1 that keeps one versioned save
// per (game id, open id, data key), for local runs and the cloud-save tests.
//
// Wire form (query values URL-encoded):
//  - GET  /PlBigData/data/getBigDataVersion?gameId=..&openId=..&dataKey=..  -> {"version":N}, 0 for none
//  - GET  /PlBigData/data/getBigData?<same query>                           -> {"data":"<packed>"}, "" for none
//  - POST /PlBigData/data/saveBigData, a JSON object of texts gameId, openId, version (decimal), data,
//    dataKey -> {"code":0,"version":N}. The save replaces the stored one whatever its version. A body
//    that is not such an object gets HTTP 400 with an empty body.
// A request that lacks gameId or openId gets HTTP 400. Other paths get 404.
//
// Thread-safe like the game server: Start, Stop and every accessor may be called from any thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Server.h"

namespace devserver {

struct CloudSave {
    int version = 0;
    std::string data;  // the packed save text
};

class CloudSaveServer {
public:
    static constexpr std::string_view VersionPath = "PlBigData/data/getBigDataVersion";
    static constexpr std::string_view GetPath = "PlBigData/data/getBigData";
    static constexpr std::string_view SavePath = "PlBigData/data/saveBigData";

    CloudSaveServer();
    ~CloudSaveServer();  // stops the server
    CloudSaveServer(const CloudSaveServer&) = delete;
    CloudSaveServer& operator=(const CloudSaveServer&) = delete;

    // As the game server: port 0 takes a free port; answers the port, or 0 when it cannot listen.
    int Start(int port = 0);
    void Stop();
    bool Running() const;
    int Port() const;
    // "http://127.0.0.1:<port>", without a trailing "/": the paths above follow it.
    std::string BaseUrl() const;

    // Faults by path (without the leading "/"), as the game server's; Error306 answers {"error":306}.
    void SetFault(std::string_view path, Fault fault);
    void ClearFaults();

    int RequestCount(std::string_view path) const;
    // The last request target of a path as received, still URL-encoded.
    std::optional<std::string> LastTarget(std::string_view path) const;
    // The last body of a save, as received.
    std::optional<std::string> LastBody(std::string_view path) const;

    std::optional<CloudSave> Find(std::string_view gameId, std::string_view openId, std::string_view dataKey) const;
    void Put(std::string_view gameId, std::string_view openId, std::string_view dataKey, CloudSave save);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
