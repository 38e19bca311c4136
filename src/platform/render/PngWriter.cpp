/*
 * Encodes an RGBA image as PNG bytes and puts them on disk. Write checks the image, has Encode
 * build the whole file in memory, then writes a temporary and renames it over the target. Encode
 * lays down the signature and three chunks in the order the format demands, header, pixels, end;
 * PutChunk frames each with its length and CRC, and ZlibRows supplies the compressed pixels.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kFilterUp = 2;

// Each entry is the CRC of one byte value worked out bit by bit, so Crc32 can take a whole byte
// per step. The polynomial is in its reflected form, which is why the low bit is tested and the
// shift goes right.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// PNG stores its integers highest byte first, whatever the machine's own order: 1920 becomes 00 00
// 07 80.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length field counts the data alone, without type or CRC.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index because the inserts below may move the vector's storage.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The chunk's CRC covers its type and its data.
    const std::uint32_t crc = PngWriter::Crc32(std::span(out).subspan(typeAt, 4 + data.size()));
    PutBigEndian(out, crc);
}

// Rows of the image, each after its filter byte, deflated into a zlib stream. Each row after the
// first is stored as its difference from the row above ("up"), which the art's smooth gradients
// turn into long runs that compress well. zlib's ordinary level: the highest makes the file a
// few per cent smaller and takes several times as long.
std::vector<std::uint8_t> ZlibRows(const Image& image) {
    std::vector<std::uint8_t> raw;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.At(0, y);
        if (y == 0) {
            raw.push_back(kFilterNone);
            raw.insert(raw.end(), row, row + rowBytes);
            continue;
        }
        raw.push_back(kFilterUp);
        const std::uint8_t* above = image.At(0, y - 1);
        // The difference wraps modulo 256 and loses nothing: 4 under 250 is stored as 10, and a
        // reader gets 250 + 10 = 260, which is 4 again. It is taken from the original row above,
        // not its filtered form.
        for (std::size_t i = 0; i < rowBytes; ++i) raw.push_back(static_cast<std::uint8_t>(row[i] - above[i]));
    }
    // Goes in as the room available and comes back from compress2 as the bytes used, hence the
    // resize after it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    z.resize(size);
    return z;
}

}  // namespace

// The inversion on entry undoes the one on return, so a long input can be taken in pieces by
// passing the previous result as `crc`. Empty input gives `crc` back unchanged.
std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The low half is a running sum of the bytes, the high half a sum of those sums. From the default
// start of 1, the single byte 97 makes both 98, giving 0x00620062.
std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    constexpr std::uint32_t kMod = 65521;
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Sums stay below 2^32 for 5552 bytes between reductions.
        const std::size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(const Image& image) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, the one filter method, not interlaced
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", ZlibRows(image));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const Image& image) {
    // The factors are widened before multiplying, so a large picture's byte count does not
    // overflow int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("The picture for '" + path + "' is empty or damaged; nothing was written");
        return false;
    }
    const std::vector<std::uint8_t> bytes = Encode(image);
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        // One test covers opening, writing and flushing, since a stream that has failed stays
        // failed.
        if (!file) {
            Log::Error("The picture '" + path + "' cannot be written");
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is renamed; Windows may refuse
    // to rename an open one.
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built first because the removal below reuses `ec`.
        Log::Error("The picture '" + path + "' cannot be written (" + ec.message() + ")");
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace platform
