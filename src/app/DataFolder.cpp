#include "app/DataFolder.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace tamo {

namespace fs = std::filesystem;

namespace {

// The source tree's data serves only the program in the build folder it was built in: a copied
// or installed program must not quietly play from a source tree that happens to be there.
std::optional<fs::path> SourceDataFor(const fs::path& program) {
    std::error_code error;
    if (!program.empty() && fs::equivalent(program.parent_path(), TAMO_BUILD_DIR, error))
        return fs::path(TAMO_DATA_DIR);
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> DataFolderPlaces(const char* environmentValue, const fs::path& program,
                                       const std::optional<fs::path>& sourceData) {
    std::vector<fs::path> places;
    if (environmentValue != nullptr && *environmentValue != '\0') places.emplace_back(environmentValue);
    if (!program.empty()) {
        const fs::path folder = program.parent_path();
        places.push_back(folder / "data");
        places.push_back((folder / ".." / "share" / "tamo").lexically_normal());
    }
    if (sourceData) places.push_back(*sourceData);
    return places;
}

std::optional<std::string> DataFolderFault(const std::string& dataDir) {
    const fs::path folder(dataDir);
    std::error_code error;
    if (!fs::is_directory(folder, error)) return "the data folder " + dataDir + " is missing";
    // Without these every level and every animator fails, each with its own warning.
    if (!fs::is_regular_file(folder / "levels.json", error))
        return "the data folder " + dataDir + " is incomplete: it has no levels.json";
    if (!fs::is_directory(folder / "anim", error))
        return "the data folder " + dataDir + " is incomplete: it has no anim folder";
    return std::nullopt;
}

std::optional<fs::path> FirstDataFolder(const std::vector<fs::path>& places) {
    for (const fs::path& place : places) {
        if (!DataFolderFault(place.string())) return place;
    }
    return std::nullopt;
}

std::string NoDataFolderMessage(const std::vector<fs::path>& places) {
    std::string message = "the game's data (levels.json and the rest) is in none of these folders:";
    for (const fs::path& place : places) message += "\n  " + place.string();
    return message + "\ngive its folder with --data-dir D or the environment variable TAMO_DATA_DIR";
}

std::string FindDataFolder(const std::optional<std::string>& option) {
    if (option) return *option;
    // The program's own file, links resolved, so a program started through a link or from a
    // moved install still looks beside its real self.
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const fs::path self = error ? fs::path() : program;
    const auto places = DataFolderPlaces(std::getenv("TAMO_DATA_DIR"), self, SourceDataFor(self));
    if (auto found = FirstDataFolder(places)) return found->string();
    std::cerr << "tamo: " << NoDataFolderMessage(places) << std::endl;
    std::exit(1);
}

}  // namespace tamo
