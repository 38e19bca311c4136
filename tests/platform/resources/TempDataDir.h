#pragma once
// A data folder of its own for each test, removed afterwards, set as the resources' root of
// the current world (make the world first).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/resources/Resources.h"

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tamo-resources-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temp directory");
        outer_ = pattern;
        root_ = outer_ / "data";
        std::filesystem::create_directories(root_);
        platform::Resources::SetRoot(root_.string());
        platform::Resources::UnloadAll();
    }
    ~TempDataDir() {
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(outer_, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // `relative` is under the data folder; "../x" lands beside it, outside.
    void Write(const std::string& relative, std::string_view bytes) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& outer() const { return outer_; }

private:
    std::filesystem::path outer_;
    std::filesystem::path root_;
};
