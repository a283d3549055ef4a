#pragma once

#include "cards/Card.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quinterra {

class Pile;

// Reads back what TableWriter wrote, trusting nothing: the first thing found wrong (bytes
// missing, a number or card out of range, a check of the game's rules that fails) is kept as
// the reason, and every read after it answers nothing.
class TableReader {
public:
    static constexpr std::uint8_t kFaceDownBit = 0x80;
    static constexpr int kMostCardsInPile = 104;

    explicit TableReader(std::span<const std::uint8_t> bytes);

    std::optional<std::uint8_t> Byte();
    std::optional<std::int32_t> Number();
    // A number from lowest to highest, both included.
    std::optional<std::int32_t> Number(std::int32_t lowest, std::int32_t highest, const char* what);
    // Replaces the pile's cards with the ones read, at most most of them; false (the pile
    // emptied) on a count above that or a code that is no card.
    bool Cards(Pile& pile, int most);

    // Notes reason unless it holds; answers whether it held.
    bool Check(bool holds, const char* reason);
    // Fails the read with reason.
    void Fail(const std::string& reason);
    // Whether every byte was read and nothing failed.
    bool Finish();

    bool Failed() const { return !reason_.empty(); }
    const std::string& Reason() const { return reason_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::string reason_;
};

// Checks shared by the games' readers: plain functions of the cards.

// The cards in play are exactly the deck's: the same codes, each as often.
bool SameCards(std::vector<Card> inPlay, const Pile& deck);
bool AllFaceUp(std::span<const Card> cards);
bool AllFaceDown(std::span<const Card> cards);
// Face-down cards only below the face-up ones, and at most most of them.
bool FaceDownBelowFaceUp(std::span<const Card> cards, int most);
// One suit from the ace up, in order, face up: what a foundation built by the rules holds.
bool IsFoundationFromAce(std::span<const Card> cards);

}  // namespace quinterra
