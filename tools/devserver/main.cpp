// The development game server on its own: pickthree-devserver --port N. Runs until interrupted.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/engine/Debug.h"
#include "tools/devserver/Server.h"

namespace {

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

void Usage() {
    std::fputs(
        "usage: pickthree-devserver [--port N]\n"
        "  --port N  listen on 127.0.0.1:N (default: a free port, printed at start)\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            char* end = nullptr;
            long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) {
                Usage();
                return 2;
            }
            port = static_cast<int>(value);
        } else {
            Usage();
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    devserver::Server server;
    if (server.Start(port) == 0) return 1;
    std::printf("%s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    engine::Debug::Log("DevServer::Stop");
    return 0;
}
