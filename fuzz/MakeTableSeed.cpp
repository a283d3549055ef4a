// fuzz_table_seed DIR: writes the table target's seeds into DIR, real kept games of the three
// games in every option that shapes a deal, each after a random number of random moves, with a
// little play to follow (moves, a restart, more moves).

#include "CountingRegistryStore.h"
#include "FuzzInput.h"
#include "PlayInvariants.h"
#include "PlayOp.h"
#include "PlaySeedWriter.h"
#include "PlaySession.h"
#include "TableTarget.h"
#include "game/KeptTable.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quinterra;

struct Variant {
    std::string name;
    int game;              // as the target's first byte
    std::uint8_t options;  // as its second
};

// FreeCell; Klondike at draw one and three, each score system, timed or not (with automatic
// moves now and then); Spider at each suit count, timed or not.
std::vector<Variant> Variants() {
    std::vector<Variant> variants = {{"freecell", 0, 0}};
    const char* const systems[] = {"none", "standard", "vegas"};
    for (int draw = 0; draw < 2; ++draw) {
        for (int system = 0; system < 3; ++system) {
            for (int timed = 0; timed < 2; ++timed) {
                variants.push_back({std::string("klondike-draw") + (draw != 0 ? "3-" : "1-") +
                                        systems[system] + (timed != 0 ? "-timed" : ""),
                                    1,
                                    static_cast<std::uint8_t>(draw | system << 1 | timed << 3 |
                                                              (draw ^ timed) << 4)});
            }
        }
    }
    const char* const suits[] = {"1suit", "2suits", "4suits"};
    for (int timed = 0; timed < 2; ++timed) {
        for (int suit = 0; suit < 3; ++suit) {
            variants.push_back({std::string("spider-") + suits[suit] + (timed != 0 ? "-timed" : ""),
                                2, static_cast<std::uint8_t>(suit << 1 | timed << 3)});
        }
    }
    return variants;
}

// Random pile events, each followed by the cards coming to rest: moves, taps (Klondike's stock)
// and double taps (cards sent home).
void Moves(PlaySeedWriter& writer, int count, std::mt19937& random) {
    for (int m = 0; m < count; ++m) {
        switch (random() % 4) {
            case 0:
                writer.Op(PlayOp::PileTap).Byte(static_cast<std::uint8_t>(random())).Byte(0);
                break;
            case 1:
                writer.Op(PlayOp::PileDoubleTap).Byte(static_cast<std::uint8_t>(random())).Byte(0);
                break;
            default:
                writer.Op(PlayOp::PileDrag)
                    .Byte(static_cast<std::uint8_t>(random()))
                    .Byte(static_cast<std::uint8_t>(random() % 4))
                    .Byte(static_cast<std::uint8_t>(random()));
                break;
        }
        writer.Op(PlayOp::Idle);
    }
}

// A deal of the variant played for a number of moves, as the play target plays, on the store
// as the table target writes it; the table kept when the program closed, if a game is still in
// progress.
std::optional<std::vector<std::uint8_t>> KeptAfter(const Variant& variant, int moves,
                                                   std::mt19937& random) {
    constexpr std::string_view kKeys[] = {kFreecellKey, kKlondikeKey, kSpiderKey};
    MemoryRegistryStore memory;
    CountingRegistryStore store(memory);
    SetCurrentRegistryStore(&store);
    KeptTable::SetKeeping(true);
    TableTarget::StoreOptions(variant.game, variant.options);
    // The deal number follows the clock at the deal.
    PlaySeedWriter writer(static_cast<std::uint32_t>(random()));
    writer.Op(PlayOp::MenuItem).Byte(1).Op(PlayOp::Idle);
    Moves(writer, moves, random);
    const std::string& bytes = writer.Bytes();
    FuzzInput input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    PlayInvariants invariants(store);
    PlaySession(input, invariants).Run();
    const std::optional<RegValue> kept =
        memory.GetValue(RegistryPath(kKeys[variant.game]), kTableValue);
    KeptTable::SetKeeping(false);
    SetCurrentRegistryStore(nullptr);
    if (!kept || kept->data.empty()) {
        return std::nullopt;
    }
    return kept->data;
}

// A little play from the restored table: moves, a restart, more moves.
std::string PlayAfter(std::mt19937& random) {
    PlaySeedWriter writer(static_cast<std::uint32_t>(random()));
    writer.Op(PlayOp::Idle);
    Moves(writer, 4, random);
    writer.Op(PlayOp::Restart);
    Moves(writer, 2, random);
    return writer.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_table_seed DIR\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    std::mt19937 random(2024);
    for (const Variant& variant : Variants()) {
        // Just dealt, and well into a game.
        for (const int moves : {0, 60}) {
            std::optional<std::vector<std::uint8_t>> table;
            for (int attempt = 0; attempt < 10 && !table; ++attempt) {
                table = KeptAfter(variant, moves, random);
            }
            if (!table) {
                std::cerr << "fuzz_table_seed: no game of " << variant.name << " in progress\n";
                return 1;
            }
            const std::vector<std::uint8_t> input =
                TableTarget::Input(variant.game, variant.options, *table, PlayAfter(random));
            const std::filesystem::path file =
                dir / (variant.name + "-" + std::to_string(moves) + ".bin");
            std::ofstream out(file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(input.data()),
                      static_cast<std::streamsize>(input.size()));
            if (!out) {
                std::cerr << "fuzz_table_seed: cannot write " << file << "\n";
                return 1;
            }
        }
    }
    return 0;
}
