/*
 * These tests pin the look of the font through its static queries for widths and ink, without
 * drawing anything. HasInk searches a character's whole cell, and the tests sweep cells in the
 * same way to fix where ink may and may not lie: not in the top row or last column of a printable
 * character, and below the baseline just for descenders. A failing sweep prints the character
 * concerned.
 */
#include "platform/gfx/Font.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

bool HasInk(char c) {
    for (int y = 0; y < Font::kLineHeight; ++y) {
        for (int x = 0; x < Font::CharWidth(c); ++x) {
            if (Font::Ink(c, x, y)) {
                return true;
            }
        }
    }
    return false;
}

TEST(Font, EveryPrintableCharacterButSpaceHasInk) {
    EXPECT_FALSE(HasInk(' '));
    EXPECT_GT(Font::CharWidth(' '), 1);
    // The step past '~' (126) gives 127, which still fits a signed char, so the loop ends.
    for (char c = '!'; c <= '~'; ++c) {
        EXPECT_TRUE(HasInk(c)) << c;
    }
}

TEST(Font, IsProportionalWithDigitsOfOneWidth) {
    EXPECT_LT(Font::CharWidth('i'), Font::CharWidth('m'));
    EXPECT_LT(Font::CharWidth('.'), Font::CharWidth('0'));
    for (char digit = '0'; digit <= '9'; ++digit) {
        EXPECT_EQ(Font::CharWidth(digit), Font::CharWidth('0')) << digit;
    }
    EXPECT_EQ(Font::TextWidth("Scores: 488"),
              Font::TextWidth("Scores: ") + 3 * Font::CharWidth('8'));
    EXPECT_EQ(Font::TextWidth(""), 0);
}

TEST(Font, LeavesAGapBetweenGlyphsAndLines) {
    for (char c = ' '; c <= '~'; ++c) {
        // The blank last column and the blank row 0 are part of the cell, so cells set edge to
        // edge still leave a gap.
        const int last = Font::CharWidth(c) - 1;
        for (int y = 0; y < Font::kLineHeight; ++y) {
            EXPECT_FALSE(Font::Ink(c, last, y)) << c;
        }
        for (int x = 0; x < Font::CharWidth(c); ++x) {
            EXPECT_FALSE(Font::Ink(c, x, 0)) << c;
        }
    }
}

TEST(Font, CapitalsStandOnTheBaselineAndDescendersHangBelow) {
    auto inkInRow = [](char c, int y) {
        for (int x = 0; x < Font::CharWidth(c); ++x) {
            if (Font::Ink(c, x, y)) {
                return true;
            }
        }
        return false;
    };
    for (const char c : {'E', 'x', '5', '.', '!'}) {
        // kAscent counts the rows above the baseline: kAscent - 1 is the last row a capital
        // touches, kAscent the first a descender reaches.
        EXPECT_TRUE(inkInRow(c, Font::kAscent - 1)) << c;
        EXPECT_FALSE(inkInRow(c, Font::kAscent)) << c;
    }
    for (const char c : {'g', 'j', 'p', 'q', 'y'}) {
        EXPECT_TRUE(inkInRow(c, Font::kAscent)) << c;
    }
}

TEST(Font, OtherCharactersLookLikeQuestionMarksAndInkOutsideTheCellIsNone) {
    EXPECT_EQ(Font::CharWidth('\t'), Font::CharWidth('?'));
    for (int y = 0; y < Font::kLineHeight; ++y) {
        for (int x = 0; x < Font::CharWidth('?'); ++x) {
            EXPECT_EQ(Font::Ink('\x05', x, y), Font::Ink('?', x, y));
        }
    }
    EXPECT_FALSE(Font::Ink('W', -1, 5));
    EXPECT_FALSE(Font::Ink('W', 2, -1));
    EXPECT_FALSE(Font::Ink('W', 2, Font::kLineHeight));
    EXPECT_FALSE(Font::Ink('W', 100, 5));
    EXPECT_EQ(Font::InkRow('W', -1), 0u);
    EXPECT_EQ(Font::InkRow('W', Font::kLineHeight), 0u);
    EXPECT_NE(Font::InkRow('W', 5), 0u);
}

}  // namespace
}  // namespace quinterra
