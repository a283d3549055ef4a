#include "game/KeptTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessDriver.h"
#include "cards/Card.h"
#include "game/GameName.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"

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
        EXPECT_EQ(HeadlessDriver(input, out, err).Run({240, 320}), 0) << err.str();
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
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("quinterra-kept-" + std::to_string(::getpid()));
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
        std::vector<std::string> previousStates;
        std::string previousState;
        std::string previousShot;
        for (int segment = 0; segment < 6; ++segment) {
            const std::string shot = (dir / ("s" + std::to_string(segment) + ".png")).string();
            std::string script = "state\nscreenshot " + (dir / "start.png").string() + "\n";
            if (previousState.empty() || previousState.find("\"inProgress\":false") !=
                                             std::string::npos) {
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
                    // Ended in a drag: the table of the latest finished action is back, with
                    // its clock and score of then, the drag's cards on their source.
                    EXPECT_NE(std::find(previousStates.begin(), previousStates.end(), restored),
                              previousStates.end())
                        << variant.key << " segment " << segment;
                    EXPECT_EQ(piles(restored), piles(previousState));
                } else {
                    EXPECT_EQ(restored, previousState) << variant.key << " segment " << segment;
                    EXPECT_TRUE(FileText(dir / "start.png") == previousShot)
                        << variant.key << " segment " << segment;
                }
                ++compared;
            } else if (!previousState.empty()) {
                EXPECT_NE(restored.find("\"dealNumber\":-1"), std::string::npos);
            }
            previousStates.assign(states.begin() + 1, states.end());
            previousState = states.back();
            previousShot = segment % 2 == 1 ? std::string() : FileText(shot);
        }
        EXPECT_EQ(err.str(), "");
    }
    std::filesystem::remove_all(dir);
    // Random play can end a game; most segments still start from a kept one.
    EXPECT_GT(compared, 30);
}

}  // namespace
}  // namespace quinterra
