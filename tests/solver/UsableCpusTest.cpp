#include "solver/UsableCpus.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

TEST(UsableCpusTest, CpuMaxGivesTheQuotaRoundedUp) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"200000 100000\n", 2},     {"150000 100000\n", 2},         {"50000 100000", 1},
        {"1 1000000", 1},           {"max 100000\n", std::nullopt}, {"0 100000", std::nullopt},
        {"100000 0", std::nullopt}, {"100000", std::nullopt},       {"", std::nullopt},
        {"two cpus", std::nullopt},
    };
    for (const auto& [text, cpus] : cases) {
        EXPECT_EQ(UsableCpus::FromCpuMax(text), cpus) << "'" << text << "'";
    }
}

class CgroupTree : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::path(::testing::TempDir()) /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "machine" / "box" / "job");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void CpuMax(const std::filesystem::path& group, const std::string& text) {
        std::ofstream(root_ / group / "cpu.max") << text << "\n";
    }

    std::filesystem::path root_;
};

// A quota set on a parent (a container's) holds for the cgroups below it; the tightest counts.
TEST_F(CgroupTree, TightestQuotaOnTheWayUpCounts) {
    CpuMax("machine", "400000 100000");
    CpuMax("machine/box", "200000 100000");
    CpuMax("machine/box/job", "max 100000");
    EXPECT_EQ(UsableCpus::CgroupQuota("1:cpu:/\n0::/machine/box/job\n", root_), 2);
    EXPECT_EQ(UsableCpus::CgroupQuota("0::/machine\n", root_), 4);
    CpuMax("machine/box/job", "50000 100000");
    EXPECT_EQ(UsableCpus::CgroupQuota("0::/machine/box/job\n", root_), 1);
}

// Inside a container's own cgroup namespace the process sits at the root of what it sees, where
// the container's limit is.
TEST_F(CgroupTree, QuotaAtTheRootOfANamespace) {
    CpuMax("", "300000 100000");
    EXPECT_EQ(UsableCpus::CgroupQuota("0::/\n", root_), 3);
    EXPECT_EQ(UsableCpus::CgroupQuota("0::/machine/box\n", root_), 3);
}

TEST_F(CgroupTree, NoQuotaWithoutALimitOrACgroupV2Line) {
    CpuMax("machine", "max 100000");
    EXPECT_EQ(UsableCpus::CgroupQuota("0::/machine/box/job\n", root_), std::nullopt);
    CpuMax("machine", "100000 100000");
    // Only the v1 hierarchies: their cpu controller's files are not cpu.max.
    EXPECT_EQ(UsableCpus::CgroupQuota("2:cpu,cpuacct:/machine\n1:name=systemd:/\n", root_),
              std::nullopt);
    EXPECT_EQ(UsableCpus::CgroupQuota("", root_), std::nullopt);
}

}  // namespace
}  // namespace quinterra
