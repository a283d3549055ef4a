/*
 * Works out how many CPUs the process can use by taking the smaller of two limits: the scheduler's
 * affinity mask and the cgroup v2 CPU quota. Count reads the process's cgroup line, CgroupQuota
 * walks from that group up to the root, and FromCpuMax turns each cpu.max text into a number of
 * CPUs. A file that cannot be opened or understood sets no limit.
 */
#include "solver/UsableCpus.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace quinterra {
namespace {

// Accepts only text that is a number to its last character: "max", "12a" and an empty text give
// nothing. A minus sign parses, so callers check the range.
std::optional<long long> ParseWhole(std::string_view text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int AffinityCount() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails when the kernel's mask is larger than cpu_set_t; control then falls through
    // to the count below, where an unknown number of cores (0) becomes 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
#endif
    // Elsewhere (the browser build), or with more CPUs than the mask holds: every core.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

std::optional<int> UsableCpus::FromCpuMax(std::string_view cpuMax) {
    while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == ' ')) {
        cpuMax.remove_suffix(1);
    }
    const auto space = cpuMax.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const auto quota = ParseWhole(cpuMax.substr(0, space));
    const auto period = ParseWhole(cpuMax.substr(space + 1));
    if (!quota || !period || *quota <= 0 || *period <= 0) {
        return std::nullopt;
    }
    // Rounds up, so part of a CPU counts as one: 150000 100000 gives 249999 / 100000 = 2, and
    // 50000 100000 gives 1.
    const long long cpus = (*quota + *period - 1) / *period;
    return static_cast<int>(std::min<long long>(cpus, std::numeric_limits<int>::max()));
}

std::optional<int> UsableCpus::CgroupQuota(std::string_view procSelfCgroup,
                                           const std::filesystem::path& root) {
    // The v2 hierarchy's line; the v1 controllers of a hybrid system have names before the "::".
    std::optional<std::string_view> path;
    while (!procSelfCgroup.empty()) {
        const auto end = procSelfCgroup.find('\n');
        const std::string_view line = procSelfCgroup.substr(0, end);
        if (line.starts_with("0::/")) {
            // Drops "0::/" with its slash; for a process in the root group the path is empty,
            // which still counts as found.
            path = line.substr(4);
        }
        procSelfCgroup.remove_prefix(end == std::string_view::npos ? procSelfCgroup.size()
                                                                   : end + 1);
    }
    if (!path) {
        return std::nullopt;
    }
    // A parent's quota holds for everything below it, so the tightest one on the way up counts.
    std::optional<int> limit;
    // The path must be relative: joining an absolute one to root would replace root.
    std::filesystem::path group = std::filesystem::path(*path).lexically_normal().relative_path();
    while (true) {
        if (const auto text = ReadText(root / group / "cpu.max")) {
            if (const auto cpus = FromCpuMax(*text); cpus && (!limit || *cpus < *limit)) {
                limit = cpus;
            }
        }
        // Tested after the read so that root's own file is tried too: a/b reads a/b, then a, then
        // root.
        if (group.empty()) {
            break;
        }
        group = group.parent_path();
    }
    return limit;
}

int UsableCpus::Count() {
    int cpus = AffinityCount();
    if (const auto cgroup = ReadText("/proc/self/cgroup")) {
        if (const auto quota = CgroupQuota(*cgroup, "/sys/fs/cgroup")) {
            cpus = std::min(cpus, *quota);
        }
    }
    return std::max(cpus, 1);
}

}  // namespace quinterra
