#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quinterra {

// How many CPUs this process may keep busy at once, which is what sizes the solver's threads:
// each thread holds a search of up to hundreds of megabytes, so threads that cannot run only
// cost memory.
class UsableCpus {
public:
    // The CPUs the affinity mask allows (taskset, a container's cpuset), fewer when a cgroup v2
    // CPU quota (a container's CPU limit) gives the process less time than that; at least 1.
    static int Count();

    // The CPUs a cgroup v2 cpu.max file ("QUOTA PERIOD", or "max PERIOD" for none) allows,
    // rounded up; nothing without a quota or for text that is not of that form.
    static std::optional<int> FromCpuMax(std::string_view cpuMax);

    // The smallest quota of the cgroup that a /proc/self/cgroup text names on its "0::PATH"
    // line and of every cgroup above it, read from the cgroup v2 hierarchy mounted at root.
    static std::optional<int> CgroupQuota(std::string_view procSelfCgroup,
                                          const std::filesystem::path& root);
};

}  // namespace quinterra
