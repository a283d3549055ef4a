#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

enum class ControlKind {
    Static,       // text; SS_RIGHT / SS_CENTER align it
    Edit,         // ES_NUMBER accepts typed digits only; WS_BORDER
    ComboBox,     // drop-down list; CBS_SORT keeps the items sorted
    PushButton,   // BS_DEFPUSHBUTTON marks the default button (Enter)
    CheckBox,     // toggles when clicked
    RadioButton,  // checks itself and unchecks the others of its group when clicked
    GroupBox,     // a frame with a caption
    Tab,          // a row of tabs; reports TCN_SELCHANGE through WM_NOTIFY
    Icon,         // the program icon named by the text's number
};

// Control styles (low bits are per kind, as on the handheld).
inline constexpr std::uint32_t SS_CENTER = 0x0001;
inline constexpr std::uint32_t SS_RIGHT = 0x0002;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_NUMBER = 0x2000;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr std::uint32_t CBS_SORT = 0x0100;

inline constexpr int kNoControlId = -1;

// Rectangles in dialog units. A control is visible unless its style lacks WS_VISIBLE; templates
// written in code set WS_VISIBLE on all controls they show.
struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t style = WS_VISIBLE;
};

struct DialogTemplate {
    std::string caption;
    int width = 0;   // dialog units
    int height = 0;  // dialog units
    std::vector<ControlTemplate> controls;
};

// Pixels per dialog unit are chosen so that the largest dialog (151 x 157 units) fits the work
// area of the 240 x 320 screen.
Rect DialogUnitsToPixels(const Rect& units);

// A dialog procedure answers true when it handled the message.
using DialogProc = std::function<bool(Window* dialog, std::uint32_t message, WPARAM, LPARAM)>;

// Runs the dialog modally over owner (disabled meanwhile) with a nested message loop in which
// timers keep firing. WM_INITDIALOG carries param. Answers the value given to EndDialog, or 0 when
// input ended before the dialog did. Enter clicks the default button; Escape sends IDCANCEL.
LPARAM DialogBoxParam(const DialogTemplate& dialogTemplate, Window* owner, DialogProc procedure,
                      LPARAM param = 0);
bool EndDialog(Window* dialog, LPARAM result);
// The dialog running its loop at the top of the stack, or null.
Window* ActiveDialog();

Window* GetDlgItem(Window* dialog, int id);
LRESULT SendDlgItemMessage(Window* dialog, int id, std::uint32_t message, WPARAM, LPARAM);
bool SetDlgItemText(Window* dialog, int id, std::string_view text);
// At most maxChars characters.
std::string GetDlgItemText(Window* dialog, int id, std::size_t maxChars = 255);
bool CheckDlgButton(Window* dialog, int id, bool checked);
bool IsDlgButtonChecked(Window* dialog, int id);
// Checks lastId..firstId's checkId and unchecks the others in the id range.
bool CheckRadioButton(Window* dialog, int firstId, int lastId, int checkId);

// The shell's full-screen set-up: SHIDIF_SIZEDLGFULLSCREEN covers the screen below the title bar,
// SHIDIF_SIPDOWN lowers the input panel.
inline constexpr std::uint32_t SHIDIF_DONEBUTTON = 0x0001;
inline constexpr std::uint32_t SHIDIF_SIZEDLG = 0x0002;
inline constexpr std::uint32_t SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
inline constexpr std::uint32_t SHIDIF_SIPDOWN = 0x0008;
bool SHInitDialog(Window* dialog, std::uint32_t flags);

// The picture an Icon control shows for iconId (the number in its text), on the current desktop.
bool RegisterIcon(int iconId, std::unique_ptr<Bitmap> picture);

// Button messages.
inline constexpr std::uint32_t BM_GETCHECK = 0x00F0;
inline constexpr std::uint32_t BM_SETCHECK = 0x00F1;
// Clicks the button as a tap would: a check box toggles, a radio button checks itself.
inline constexpr std::uint32_t BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;

// Edit messages.
inline constexpr std::uint32_t EM_SETSEL = 0x00B1;
inline constexpr std::uint32_t EM_LIMITTEXT = 0x00C5;

// Combo box messages; strings travel as const char* in lParam.
inline constexpr std::uint32_t CB_ADDSTRING = 0x0143;
inline constexpr std::uint32_t CB_GETCOUNT = 0x0146;
inline constexpr std::uint32_t CB_GETCURSEL = 0x0147;
inline constexpr std::uint32_t CB_SELECTSTRING = 0x014D;
inline constexpr std::uint32_t CB_SETCURSEL = 0x014E;
inline constexpr std::uint32_t CB_GETITEMDATA = 0x0150;
inline constexpr std::uint32_t CB_SETITEMDATA = 0x0151;
inline constexpr LRESULT CB_ERR = -1;

// Tab control messages; TCM_INSERTITEM and TCM_GETITEM take a TabItem* in lParam.
inline constexpr std::uint32_t TCM_GETITEM = 0x1305;
inline constexpr std::uint32_t TCM_INSERTITEM = 0x1307;
inline constexpr std::uint32_t TCM_GETCURSEL = 0x130B;
inline constexpr std::uint32_t TCM_SETCURSEL = 0x130C;
inline constexpr std::uint32_t TCIF_TEXT = 0x0001;
inline constexpr std::uint32_t TCIF_PARAM = 0x0008;
inline constexpr std::uint32_t TCN_SELCHANGE = static_cast<std::uint32_t>(-551);

struct TabItem {
    std::uint32_t mask = 0;
    std::string text;
    LPARAM param = 0;
};

// lParam of WM_NOTIFY.
struct NotifyHeader {
    Window* from = nullptr;
    std::uintptr_t idFrom = 0;
    std::uint32_t code = 0;
};

}  // namespace quinterra
