/*
 * Runs Resources against real files in a throwaway folder: lookup by a path without extension,
 * refusals by path, file type, size and encoding, and the cache. The fixture's TempDataDir has
 * already made that folder the root, so a test writes files and then loads them by relative path.
 * A miss and a refusal both answer std::nullopt; the captured log tells them apart, since a plain
 * miss logs nothing and a refusal states its reason. Cached content survives a rewrite of the
 * file, so tests that expect new bytes unload first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempDataDir.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

using namespace platform;
using namespace std::string_literals;

namespace {

// The data folder is declared first, so it is the root before log is built, and log is destroyed
// before the folder is removed.
class ResourcesTest : public ::testing::Test {
protected:
    TempDataDir data;
    LogCapture log;
};

// One lookup: files are written below the data folder, then path is loaded. An expected
// std::nullopt means nothing may be found.
struct FindCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string path;
    std::optional<std::string> expected;
};

class ResourcesFindTest : public ResourcesTest, public ::testing::WithParamInterface<FindCase> {};

}  // namespace

TEST_P(ResourcesFindTest, FindsJsonThenTxtUnderTheRoot) {
    for (const auto& [file, text] : GetParam().files) data.Write(file, text);
    EXPECT_EQ(Resources::LoadText(GetParam().path), GetParam().expected);
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

// Writing "a.json/inner.txt" creates a.json as a folder, which must not count as the resource.
// "a/../b" comes down to b and stays inside the root. EmptyFile keeps an empty text distinct from
// std::nullopt. The last lambda turns each name into a test name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResourcesFindTest,
    ::testing::Values(FindCase{"Json",
                               {{"GridLevels/World0/Level_0_3.json", R"({"RowCount":6})"}},
                               "GridLevels/World0/Level_0_3",
                               R"({"RowCount":6})"},
                      FindCase{"Txt", {{"lang/English.txt", "hello"}}, "lang/English", "hello"},
                      FindCase{"JsonBeforeTxt", {{"a.json", "json"}, {"a.txt", "txt"}}, "a", "json"},
                      FindCase{"OtherExtensionIsNotText", {{"a.wav", "RIFF"}}, "a", std::nullopt},
                      FindCase{"Missing", {}, "GridLevels/World9/Level_9_9", std::nullopt},
                      FindCase{"DirectoryIsNotAFile", {{"a.json/inner.txt", "x"}}, "a", std::nullopt},
                      FindCase{"StaysInsideAfterClimbing", {{"b.json", "b"}}, "a/../b", "b"},
                      FindCase{"DoubleSlashes", {{"a/b.json", "ab"}}, "a//./b", "ab"},
                      FindCase{"EmptyFile", {{"empty.txt", ""}}, "empty", ""},
                      FindCase{"Utf8",
                               {{"lang/Chinese.json", "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x8C\xB1"}},
                               "lang/Chinese",
                               "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x8C\xB1"}),
    [](const ::testing::TestParamInfo<FindCase>& c) { return std::string(c.param.name); });

TEST_F(ResourcesTest, FileThatIsNotTextAnswersNoneNamingTheFile) {
    // The s suffix keeps the NUL inside the first string: 7 bytes, where a plain literal would
    // stop after 5. The other cases break UTF-8; the surrogate bytes would give U+D800, and the
    // ones past the last code point U+110000.
    const std::pair<const char*, std::string> cases[] = {
        {"nul", "{\"a\":\0}"s},
        {"lone_continuation", "ab\x80"},
        {"overlong", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"past_last_code_point", "\xF4\x90\x80\x80"},
        {"cut_short", "ok\xE4\xBD"},
    };
    for (const auto& [name, bytes] : cases) {
        data.Write(std::string(name) + ".json", bytes);
        // Without clearing, the message from the previous case would satisfy the checks of this
        // one.
        log.Clear();
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_TRUE(log.Contains("is not text")) << name;
        EXPECT_TRUE(log.Contains(std::string(name) + ".json")) << name;
        EXPECT_FALSE(Resources::IsLoaded(name)) << name;
    }
}

// A FIFO is refused without being waited on, and a file past the cap without being read.
TEST_F(ResourcesTest, OnlyRegularFilesUpToTheCapAreRead) {
    // Nobody opens the other end of the pipe, so a plain blocking open for reading would hang the
    // test.
    const std::filesystem::path fifo = data.root() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    data.Write("big.json", "");
    // Growing the file sets its size to one byte past the cap without writing the content.
    // full.json below holds exactly kMaxBytes and must load, so the cap is inclusive.
    std::filesystem::resize_file(data.root() / "big.json", ResourceFile::kMaxBytes + 1);
    data.Write("full.json", std::string(ResourceFile::kMaxBytes, ' '));
    const std::pair<std::string, std::string> refused[] = {{"fifo", "is not a regular file"},
                                                           {"big", "is larger than 8 MB"}};
    for (const auto& [name, fault] : refused) {
        log.Clear();
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        // The expected text is the full path, its closing quote, a space and the fault, which ties
        // the reason to the right file.
        EXPECT_TRUE(log.Contains((data.root() / (name + ".json")).string() + "\" " + fault)) << name;
        EXPECT_EQ(Resources::LoadBytes(name, "json"), std::nullopt) << name;
    }
    EXPECT_EQ(Resources::LoadText("full")->size(), ResourceFile::kMaxBytes);
}

TEST_F(ResourcesTest, PathsLeavingTheDataFolderAreRefused) {
    // This lands beside the data folder, where each path below would find it once ".json" is
    // added. A refusal therefore cannot be mistaken for a missing file.
    data.Write("../secret.json", "password");
    const std::string absolute = (data.outer() / "secret").string();
    for (const std::string& path : {"../secret"s, "a/../../secret"s, absolute}) {
        log.Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(log.Contains("is outside the data folder; refused")) << path;
    }
    log.Clear();
    // The s suffix carries the NUL into the path; the log must show it escaped as \x00.
    EXPECT_EQ(Resources::LoadText("bad\0name"s), std::nullopt);
    EXPECT_TRUE(log.Contains("Resource path \"bad\\x00name\" is outside the data folder; refused"));
    // Both spellings come down to the root folder itself, which leaves no file name to look up.
    for (const char* path : {"", "."}) {
        log.Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(log.Contains("names no resource; refused")) << path;
    }
}

TEST_F(ResourcesTest, WithoutARootNothingIsReadFromTheWorkingDirectory) {
    // Undoes the root the fixture set. CMakeCache.txt is a file CMake puts in its build folder, so
    // a fallback to the working directory could find it when the tests run there.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::LoadText("CMakeCache"), std::nullopt);
    EXPECT_TRUE(log.Contains("no data folder is set"));
}

TEST_F(ResourcesTest, TextStaysCachedUntilUnloaded) {
    data.Write("a.json", "first");
    data.Write("b.json", "first b");
    ASSERT_EQ(Resources::LoadText("a"), "first");
    ASSERT_EQ(Resources::LoadText("b"), "first b");
    // Both files change behind the cache, so each later answer shows whether it came from memory
    // or from disk.
    data.Write("a.json", "second");
    data.Write("b.json", "second b");

    EXPECT_EQ(Resources::LoadText("a"), "first");
    EXPECT_EQ(Resources::LoadText("./a"), "first");  // one resource, however it is spelled
    Resources::Unload("a");
    EXPECT_FALSE(Resources::IsLoaded("a"));
    EXPECT_TRUE(Resources::IsLoaded("b"));
    EXPECT_EQ(Resources::LoadText("a"), "second");
    EXPECT_EQ(Resources::LoadText("b"), "first b");

    // b was still cached with its first text; only now is its file read again.
    Resources::UnloadAll();
    EXPECT_EQ(Resources::LoadText("b"), "second b");
}

TEST_F(ResourcesTest, MissingTextIsNotCachedSoItIsFoundOnceWritten) {
    // If this miss were remembered, the load after the write would still answer std::nullopt.
    EXPECT_EQ(Resources::LoadText("late"), std::nullopt);
    data.Write("late.txt", "here now");
    EXPECT_EQ(Resources::LoadText("late"), "here now");
}

TEST_F(ResourcesTest, BytesAreReadWholeByExtensionAndCached) {
    // Eight bytes, two of them NUL; the suffix keeps them, and the comparison below fails if
    // reading stops at the first NUL.
    const std::string wave = "RIFF\0\0\xff\x01"s;
    data.Write("audio/pop.wav", wave);
    const std::vector<std::uint8_t> expected(wave.begin(), wave.end());
    EXPECT_EQ(Resources::LoadBytes("audio/pop", "wav"), expected);
    data.Write("audio/pop.wav", "changed");
    // The leading dot is optional: ".wav" reaches the entry cached under "wav", so the old bytes
    // come back.
    EXPECT_EQ(Resources::LoadBytes("audio/pop", ".wav"), expected);
    // Unload takes the path without an extension and drops the bytes as well as any text.
    Resources::Unload("audio/pop");
    EXPECT_EQ(Resources::LoadBytes("audio/pop", "wav")->size(), std::string("changed").size());

    EXPECT_EQ(Resources::LoadBytes("audio/none", "wav"), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, BytesRefuseBadPathsAndExtensions) {
    data.Write("../outside.wav", "x");
    data.Write("a.wav", "x");
    EXPECT_EQ(Resources::LoadBytes("../outside", "wav"), std::nullopt);
    EXPECT_TRUE(log.Contains("is outside the data folder; refused"));
    // The first two leave no extension once a dot is dropped, and the others contain a slash.
    // Appended to "a.", the third would climb out to the outside.wav written above. a.wav exists,
    // so a missing file cannot explain the refusal.
    for (const char* extension : {"", ".", "/../../outside.wav", "w/av"}) {
        log.Clear();
        EXPECT_EQ(Resources::LoadBytes("a", extension), std::nullopt) << extension;
        EXPECT_TRUE(log.Contains("is not a file extension")) << extension;
    }
}
