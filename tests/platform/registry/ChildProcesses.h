#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quinterra {

// Runs body(index) in count child processes released at the same moment, as programs started
// together would run, and answers their exit codes (-1 for a child that did not exit).
inline std::vector<int> RunTogether(int count, const std::function<int(int index)>& body) {
    int gate[2];
    if (::pipe(gate) != 0) {
        return std::vector<int>(static_cast<std::size_t>(count), -1);
    }
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(gate[1]);
            char byte = 0;
            // Blocks until the parent closes its end: then every child goes at once.
            (void)::read(gate[0], &byte, 1);
            ::_exit(body(i));
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<int> codes;
    for (const pid_t child : children) {
        int status = 0;
        const bool exited = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status);
        codes.push_back(exited ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

}  // namespace quinterra
