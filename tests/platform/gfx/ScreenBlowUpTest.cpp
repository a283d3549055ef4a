#include "Picture.h"
#include "platform/gfx/ScreenBlowUp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr Color kMarker = Rgb(255, 0, 0);

// A 4 x 3 screen whose every pixel is distinct, reading abcd / efgh / ijkl.
std::unique_ptr<Bitmap> Screen() {
    std::unique_ptr<Bitmap> screen = Bitmap::Create(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            screen->SetPixel(x, y,
                             Rgb(10, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)));
        }
    }
    return screen;
}

const std::map<Color, char> kLegend = [] {
    std::map<Color, char> legend{{kMarker, 'r'}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            legend[Rgb(10, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y))] =
                static_cast<char>('a' + y * 4 + x);
        }
    }
    return legend;
}();

// A window's pixels as a bitmap: rows a bitmap's width apart.
std::uint32_t* Pixels(Bitmap& window) {
    return window.Row(0);
}
int Pitch(const Bitmap& window) {
    return window.Width() * static_cast<int>(sizeof(Color));
}

TEST(ScreenBlowUpTest, TheLargestWholeFactorThatFitsIsCentredAndAWindowTooSmallCrops) {
    struct Case {
        Size window;
        int scale;
        Point origin;
    };
    const Case cases[] = {
        {{240, 320}, 1, {0, 0}},
        {{480, 640}, 2, {0, 0}},
        {{720, 960}, 3, {0, 0}},
        // Letterboxed: the factor of the tighter side, the rest shared on both sides.
        {{800, 700}, 2, {160, 30}},
        {{500, 1000}, 2, {10, 180}},
        {{479, 960}, 1, {119, 320}},
        // Smaller than the screen: shown at its own size, its middle in the window.
        {{200, 300}, 1, {-20, -10}},
    };
    for (const Case& c : cases) {
        const ScreenBlowUp blowUp({240, 320}, c.window);
        EXPECT_EQ(blowUp.Scale(), c.scale) << c.window.width << " x " << c.window.height;
        EXPECT_EQ(blowUp.Origin(), c.origin) << c.window.width << " x " << c.window.height;
    }
}

// A window pixel maps back to the screen pixel it shows, and to points off the screen in the
// black around the picture, rounded down, as the stylus of a drag that leaves the picture is.
TEST(ScreenBlowUpTest, AWindowPointMapsToTheScreenPixelItShows) {
    struct Case {
        Size window;
        Point at;
        Point expected;
    };
    const Case cases[] = {
        // 500 x 700 shows 240 x 320 twice its size from (10, 30).
        {{500, 700}, {10, 30}, {0, 0}},
        {{500, 700}, {11, 31}, {0, 0}},
        {{500, 700}, {12, 33}, {1, 1}},
        {{500, 700}, {489, 669}, {239, 319}},
        {{500, 700}, {490, 670}, {240, 320}},
        {{500, 700}, {9, 29}, {-1, -1}},
        {{500, 700}, {-30, 0}, {-20, -15}},
        // A window too small crops the screen: its corner shows the middle.
        {{100, 100}, {0, 0}, {70, 110}},
    };
    for (const Case& c : cases) {
        const ScreenBlowUp blowUp({240, 320}, c.window);
        EXPECT_EQ(blowUp.ScreenPoint(c.at), c.expected)
            << c.window.width << " x " << c.window.height << " at " << c.at.x << ", " << c.at.y;
    }
}

TEST(ScreenBlowUpTest, ACopyWritesThePartOfTheScreenBlownUpAndNothingElse) {
    const std::unique_ptr<Bitmap> screen = Screen();
    struct Case {
        const char* name;
        Rect screenRect;
        Rect written;
        std::vector<std::string> window;
    };
    const Case cases[] = {
        {"the whole screen",
         {0, 0, 4, 3},
         {1, 0, 9, 6},
         {"raabbccddr", "raabbccddr", "reeffgghhr", "reeffgghhr", "riijjkkllr", "riijjkkllr",
          "rrrrrrrrrr"}},
        {"two pixels",
         {1, 1, 3, 2},
         {3, 2, 7, 4},
         {"rrrrrrrrrr", "rrrrrrrrrr", "rrrffggrrr", "rrrffggrrr", "rrrrrrrrrr", "rrrrrrrrrr",
          "rrrrrrrrrr"}},
        {"reaching beyond the screen",
         {3, 2, 9, 9},
         {7, 4, 9, 6},
         {"rrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrllr", "rrrrrrrllr",
          "rrrrrrrrrr"}},
        {"nothing of the screen", {4, 0, 6, 3}, {}, std::vector<std::string>(7, "rrrrrrrrrr")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 10 x 7: twice the screen, one column to the left and to the right, one row below.
        const std::unique_ptr<Bitmap> window = FilledBitmap(10, 7, kMarker);
        const ScreenBlowUp blowUp({4, 3}, {10, 7});
        EXPECT_EQ(blowUp.Copy(*screen, c.screenRect, Pixels(*window), Pitch(*window)), c.written);
        EXPECT_EQ(blowUp.WindowRect(c.screenRect), c.written);
        EXPECT_EQ(Picture(*window, kLegend), c.window);
    }
}

TEST(ScreenBlowUpTest, ACopyIntoABufferOfPartOfTheWindowFillsItFromItsFirstPixel) {
    const std::unique_ptr<Bitmap> screen = Screen();
    // The 10 x 7 window of the test above; the buffer holds window pixels (3, 2) to (7, 6), the
    // part showing screen pixels (1, 1) to (3, 3), with one spare column to its right.
    const std::unique_ptr<Bitmap> part = FilledBitmap(5, 4, kMarker);
    const ScreenBlowUp blowUp({4, 3}, {10, 7});
    EXPECT_EQ(blowUp.Copy(*screen, {1, 1, 3, 3}, Pixels(*part), Pitch(*part), {3, 2}),
              (Rect{3, 2, 7, 6}));
    EXPECT_EQ(Picture(*part, kLegend),
              (std::vector<std::string>{"ffggr", "ffggr", "jjkkr", "jjkkr"}));
}

TEST(ScreenBlowUpTest, EveryScaleShowsEachScreenPixelAsASquareOfThatSide) {
    const std::unique_ptr<Bitmap> screen = Screen();
    // Up to a 4K display's factor, and one beyond the factors written out.
    for (int scale = 1; scale <= 7; ++scale) {
        SCOPED_TRACE(scale);
        // A column and a row to spare, so that the screen lies off the window's edges.
        const Size size{4 * scale + 1, 3 * scale + 1};
        const std::unique_ptr<Bitmap> window = FilledBitmap(size.width, size.height, kMarker);
        const ScreenBlowUp blowUp({4, 3}, size);
        ASSERT_EQ(blowUp.Scale(), scale);
        blowUp.Copy(*screen, {0, 0, 4, 3}, Pixels(*window), Pitch(*window));
        const Point origin = blowUp.Origin();
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const bool shown = x >= origin.x && x < origin.x + 4 * scale && y >= origin.y &&
                                   y < origin.y + 3 * scale;
                const Color expected =
                    shown ? screen->Pixel((x - origin.x) / scale, (y - origin.y) / scale) : kMarker;
                ASSERT_EQ(window->Pixel(x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST(ScreenBlowUpTest, AWindowTooSmallShowsTheMiddleOfTheScreen) {
    const std::unique_ptr<Bitmap> screen = Screen();
    const std::unique_ptr<Bitmap> window = FilledBitmap(3, 2, kMarker);
    const ScreenBlowUp blowUp({4, 3}, {3, 2});
    // Half of the one column and the one row too many is less than a pixel: none goes.
    EXPECT_EQ(blowUp.Origin(), (Point{0, 0}));
    EXPECT_EQ(blowUp.Copy(*screen, {0, 0, 4, 3}, Pixels(*window), Pitch(*window)),
              (Rect{0, 0, 3, 2}));
    EXPECT_EQ(Picture(*window, kLegend), (std::vector<std::string>{"abc", "efg"}));

    const std::unique_ptr<Bitmap> narrow = FilledBitmap(2, 3, kMarker);
    const ScreenBlowUp cropped({4, 3}, {2, 3});
    EXPECT_EQ(cropped.Origin(), (Point{-1, 0}));
    EXPECT_EQ(cropped.Copy(*screen, {0, 0, 4, 3}, Pixels(*narrow), Pitch(*narrow)),
              (Rect{0, 0, 2, 3}));
    EXPECT_EQ(Picture(*narrow, kLegend), (std::vector<std::string>{"bc", "fg", "jk"}));
}

}  // namespace
}  // namespace quinterra
