#pragma once
// What both stores do with something they cannot read: say so in the log, naming the file, and
// keep a copy of the file as "<name>.corrupt" so the next write cannot lose what was in it.
#include <filesystem>
#include <string_view>

namespace platform {

class SaveDamage {
public:
    // The whole file is unusable (damaged, tampered with, sealed under another password).
    // Answers whether the copy was kept: when it was not, the file must not be overwritten.
    static bool ReportFile(const std::filesystem::path& file, std::string_view reason);
    // One value in an otherwise good file is unusable (wrong type, damaged value).
    static void ReportValue(const std::filesystem::path& file, std::string_view name, std::string_view reason);
};

}  // namespace platform
