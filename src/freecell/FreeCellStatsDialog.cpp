/*
 * Shows FreeCell's results in a modal dialog built from a template in code. The template holds
 * fixed labels and empty figures with ids; Fill puts the numbers in, from the stored record and
 * from the counters in the game. Opening the dialog and pressing "Clear" both end in Fill, so the
 * figures are read the same way each time.
 */
#include "freecell/FreeCellStatsDialog.h"

#include "freecell/FreeCellGame.h"
#include "records/RegistryLayout.h"
#include "records/StatsFigures.h"
#include "records/StatsRecord.h"

#include <string>
#include <utility>

namespace quinterra {

namespace {

// Labels share kNoControlId because nothing has to find them again once the dialog is open.
ControlTemplate Label(std::string text, int x, int y, int width, int height) {
    return {kNoControlId, ControlKind::Static, std::move(text), x, y, width, height, WS_VISIBLE};
}

// Starts without text; its id lets the number be set later.
ControlTemplate Figure(int id, int x, int y, int width, int height,
                       std::uint32_t style = WS_VISIBLE) {
    return {id, ControlKind::Static, "", x, y, width, height, style};
}

ControlTemplate Button(int id, std::string text, int x, int y, int width, int height,
                       std::uint32_t style = WS_VISIBLE) {
    return {id, ControlKind::PushButton, std::move(text), x, y, width, height, style};
}

// While no record exists the figures stay as they are: empty when the dialog has just opened.
void Fill(Window* dialog, const FreeCellGame& game) {
    StatsRecord record;
    if (!LoadStats(kFreecellKey, record)) {
        return;
    }
    ShowStatsFigures(dialog, record, game.SessionWins(), game.SessionLosses());
}

void Clear(Window* dialog, FreeCellGame& game) {
    // An empty record is stored rather than none: Fill returns early without a record, and the old
    // figures would stay on the screen.
    SaveStats(kFreecellKey, StatsRecord{});
    game.sessionWins = 0;
    game.sessionLosses = 0;
    Fill(dialog, game);
}

}  // namespace

// The percentages are right-aligned and end at 80 + 35 = 115, just before the "%" labels at 120,
// so that numbers of any length stand next to their sign.
DialogTemplate FreeCellStatsDialog::Template() {
    constexpr std::uint32_t kRight = WS_VISIBLE | SS_RIGHT;
    return {"Dialog",
            147,
            150,
            {
                Button(kClearId, "Clear", 16, 128, 50, 14),
                Label("This session", 7, 9, 60, 8),
                Label("Total", 7, 42, 60, 8),
                Label("Streaks", 7, 80, 60, 8),
                Label("won", 30, 20, 20, 8),
                Label("lost", 30, 30, 20, 8),
                Label("won", 30, 56, 20, 8),
                Label("lost", 30, 67, 20, 8),
                Label("won", 30, 90, 20, 8),
                Label("lost", 30, 102, 20, 8),
                Figure(kStatsSessionWonId, 67, 20, 45, 8),
                Figure(kStatsSessionLostId, 67, 30, 45, 8),
                Figure(kStatsSessionPercentId, 80, 10, 35, 8, kRight),
                Figure(kStatsTotalWonId, 67, 56, 45, 8),
                Figure(kStatsTotalLostId, 67, 67, 45, 8),
                Figure(kStatsTotalPercentId, 80, 42, 35, 8, kRight),
                Label("%", 120, 10, 10, 8),
                Label("%", 120, 42, 10, 8),
                Figure(kStatsStreakWonId, 67, 90, 45, 8),
                Figure(kStatsStreakLostId, 67, 102, 45, 8),
                Label("current", 30, 115, 24, 8),
                Figure(kStatsCurrentId, 67, 115, 45, 8),
                Button(IDOK, "Ok", 70, 128, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON),
            }};
}

void FreeCellStatsDialog::Run(Window* owner, FreeCellGame& game) {
    // The handler may hold game by reference because the modal call returns only after the dialog
    // has closed. It answers true for messages it has dealt with and leaves the rest to the
    // default handling.
    DialogBoxParam(Template(), owner,
                   [&game](Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
                       if (message == WM_INITDIALOG) {
                           SHInitDialog(dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
                           // The controls exist by the time WM_INITDIALOG arrives, so the figures
                           // can be set before the dialog is seen.
                           Fill(dialog, game);
                           return true;
                       }
                       if (message != WM_COMMAND) {
                           return false;
                       }
                       switch (LoWord(wParam)) {
                           case kClearId:
                               Clear(dialog, game);
                               return true;
                           case IDOK:
                           // No button carries IDCANCEL; the system sends it when the dialog is
                           // dismissed in another way, such as with the Escape key.
                           case IDCANCEL:
                               EndDialog(dialog, 0);
                               return true;
                           default:
                               return false;
                       }
                   });
}

}  // namespace quinterra
