#pragma once

#include "platform/ui/Messages.h"

#include <cstdint>

namespace quinterra {

class Window;

// The procedures of the shell's dialogs. About ends with 1 on its "Ok" only; the resign question
// with 1 for OK and 0 otherwise; the game number dialog with the number chosen, 0 for none; the
// Select Variation dialog with the game type chosen, 0 for none.
bool AboutDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam);
bool ResignDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam);
bool GameNumberDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam);
bool VariationDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam);

// Runs dialog IDD_ABOUT, IDD_RESIGN, IDD_GAME_NUMBER or IDD_VARIATION modally over owner and
// answers what it ended with.
int RunShellDialog(int dialogId, Window* owner);

}  // namespace quinterra
