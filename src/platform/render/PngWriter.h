#pragma once
// A small PNG encoder for screenshots: 8-bit RGBA, each row filtered against the one above and
// the whole deflated with zlib.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace platform {

class PngWriter {
public:
    static std::vector<std::uint8_t> Encode(const Image& image);
    // Writes beside the target first and renames, so a failed write leaves no half file.
    // False (logged) when the image is empty or the file cannot be written.
    static bool Write(const std::string& path, const Image& image);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
    static std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);
};

}  // namespace platform
