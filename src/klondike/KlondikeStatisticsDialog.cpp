/*
 * Shows the stored Klondike records in a modal dialog and lets the player reset each to zero. The
 * template lays out two groups of two rows, and the dialog procedure fills the number fields when
 * the dialog opens. The best time goes through the game object, while the other three figures are
 * read and written through the records functions. A clear button writes its zero at once, so
 * closing the dialog has nothing left to save.
 */
#include "klondike/KlondikeStatisticsDialog.h"

#include "game/Game.h"
#include "klondike/KlondikeOptions.h"
#include "klondike/KlondikeRecords.h"
#include "platform/Format.h"
#include "records/RegistryLayout.h"

#include <string>
#include <vector>

namespace quinterra {

namespace {

constexpr int kWidth = 151;
constexpr int kHeight = 130;
constexpr int kGroupX = 4;
constexpr int kGroupWidth = kWidth - 2 * kGroupX;
constexpr int kGroupHeight = 50;
constexpr int kLabelX = 10;
constexpr int kLabelWidth = 46;
constexpr int kFieldX = kLabelX + kLabelWidth;
constexpr int kFieldWidth = 28;
constexpr int kClearX = kFieldX + kFieldWidth + 4;
// The button takes what the label and field leave: it starts at 56 + 28 + 4 = 88 and is 4 + 143 -
// 4 - 88 = 55 wide, ending 4 units inside the group's right edge. Widening a label or field
// therefore narrows it.
constexpr int kClearWidth = kGroupX + kGroupWidth - 4 - kClearX;
constexpr int kRowHeight = 14;
constexpr int kTextHeight = 10;

using D = KlondikeStatisticsDialog;

// One figure: its label, its field and its clear button on one row.
void AddRow(std::vector<ControlTemplate>& controls, const std::string& label, int fieldId,
            int clearId, const std::string& clearText, int y) {
    // The offset of 2 centres text 10 units high beside a button 14 high. The label needs no id of
    // its own because its text is never changed.
    controls.push_back({kNoControlId, ControlKind::Static, label, kLabelX, y + 2, kLabelWidth,
                        kTextHeight, WS_VISIBLE});
    controls.push_back({fieldId, ControlKind::Static, "0", kFieldX, y + 2, kFieldWidth, kTextHeight,
                        WS_VISIBLE | SS_RIGHT});
    controls.push_back({clearId, ControlKind::PushButton, clearText, kClearX, y, kClearWidth,
                        kRowHeight, WS_VISIBLE | WS_TABSTOP});
}

void ShowNumber(Window* dialog, int id, long long number) {
    SetDlgItemText(dialog, id, FormatDecimal(number));
}

}  // namespace

DialogTemplate KlondikeStatisticsDialog::Template() {
    DialogTemplate dialog{"Statistic", kWidth, kHeight, {}};
    constexpr int kStandardY = 4;
    // The second group starts at 4 + 50 + 4 = 58 and ends at 108, which leaves room for the button
    // at 114 within the height of 130.
    constexpr int kVegasY = kStandardY + kGroupHeight + 4;
    dialog.controls.push_back({kNoControlId, ControlKind::GroupBox, "Standard", kGroupX, kStandardY,
                               kGroupWidth, kGroupHeight, WS_VISIBLE});
    AddRow(dialog.controls, "Best scores", kBestScoresId, kClearScoresId, "Clear scores",
           kStandardY + 12);
    AddRow(dialog.controls, "Best time", kBestTimeId, kClearTimeId, "Clear time", kStandardY + 30);
    dialog.controls.push_back({kNoControlId, ControlKind::GroupBox, "Vegas", kGroupX, kVegasY,
                               kGroupWidth, kGroupHeight, WS_VISIBLE});
    AddRow(dialog.controls, "Scores", kVegasScoresId, kClearVegasId, "Clear", kVegasY + 12);
    AddRow(dialog.controls, "Best game", kBestVegasId, kClearBestVegasId, "Clear best game",
           kVegasY + 30);
    dialog.controls.push_back({IDOK, ControlKind::PushButton, "Ok", (kWidth - 50) / 2, kHeight - 16,
                               50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON});
    return dialog;
}

void KlondikeStatisticsDialog::Run(Game& game, Window* owner) {
    // The captured reference to game is used only while the modal call below runs, so game must
    // outlive that call.
    auto procedure = [&game](Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            SHInitDialog(dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
            ShowNumber(dialog, kBestScoresId, ReadBestGain(kScoreStandard));
            ShowNumber(dialog, kBestTimeId, game.LoadBestTime());
            ShowNumber(dialog, kVegasScoresId, ReadVegasTotal());
            ShowNumber(dialog, kBestVegasId, ReadBestGain(kScoreVegas));
            // Returning true from WM_INITDIALOG leaves the initial keyboard focus to the system.
            return true;
        }
        if (message != WM_COMMAND) {
            return false;
        }
        switch (LoWord(wParam)) {
            case kClearScoresId:
                // Storage is reset first, then the field is set to 0 directly instead of being
                // read again. The other clear buttons follow the same order.
                WriteKlondikeNumber(kBestScoresValue, 0);
                ShowNumber(dialog, kBestScoresId, 0);
                return true;
            case kClearTimeId:
                game.SaveBestTime(0);
                ShowNumber(dialog, kBestTimeId, 0);
                return true;
            case kClearVegasId:
                WriteKlondikeNumber(kVegasScoresValue, 0);
                ShowNumber(dialog, kVegasScoresId, 0);
                return true;
            case kClearBestVegasId:
                WriteKlondikeNumber(kBestVegasScoresValue, 0);
                ShowNumber(dialog, kBestVegasId, 0);
                return true;
            case IDOK:
            // Both ways of closing end alike, and cancelling does not bring back a cleared figure.
            case IDCANCEL:
                EndDialog(dialog, 0);
                return true;
            default:
                return false;
        }
    };
    DialogBoxParam(Template(), owner, procedure);
}

}  // namespace quinterra
