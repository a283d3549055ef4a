#include "app/HeadlessDriver.h"
#include "cards/Card.h"
#include "game/GameName.h"
#include "game/KeptTable.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quinterra {
namespace {

using Bytes = std::vector<std::uint8_t>;

class KeptTableTest : public ::testing::Test {
protected:
    KeptTableTest() {
        SetCurrentRegistryStore(&store);
        KeptTable::SetKeeping(true);
    }
    ~KeptTableTest() override {
        KeptTable::SetKeeping(false);
        SetCurrentRegistryStore(nullptr);
    }

    // One run of the program on the store, as `--headless --resume` runs it; answers its output.
    std::string Run(const std::string& script) {
        std::istringstream input(script);
        std::ostringstream out;
        err.str({});
        // The program's own words go to standard error, beside the driver's.
        std::streambuf* const programErr = std::cerr.rdbuf(err.rdbuf());
        EXPECT_EQ(HeadlessDriver(input, out, err).Run({240, 320}), 0) << err.str();
        std::cerr.rdbuf(programErr);
        return out.str();
    }

    std::optional<RegValue> Value(std::string_view key, std::string_view name) {
        return store.GetValue(RegistryPath(key), name);
    }

    void StoreTable(std::string_view key, const Bytes& bytes) {
        store.CreateKey(RegistryPath(key));
        store.SetValue(RegistryPath(key), kTableValue, RegValue{RegType::Binary, bytes});
    }

    MemoryRegistryStore store;
    std::ostringstream err;
};

std::vector<std::string> Lines(const std::string& text, char first) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.front() == first) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

struct Variant {
    int type;
    std::string_view key;
    std::uint32_t draws;   // Klondike
    std::uint32_t system;  // Klondike
    std::uint32_t suits;   // Spider
    std::uint32_t timing;
};

// Random play in segments: each segment is a fresh program that must show, pixel for pixel and
// in its state, the table that the previous one left after its last finished action; some
// segments end in the middle of a drag or a flight, which must not be kept.
TEST_F(KeptTableTest, ARestoredTableIsTheKeptOneInStateAndPixels) {
    const std::vector<Variant> variants = {
        {kFreeCellType, kFreecellKey, 0, 0, 0, 0}, {kKlondikeType, kKlondikeKey, 1, 1, 0, 1},
        {kKlondikeType, kKlondikeKey, 3, 2, 0, 0}, {kKlondikeType, kKlondikeKey, 3, 0, 0, 1},
        {kKlondikeType, kKlondikeKey, 1, 2, 0, 1}, {kSpiderType, kSpiderKey, 0, 0, 1, 1},
        {kSpiderType, kSpiderKey, 0, 0, 2, 0},     {kSpiderType, kSpiderKey, 0, 0, 4, 1},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quinterra-kept-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::mt19937 random(20);
    int compared = 0;
    for (const Variant& variant : variants) {
        store = MemoryRegistryStore{};
        WriteRegistryDword(kGameKey, kLastQuinterraValue, static_cast<std::uint32_t>(variant.type));
        if (variant.type == kKlondikeType) {
            WriteRegistryDword(kKlondikeKey, kDrawsValue, variant.draws);
            WriteRegistryDword(kKlondikeKey, kScoreSystemValue, variant.system);
            WriteRegistryDword(kKlondikeKey, kTimingValue, variant.timing);
            // Double taps send cards home by themselves only when asked.
            WriteRegistryDword(kKlondikeKey, kAutocompleteValue, random() % 2);
        } else if (variant.type == kSpiderType) {
            WriteRegistryDword(kSpiderKey, kSuitsValue, variant.suits);
            WriteRegistryDword(kSpiderKey, kTimingValue, variant.timing);
        }
        std::string previousState;
        std::string previousShot;
        for (int segment = 0; segment < 6; ++segment) {
            const std::string shot = (dir / ("s" + std::to_string(segment) + ".png")).string();
            std::string script = "state\nscreenshot " + (dir / "start.png").string() + "\n";
            if (previousState.empty() ||
                previousState.find("\"inProgress\":false") != std::string::npos) {
                script += "menu deal\nidle\n";
            }
            const auto x = [&random] { return std::to_string(random() % 240); };
            const auto y = [&random] { return std::to_string(random() % 268); };
            for (int op = 0; op < 25; ++op) {
                switch (random() % 4) {
                    case 0:
                        script += "tap " + x() + " " + y() + "\n";
                        break;
                    case 1:
                        script += "tap " + x() + " " + y() + "\ndblclk 0 0\n";
                        break;
                    default:
                        script += "drag " + x() + " " + y() + " " + x() + " " + y() + "\n";
                        break;
                }
                script += "tick " + std::to_string(random() % 60) + "\nidle\nstate\n";
            }
            script += "screenshot " + shot + "\n";
            // A drag held as the program ends is not kept.
            if (segment % 2 == 1) {
                script += "down " + x() + " " + y() + "\nmove " + x() + " " + y() + "\ntick\n";
            }
            const std::vector<std::string> states = Lines(Run(script), '{');
            ASSERT_GE(states.size(), 2U);
            const std::string restored = states.front();
            if (previousState.find("\"inProgress\":true") != std::string::npos) {
                const auto piles = [](const std::string& state) {
                    return state.substr(state.find("\"piles\""));
                };
                if (previousShot.empty()) {
                    // Ended in a drag: the table of the latest finished action is back, the
                    // drag's cards on their source (its score and clock are those of then,
                    // which the ticks since may have charged further).
                    EXPECT_EQ(piles(restored), piles(previousState))
                        << variant.key << " segment " << segment;
                } else {
                    EXPECT_EQ(restored, previousState)
                        << variant.key << " segment " << segment << ": " << err.str();
                    EXPECT_TRUE(FileText(dir / "start.png") == previousShot)
                        << variant.key << " segment " << segment;
                }
                ++compared;
            } else if (!previousState.empty()) {
                EXPECT_NE(restored.find("\"dealNumber\":-1"), std::string::npos);
            }
            previousState = states.back();
            previousShot = segment % 2 == 1 ? std::string() : FileText(shot);
        }
        EXPECT_EQ(err.str(), "");
    }
    std::filesystem::remove_all(dir);
    // Random play can end a game; most segments still start from a kept one.
    EXPECT_GT(compared, 30);
}

// A FreeCell table written by hand: the header, then the piles in their order (free cell and
// foundation by turns, the eight columns), then the carrier's place.
struct FreeCellTable {
    std::array<std::vector<int>, 4> cells;
    std::array<std::vector<int>, 4> foundations;
    std::array<std::vector<int>, 8> columns;
    std::uint8_t version = 1;
    std::int32_t deal = 7;
    std::int32_t clockMs = 12000;

    FreeCellTable() {
        // Every card dealt round-robin onto the columns, the ace of spades on a free cell.
        for (int code = 1; code < kStandardDeckSize; ++code) {
            columns[static_cast<std::size_t>(code % 8)].push_back(code);
        }
        cells[0] = {0};
    }

    Bytes Write() const {
        Bytes bytes{version, kFreeCellType};
        const auto number = [&bytes](std::int32_t value) {
            for (int shift = 0; shift < 32; shift += 8) {
                bytes.push_back(
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
            }
        };
        const auto pile = [&bytes](const std::vector<int>& cards) {
            bytes.push_back(static_cast<std::uint8_t>(cards.size()));
            for (int card : cards) {
                bytes.push_back(static_cast<std::uint8_t>(card));
            }
        };
        number(deal);
        number(clockMs);
        for (std::size_t i = 0; i < 4; ++i) {
            pile(cells[i]);
            pile(foundations[i]);
        }
        for (const auto& column : columns) {
            pile(column);
        }
        number(0);
        number(0);
        return bytes;
    }
};

TEST_F(KeptTableTest, AHandWrittenTableComesBackWithItsClockAndTitle) {
    StoreTable(kFreecellKey, FreeCellTable{}.Write());
    const std::string state = Lines(Run("state\n"), '{').front();
    EXPECT_NE(state.find("\"title\":\"Quinterra (7)\""), std::string::npos);
    EXPECT_NE(state.find("\"inProgress\":true"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

// A table kept between automatic moves (the ace of spades on a free cell is due home) goes on
// with them once it is back, as play would have.
TEST_F(KeptTableTest, TheAutomaticMovesStillDueGoOnAfterTheRestore) {
    StoreTable(kFreecellKey, FreeCellTable{}.Write());
    const std::vector<std::string> states = Lines(Run("state\nidle\nstate\n"), '{');
    ASSERT_EQ(states.size(), 2U);
    // The first foundation registered after the first free cell.
    const auto foundation = [](const std::string& state) {
        const std::size_t at = state.find("\"id\":512");
        return state.substr(at, state.find('}', at) - at);
    };
    EXPECT_NE(foundation(states[0]).find("\"cards\":[]"), std::string::npos);
    EXPECT_NE(foundation(states[1]).find("\"cards\":[[0,0]]"), std::string::npos)
        << foundation(states[1]);
}

// The clock is the tick counts' unsigned difference: a game left open for more than 2^31 ms
// (24.8 days) comes back with it, and is kept again with it as the program closes.
TEST_F(KeptTableTest, AClockBeyondTwoToTheThirtyFirstMillisecondsComesBack) {
    for (const std::uint32_t clockMs : {0x80000000U, 0xffffffffU}) {
        FreeCellTable table;
        table.clockMs = static_cast<std::int32_t>(clockMs);
        StoreTable(kFreecellKey, table.Write());
        const std::string state = Lines(Run("state\n"), '{').front();
        EXPECT_NE(state.find("\"inProgress\":true"), std::string::npos) << clockMs;
        EXPECT_EQ(err.str(), "") << clockMs;
        EXPECT_EQ(Value(kFreecellKey, kTableValue), (RegValue{RegType::Binary, table.Write()}))
            << clockMs;
    }
}

// Each value is set aside whole, said once, and the program starts as with none kept.
TEST_F(KeptTableTest, AValueThatIsNoReachableTableIsSetAside) {
    const Bytes good = FreeCellTable{}.Write();
    const auto with = [](auto change) {
        FreeCellTable table;
        change(table);
        return table.Write();
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"truncated", Bytes(good.begin(), good.end() - 3), "it is cut short"},
        {"one byte more",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }(),
         "it holds more than a table"},
        {"of another version", with([](FreeCellTable& t) { t.version = 2; }),
         "it is of another version"},
        {"of another game",
         [&] {
             Bytes b = good;
             b[1] = kSpiderType;
             return b;
         }(),
         "it is of another game"},
        {"a card missing", with([](FreeCellTable& t) { t.cells[0].clear(); }),
         "a card is missing or there twice"},
        {"a card twice", with([](FreeCellTable& t) { t.cells[0] = {1}; }),
         "a card is missing or there twice"},
        {"no card", with([](FreeCellTable& t) { t.cells[0] = {60}; }),
         "a card is no card of the deck"},
        {"face down", with([](FreeCellTable& t) { t.cells[0] = {0x80}; }),
         "a card lies face down where none can"},
        {"a free cell over its capacity", with([](FreeCellTable& t) {
             t.cells[1] = {t.columns[1].back()};
             t.columns[1].pop_back();
             t.cells[1].push_back(t.columns[2].back());
             t.columns[2].pop_back();
         }),
         "a free cell holds more than one card"},
        {"a pile over any capacity",
         [&] {
             Bytes b = good;
             b[10] = 200;
             return b;
         }(),
         "a pile holds more cards than it can"},
        {"a foundation not from the ace", with([](FreeCellTable& t) {
             t.foundations[0] = {1};
             t.columns[1].erase(t.columns[1].begin());
         }),
         "a foundation is not one suit from the ace"},
        {"a negative deal number", with([](FreeCellTable& t) { t.deal = -5; }),
         "the deal number is out of range"},
        {"a game that has ended", with([](FreeCellTable& t) {
             for (auto& column : t.columns) {
                 column.clear();
             }
             t.cells[0].clear();
             for (int suit = 0; suit < 4; ++suit) {
                 for (int rank = 0; rank < kCardsPerSuit; ++rank) {
                     t.foundations[static_cast<std::size_t>(suit)].push_back(suit * kCardsPerSuit +
                                                                             rank);
                 }
             }
         }),
         "its game has ended"},
    };
    for (const Case& c : cases) {
        store = MemoryRegistryStore{};
        StoreTable(kFreecellKey, c.bytes);
        const std::string state = Lines(Run("state\n"), '{').front();
        EXPECT_NE(state.find("\"dealNumber\":-1"), std::string::npos) << c.what;
        EXPECT_EQ(err.str(), std::string("quinterra: the kept Freecell game cannot be restored: ") +
                                 c.reason + "; it is kept as \"Table set aside\"\n")
            << c.what;
        EXPECT_EQ(Value(kFreecellKey, kTableSetAsideValue), (RegValue{RegType::Binary, c.bytes}))
            << c.what;
        EXPECT_EQ(Value(kFreecellKey, kTableValue), (RegValue{RegType::Binary, {}})) << c.what;
        // Set aside, it is no longer read: the next start says nothing.
        Run("state\n");
        EXPECT_EQ(err.str(), "") << c.what;
    }
}

// A second bad value does not replace the first: each goes under the next free name, one that is
// set aside already is not kept twice, and past the last name a value is dropped, said so.
TEST_F(KeptTableTest, EachValueSetAsideKeepsItsOwnName) {
    const auto bad = [](std::int32_t deal) {
        FreeCellTable table;
        table.deal = deal;
        table.cells[0].clear();
        return table.Write();
    };
    const auto said = [this] {
        const std::string text = err.str();
        return text.substr(text.find("; ") + 2);
    };
    for (int n = 1; n <= KeptTable::kMostSetAside; ++n) {
        const std::string name =
            std::string(kTableSetAsideValue) + (n == 1 ? "" : " " + std::to_string(n));
        StoreTable(kFreecellKey, bad(n));
        Run("state\n");
        EXPECT_EQ(said(), "it is kept as \"" + name + "\"\n");
        EXPECT_EQ(Value(kFreecellKey, name), (RegValue{RegType::Binary, bad(n)})) << name;
    }
    EXPECT_EQ(Value(kFreecellKey, kTableSetAsideValue), (RegValue{RegType::Binary, bad(1)}));
    // The same value once more is the one kept already.
    StoreTable(kFreecellKey, bad(2));
    Run("state\n");
    EXPECT_EQ(said(), "it is kept as \"Table set aside 2\"\n");
    StoreTable(kFreecellKey, bad(0));
    Run("state\n");
    EXPECT_EQ(said(), "it is dropped, for 16 tables are set aside already\n");
    EXPECT_EQ(Value(kFreecellKey, kTableValue), (RegValue{RegType::Binary, {}}));
    EXPECT_FALSE(Value(kFreecellKey, std::string(kTableSetAsideValue) + " 17"));
    for (int n = 1; n <= KeptTable::kMostSetAside; ++n) {
        const std::string name =
            std::string(kTableSetAsideValue) + (n == 1 ? "" : " " + std::to_string(n));
        EXPECT_EQ(Value(kFreecellKey, name), (RegValue{RegType::Binary, bad(n)})) << name;
    }
}

// The values the other two games add, and their own rules, out of range in a real kept game.
TEST_F(KeptTableTest, AKlondikeOrSpiderValueOutOfRangeIsSetAside) {
    struct Case {
        int type;
        std::string_view key;
        // Counted from the end of the value for the game's own numbers, from its start for
        // the piles.
        int offset;
        bool fromEnd;
        // The byte becomes (byte & keep) | add.
        std::uint8_t keep;
        std::uint8_t add;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {kKlondikeType, kKlondikeKey, 32, true, 0, 0, "the draw count is out of range"},
        {kKlondikeType, kKlondikeKey, 28, true, 0, 3, "the score system is out of range"},
        {kKlondikeType, kKlondikeKey, 24, true, 0, 2, "the timing is out of range"},
        // Vegas: a gain above what 52 cards at home bring.
        {kKlondikeType, kKlondikeKey, 17, true, 0, 0x7f, "the score is out of range"},
        {kKlondikeType, kKlondikeKey, 12, true, 0, 9,
         "the stock was turned over more often than it may be"},
        {kKlondikeType, kKlondikeKey, 8, true, 0, 99, "the time charged is out of range"},
        // Deal 0 (the virtual clock's first) sends the ace of spades home: the first column's
        // one card, which the deal left face up, follows its count at 15, turned face down.
        {kKlondikeType, kKlondikeKey, 16, false, 0xff, 0x80,
         "a card lies face down where none can"},
        {kSpiderType, kSpiderKey, 8, true, 0, 3, "the suit count is out of range"},
        {kSpiderType, kSpiderKey, 8, true, 0, 2, "a card is missing or there twice"},
        // A card of the first row in the stock turned face up.
        {kSpiderType, kSpiderKey, 19, false, 0x7f, 0, "the stock holds no rows of face-down cards"},
    };
    for (const Case& c : cases) {
        store = MemoryRegistryStore{};
        WriteRegistryDword(kGameKey, kLastQuinterraValue, static_cast<std::uint32_t>(c.type));
        Run("menu deal\nidle\n");
        std::optional<RegValue> kept = Value(c.key, kTableValue);
        ASSERT_TRUE(kept && !kept->data.empty());
        Bytes bytes = kept->data;
        std::uint8_t& byte = bytes[c.fromEnd ? bytes.size() - static_cast<std::size_t>(c.offset)
                                             : static_cast<std::size_t>(c.offset)];
        byte = static_cast<std::uint8_t>((byte & c.keep) | c.add);
        StoreTable(c.key, bytes);
        const std::string state = Lines(Run("state\n"), '{').front();
        EXPECT_NE(state.find("\"dealNumber\":-1"), std::string::npos) << c.reason;
        EXPECT_NE(err.str().find(std::string(": ") + c.reason + ";"), std::string::npos)
            << c.reason << ": " << err.str();
    }
}

TEST_F(KeptTableTest, AGameLeavesTheTableWithItsResultAndCtrlQKeepsIt) {
    WriteRegistryDword(kGameKey, kLastQuinterraValue, kKlondikeType);
    Run("menu deal\nidle\nkey ctrl+q\n");
    EXPECT_NE(Lines(Run("state\n"), '{').front().find("\"inProgress\":true"), std::string::npos);
    // Exit resigns, after its question: the Vegas total and the table go in one update.
    Run("menu exit\nok\n");
    EXPECT_EQ(Value(kKlondikeKey, kTableValue), (RegValue{RegType::Binary, {}}));
    EXPECT_NE(Lines(Run("state\n"), '{').front().find("\"dealNumber\":-1"), std::string::npos);
}

}  // namespace
}  // namespace quinterra
