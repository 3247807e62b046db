// The replay test of the fuzz targets: each target is one test that runs every file of its corpus
// folder (tests/fuzz/corpus/<target>) through it. A target that breaks a rule aborts, and the test
// process with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fuzz {

namespace {

// Targets register while statics are being initialized, in no fixed order across source files; a
// function-local static is built on first use, so the map exists whichever comes first.
std::map<std::string, TestOneInput, std::less<>>& Targets() {
    static std::map<std::string, TestOneInput, std::less<>> targets;
    return targets;
}

class Replay : public testing::Test {
public:
    Replay(std::string name, TestOneInput run) : name_(std::move(name)), run_(run) {}

    void TestBody() override {
        const std::filesystem::path folder = std::filesystem::path(PT_FUZZ_CORPUS) / name_;
        // Stops here when the folder is missing, since the directory iterator below would throw.
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " holds no seed corpus";
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory order is unspecified; sorting makes each run replay the files in the same
        // sequence.
        std::sort(files.begin(), files.end());
        ASSERT_FALSE(files.empty()) << folder << " is empty";
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string());
            std::ifstream in(file, std::ios::binary);
            const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Written before the input runs: an abort ends the process before the trace above can
            // be reported, so the last such line names the input that caused it.
            std::cerr << "replay " << name_ << "/" << file.filename().string() << "\n";
            EXPECT_EQ(run_(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
        }
    }

private:
    std::string name_;
    TestOneInput run_;
};

}  // namespace

// A second target of the same name is ignored, because emplace keeps the first entry; the result
// is true either way.
bool Register(std::string_view name, TestOneInput run) {
    Targets().emplace(std::string(name), run);
    return true;
}

}  // namespace fuzz

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (const auto& [name, run] : fuzz::Targets()) {
        // Registration has to come before RUN_ALL_TESTS. The factory holds its own copies of name
        // and function, and GoogleTest deletes the test object it returns.
        testing::RegisterTest("FuzzCorpus", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [name = name, run = run]() -> testing::Test* { return new fuzz::Replay(name, run); });
    }
    return RUN_ALL_TESTS();
}
