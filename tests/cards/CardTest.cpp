/*
 * Checks that a card's suit, rank and colour are all derived from one code, suit times 13 plus
 * rank.
 */
#include "cards/Card.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(CardTest, DefaultIsNoCardFaceUp) {
    const Card card;
    EXPECT_EQ(card.code, -1);
    EXPECT_EQ(card.faceDown, 0);
}

TEST(CardTest, SuitRankAndColourFollowTheCode) {
    for (int code = 0; code < 52; ++code) {
        SCOPED_TRACE(code);
        // Built face down, so the flag is shown to leave suit, rank and colour alone.
        const Card card(code, 1);
        EXPECT_EQ(card.Suit(), code / 13);
        EXPECT_EQ(card.Rank(), code % 13);
        EXPECT_EQ(card.IsRed(), code >= 26) << "spades and clubs are black";
    }
    EXPECT_EQ(Card(12).Rank(), kKing);
    EXPECT_EQ(Card(13).Suit(), kClubs);
    EXPECT_EQ(Card(39).Suit(), kDiamonds);
}

}  // namespace
}  // namespace quinterra
