// The writer that takes the stores' files to the disk: unchanged content is never written again,
// a write cut short leaves the old file, one file's writes land in order, and what was queued is
// on the disk once the writer is drained or gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "SaveTestSupport.h"
#include "platform/save/LegacySaveStore.h"
#include "platform/save/SaveStore.h"
#include "platform/save/SaveWriter.h"

namespace {

using platform::AtomicFile;
using platform::LegacySaveStore;
using platform::SaveProblems;
using platform::SaveSettings;
using platform::SaveStore;
using platform::SaveWriter;
namespace fs = std::filesystem;
using save_test::ReadBytes;
using save_test::WriteBytes;

class SaveWriterTest : public save_test::SaveDirTest {};

// A version of a file: its number, padded so a write takes more than one system call.
std::string Version(int n) { return std::to_string(n) + ":" + std::string(64 * 1024, static_cast<char>('a' + n % 26)); }

int VersionNumber(const std::string& bytes) { return std::stoi(bytes.substr(0, bytes.find(':'))); }

struct UnchangedCase {
    const char* name;
    // Saves into a fresh store; the second call is the one counted.
    std::function<void(LegacySaveStore&, SaveStore&)> first, second;
    long filesWritten;
};

void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }

class UnchangedContentTest : public SaveWriterTest, public ::testing::WithParamInterface<UnchangedCase> {};

const std::string kTagged =
    "SaveGame/01/Levels/0_3.es?tag=levelUnlocked&encrypt=true&encryptiontype=obfuscate&password=qelvimbo1";
const std::string kWhole = "SaveGame/01/StatManager.es";
const std::string kSealed = "SaveGame/01/Levels/0_3.es3";
const SaveSettings kAes = SaveSettings::Aes("qelvimbo");

TEST_P(UnchangedContentTest, IsNotWrittenAgain) {
    SaveWriter writer(SaveWriter::Mode::Background);
    LegacySaveStore legacy(dir_, &writer);
    SaveStore store(dir_, &writer);
    ASSERT_TRUE(legacy.Initialise() && store.Initialise());
    GetParam().first(legacy, store);
    writer.Drain();
    const long before = AtomicFile::FilesChanged();
    GetParam().second(legacy, store);
    writer.Drain();
    EXPECT_EQ(AtomicFile::FilesChanged() - before, GetParam().filesWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, UnchangedContentTest,
    ::testing::Values(
        UnchangedCase{"a tagged flag saved again", [](auto& l, auto&) { l.SaveBool(kTagged, true); },
                      [](auto& l, auto&) { l.SaveBool(kTagged, true); }, 0},
        UnchangedCase{"a tagged flag changed", [](auto& l, auto&) { l.SaveBool(kTagged, false); },
                      [](auto& l, auto&) { l.SaveBool(kTagged, true); }, 1},
        UnchangedCase{"a whole-file value saved again", [](auto& l, auto&) { l.SaveInt(kWhole, 4); },
                      [](auto& l, auto&) { l.SaveInt(kWhole, 4); }, 0},
        // Sealing draws a new IV each time: the bytes would differ though the values do not.
        UnchangedCase{"a sealed value saved again", [](auto&, auto& s) { s.SaveInt("moves", 3, kSealed, kAes); },
                      [](auto&, auto& s) { s.SaveInt("moves", 3, kSealed, kAes); }, 0},
        UnchangedCase{"a sealed value changed", [](auto&, auto& s) { s.SaveInt("moves", 3, kSealed, kAes); },
                      [](auto&, auto& s) { s.SaveInt("moves", 4, kSealed, kAes); }, 1},
        UnchangedCase{"a plain file saved sealed", [](auto&, auto& s) { s.SaveInt("moves", 3, kSealed); },
                      [](auto&, auto& s) { s.SaveInt("moves", 3, kSealed, kAes); }, 1},
        UnchangedCase{"a missing file deleted", [](auto&, auto&) {}, [](auto& l, auto&) { l.DeleteFile(kWhole); }, 0}),
    [](const ::testing::TestParamInfo<UnchangedCase>& param) {
        std::string name;
        for (const char* c = param.param.name; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

TEST_F(SaveWriterTest, QueuedFilesReadBackAtOnceAndAreOnTheDiskOnceDrained) {
    SaveWriter writer(SaveWriter::Mode::Background);
    LegacySaveStore legacy(dir_, &writer);
    ASSERT_TRUE(legacy.Initialise());
    for (int moves = 0; moves < 50; ++moves) {
        legacy.SaveInt(kWhole, moves);
        ASSERT_EQ(legacy.LoadInt(kWhole, -1), moves);  // the store sees its own write before the disk does
    }
    legacy.DeleteFile("SaveGame/01/Levels/0_3.es");
    legacy.SaveBool(kTagged, true);
    EXPECT_TRUE(legacy.Exists(kTagged));
    writer.Drain();
    LegacySaveStore fresh(dir_);
    EXPECT_EQ(fresh.LoadInt(kWhole, -1), 49);
    EXPECT_TRUE(fresh.LoadBool(kTagged, false));
}

TEST_F(SaveWriterTest, AWriterThatGoesLandsEverythingQueuedInOrder) {
    SaveProblems problems;
    const fs::path file = File("a.es");
    const fs::path other = File("b.es");
    {
        SaveWriter writer(SaveWriter::Mode::Background);
        for (int n = 0; n < 20; ++n) {
            writer.Write(file, Version(n), false, problems);
            writer.Write(other, Version(n), false, problems);
        }
        writer.Remove(other);
        writer.Write(file, Version(20), false, problems);
    }
    EXPECT_EQ(VersionNumber(ReadBytes(file)), 20);
    EXPECT_FALSE(fs::exists(other));
    EXPECT_FALSE(problems.SavingFailed());
}

TEST_F(SaveWriterTest, OneFilesWritesLandInTheOrderTheyWereAskedFor) {
    SaveProblems problems;
    const fs::path file = File("a.es");
    WriteBytes(file, Version(0));
    std::atomic<bool> done{false};
    std::vector<int> seen;
    // Watches the file while the writer replaces it: no version may come after a later one. It
    // reads once more after the writer is done, however late a busy machine starts it.
    std::thread watcher([&] {
        bool last = false;
        while (!last) {
            last = done;
            const platform::FileReadResult read = AtomicFile::Read(file);
            if (read.status == platform::FileReadStatus::Ok) seen.push_back(VersionNumber(read.bytes));
        }
    });
    {
        SaveWriter writer(SaveWriter::Mode::Background);
        for (int n = 1; n <= 60; ++n) {
            writer.Write(file, Version(n), false, problems);
            writer.Write(File("between.es"), Version(n), false, problems);  // keeps the writes apart
        }
    }
    done = true;
    watcher.join();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 60);
}

// The process dies while the writer is busy: the file is whole, old or one of the new versions.
TEST_F(SaveWriterTest, AWriteCutShortLeavesAWholeFile) {
    const fs::path file = File("a.es");
    for (int delayMs : {0, 1, 3, 7, 15}) {
        WriteBytes(file, Version(0));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveProblems problems;
            SaveWriter writer(SaveWriter::Mode::Background);
            for (int n = 1;; ++n) {
                writer.Write(file, Version(n), false, problems);
                writer.Write(File("between.es"), Version(n), false, problems);
                writer.Drain();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string bytes = ReadBytes(file);
        EXPECT_EQ(bytes, Version(VersionNumber(bytes))) << "after " << delayMs << " ms";
    }
}

TEST_F(SaveWriterTest, AFailedWriteIsReportedOnceItLands) {
    SaveProblems problems;
    WriteBytes(File("in-the-way"), "a file, not a folder");
    platform::LogCapture log;
    SaveWriter writer(SaveWriter::Mode::Background);
    writer.Write(File("in-the-way/a.es"), "{}", false, problems);
    writer.Drain();
    EXPECT_TRUE(problems.SavingFailed());
    EXPECT_EQ(problems.FailedFile(), File("in-the-way/a.es"));
    EXPECT_TRUE(log.Contains("saving failed: cannot write a.es"));
}

}  // namespace
