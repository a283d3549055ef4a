/*
 * Turns numbers and piles into the bytes that TableReader takes apart, so byte order, widths and
 * the face-down bit must agree on both sides.
 */
#include "game/TableWriter.h"

#include "cards/Pile.h"
#include "game/TableReader.h"

#include <cassert>

namespace quinterra {

void TableWriter::Byte(std::uint8_t value) {
    bytes_.push_back(value);
}

void TableWriter::Number(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first: 300 is written as 0x2C, 0x01, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

void TableWriter::Cards(const Pile& pile) {
    // No pile of the three games holds more than Spider's 104 cards.
    assert(pile.Count() <= TableReader::kMostCardsInPile);
    Byte(static_cast<std::uint8_t>(pile.Count()));
    for (const Card& card : pile.cards) {
        Byte(static_cast<std::uint8_t>(card.code |
                                       (card.faceDown != 0 ? TableReader::kFaceDownBit : 0)));
    }
}

}  // namespace quinterra
