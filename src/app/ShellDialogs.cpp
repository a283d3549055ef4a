/*
 * Puts the shell's four dialogs on screen and turns the way each was closed into one integer.
 * RunShellDialog pairs a dialog id with its template and its procedure; the procedure prepares the
 * controls on WM_INITDIALOG and hands the answer to EndDialog, which DialogBoxParam then returns.
 * The procedures read currentGame and lastDealNumber to fill in a first value but change neither,
 * so acting on an answer is left to the caller.
 */
#include "app/ShellDialogs.h"

#include "app/MainWindow.h"
#include "app/ShellResources.h"
#include "game/GameName.h"
#include "platform/Format.h"
#include "platform/ui/Dialog.h"

#include <string>

namespace quinterra {
namespace {

constexpr std::uint32_t kFullScreen = SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
// The number is read from at most this many characters of the edit field.
constexpr std::size_t kGameNumberChars = 19;
// Each type must differ from 0, because the variation dialog ends with 0 when nothing was chosen.
constexpr int kGameTypes[] = {kFreeCellType, kKlondikeType, kSpiderType};

}  // namespace

bool AboutDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SHInitDialog(dialog, kFullScreen);
            return true;
        case WM_COMMAND:
            if (LoWord(wParam) == IDOK) {
                EndDialog(dialog, 1);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Every command but IDOK ends the dialog with 0, so nothing except a plain OK lets AskResign give
// the game up.
bool ResignDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SHInitDialog(dialog, kFullScreen);
            return true;
        case WM_COMMAND:
            EndDialog(dialog, LoWord(wParam) == IDOK ? 1 : 0);
            return true;
        default:
            return false;
    }
}

bool GameNumberDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SHInitDialog(dialog, kFullScreen);
            // Below 1 there is no number to offer, and the field stays empty.
            if (lastDealNumber >= 1) {
                SetFocus(GetDlgItem(dialog, IDC_GAME_NUMBER));
                SetDlgItemText(dialog, IDC_GAME_NUMBER, FormatString("%d", {lastDealNumber}));
                // From 0 to -1 selects the whole text, so the first digit typed replaces the old
                // number.
                SendDlgItemMessage(dialog, IDC_GAME_NUMBER, EM_SETSEL, 0, -1);
            }
            return true;
        case WM_COMMAND:
            if (LoWord(wParam) == IDOK) {
                // A number beyond 32 bits reads as 0 and so ends the dialog like Cancel.
                const int number =
                    ParseLeadingInt(GetDlgItemText(dialog, IDC_GAME_NUMBER, kGameNumberChars));
                // A negative number is turned into 0 as well, so callers need only test for 1 or
                // more.
                EndDialog(dialog, number > 0 ? number : 0);
                return true;
            }
            if (LoWord(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool VariationDialogProc(Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SHInitDialog(dialog, kFullScreen);
            for (const int type : kGameTypes) {
                const std::string name = GameName(type);
                // The combo box sorts its items, so the position comes from the reply and not from
                // the loop. It must be used at once: a later name may be sorted in before this
                // one, while item data stays with its item.
                const LRESULT index = SendDlgItemMessage(dialog, IDC_VARIATION, CB_ADDSTRING, 0,
                                                         reinterpret_cast<LPARAM>(name.c_str()));
                SendDlgItemMessage(dialog, IDC_VARIATION, CB_SETITEMDATA,
                                   static_cast<WPARAM>(index), type);
            }
            if (currentGame) {
                const std::string name = currentGame->Name();
                // Picks the game on the table by its name, which therefore has to match what
                // GameName gives for its type. Without a current game nothing is selected.
                SendDlgItemMessage(dialog, IDC_VARIATION, CB_SELECTSTRING, 0,
                                   reinterpret_cast<LPARAM>(name.c_str()));
            }
            return true;
        case WM_COMMAND:
            if (LoWord(wParam) == IDOK) {
                const LRESULT selected =
                    SendDlgItemMessage(dialog, IDC_VARIATION, CB_GETCURSEL, 0, 0);
                // CB_GETCURSEL answers a negative value when nothing is selected; that must not be
                // used as an index, and the dialog ends with 0 instead.
                EndDialog(dialog, selected >= 0
                                      ? SendDlgItemMessage(dialog, IDC_VARIATION, CB_GETITEMDATA,
                                                           static_cast<WPARAM>(selected), 0)
                                      : 0);
                return true;
            }
            if (LoWord(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Blocks until the procedure calls EndDialog. An id without a procedure answers 0 and opens
// nothing, which a caller cannot tell from a cancelled dialog.
int RunShellDialog(int dialogId, Window* owner) {
    DialogProc procedure;
    switch (dialogId) {
        case IDD_ABOUT:
            procedure = AboutDialogProc;
            break;
        case IDD_RESIGN:
            procedure = ResignDialogProc;
            break;
        case IDD_GAME_NUMBER:
            procedure = GameNumberDialogProc;
            break;
        case IDD_VARIATION:
            procedure = VariationDialogProc;
            break;
        default:
            return 0;
    }
    return static_cast<int>(DialogBoxParam(LoadDialogTemplate(dialogId), owner, procedure));
}

}  // namespace quinterra
