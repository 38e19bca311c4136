#pragma once
// A save folder of the running test's own (named after the test and the process), in the temporary folder, so a scene's
// game control and analytics never write into the player's folder. Made empty on construction, used by the current
// world from Use() on (the settings go with that world), removed on destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "progress/GameControl.h"
#include "round/Analytics.h"

namespace test_support {

class ScratchSaves {
public:
    explicit ScratchSaves(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + "-" + (info ? info->test_suite_name() : "x") + "-" + (info ? info->name() : "y");
        // Parameterised tests have "/" in their names.
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps apart two suites that run the same test at once on one machine.
        folder_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
    }
    // Destroy the engine that saves here first.
    ~ScratchSaves() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchSaves(const ScratchSaves&) = delete;
    ScratchSaves& operator=(const ScratchSaves&) = delete;

    // The current world (a test's engine, once made) saves here.
    void Use() const {
        GameControl::SetSaveDirectorySetting(folder_);
        Analytics::SetDirectory(folder_.string());
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace test_support
