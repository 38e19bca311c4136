/*
 * Checks the PNG writer from three sides: its checksums against known values, its encoded pictures
 * by decoding them with the separate reader in PngDecode.h, and its files on disk, including what
 * remains after a failed write. Gradient() supplies the pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "PngDecode.h"
#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

using namespace platform;

namespace {

// Each channel follows its own pattern, so swapped channels or axes show up in a comparison. The
// casts wrap on purpose: at x = 37 the red value is 259 - 256 = 3.
Image Gradient(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                                 static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return image;
}

TEST(PngWriterTest, ChecksumsMatchTheirKnownValues) {
    const std::string text = "123456789";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(PngWriter::Crc32(bytes), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Adler32(bytes), 0x091E01DEu);
    // Every PNG ends in the same twelve bytes: an empty IEND chunk and its CRC.
    const std::vector<std::uint8_t> png = PngWriter::Encode(Gradient(2, 2));
    // The CRC can be spelled out because the chunk has no data: it covers just the four letters of
    // the type.
    const std::vector<std::uint8_t> end(png.end() - 12, png.end());
    EXPECT_EQ(end, (std::vector<std::uint8_t>{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PngWriterTest, DecodesBackToTheSamePixels) {
    struct Case {
        int width, height;
    };
    // A tiny picture, and one larger than zlib's 32 KiB window.
    for (const Case c : {Case{3, 2}, Case{181, 91}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Image image = Gradient(c.width, c.height);
        std::string error;
        const auto decoded = png_test::Decode(PngWriter::Encode(image), error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        // Only the larger picture can pass this: for 3 x 2 the signature and chunk frames alone
        // outweigh the 24 bytes of pixels.
        if (c.width > 100) {
            EXPECT_LT(PngWriter::Encode(image).size(), image.rgba.size() / 4) << "a smooth gradient compresses";
        }
        EXPECT_EQ(decoded->image.width, c.width);
        EXPECT_EQ(decoded->image.height, c.height);
        EXPECT_EQ(decoded->image.rgba, image.rgba);
    }
}

TEST(PngWriterTest, WritesAWholeFileOrNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tamo_png_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "shot.png").string();
    ASSERT_TRUE(PngWriter::Write(good, Gradient(4, 4)));
    std::string error;
    EXPECT_TRUE(png_test::Decode(png_test::ReadFile(good), error)) << error;
    // No ".part" file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(good + ".part"));

    LogCapture log;
    // The parent folder does not exist, and the writer is expected to report that instead of
    // creating it.
    const std::string missingDir = (dir / "no such folder" / "shot.png").string();
    EXPECT_FALSE(PngWriter::Write(missingDir, Gradient(4, 4)));
    EXPECT_TRUE(log.Contains("cannot be written"));
    EXPECT_FALSE(PngWriter::Write((dir / "empty.png").string(), Image{}));
    EXPECT_TRUE(log.Contains("is empty or damaged"));
    // The picture is refused without leaving even an empty file under its name.
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
