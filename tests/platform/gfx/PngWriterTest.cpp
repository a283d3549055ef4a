#include "platform/gfx/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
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
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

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
            bitmap->SetPixel(x, y,
                             Rgb(static_cast<std::uint8_t>(50 * x),
                                 static_cast<std::uint8_t>(100 * y), 255 - 40 * x));
        }
    }
    bitmap->SetPixel(4, 2, Rgb(255, 191, 125));
    return bitmap;
}

// The file's pixels as libpng reads them, row by row; empty when it is no 8-bit RGB PNG.
std::vector<Color> ReadRgbPng(const fs::path& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << image.message;
        return {};
    }
    // The file itself is 8-bit RGB: no alpha, no palette, no 16-bit samples.
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << image.message;
        return {};
    }
    std::vector<Color> pixels;
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
        pixels.push_back(Rgb(rgb[at], rgb[at + 1], rgb[at + 2]));
    }
    return pixels;
}

void ExpectReadsBackPixelForPixel(const Bitmap& bitmap, const fs::path& path) {
    int width = 0;
    int height = 0;
    const std::vector<Color> pixels = ReadRgbPng(path, width, height);
    ASSERT_EQ(width, bitmap.Width());
    ASSERT_EQ(height, bitmap.Height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * width + x)], bitmap.Pixel(x, y))
                << x << "," << y;
        }
    }
}

TEST_F(PngWriterTest, WritesEightBitRgbThatReadsBackPixelForPixel) {
    const std::unique_ptr<Bitmap> bitmap = Sample();
    const fs::path path = dir_ / "table.png";
    ASSERT_TRUE(WritePng(*bitmap, path.string()));
    EXPECT_EQ(Files(), std::vector<fs::path>{"table.png"});
    ExpectReadsBackPixelForPixel(*bitmap, path);
}

// A table's picture: rows that repeat the one above, broken by a row of a card's edge, with
// samples that fall below those above (the differences wrap around).
TEST_F(PngWriterTest, RowsRepeatingTheOneAboveReadBackPixelForPixel) {
    std::unique_ptr<Bitmap> bitmap = Bitmap::Create(4, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            bitmap->SetPixel(x, y, y == 3 ? Rgb(255, 255, 255) : Rgb(0, 128, 0));
        }
    }
    bitmap->SetPixel(2, 4, Rgb(1, 2, 3));
    const fs::path path = dir_ / "rows.png";
    ASSERT_TRUE(WritePng(*bitmap, path.string()));
    ExpectReadsBackPixelForPixel(*bitmap, path);
}

TEST_F(PngWriterTest, ReplacesAnExistingFileWhole) {
    const fs::path path = dir_ / "shot.png";
    std::ofstream(path) << std::string(100000, 'x');
    ASSERT_TRUE(WritePng(*Sample(), path.string()));
    EXPECT_LT(fs::file_size(path), 1000u);
    EXPECT_EQ(Files(), std::vector<fs::path>{"shot.png"});
}

TEST_F(PngWriterTest, FailsWithoutLeavingAnyFile) {
    const std::unique_ptr<Bitmap> bitmap = Sample();
    EXPECT_FALSE(WritePng(*bitmap, (dir_ / "missing" / "shot.png").string()));
    // The final rename cannot replace a directory: the temporary file goes too.
    fs::create_directory(dir_ / "taken");
    EXPECT_FALSE(WritePng(*bitmap, (dir_ / "taken").string()));
    EXPECT_EQ(Files(), std::vector<fs::path>{"taken"});
    EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
}

}  // namespace
}  // namespace quinterra
