#include "records/BestTime.h"

#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

struct BestTimeCase {
    int elapsed;
    int stored;
    bool isNew;
    bool announce;
};

TEST(BestTimeTest, ShorterWinsAreBestAndOnlyABeatenTimeIsAnnounced) {
    const std::vector<BestTimeCase> cases = {
        {95, 0, true, false},     // the first timed win is stored silently
        {0, 0, true, false},      //
        {95, -3, true, false},    // a value below 0 was never a time
        {80, 95, true, true},     // shorter: stored and announced
        {95, 95, false, false},   // equal: nothing
        {120, 95, false, false},  // longer: nothing
        {0, 95, true, true},      //
        {-1, 0, false, false},    // a clock that never ran
        {-1, 95, false, false},   //
    };
    for (const BestTimeCase& c : cases) {
        EXPECT_EQ(IsNewBestTime(c.elapsed, c.stored), c.isNew) << c.elapsed << " vs " << c.stored;
        EXPECT_EQ(ShouldAnnounceBestTime(c.elapsed, c.stored), c.announce)
            << c.elapsed << " vs " << c.stored;
    }
}

}  // namespace
}  // namespace quinterra
