#include "platform/resources/ResourceFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead == 0) return 0;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // bounds of the second byte rule out overlongs,
    unsigned char high = 0xBF;  // surrogates and code points past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

bool ResourceFile::IsText(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

ResourceRead ResourceFile::Read(const std::vector<std::filesystem::path>& candidates, bool requireText) {
    ResourceRead read;
    if (!candidates.empty()) read.file = candidates.front().string();
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        read.file = candidate.string();
        std::ifstream in(candidate, std::ios::binary);
        std::string content;
        if (in.is_open()) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            read.outcome = ResourceRead::Outcome::Unreadable;
            return read;
        }
        if (requireText && !IsText(content)) {
            read.outcome = ResourceRead::Outcome::NotText;
            return read;
        }
        read.outcome = ResourceRead::Outcome::Found;
        read.content = std::move(content);
        return read;
    }
    read.outcome = ResourceRead::Outcome::Missing;
    return read;
}

}  // namespace platform
