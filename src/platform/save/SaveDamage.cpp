#include "platform/save/SaveDamage.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"

namespace platform {
namespace {

std::string KeptCopy(const std::filesystem::path& file, bool& kept) {
    std::optional<std::filesystem::path> copy = AtomicFile::KeepCorruptCopy(file);
    kept = copy.has_value();
    return copy ? "; a copy is kept as " + copy->string() : "; no copy could be kept";
}

}  // namespace

bool SaveDamage::ReportFile(const std::filesystem::path& file, std::string_view reason) {
    bool kept = false;
    const std::string copy = KeptCopy(file, kept);
    Log::Error("cannot read save file " + file.string() + " (" + std::string(reason) + "), using defaults" + copy);
    return kept;
}

void SaveDamage::ReportValue(const std::filesystem::path& file, std::string_view name, std::string_view reason) {
    bool kept = false;
    Log::Warning("cannot read \"" + std::string(name) + "\" in save file " + file.string() + " (" +
                 std::string(reason) + "), using the default" + KeptCopy(file, kept));
}

}  // namespace platform
