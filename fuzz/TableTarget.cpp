/*
 * Starts the program on a stored table cut from the fuzz bytes and aborts the process when that
 * table is neither restored faithfully nor set aside. Run splits the input into header, table and
 * play, puts the first two into a fresh in-memory registry and lets a PlaySession play the rest.
 * Two callbacks bracket a program start: the first copies the stored tables, the second judges the
 * game now running against those copies. The current store is global state that the helpers read,
 * so it is set before any lookup and cleared before the local stores are destroyed.
 */
#include "TableTarget.h"

#include "CountingRegistryStore.h"
#include "FuzzInput.h"
#include "PlayInvariants.h"
#include "PlaySession.h"
#include "app/MainWindow.h"
#include "game/Game.h"
#include "game/GameName.h"
#include "game/KeptTable.h"
#include "klondike/KlondikeGame.h"
#include "klondike/KlondikeScoring.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace quinterra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Parallel to kKeys: index k is the input's game number and also the type minus kFreeCellType,
// which Run relies on. The types are 1, 2 and 3 in this order.
constexpr std::array<int, 3> kTypes = {kFreeCellType, kKlondikeType, kSpiderType};
constexpr std::array<std::string_view, 3> kKeys = {kFreecellKey, kKlondikeKey, kSpiderKey};
constexpr std::array<std::uint32_t, 3> kSuits = {1, 2, 4};

// Aborting makes the fuzzer record the input as a crash; returning would let play go on with a
// broken table.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "kept table broken: %s\n", what.c_str());
    std::abort();
}

// A missing value and an empty one both come back as empty bytes, so callers treat them alike as
// nothing kept.
Bytes Stored(std::string_view key, std::string_view name) {
    const std::optional<RegValue> value = CurrentRegistryStore()->GetValue(RegistryPath(key), name);
    return value ? value->data : Bytes{};
}

// Klondike's own part of a table ends with its score, start score, turn-overs, time charged and
// waste's fan, four bytes each.
constexpr std::size_t kKlondikeScoreFromEnd = 20;
// The time charged is the fourth of the five fields, so it starts 8 bytes from the end: its own
// four and the four of the waste's fan.
constexpr std::size_t kKlondikeChargedFromEnd = 8;
constexpr std::size_t kKlondikeTail = 32;

// Searches the plain name first, then the same name with " 2", " 3" and so on, since earlier
// refusals may already hold the first places.
bool SetAside(std::string_view key, const Bytes& bytes) {
    for (int n = 1; n <= KeptTable::kMostSetAside; ++n) {
        std::string name(kTableSetAsideValue);
        if (n > 1) {
            name += " " + std::to_string(n);
        }
        if (Stored(key, name) == bytes) {
            return true;
        }
    }
    return false;
}

// Lowest byte first: 2c 01 00 00 gives 300. The caller makes sure that four bytes follow at; the
// signed result lets a score be negative.
std::int32_t NumberAt(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t{bytes[at + i]} << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

// A restored table writes back as it was read, but for the time Klondike charges at once when its
// clock has passed a charge not yet made (as the next tick of the program would have): the time
// charged is then the clock's, the score what the charge left.
bool WrittenBackAsRead(const Game& game, const Bytes& kept) {
    Bytes written = game.TableBytes();
    const auto* klondike = dynamic_cast<const KlondikeGame*>(&game);
    // Other games, and tables too short to hold Klondike's tail, must match whole. The length test
    // also keeps the subtractions below from wrapping.
    if (klondike == nullptr || written.size() != kept.size() || written.size() < kKlondikeTail) {
        return written == kept;
    }
    const std::size_t score = written.size() - kKlondikeScoreFromEnd;
    const std::size_t charged = written.size() - kKlondikeChargedFromEnd;
    if (NumberAt(written, charged) != NumberAt(kept, charged)) {
        const std::int32_t penalty =
            klondike->scoreSystem == kScoreStandard ? kTimePenaltyPoints : 0;
        // A changed charge is accepted if it equals the clock's count of whole penalty periods and
        // the score fell by exactly one penalty, or stayed the same outside standard scoring.
        if (klondike->lastTenSeconds != klondike->ElapsedSeconds() / kTimePenaltySeconds ||
            NumberAt(written, score) != NumberAt(kept, score) - penalty) {
            return false;
        }
        // With the two permitted differences overwritten by the kept bytes, the last comparison
        // still covers every other byte.
        std::copy(kept.begin() + score, kept.begin() + score + 4, written.begin() + score);
        std::copy(kept.begin() + charged, kept.begin() + charged + 4, written.begin() + charged);
    }
    return written == kept;
}

}  // namespace

// For Klondike, options 29 (binary 11101) stores draw three, score system 2, timing on and
// automatic moves on; for Spider it stores four suits and timing on. A two-bit choice of 3 wraps
// to 0. FreeCell stores nothing beyond the last game played.
void TableTarget::StoreOptions(int game, std::uint8_t options) {
    const int type = kTypes[static_cast<std::size_t>(game) % kTypes.size()];
    WriteRegistryDword(kGameKey, kLastQuinterraValue, static_cast<std::uint32_t>(type));
    const std::uint32_t timing = (options >> 3) & 1U;
    if (type == kKlondikeType) {
        WriteRegistryDword(kKlondikeKey, kDrawsValue, (options & 1U) != 0 ? 3 : 1);
        WriteRegistryDword(kKlondikeKey, kScoreSystemValue, ((options >> 1) & 3U) % 3);
        WriteRegistryDword(kKlondikeKey, kTimingValue, timing);
        WriteRegistryDword(kKlondikeKey, kAutocompleteValue, (options >> 4) & 1U);
    } else if (type == kSpiderType) {
        WriteRegistryDword(kSpiderKey, kSuitsValue, kSuits[((options >> 1) & 3U) % 3]);
        WriteRegistryDword(kSpiderKey, kTimingValue, timing);
    }
}

int TableTarget::Run(const std::uint8_t* data, std::size_t size) {
    FuzzInput header(data, size);
    const std::size_t game = header.Byte() % kTypes.size();
    const std::uint8_t options = header.Byte();
    const std::size_t length = header.Word();
    const std::size_t start = std::min(header.Offset(), size);
    // Both ends are clamped to size: 10 bytes with a stated length of 100 give a table of bytes 4
    // to 9 and an empty play part.
    const std::size_t end = std::min(start + length, size);
    const Bytes table(data + start, data + end);

    MemoryRegistryStore memory;
    CountingRegistryStore store(memory);
    SetCurrentRegistryStore(&store);
    KeptTable::SetKeeping(true);
    StoreOptions(static_cast<int>(game), options);
    store.CreateKey(RegistryPath(kKeys[game]));
    store.SetValue(RegistryPath(kKeys[game]), kTableValue, RegValue{RegType::Binary, table});

    FuzzInput input(data + end, size - end);
    PlayInvariants invariants(store);
    PlaySession session(input, invariants);
    std::array<Bytes, 3> kept;
    int starts = 0;
    session.OnProgramStart(
        [&kept] {
            // Copied before the start, because a refused value is emptied during it and could not
            // be compared afterwards.
            for (std::size_t k = 0; k < kKeys.size(); ++k) {
                kept[k] = Stored(kKeys[k], kTableValue);
            }
        },
        [&kept, &starts] {
            ++starts;
            if (!currentGame) {
                return;
            }
            const auto k = static_cast<std::size_t>(currentGame->Type() - kFreeCellType);
            const Bytes& before = kept.at(k);
            // Nothing was kept for this game, so there is neither a restore nor a refusal to
            // judge.
            if (before.empty()) {
                return;
            }
            const std::string which = starts == 1 ? "the value given" : "a table it kept itself";
            // A game in progress right after the start counts as restored.
            if (currentGame->InProgress()) {
                if (!WrittenBackAsRead(*currentGame, before)) {
                    Fail(which + " was restored to another table");
                }
                return;
            }
            if (starts > 1) {
                Fail("the program refused " + which);
            }
            // A proper refusal needs all three: no deal number, an emptied table value and an
            // identical copy under a set-aside name.
            if (currentGame->DealNumber() >= 0 || !Stored(kKeys[k], kTableValue).empty() ||
                !SetAside(kKeys[k], before)) {
                Fail("the value refused was not set aside whole, with nothing dealt");
            }
        });
    session.Run();
    KeptTable::SetKeeping(false);
    // The store is a local of this call, so the global pointer must not outlive it.
    SetCurrentRegistryStore(nullptr);
    return 0;
}

std::vector<std::uint8_t> TableTarget::Input(int game, std::uint8_t options,
                                             const std::vector<std::uint8_t>& table,
                                             const std::string& play) {
    Bytes input;
    input.reserve(4 + table.size() + play.size());
    input.push_back(static_cast<std::uint8_t>(game));
    input.push_back(options);
    // Low byte first, as Run reads it: a table of 300 bytes writes 0x2c, then 0x01.
    input.push_back(static_cast<std::uint8_t>(table.size() & 0xff));
    input.push_back(static_cast<std::uint8_t>(table.size() >> 8));
    input.insert(input.end(), table.begin(), table.end());
    input.insert(input.end(), play.begin(), play.end());
    return input;
}

}  // namespace quinterra
