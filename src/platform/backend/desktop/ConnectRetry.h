#pragma once

#include <cerrno>
#include <chrono>
#include <thread>

namespace quinterra {

// A busy X server can turn a connection away for a moment (its queue of connections full, or the
// connection reset as it is made) although it serves the next one. Connect runs an attempt that
// answers whether it connected, and tries again after such a failure for up to a second; any
// other failure ends it at once. Inline, as LoneAlt is, for the back end modules.
class ConnectRetry {
public:
    template <typename Attempt>
    static bool Connect(Attempt attempt) {
        constexpr int kTries = 50;
        constexpr auto kPause = std::chrono::milliseconds(20);
        for (int tried = 1;; ++tried) {
            errno = 0;
            if (attempt()) {
                return true;
            }
            const bool passing = errno == EAGAIN || errno == ECONNRESET || errno == EINTR;
            if (!passing || tried == kTries) {
                return false;
            }
            std::this_thread::sleep_for(kPause);
        }
    }
};

}  // namespace quinterra
