/*
 * Builds the shell's texts, shortcuts, menu and dialog layouts in code and hands them out by
 * resource id. An id that a loader does not know gives an empty value, not an error. The command
 * and control ids placed here are the ones RunShellCommand and the dialog procedures test for, so
 * both sides must change together.
 */
#include "app/ShellResources.h"

#include "platform/ui/Window.h"

namespace quinterra {
namespace {

constexpr std::uint32_t kShown = WS_VISIBLE;
// Used for the edit field and the combo box too: it marks the controls that the Tab key stops at.
constexpr std::uint32_t kButton = WS_VISIBLE | WS_TABSTOP;

// The icon control names its picture by resource id written as text, here "101". The one button
// must carry IDOK, the only command AboutDialogProc ends on.
DialogTemplate AboutTemplate() {
    return DialogTemplate{
        .caption = "About Quinterra",
        .width = 140,
        .height = 90,
        .controls = {
            {kNoControlId, ControlKind::Icon, std::to_string(IDI_PROGRAM), 8, 8, 20, 17, kShown},
            {kNoControlId, ControlKind::Static, "Quinterra 3.4", 36, 12, 96, 10, kShown},
            {kNoControlId, ControlKind::Static, "Freecell, Klondike and Spider", 8, 34, 124, 10,
             kShown},
            {kNoControlId, ControlKind::Static, "for the stylus, the mouse and keys", 8, 46, 124, 10,
             kShown},
            {IDOK, ControlKind::PushButton, "Ok", 50, 66, 40, 14, kButton | BS_DEFPUSHBUTTON},
        }};
}

DialogTemplate ResignTemplate() {
    return DialogTemplate{
        .caption = "Dialog",
        .width = 140,
        .height = 60,
        .controls = {
            {kNoControlId, ControlKind::Static, "Do you want to resign this game?", 6, 10, 128, 10,
             kShown},
            {IDOK, ControlKind::PushButton, "OK", 20, 34, 44, 14, kButton | BS_DEFPUSHBUTTON},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 76, 34, 44, 14, kButton},
        }};
}

// ES_NUMBER keeps typed input to digits. The field's id is also the one that solution scripts name
// in their "text" command.
DialogTemplate GameNumberTemplate() {
    return DialogTemplate{
        .caption = "Dialog",
        .width = 140,
        .height = 80,
        .controls = {
            {kNoControlId, ControlKind::Static, "Select a game number", 8, 8, 124, 10, kShown},
            {kNoControlId, ControlKind::Static, "From 1 to 1000000", 8, 20, 124, 10, kShown},
            {IDC_GAME_NUMBER, ControlKind::Edit, "", 8, 34, 124, 12,
             kButton | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER},
            {IDOK, ControlKind::PushButton, "OK", 20, 54, 44, 14, kButton},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 76, 54, 44, 14, kButton},
        }};
}

// The list is empty here; VariationDialogProc adds the names when the dialog opens. CBS_SORT
// decides the order shown, whatever the order of adding.
DialogTemplate VariationTemplate() {
    return DialogTemplate{
        .caption = "Select Variation",
        .width = 140,
        .height = 70,
        .controls = {
            {kNoControlId, ControlKind::Static, "Select Variation", 8, 8, 124, 10, kShown},
            {IDC_VARIATION, ControlKind::ComboBox, "", 8, 22, 124, 12,
             kButton | CBS_SORT | WS_VSCROLL},
            {IDOK, ControlKind::PushButton, "Ok", 50, 44, 40, 14, kButton},
        }};
}

}  // namespace

// Ids are distinct only within one kind of resource: 3 is the class name here and the accelerator
// table in LoadAccelerators.
std::string LoadString(int id) {
    switch (id) {
        case IDS_TITLE:
            return "Quinterra";
        case IDS_CLASS_NAME:
            return "QUINTERRA";
        case IDS_MENU:
            return "Menu";
        default:
            return {};
    }
}

// Both tables are static, so the returned reference stays valid after the call. Ctrl+Q sends IDOK
// and not IDM_EXIT, which would ask about resigning first.
const AcceleratorTable& LoadAccelerators(int id) {
    static const AcceleratorTable kMain = {
        {.virtualKey = 'A', .control = true, .commandId = IDM_ABOUT},
        {.virtualKey = 'H', .control = true, .commandId = IDM_HINT},
        {.virtualKey = 'Q', .control = true, .commandId = IDOK},
    };
    static const AcceleratorTable kNone;
    return id == IDR_ACCELERATORS ? kMain : kNone;
}

// The entries appear in this order. IDM_HINT has none: it is sent by its accelerator.
Menu LoadMenu(int id) {
    if (id != IDR_MENU) {
        return {};
    }
    return Menu{.title = "Menu",
                .items = {
                    {"About", IDM_ABOUT},
                    {"Deal", IDM_DEAL},
                    {"Select game #", IDM_SELECT_GAME},
                    {"Select Variation", IDM_VARIATION},
                    {"Restart game", IDM_RESTART},
                    {"Options", IDM_OPTIONS},
                    {"Statistics", IDM_STATISTICS},
                    {"Exit", IDM_EXIT},
                }};
}

// The menu and the menu bar share the number 102, so the loader called decides which is meant. The
// pop-up comes from LoadMenu, so an entry added there shows up here too.
MenuBarDescription LoadMenuBar(int id) {
    if (id != IDR_MENU_BAR) {
        return {};
    }
    return MenuBarDescription{.buttonCommandId = IDM_MENU_BUTTON,
                              .caption = LoadString(IDS_MENU),
                              .popup = LoadMenu(IDR_MENU)};
}

// Builds a new template on each call, so a caller may change its copy without touching later
// dialogs.
DialogTemplate LoadDialogTemplate(int id) {
    switch (id) {
        case IDD_ABOUT:
            return AboutTemplate();
        case IDD_RESIGN:
            return ResignTemplate();
        case IDD_GAME_NUMBER:
            return GameNumberTemplate();
        case IDD_VARIATION:
            return VariationTemplate();
        default:
            return {};
    }
}

}  // namespace quinterra
