#pragma once

#include "platform/ui/Window.h"

#include <cstdint>
#include <string_view>

namespace quinterra {

inline constexpr std::uint32_t MB_OK = 0x0000;
inline constexpr std::uint32_t MB_OKCANCEL = 0x0001;
inline constexpr std::uint32_t MB_ICONERROR = 0x0010;

// A modal box over owner with caption, text (lines split at '\n') and its buttons; answers IDOK
// or IDCANCEL. Timers keep firing while it is open.
int MessageBox(Window* owner, std::string_view text, std::string_view caption,
               std::uint32_t flags = MB_OK);

}  // namespace quinterra
