/*
 * Checks text layout and painting without any stored picture of the glyphs. A drawing is reduced
 * to the box around its yellow ink, or to a picture, and compared with a reference drawing that
 * was shifted, cut or measured. Widths come from Font, while the line height of 11 rows is written
 * out in the expected values. Table supplies a fresh green bitmap and context, and most
 * comparisons use a new one per drawing because ink stays on the bitmap.
 */
#include "Picture.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Font.h"

#include <gtest/gtest.h>
#include <string>

namespace quinterra {
namespace {

constexpr Color kGreen = Rgb(0, 128, 0);
constexpr Color kYellow = Rgb(255, 255, 0);
constexpr Color kPeach = Rgb(255, 191, 125);

// The smallest rectangle holding every pixel of the colour; empty when there is none.
Rect BoxOf(const Bitmap& bitmap, Color color) {
    // Starts inside out, so the first match sets all four sides: a pixel at 5, 3 gives {5, 3, 6,
    // 4}. Without a match the box stays inside out, which counts as empty, and zeros are returned.
    Rect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.Pixel(x, y) == color) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return IsRectEmpty(box) ? Rect{} : box;
}

// The table as the status lines see it: green, yellow transparent text.
struct Table {
    // Must stay declared before dc, whose initialiser uses the pointer; members are initialised in
    // the order of their declaration.
    std::unique_ptr<Bitmap> bitmap = FilledBitmap(240, 60, kGreen);
    DrawingContext dc{bitmap.get()};
    Table() {
        dc.SetBkMode(BackgroundMode::Transparent);
        dc.SetTextColor(kYellow);
    }
    // Takes the rectangle by value because DrawText may write to its argument. The box returned
    // covers all yellow on the bitmap, including ink from earlier calls on the same table.
    Rect Draw(std::string_view text, Rect rect, unsigned format) {
        dc.DrawText(text, rect, format);
        return BoxOf(*bitmap, kYellow);
    }
};

TEST(DrawText, CalcRectMeasuresFromLeftAndTopWithoutDrawing) {
    struct Case {
        std::string_view text;
        unsigned format;
        int width;
        int height;
    };
    const int scores = Font::TextWidth("Scores: $99999");
    // A newline at the end still opens a second line, hence 22. Under DT_SINGLELINE a newline
    // breaks nothing and is as wide as a question mark. Empty text has no line at all and measures
    // 0 by 0.
    const Case cases[] = {
        {"Scores: $99999", DT_LEFT, scores, 11},
        {"Scores: $99999", DT_SINGLELINE | DT_CENTER, scores, 11},
        {"Time: 0\nScores: $99999", DT_LEFT, scores, 22},
        {"Scores: $99999\n", DT_LEFT, scores, 22},
        {"a\nb", DT_SINGLELINE, Font::TextWidth("a?b"), 11},
        {"", DT_LEFT, 0, 0},
    };
    Table table;
    for (const Case& c : cases) {
        // Only one pixel in size, so right and bottom must come from the text. Left and top stay
        // put even with DT_CENTER.
        Rect rect{7, 5, 8, 6};
        EXPECT_EQ(table.dc.DrawText(c.text, rect, c.format | DT_CALCRECT), c.height) << c.text;
        EXPECT_EQ(rect, (Rect{7, 5, 7 + c.width, 5 + c.height})) << c.text;
    }
    EXPECT_TRUE(IsRectEmpty(BoxOf(*table.bitmap, kYellow)));

    // The font is built in, so measuring needs no target.
    DrawingContext nowhere;
    Rect rect{0, 0, 0, 0};
    EXPECT_EQ(nowhere.DrawText("Scores: $99999", rect, DT_CALCRECT), 11);
    EXPECT_EQ(rect.right, scores);
}

TEST(DrawText, InkStaysInsideTheMeasuredRectangle) {
    Table table;
    Rect measured{5, 3, 0, 0};
    table.dc.DrawText("Scores: $-52", measured, DT_CALCRECT);
    // The rectangle is far larger than the text, so ink straying outside the measured size would
    // be painted and found, not clipped away.
    const Rect ink = table.Draw("Scores: $-52", {5, 3, 235, 50}, DT_LEFT);
    ASSERT_FALSE(IsRectEmpty(ink));
    Rect inside;
    IntersectRect(inside, ink, measured);
    EXPECT_EQ(inside, ink);
    // The 'S' starts at the left edge; nothing rises into the two rows between lines.
    EXPECT_EQ(ink.left, 5);
    EXPECT_GE(ink.top, 3 + 2);
    // The ink may fall at most three columns short of the measured width, which catches a
    // measurement that is far too generous.
    EXPECT_GT(ink.Width(), measured.Width() - 4);
}

TEST(DrawText, AlignsEachLineWithinTheRectangle) {
    const int width = Font::TextWidth("42");
    const Rect rect{10, 0, 110, 60};
    const Rect left = Table().Draw("42", rect, DT_LEFT);
    struct Case {
        unsigned format;
        int shift;
    };
    // The rectangle runs from 10 to 110, so a line has 100 columns to lie in, and the shift is
    // what the text leaves free, or half of that.
    for (const Case c : {Case{DT_CENTER, (100 - width) / 2}, Case{DT_RIGHT, 100 - width}}) {
        Rect expected = left;
        OffsetRect(expected, c.shift, 0);
        EXPECT_EQ(Table().Draw("42", rect, c.format), expected) << c.format;
    }
    // Lines are aligned one by one: the second line lies as it would standing alone.
    Table twoLines;
    twoLines.Draw("4444\n4", rect, DT_CENTER);
    Table alone;
    // The top is 11, one line height down, where the second line of the other table lies.
    alone.Draw("4", {10, 11, 110, 60}, DT_CENTER);
    const std::map<Color, char> legend{{kYellow, '#'}, {kGreen, '.'}};
    const std::vector<std::string> both = Picture(*twoLines.bitmap, legend);
    const std::vector<std::string> second = Picture(*alone.bitmap, legend);
    // The first 11 rows are left out, as they hold the "4444" that the other table lacks.
    EXPECT_EQ(std::vector(both.begin() + 11, both.end()),
              std::vector(second.begin() + 11, second.end()));
}

TEST(DrawText, SingleLineCentresOrBottomsVertically) {
    // Centring rounds down: 30 - 11 leaves 19 rows, 9 above the line.
    const Rect top = Table().Draw("Menu", {0, 0, 240, 30}, DT_SINGLELINE);
    struct Case {
        unsigned format;
        int shift;
    };
    // Without DT_SINGLELINE the two vertical flags have no effect, so the last two cases expect no
    // shift.
    for (const Case c : {Case{DT_SINGLELINE | DT_VCENTER, 9}, Case{DT_SINGLELINE | DT_BOTTOM, 19},
                         Case{DT_VCENTER, 0}, Case{DT_BOTTOM, 0}}) {
        Rect expected = top;
        OffsetRect(expected, 0, c.shift);
        EXPECT_EQ(Table().Draw("Menu", {0, 0, 240, 30}, c.format), expected) << c.format;
    }
}

TEST(DrawText, TransparentPaintsInkOnlyAndOpaqueFillsTheCells) {
    Rect measured{4, 2, 0, 0};
    Table().dc.DrawText("Deal 7", measured, DT_CALCRECT);
    for (const BackgroundMode mode : {BackgroundMode::Transparent, BackgroundMode::Opaque}) {
        Table table;
        table.dc.SetBkMode(mode);
        table.dc.SetBkColor(kPeach);
        table.Draw("Deal 7", {4, 2, 200, 40}, DT_LEFT);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 240; ++x) {
                const Color pixel = table.bitmap->Pixel(x, y);
                // The measured rectangle is the area of the character cells. It is smaller than
                // the rectangle passed to Draw, so this also shows that opaque mode fills the
                // cells and not the whole rectangle.
                const bool inCells = PtInRect(measured, {x, y});
                if (!inCells) {
                    EXPECT_EQ(pixel, kGreen) << x << "," << y;
                } else if (pixel != kYellow) {
                    EXPECT_EQ(pixel, mode == BackgroundMode::Opaque ? kPeach : kGreen)
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    const Rect whole = Table().Draw("Scores: 500", {0, 0, 240, 60}, DT_LEFT);
    const Rect cut = Table().Draw("Scores: 500", {0, 0, 20, 5}, DT_LEFT);
    // Clipping cuts the ink at column 20 and row 5 but does not move it, so left and top equal
    // those of the uncut text.
    EXPECT_EQ(cut, (Rect{whole.left, whole.top, 20, 5}));
    EXPECT_EQ(Table().Draw("Scores: 500", {0, 0, 20, 5}, DT_LEFT | DT_NOCLIP), whole);

    // The context's clip rectangle and the target hold even without clipping to the rectangle.
    Table clipped;
    clipped.dc.SetClipRect({0, 0, 12, 60});
    // DT_NOCLIP lets the text pass the rectangle's edge at 20, and the context's clip then stops
    // it at 12.
    EXPECT_EQ(clipped.Draw("Scores: 500", {0, 0, 20, 5}, DT_NOCLIP).right, 12);
    Table offTarget;
    const Rect right = offTarget.Draw("Scores: 500", {230, 0, 240, 20}, DT_NOCLIP);
    EXPECT_EQ(right.right, 240);
}

TEST(DrawText, FollowsTheViewportOrigin) {
    Rect expected = Table().Draw("Time: 12", {0, 0, 240, 60}, DT_LEFT);
    OffsetRect(expected, 30, 20);
    Table table;
    table.dc.SetViewportOrigin({30, 20});
    // The rectangle is smaller by the origin's 30 and 20, so that it ends exactly at the target's
    // edges once moved.
    EXPECT_EQ(table.Draw("Time: 12", {0, 0, 210, 40}, DT_LEFT), expected);
}

TEST(DrawText, WordBreakWrapsAtSpacesThatFit) {
    const int word = Font::TextWidth("Score");
    struct Case {
        std::string_view text;
        int width;
        int lines;
    };
    // Spaces at a break belong to neither line, and spaces at the end of a line do not push it
    // over the width, so "Score Score  " still fits on one line. A word wider than the rectangle
    // is not split: "Scoreboard" stays on one line and sticks out.
    const Case cases[] = {
        {"Score Score", word, 2},
        {"Score Score", word * 2 + Font::CharWidth(' '), 1},
        {"Score Score Score", word * 2 + Font::CharWidth(' '), 2},
        {"Score   Score\nScore", word + 1, 3},
        {"Score Score  \nScore", word * 2 + Font::CharWidth(' '), 2},
        {"Score Score  ", word * 2 + Font::CharWidth(' '), 1},
        {"Scoreboard Score", word, 2},
        {"Scoreboard", word, 1},
    };
    Table table;
    for (const Case& c : cases) {
        // For DT_WORDBREAK the width passed in is the limit to wrap at; the height of 0 is not a
        // limit.
        Rect rect{0, 0, c.width, 0};
        EXPECT_EQ(table.dc.DrawText(c.text, rect, DT_WORDBREAK | DT_CALCRECT), c.lines * 11)
            << c.text << " in " << c.width;
    }
    // Each line starts again at the left edge, its breaking spaces dropped.
    const Rect first = Table().Draw("Score", {0, 0, word, 60}, DT_LEFT);
    const Rect both = table.Draw("Score  Score", {0, 0, word, 60}, DT_LEFT | DT_WORDBREAK);
    EXPECT_EQ(both, (Rect{first.left, first.top, first.right, first.bottom + 11}));
}

TEST(DrawText, CharactersOutsidePrintableAsciiDrawAsQuestionMarks) {
    Table question;
    question.Draw("a?b", {0, 0, 240, 60}, DT_SINGLELINE);
    // The literals are split because a hex escape takes in all hex digits that follow, and 'b' is
    // one. Byte 0xe9 is negative where char is signed, so a range check has to cope with that too.
    for (const std::string& text : {std::string("a\x01"
                                                "b"),
                                    std::string("a\x7f"
                                                "b"),
                                    std::string("a\xe9"
                                                "b"),
                                    std::string("a\nb")}) {
        Table other;
        other.Draw(text, {0, 0, 240, 60}, DT_SINGLELINE);
        EXPECT_EQ(Picture(*other.bitmap, {{kYellow, '#'}, {kGreen, '.'}}),
                  Picture(*question.bitmap, {{kYellow, '#'}, {kGreen, '.'}}));
    }
}

}  // namespace
}  // namespace quinterra
