// Save files as they may be found on disk after a crash, a bad disk or a curious player: the
// first byte picks the reader, the rest is the file. Every reader either reads or says why.
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "platform/core/Log.h"
#include "platform/save/LegacySaveFile.h"
#include "platform/save/LegacySaveKey.h"
#include "platform/save/SaveCipher.h"
#include "platform/save/SavePassword.h"
#include "platform/save/SaveStoreFile.h"
#include "platform/save/Snapshot.h"

namespace {

template <typename Parsed>
void ExpectReasonOnRefusal(const Parsed& parsed, const std::string& error) {
    if (!parsed && error.empty()) __builtin_trap();
}

void ReadSnapshot(std::string_view bytes) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "tamo-fuzz-snapshot";
        std::filesystem::create_directories(path);
        return path;
    }();
    const auto file = folder / "fuzz.tamo";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const platform::SnapshotReadResult result = platform::Snapshot::Read(file);
    if (!result.loadSuccess && !result.missing && result.error.empty()) __builtin_trap();
    std::filesystem::remove(folder / "fuzz.tamo.corrupt");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    platform::Log::SetEcho(false);
    const std::string_view file = AsText(data + 1, size - 1);
    std::string error;
    switch (data[0] % 5) {
        case 0: ExpectReasonOnRefusal(platform::LegacySaveFile::Parse(file, error), error); break;
        case 1: ExpectReasonOnRefusal(platform::LegacySaveKey::Parse(file, error), error); break;
        case 2: {
            platform::SaveCipher cipher;
            ExpectReasonOnRefusal(platform::SaveStoreFile::Parse(file, {}, cipher, error), error);
            break;
        }
        case 3: {
            platform::SaveCipher cipher;
            // The default password, so the sealed seed files open and their contents are read too.
            const auto settings = platform::SaveSettings::Aes(std::string(platform::SavePassword::kDefault));
            ExpectReasonOnRefusal(platform::SaveStoreFile::Parse(file, settings, cipher, error), error);
            break;
        }
        default: ReadSnapshot(file); break;
    }
    return 0;
}
