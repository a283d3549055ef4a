/*
 * Pins down the two text helpers: FormatString fills %d, %s and %% from a typed argument list, and
 * ParseLeadingInt reads the number at the start of a text.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(Format, SubstitutesIntegersTextsAndPercentSigns) {
    EXPECT_EQ(FormatString("%d", {-52}), "-52");
    EXPECT_EQ(FormatString("%d %s", {3, "won"}), "3 won");
    EXPECT_EQ(FormatString("%s\\%d", {"Spider", 4}), "Spider\\4");
    EXPECT_EQ(FormatString("100%%", {}), "100%");
}

TEST(Format, MissingOrMismatchedArgumentsWriteNothing) {
    EXPECT_EQ(FormatString("a%db%sc", {}), "abc");
    // A text given for %d is dropped rather than converted, while the brackets around it stay.
    EXPECT_EQ(FormatString("[%d]", {"text"}), "[]");
    EXPECT_EQ(FormatString("50%", {}), "50%");
}

TEST(Format, ParseLeadingIntReadsLikeTheRuntime) {
    struct Case {
        const char* text;
        int expected;
    };
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus applies.
    const Case cases[] = {
        {"123", 123},
        {"  42abc", 42},
        {"-7", -7},
        {"+9", 9},
        {"abc", 0},
        {"", 0},
        {"0", 0},
        {"1000001", 1000001},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Beyond the signed 32-bit range: 0, like no number at all.
        {"2147483648", 0},
        {"99999999999999999999", 0},
        {"-2147483649", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLeadingInt(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace quinterra
