#pragma once
// A fresh save directory per test, and small file helpers for poking at what the stores wrote.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/Files.h"
#include "support/ScopedEnv.h"

namespace save_test {

namespace fs = std::filesystem;

using test_support::ReadBytes;
using test_support::WriteBytes;

// Every file below a folder, as paths relative to it.
inline std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

using test_support::ScopedEnv;

class SaveDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stores' messages are checked through captures; echoing them only clutters the run.
        platform::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "tamo-save-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The file a "SaveGame/01/..." path names in this test's save directory.
    fs::path File(const std::string& relative) const { return dir_ / "SaveGame" / "01" / relative; }
    fs::path SaveFolder() const { return dir_ / "SaveGame" / "01"; }

    fs::path dir_;
};

}  // namespace save_test
