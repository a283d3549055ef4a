/*
 * Writes bitmaps to PNG files and reads them back with libpng's simplified API, so the checks rest
 * on a decoder independent of the writer. WritePng reports through an error code, where false
 * means success. The fixture gives each test its own directory, whose listing shows whether a
 * stray file was left beside the result.
 */
#include "platform/gfx/PngWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace quinterra {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("quinterra-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed and test name can be the same in a later run, so remains of a run that was cut
        // short are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Directory order is unspecified, which does not matter while the tests expect a single entry;
    // with more, the names would need sorting.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            files.push_back(entry.path().filename());
        }
        return files;
    }

    fs::path dir_;
};

std::unique_ptr<Bitmap> Sample() {
    std::unique_ptr<Bitmap> bitmap = Bitmap::Create(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The channels vary differently, so swapped channels or axes show up: pixel 1, 1 is
            // Rgb(50, 100, 215). The values stay within a byte, the largest x giving 200 in red
            // and 95 in blue.
            bitmap->SetPixel(x, y,
                             Rgb(static_cast<std::uint8_t>(50 * x),
                                 static_cast<std::uint8_t>(100 * y), 255 - 40 * x));
        }
    }
    bitmap->SetPixel(4, 2, Rgb(255, 191, 125));
    return bitmap;
}

TEST_F(PngWriterTest, WritesEightBitRgbThatReadsBackPixelForPixel) {
    const std::unique_ptr<Bitmap> bitmap = Sample();
    const fs::path path = dir_ / "table.png";
    ASSERT_FALSE(WritePng(*bitmap, path));
    EXPECT_EQ(Files(), std::vector<fs::path>{"table.png"});

    png_image image{};
    // libpng requires the version to be set, and the other fields to be zero, before reading
    // begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    // The file itself is 8-bit RGB: no alpha, no palette, no 16-bit samples.
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    ASSERT_EQ(image.width, 5u);
    ASSERT_EQ(image.height, 3u);
    // The format is left as libpng found it. With the RGB expected above, this is 5 x 3 x 3 = 45
    // bytes.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Three bytes per pixel and no padding between rows, since a stride of 0 asks for
            // tightly packed ones: pixel 2, 1 starts at 7 x 3 = 21.
            const std::size_t at = static_cast<std::size_t>(y * 5 + x) * 3;
            EXPECT_EQ(Rgb(rgb[at], rgb[at + 1], rgb[at + 2]), bitmap->Pixel(x, y)) << x << "," << y;
        }
    }
}

// A screen-sized picture spans many compressor windows and output chunks: flat areas as a table
// has them beside a block of noise that no run matches.
TEST_F(PngWriterTest, ScreenSizedPictureReadsBackPixelForPixel) {
    constexpr int kWidth = 240;
    constexpr int kHeight = 320;
    const std::unique_ptr<Bitmap> bitmap = Bitmap::Create(kWidth, kHeight);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Advances for every pixel, inside the block or not. Unsigned arithmetic wraps, and
            // the fixed start gives the same picture on each run.
            noise = noise * 1103515245u + 12345u;
            const bool inNoise = x >= 60 && x < 180 && y >= 100 && y < 220;
            // The shift leaves 24 bits, which fills the three colour channels and nothing above
            // them.
            bitmap->SetPixel(x, y, inNoise ? Color{noise >> 8} : y < 26 ? Rgb(0, 0, 128)
                                                                       : Rgb(0, 128, 0));
        }
    }
    const fs::path path = dir_ / "screen.png";
    ASSERT_FALSE(WritePng(*bitmap, path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    // Asks libpng to convert to RGB, so this test is about the pixels alone; the stored format is
    // checked in the test above.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    // Mismatches are counted, so a broken file gives one failure instead of up to 76800.
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * kWidth + x) * 3;
            wrong += Rgb(rgb[at], rgb[at + 1], rgb[at + 2]) != bitmap->Pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PngWriterTest, ReplacesAnExistingFileWhole) {
    const fs::path path = dir_ / "shot.png";
    // The stream is a temporary, closed at the end of this statement, so all 100000 bytes are
    // written before WritePng runs.
    std::ofstream(path) << std::string(100000, 'x');
    ASSERT_FALSE(WritePng(*Sample(), path));
    // Writing over the start of the old file would keep its length; a size below 1000 shows that
    // the old contents are gone.
    EXPECT_LT(fs::file_size(path), 1000u);
    EXPECT_EQ(Files(), std::vector<fs::path>{"shot.png"});
}

TEST_F(PngWriterTest, FailsWithoutLeavingAnyFile) {
    const std::unique_ptr<Bitmap> bitmap = Sample();
    EXPECT_EQ(WritePng(*bitmap, dir_ / "missing" / "shot.png"),
              std::errc::no_such_file_or_directory);
    // A directory is not a file to replace, nor one to write in: no temporary file is left.
    fs::create_directory(dir_ / "taken");
    EXPECT_EQ(WritePng(*bitmap, dir_ / "taken"), std::errc::is_a_directory);
    // Covers both failures: neither the missing directory nor any other entry has appeared beside
    // the one made here.
    EXPECT_EQ(Files(), std::vector<fs::path>{"taken"});
    EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
}

}  // namespace
}  // namespace quinterra
