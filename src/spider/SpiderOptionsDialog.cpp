/*
 * Lays out the options dialog and carries settings between it and a game. When the dialog opens,
 * the game's fields are copied into the controls; "Ok" reads the controls back into the game,
 * saves the settings and closes. Between those two moments the controls alone hold the player's
 * choices, so leaving by cancel needs no undo.
 */
#include "spider/SpiderOptionsDialog.h"

#include "spider/SpiderGame.h"

#include <string>

namespace quinterra {

namespace {

using D = SpiderOptionsDialog;

ControlTemplate Control(int id, ControlKind kind, std::string text, int x, int y, int width,
                        int height, std::uint32_t style) {
    return {id, kind, std::move(text), x, y, width, height, style};
}

// A count other than 1, 2 or 4 gives kNoControlId. Show then checks no radio button, and "Ok"
// without a choice stores one suit through the fallback in ChosenSuitCount.
int RadioOf(int suitCount) {
    switch (suitCount) {
        case 1:
            return D::kOneSuitId;
        case 2:
            return D::kTwoSuitsId;
        case 4:
            return D::kFourSuitsId;
        default:
            return kNoControlId;
    }
}

void Show(Window* dialog, const SpiderGame& game) {
    // CheckRadioButton checks one button and clears the others between the first and last id, so
    // the three suit ids must stay consecutive (1025 to 1027).
    if (const int radio = RadioOf(game.suitCount); radio != kNoControlId) {
        CheckRadioButton(dialog, D::kOneSuitId, D::kFourSuitsId, radio);
    }
    CheckDlgButton(dialog, D::kTimingId, game.Timing());
    CheckDlgButton(dialog, D::kCumulativeId, game.cumulateScores);
    CheckDlgButton(dialog, D::kShowScoresId, game.showScores);
}

int ChosenSuitCount(Window* dialog) {
    if (IsDlgButtonChecked(dialog, D::kOneSuitId)) {
        return 1;
    }
    if (IsDlgButtonChecked(dialog, D::kTwoSuitsId)) {
        return 2;
    }
    if (IsDlgButtonChecked(dialog, D::kFourSuitsId)) {
        return 4;
    }
    return 1;
}

}  // namespace

DialogTemplate SpiderOptionsDialog::Template() {
    constexpr std::uint32_t kShown = WS_VISIBLE | WS_TABSTOP;
    // The order of the controls matters: WS_GROUP on "One suit" opens the radio group and the next
    // WS_GROUP, on "Timing", ends it, so the arrow keys move among the three suit counts alone.
    return {
        "Spider options",
        151,
        157,
        {
            Control(kOneSuitId, ControlKind::RadioButton, "One suit", 9, 15, 55, 10,
                    kShown | WS_GROUP),
            Control(kTwoSuitsId, ControlKind::RadioButton, "Two suits", 9, 25, 55, 10, kShown),
            Control(kFourSuitsId, ControlKind::RadioButton, "Four suits", 9, 35, 55, 10, kShown),
            Control(kTimingId, ControlKind::CheckBox, "Timing", 6, 71, 91, 10,
                    WS_TABSTOP | WS_GROUP),
            Control(kCumulativeId, ControlKind::CheckBox, "Cumulative scores", 6, 82, 94, 10,
                    WS_TABSTOP),
            Control(kNoControlId, ControlKind::GroupBox, "Difficulty", 5, 5, 94, 45, WS_VISIBLE),
            Control(IDOK, ControlKind::PushButton, "Ok", 45, 122, 50, 14,
                    kShown | BS_DEFPUSHBUTTON),
            Control(kShowScoresId, ControlKind::CheckBox, "Show scores", 6, 52, 91, 10, kShown),
        }};
}

bool SpiderOptionsDialog::Run(SpiderGame& game, Window* owner) {
    bool changed = false;
    // Answers true for messages it handled. It captures locals by reference, which holds because
    // the modal call below returns only after the dialog has ended.
    auto procedure = [&](Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            SHInitDialog(dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
            Show(dialog, game);
            changed = false;
            return true;
        }
        if (message != WM_COMMAND) {
            return false;
        }
        switch (LoWord(wParam)) {
            case IDOK: {
                game.showScores = IsDlgButtonChecked(dialog, kShowScoresId);
                const bool timing = IsDlgButtonChecked(dialog, kTimingId);
                // Compared before SetTiming overwrites the old value; afterwards the two would be
                // equal and the change would be lost.
                changed = timing != game.Timing();
                game.SetTiming(timing);
                game.cumulateScores = IsDlgButtonChecked(dialog, kCumulativeId);
                const int suitCount = ChosenSuitCount(dialog);
                // Keeps a timing change already found. Going from 1 suit to 4 gives true, while
                // toggling only "Show scores" leaves it false, so that option needs no new deal.
                changed = changed || suitCount != game.suitCount;
                game.suitCount = suitCount;
                game.SaveSettings();
                EndDialog(dialog, changed ? 1 : 0);
                return true;
            }
            case IDCANCEL:
                changed = false;
                EndDialog(dialog, 0);
                return true;
            default:
                return false;
        }
    };
    DialogBoxParam(Template(), owner, procedure);
    return changed;
}

}  // namespace quinterra
