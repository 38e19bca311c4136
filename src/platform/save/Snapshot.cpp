/*
 * Wraps a component's record in a CBOR envelope and takes it out again. Write builds the envelope
 * and hands the bytes to AtomicFile. Read fetches the bytes and passes them to Unwrap, which
 * checks nesting, envelope and version before it returns the record. Nothing is kept between
 * calls.
 */
#include "platform/save/Snapshot.h"

#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/CborNesting.h"
#include "platform/save/SavePaths.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Far deeper than any record a component saves, and shallow enough for any stack.
constexpr std::size_t kMaxNesting = 64;

std::optional<nlohmann::json> Unwrap(const std::string& bytes, std::string& error) {
    // The depth is measured on the raw bytes, so a file with 65 levels is refused before the
    // parser sees it, while 64 still passes.
    const auto depth = CborNestingDepth(bytes);
    if (!depth || *depth > kMaxNesting) {
        error = depth ? "not a snapshot file: nested too deeply" : "not a snapshot file";
        return std::nullopt;
    }
    // Strict parsing refuses trailing bytes, and with exceptions off a malformed file gives a
    // discarded value instead of a throw.
    const nlohmann::json document = nlohmann::json::from_cbor(bytes, true, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a snapshot file";
        return std::nullopt;
    }
    const auto format = document.find("format");
    const auto version = document.find("version");
    const auto record = document.find("record");
    // The integer test must come before the get below, which would throw on a version saved as
    // text. A record that is present but null is accepted.
    if (format == document.end() || *format != Snapshot::kFormat || version == document.end() ||
        !version->is_number_integer() || record == document.end()) {
        error = "not a snapshot file";
        return std::nullopt;
    }
    // With kVersion at 1 only version 1 passes; a 2 gives "unsupported snapshot version 2".
    if (version->get<std::int64_t>() < 1 || version->get<std::int64_t>() > Snapshot::kVersion) {
        error = "unsupported snapshot version " + version->dump();
        return std::nullopt;
    }
    return *record;
}

}  // namespace

std::optional<fs::path> Snapshot::FilePath(const fs::path& saveDirectory, std::string_view subFolder,
                                           std::string_view saveId) {
    // The id becomes a file name, so one such as "a/b" or ".." that would change the folder gives
    // no path.
    if (saveId.empty() || saveId.find('/') != std::string_view::npos || saveId == "." || saveId == "..") {
        return std::nullopt;
    }
    std::string keyPath(SavePaths::kSaveFolder);
    if (!subFolder.empty()) keyPath += std::string(subFolder) + "/";
    keyPath += std::string(saveId) + std::string(kExtension);
    return SavePaths::FileForKeyPath(saveDirectory, keyPath);
}

SnapshotWriteResult Snapshot::Write(const fs::path& file, const nlohmann::json& record) {
    const nlohmann::json document = {{"format", kFormat}, {"version", kVersion}, {"record", record}};
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(document);
    SnapshotWriteResult result;
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    result.ok = AtomicFile::Write(file, view, result.error);
    return result;
}

SnapshotReadResult Snapshot::Read(const fs::path& file) {
    SnapshotReadResult result;
    const FileReadResult read = AtomicFile::Read(file);
    // Returns before the warning and the copy, which are for the other failures: there is nothing
    // to keep.
    if (read.status == FileReadStatus::Missing) {
        result.missing = true;
        result.error = "file not found";
        return result;
    }
    std::optional<nlohmann::json> record;
    result.error = read.error;
    if (read.status == FileReadStatus::Ok) record = Unwrap(read.bytes, result.error);
    if (!record) {
        const std::optional<fs::path> copy = AtomicFile::KeepCorruptCopy(file);
        Log::Warning("cannot read snapshot file " + file.string() + " (" + result.error + ")" +
                     (copy ? "; a copy is kept as " + copy->string() : "; no copy could be kept"));
        return result;
    }
    result.loadSuccess = true;
    result.data = std::move(*record);
    return result;
}

bool Snapshot::Delete(const fs::path& file) {
    std::string error;
    return AtomicFile::Remove(file, error);
}

}  // namespace platform
