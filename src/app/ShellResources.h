#pragma once

#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"

#include <string>

namespace quinterra {

// The shell's resource script: strings, icon, accelerators, menu, menu bar and the dialog
// templates, under their resource ids.

inline constexpr int IDS_TITLE = 1;
inline constexpr int IDS_CLASS_NAME = 3;
inline constexpr int IDS_MENU = 104;
inline constexpr int IDI_PROGRAM = 101;
inline constexpr int IDR_ACCELERATORS = 3;
inline constexpr int IDR_MENU = 102;
inline constexpr int IDR_MENU_BAR = 102;

inline constexpr int IDD_ABOUT = 103;
inline constexpr int IDD_RESIGN = 115;
inline constexpr int IDD_GAME_NUMBER = 116;
inline constexpr int IDD_VARIATION = 118;
inline constexpr int IDC_GAME_NUMBER = 1002;
inline constexpr int IDC_VARIATION = 1013;

// Commands of the menu; IDOK (Ctrl+Q) closes the program without a question.
inline constexpr int IDM_MENU_BUTTON = 40001;
inline constexpr int IDM_ABOUT = 40003;
inline constexpr int IDM_DEAL = 40005;
inline constexpr int IDM_EXIT = 40006;
inline constexpr int IDM_RESTART = 40008;
inline constexpr int IDM_SELECT_GAME = 40009;
inline constexpr int IDM_STATISTICS = 40010;
inline constexpr int IDM_VARIATION = 40011;
inline constexpr int IDM_OPTIONS = 40012;
// Ctrl+H: asks the solver whether the game on the table can still be won.
inline constexpr int IDM_HINT = 40013;

// The string resource, empty for an id that has none.
std::string LoadString(int id);

// Accelerator table 3: Ctrl+A (About), Ctrl+H (Hint) and Ctrl+Q (close).
const AcceleratorTable& LoadAccelerators(int id);

// Menu 102 and menu bar 102 (one "Menu" button opening pop-up 0 of menu 102).
Menu LoadMenu(int id);
MenuBarDescription LoadMenuBar(int id);

// Dialogs 103, 115, 116 and 118; an empty template for any other id.
DialogTemplate LoadDialogTemplate(int id);

}  // namespace quinterra
