#pragma once

#include "platform/gfx/DrawingContext.h"
#include "render/CardGraphics.h"

#include <cstdint>

namespace quinterra {

inline constexpr int kNoCard = -1;
inline constexpr int kCardsPerSuit = 13;
inline constexpr int kStandardDeckSize = 52;

// Suits in code order: code = suit * 13 + rank.
inline constexpr int kSpades = 0;
inline constexpr int kClubs = 1;
inline constexpr int kHearts = 2;
inline constexpr int kDiamonds = 3;

// Ranks as rules compare them: ace low, king high.
inline constexpr int kAce = 0;
inline constexpr int kTen = 9;
inline constexpr int kJack = 10;
inline constexpr int kQueen = 11;
inline constexpr int kKing = 12;

// A card value: code -1 is no card, otherwise suit * 13 + rank; faceDown 1 shows the back.
// Suit, Rank and IsRed are only asked of real cards (code 0..51).
class Card {
public:
    explicit Card(int cardCode = kNoCard, int cardFaceDown = 0)
        : code(cardCode), faceDown(cardFaceDown) {}
    Card(const Card&) = default;
    Card& operator=(const Card&) = default;
    virtual ~Card() = default;

    std::uint8_t Suit() const { return static_cast<std::uint8_t>(code / kCardsPerSuit); }
    int Rank() const { return code % kCardsPerSuit; }
    bool IsRed() const { return Suit() > kClubs; }

    friend bool operator==(const Card& a, const Card& b) {
        return a.code == b.code && a.faceDown == b.faceDown;
    }

    std::int32_t code;
    std::int32_t faceDown;
};

inline void DrawCard(const Card& card, DrawingContext& dc, int x, int y) {
    DrawCard(card.code, card.faceDown, dc, x, y);
}

}  // namespace quinterra
