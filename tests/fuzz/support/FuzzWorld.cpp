/*
 * Gives the fuzz targets a process-wide engine world, temporary folders kept by name, and
 * whole-file reading and writing. World and the folders are made on first use and reused by later
 * inputs, so what one input leaves in them is there for the next. The folders are removed by an
 * exit handler, which an abort does not run.
 */
#include "tests/fuzz/support/FuzzWorld.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/engine/Debug.h"

namespace fuzz {

testsupport::World& World() {
    static testsupport::World* world = [] {
        engine::Debug::SetSilent(true);
        return new testsupport::World();
    }();
    return *world;
}

const std::string& ScratchFolder(const std::string& name) {
    static std::map<std::string, std::string> folders;
    // The map above is constructed before this handler is registered, so at exit the handler runs
    // first and still finds it alive.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            for (const auto& [n, folder] : folders) std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)cleanup;
    auto it = folders.find(name);
    if (it == folders.end()) {
        std::string pattern = "/tmp/pt-fuzz-" + name + "-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        it = folders.emplace(name, pattern).first;
    }
    return it->second;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, std::string_view content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) std::abort();
}

}  // namespace fuzz
