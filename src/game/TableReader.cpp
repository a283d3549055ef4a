/*
 * Parses a stored table byte by byte behind one lasting failure: the first reason is kept, and
 * since Byte answers nothing after it, the numbers and piles built on Byte fail too. Callers may
 * therefore chain reads and checks and ask Failed once before using the values. The plain
 * functions at the end judge card sequences whose first card is the bottom one.
 */
#include "game/TableReader.h"

#include "cards/Pile.h"

#include <algorithm>

namespace quinterra {

TableReader::TableReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

std::optional<std::uint8_t> TableReader::Byte() {
    if (Failed()) {
        return std::nullopt;
    }
    if (offset_ >= bytes_.size()) {
        Fail("it is cut short");
        return std::nullopt;
    }
    return bytes_[offset_++];
}

std::optional<std::int32_t> TableReader::Number() {
    std::uint32_t bits = 0;
    // Lowest byte first: 0x2C, 0x01, 0, 0 gives 0x2C | 0x01 << 8 = 300. The bits are gathered
    // unsigned, so the last byte may fill the sign bit.
    for (int shift = 0; shift < 32; shift += 8) {
        const std::optional<std::uint8_t> byte = Byte();
        if (!byte) {
            return std::nullopt;
        }
        bits |= static_cast<std::uint32_t>(*byte) << shift;
    }
    return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> TableReader::Number(std::int32_t lowest, std::int32_t highest,
                                                const char* what) {
    const std::optional<std::int32_t> number = Number();
    if (number && (*number < lowest || *number > highest)) {
        Fail(std::string(what) + " is out of range");
        return std::nullopt;
    }
    return number;
}

bool TableReader::Cards(Pile& pile, int most) {
    // Emptied before the count is read, so that a failed read leaves none of the old cards behind.
    pile.Clear();
    pile.dirty = true;
    const std::optional<std::uint8_t> count = Byte();
    if (!count) {
        return false;
    }
    if (!Check(*count <= most, "a pile holds more cards than it can")) {
        return false;
    }
    for (int i = 0; i < *count; ++i) {
        const std::optional<std::uint8_t> byte = Byte();
        if (!byte) {
            pile.Clear();
            return false;
        }
        const int code = *byte & ~kFaceDownBit;
        if (!Check(code < kStandardDeckSize, "a card is no card of the deck")) {
            pile.Clear();
            return false;
        }
        pile.cards.emplace_back(code, (*byte & kFaceDownBit) != 0 ? 1 : 0);
    }
    return true;
}

// Once the read has failed, even a condition that holds answers false.
bool TableReader::Check(bool holds, const char* reason) {
    if (!holds && !Failed()) {
        reason_ = reason;
    }
    return holds && !Failed();
}

// The reason must not be empty, because Failed tells a failure by the text alone.
void TableReader::Fail(const std::string& reason) {
    if (!Failed()) {
        reason_ = reason;
    }
}

bool TableReader::Finish() {
    return Check(offset_ == bytes_.size(), "it holds more than a table");
}

bool SameCards(std::vector<Card> inPlay, const Pile& deck) {
    if (inPlay.size() != deck.cards.size()) {
        return false;
    }
    std::vector<int> codes;
    codes.reserve(inPlay.size());
    for (const Card& card : inPlay) {
        codes.push_back(card.code);
    }
    std::vector<int> expected;
    expected.reserve(deck.cards.size());
    for (const Card& card : deck.cards) {
        expected.push_back(card.code);
    }
    // Sorting drops the order but keeps repeats: 3, 3, 5 does not equal 3, 5, 5.
    std::sort(codes.begin(), codes.end());
    std::sort(expected.begin(), expected.end());
    return codes == expected;
}

bool AllFaceUp(std::span<const Card> cards) {
    return std::all_of(cards.begin(), cards.end(),
                       [](const Card& card) { return card.faceDown == 0; });
}

bool AllFaceDown(std::span<const Card> cards) {
    return std::all_of(cards.begin(), cards.end(),
                       [](const Card& card) { return card.faceDown != 0; });
}

bool FaceDownBelowFaceUp(std::span<const Card> cards, int most) {
    const auto firstUp = std::find_if(cards.begin(), cards.end(),
                                      [](const Card& card) { return card.faceDown == 0; });
    // With no card face up, firstUp is the end: all cards count against most, and the empty rest
    // passes.
    return firstUp - cards.begin() <= most && AllFaceUp({firstUp, cards.end()});
}

bool IsFoundationFromAce(std::span<const Card> cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Ranks count from 0 for the ace, so card i must have rank i. An empty pile passes.
        if (cards[i].faceDown != 0 || cards[i].Rank() != static_cast<int>(i) ||
            cards[i].Suit() != cards.front().Suit()) {
            return false;
        }
    }
    return true;
}

}  // namespace quinterra
