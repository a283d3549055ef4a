#include "PlaySeedWriter.h"
#include "PlayTarget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// The smallest play input of each fault the play fuzzer found, replayed with every check: a
// check that breaks again aborts with what broke.
TEST(FoundInputsTest, PlayInputsOfMendedFaultsKeepEveryRule) {
    struct Case {
        std::string fault;
        PlaySeedWriter input;
    };
    std::vector<Case> cases;
    // The clock jumped more than 2^31 ms during the deal: the timer looked early and the cards
    // never landed.
    cases.push_back(
        {"a timer late by more than 2^31 ms never fired", std::move(PlaySeedWriter()
                                                                        .Op(PlayOp::MenuItem)
                                                                        .Byte(1)
                                                                        .Op(PlayOp::Advance)
                                                                        .Dword(0x90000000u)
                                                                        .Op(PlayOp::Idle))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string& bytes = c.input.Bytes();
        EXPECT_EQ(
            PlayTarget::Run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

}  // namespace
}  // namespace quinterra
