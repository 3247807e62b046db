// The development game server and cloud-save service on their own: pickthree-devserver --port N
// --cloud-port M [--fault PATH=KIND[:COUNT]]... Runs until interrupted.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "tools/devserver/CloudSaveServer.h"
#include "tools/devserver/FaultOption.h"
#include "tools/devserver/Server.h"

namespace {

// Set by the signal handler and polled by the wait in main. The handler does nothing else, since
// very little may be done safely inside one; the shutdown itself runs on the main thread.
std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

void Usage(std::FILE* out) {
    std::fputs(
        "usage: pickthree-devserver [--port N] [--cloud-port M] [--fault PATH=KIND[:COUNT]]...\n"
        "  --port N        the game server on 127.0.0.1:N (default: a free port)\n"
        "  --cloud-port M  the cloud-save service on 127.0.0.1:M (default: a free port)\n"
        "  --fault PATH=KIND[:COUNT]\n"
        "                  the game server answers PATH (e.g. userLogin, home, idiom/levelinfo) with a\n"
        "                  fault, COUNT times and then normally (default: every time); repeatable.\n"
        "                  KIND: an HTTP status 100-599 (empty body), delay (past the client's 5 s\n"
        "                  time-out), empty, garbled, 306 (the reply {\"error\":306}), notjson\n"
        "The two base addresses are printed at start, the game server's first.\n",
        out);
}

}  // namespace

// Takes the text only when strtol reads it to its end and the value is 0 to 65535: "8080" passes,
// "80x" and "70000" do not. On refusal `port` keeps its value. 0 is accepted and asks Start for a
// free port.
static bool ParsePort(const char* text, int& port) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

int main(int argc, char** argv) {
    int port = 0;
    int cloudPort = 0;
    std::vector<devserver::FaultOption> faults;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // An option given last, without its value, fails the `i + 1 < argc` test and falls through
        // to the usage text and exit code 2.
        if ((a == "--port" || a == "--cloud-port") && i + 1 < argc) {
            if (!ParsePort(argv[++i], a == "--port" ? port : cloudPort)) {
                Usage(stderr);
                return 2;
            }
        } else if (a == "--fault" && i + 1 < argc) {
            std::string error;
            std::optional<devserver::FaultOption> fault = devserver::ParseFaultOption(argv[++i], error);
            if (!fault) {
                std::fprintf(stderr, "pickthree-devserver: %s\n", error.c_str());
                return 2;
            }
            faults.push_back(std::move(*fault));
        } else if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else {
            Usage(stderr);
            return 2;
        }
    }

    // Installed before the servers start, so an interrupt during start-up is remembered and ends
    // the wait at its first check.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    devserver::Server server;
    // Faults go in before Start, so that even the first request meets them.
    for (const devserver::FaultOption& f : faults) server.SetFault(f.path, f.fault);
    if (server.Start(port) == 0) return 1;
    devserver::CloudSaveServer cloud;
    // Returning here also stops the game server already running, through its destructor.
    if (cloud.Start(cloudPort) == 0) return 1;
    std::printf("%s\n%s\n", server.BaseUrl().c_str(), cloud.BaseUrl().c_str());
    // Piped output is normally block-buffered; without the flush, a script reading the addresses
    // would get nothing while the servers run.
    std::fflush(stdout);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cloud.Stop();
    server.Stop();
    engine::Debug::Log("DevServer::Stop");
    return 0;
}
