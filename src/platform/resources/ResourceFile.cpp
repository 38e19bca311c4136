/*
 * Loads a resource into memory from the first candidate path that exists, or from standard input,
 * and reports how that went as an outcome. Read picks the path, ReadOne checks and opens it,
 * ReadCapped collects the bytes under the size cap, and IsText may then reject them. Content is
 * handed back only with the outcome Found.
 */
#include "platform/resources/ResourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace platform {
namespace {

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    // A zero byte is valid UTF-8, but here it marks the content as not being text.
    if (lead == 0) return 0;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // bounds of the second byte rule out overlongs,
    unsigned char high = 0xBF;  // surrogates and code points past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong zero and ED A0 80 the surrogate U+D800, so the second byte
        // starts at A0 after E0 and stops at 9F after ED.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the bytes after the lead are looked at: indexing a string_view checks no
    // bounds, and the content may end in the middle of a sequence.
    if (i + length > bytes.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// Reads `fd` to its end; a file that grows past the cap while it is read is refused all the same.
ResourceRead::Outcome ReadCapped(int fd, std::string& content) {
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got == 0) return ResourceRead::Outcome::Found;
        if (got < 0) {
            // A signal interrupted the read before any data came; nothing is lost by asking again.
            if (errno == EINTR) continue;
            return ResourceRead::Outcome::Unreadable;
        }
        // Tested before appending, so the content never grows past the cap, while a file of
        // exactly kMaxBytes still passes.
        if (content.size() + static_cast<std::size_t>(got) > ResourceFile::kMaxBytes) {
            return ResourceRead::Outcome::TooLarge;
        }
        content.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace

// Steps by whole sequences: the bytes 61 C3 A9 advance by 1, then by 2. Empty content counts as
// text.
bool ResourceFile::IsText(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

ResourceRead ResourceFile::Read(const std::vector<std::filesystem::path>& candidates, bool requireText) {
    for (const auto& candidate : candidates) {
        std::error_code error;
        const auto type = std::filesystem::status(candidate, error).type();
        // A folder of the same name is something else, not this resource in another form.
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::directory) continue;
        // The first match decides, even when it turns out unreadable or too large; later
        // candidates are not tried in its place. A path whose status fails has the type none, so
        // it also ends the search here.
        return ReadOne(candidate, requireText);
    }
    ResourceRead read;
    // When nothing was found, the result names the first candidate.
    if (!candidates.empty()) read.file = candidates.front().string();
    return read;
}

ResourceRead ResourceFile::ReadOne(const std::filesystem::path& path, bool requireText) {
    ResourceRead read;
    read.file = path.string();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return read;
    // The status itself failed, for instance because a parent folder may not be searched; this is
    // kept apart from a file that does not exist.
    if (status.type() == std::filesystem::file_type::none) {
        read.outcome = ResourceRead::Outcome::Unreadable;
        return read;
    }
    if (!std::filesystem::is_regular_file(status)) {
        read.outcome = ResourceRead::Outcome::NotRegular;
        return read;
    }
    // Opened without waiting, and its type asked again of the opened file: a FIFO put in its
    // place after the check above neither blocks nor is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        read.outcome = ResourceRead::Outcome::Unreadable;
        return read;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        read.outcome = ResourceRead::Outcome::Unreadable;
    } else if (!S_ISREG(opened.st_mode)) {
        read.outcome = ResourceRead::Outcome::NotRegular;
    } else if (static_cast<std::uintmax_t>(opened.st_size) > kMaxBytes) {
        read.outcome = ResourceRead::Outcome::TooLarge;
    } else {
        // The reported size only saves reallocations; ReadCapped still counts what really arrives.
        read.content.reserve(static_cast<std::size_t>(opened.st_size));
        read.outcome = ReadCapped(fd, read.content);
    }
    ::close(fd);
    if (read.outcome == ResourceRead::Outcome::Found && requireText && !IsText(read.content)) {
        read.outcome = ResourceRead::Outcome::NotText;
    }
    // A failed read may have gathered part of the file, which is dropped here.
    if (read.outcome != ResourceRead::Outcome::Found) read.content.clear();
    return read;
}

ResourceRead ResourceFile::ReadStandardInput() {
    ResourceRead read;
    read.file = "standard input";
    // A pipe tells no size in advance, so the running count in ReadCapped is the only limit. The
    // bytes are not checked for being text.
    read.outcome = ReadCapped(STDIN_FILENO, read.content);
    if (read.outcome != ResourceRead::Outcome::Found) read.content.clear();
    return read;
}

std::string ResourceFile::Problem(ResourceRead::Outcome outcome) {
    switch (outcome) {
        case ResourceRead::Outcome::Found:
        case ResourceRead::Outcome::Cached: return "was read";
        case ResourceRead::Outcome::Missing: return "does not exist";
        case ResourceRead::Outcome::NotText: return "is not text";
        case ResourceRead::Outcome::NotRegular: return "is not a regular file";
        // The shift divides by 1048576 and drops any fraction: 5242880 bytes would read as 5 MB.
        case ResourceRead::Outcome::TooLarge: return "is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        case ResourceRead::Outcome::Refused: return "was refused";
        case ResourceRead::Outcome::Unreadable: break;
    }
    return "could not be read";
}

}  // namespace platform
