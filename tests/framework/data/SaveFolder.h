/*
 * Base fixture for save tests: it points fw::SaveUtil at a new temporary folder and puts the
 * engine on virtual time, so a test decides when posted callbacks run. The path, the rename hook
 * and the pause subscribers outlive a single test, so a derived fixture that overrides SetUp or
 * TearDown must also call the one here.
 */
#pragma once
// A fresh persistent data folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/App.h"
#include "framework/data/SaveUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace testing_save {

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::UseVirtualTime();
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/pt-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fw::SaveUtil::SetPersistentDataPath(root);
    }
    void TearDown() override {
        fw::SaveUtil::SetRenameFunction(nullptr);
        fw::App::OnAppPause.Clear();
        // Queued writes must end before the folder goes, or they could still be working in it.
        engine::Worker::WaitIdle();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Lets the worker finish its writes and the main thread run what they posted back.
    static void FinishAsyncWork() {
        // Worker first: a step taken earlier would miss callbacks not yet posted.
        engine::Worker::WaitIdle();
        engine::Engine::Step(1);
    }

    // A missing file reads as an empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    std::string root;
};

}  // namespace testing_save
