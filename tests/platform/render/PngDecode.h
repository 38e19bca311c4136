/*
 * Decode() walks the chunks behind the signature, gathers the IDAT data, inflates it in one go and
 * undoes the row filters to get plain pixels. BigEndian() and BitwiseCrc() serve it on each chunk,
 * and ReadFile() supplies the bytes when the picture is on disk. The first problem found ends the
 * work with an empty result and its reason in `error`.
 */
#pragma once
// Reads back the PNG files the game writes (8-bit RGBA, rows unfiltered or "up"), checking
// everything on the way with its own bit-by-bit CRC: what a picture viewer would reject, this
// rejects with a reason.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/render/Image.h"

namespace png_test {

// Computed apart from PngWriter::Crc32, so a mistake there cannot cancel itself out here.
inline std::uint32_t BitwiseCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Needs four readable bytes at `p`. They are widened before shifting because a byte of 0x80 or
// more would overflow a signed int at 24 bits. The bytes 0, 0, 1, 44 give 256 + 44 = 300.
inline std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// `chunks` keeps the type names in file order, repeats included, so a test can compare the whole
// layout.
struct Decoded {
    platform::Image image;
    std::vector<std::string> chunks;
};

// Empty with `error` set when anything is off.
inline std::optional<Decoded> Decode(const std::vector<std::uint8_t>& file, std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
        error = "bad signature";
        return std::nullopt;
    }
    Decoded out;
    std::vector<std::uint8_t> zlib;
    std::size_t at = 8;
    // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, around no data.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = BigEndian(&file[at]);
        if (at + 12 + length > file.size()) {
            error = "chunk runs past the end";
            return std::nullopt;
        }
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        // The CRC covers the type and the data but not the length field, hence the start at `at +
        // 4` and the four extra bytes.
        if (BitwiseCrc(&file[at + 4], 4 + length) != BigEndian(&file[at + 8 + length])) {
            error = "bad CRC on " + type;
            return std::nullopt;
        }
        const std::uint8_t* data = &file[at + 8];
        out.chunks.push_back(type);
        if (type == "IHDR") {
            out.image.width = static_cast<int>(BigEndian(data));
            out.image.height = static_cast<int>(BigEndian(data + 4));
            if (data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                error = "not plain 8-bit RGBA";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so the pieces are joined
            // before inflating.
            zlib.insert(zlib.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Comparing `at` with the size catches stray bytes too few to form a chunk: five of them after
    // IEND end the loop with `at` five short.
    if (out.chunks.empty() || out.chunks.back() != "IEND" || at != file.size()) {
        error = "does not end with IEND";
        return std::nullopt;
    }
    // Read as one 16-bit number, the two header bytes must divide by 31: 0x78 0x9C is 30876 = 31 *
    // 996. Six bytes are the two of the header and the four of the checksum.
    if (zlib.size() < 6 || (zlib[0] * 256 + zlib[1]) % 31 != 0 || (zlib[0] & 0x0F) != 8) {
        error = "bad zlib header";
        return std::nullopt;
    }
    // zlib checks the deflate stream and its Adler-32 on the way.
    const std::size_t row = static_cast<std::size_t>(out.image.width) * 4;
    // Each row has a filter byte in front. The spare byte at the end lets a stream that is one
    // byte too long inflate and fail the size check below: a 3 x 2 picture expects (12 + 1) * 2 =
    // 26 bytes and gets room for 27.
    std::vector<std::uint8_t> raw((row + 1) * static_cast<std::size_t>(out.image.height) + 1);
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, zlib.data(), static_cast<uLong>(zlib.size())) != Z_OK) {
        error = "the image data does not inflate";
        return std::nullopt;
    }
    raw.resize(size);
    if (raw.size() != (row + 1) * static_cast<std::size_t>(out.image.height)) {
        error = "wrong amount of image data";
        return std::nullopt;
    }
    for (int y = 0; y < out.image.height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * (row + 1);
        const std::uint8_t filter = raw[start];
        // "Up" is refused on the first row, which has no row above it to add.
        if (filter != 0 && !(filter == 2 && y > 0)) {
            error = "unexpected row filter";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < row; ++i) {
            const std::uint8_t above = y > 0 ? out.image.rgba[(static_cast<std::size_t>(y) - 1) * row + i] : 0;
            // The sum wraps at 256, as the filter requires: 250 + 10 becomes 4. The row above is
            // already decoded, since rows are appended in order.
            out.image.rgba.push_back(static_cast<std::uint8_t>(raw[start + 1 + i] + (filter == 2 ? above : 0)));
        }
    }
    return out;
}

// A file that cannot be opened gives no bytes, which Decode() then reports as a bad signature.
inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace png_test
