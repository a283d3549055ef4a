#pragma once

#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace quinterra {

struct Received {
    std::uint32_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    friend bool operator==(const Received&, const Received&) = default;
};

// A top-level window of its own class that logs every message it receives. A hook sees each
// message after it is logged and may answer it; otherwise the default procedure does.
class RecordingWindow {
public:
    using Hook = std::function<bool(Window*, std::uint32_t, WPARAM, LPARAM)>;

    explicit RecordingWindow(const std::string& className, Rect rect = {0, 26, 240, 294},
                             std::uint32_t classStyle = 0, std::uint32_t style = WS_VISIBLE) {
        RegisterClass({className,
                       [this](Window* target, std::uint32_t message, WPARAM wParam,
                              LPARAM lParam) -> LRESULT {
                           log.push_back({message, wParam, lParam});
                           if (hook && hook(target, message, wParam, lParam)) {
                               return 0;
                           }
                           return DefWindowProc(target, message, wParam, lParam);
                       },
                       classStyle, 0});
        window = CreateWindow(className, className, style, rect.left, rect.top, rect.Width(),
                              rect.Height());
    }

    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    // The logged messages of the given kinds, in order.
    std::vector<Received> Only(std::initializer_list<std::uint32_t> kinds) const {
        std::vector<Received> picked;
        std::copy_if(log.begin(), log.end(), std::back_inserter(picked), [&](const Received& r) {
            return std::find(kinds.begin(), kinds.end(), r.message) != kinds.end();
        });
        return picked;
    }
    int Count(std::uint32_t kind) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const Received& r) { return r.message == kind; }));
    }

    Window* window = nullptr;
    std::vector<Received> log;
    Hook hook;
};

}  // namespace quinterra
