/*
 * Lays out the Klondike options dialog and turns its controls into a KlondikeOptions. Run shows
 * the template modally; its procedure fills the controls from the current options, reacts to the
 * scoring buttons and reads everything back on Ok. Until then the choices live only in the
 * controls, so Cancel changes nothing.
 */
#include "klondike/KlondikeOptionsDialog.h"

#include <string>

namespace quinterra {

namespace {

constexpr int kWidth = 140;
constexpr int kHeight = 150;
constexpr int kGroupX = 4;
constexpr int kGroupWidth = kWidth - 2 * kGroupX;
constexpr int kButtonX = 12;
constexpr int kButtonWidth = 110;
constexpr int kRowHeight = 11;

ControlTemplate Group(const std::string& text, int y, int height) {
    return {kNoControlId, ControlKind::GroupBox, text, kGroupX, y, kGroupWidth,
            height,       WS_VISIBLE | WS_GROUP};
}

// WS_GROUP as extraStyle marks the first button of a set; the buttons after it belong to that set
// until the next control with the style.
ControlTemplate Button(int id, ControlKind kind, const std::string& text, int y,
                       std::uint32_t extraStyle = 0) {
    return {id, kind,         text,       kButtonX,
            y,  kButtonWidth, kRowHeight, WS_VISIBLE | WS_TABSTOP | extraStyle};
}

int ScoringButtonOf(std::int32_t scoreSystem) {
    switch (scoreSystem) {
        case kScoreStandard:
            return KlondikeOptionsDialog::kStandardId;
        case kScoreVegas:
            return KlondikeOptionsDialog::kVegasId;
        case kScoreNone:
            return KlondikeOptionsDialog::kNoneId;
        default:
            return kNoControlId;
    }
}

// Cumulative scores mean something only under Vegas scoring.
void OfferCumulative(Window* dialog, bool vegas) {
    // The box is set as well as enabled: leaving Vegas clears it and picking Vegas checks it, so
    // an earlier choice is lost, and Ok after picking Standard yields cumulateScores false.
    CheckDlgButton(dialog, KlondikeOptionsDialog::kCumulativeId, vegas);
    EnableWindow(GetDlgItem(dialog, KlondikeOptionsDialog::kCumulativeId), vegas);
}

void Show(Window* dialog, const KlondikeOptions& options) {
    using D = KlondikeOptionsDialog;
    // Any draw count other than one shows as three, and Ok then answers three.
    CheckRadioButton(dialog, D::kDrawOneId, D::kDrawThreeId,
                     options.drawCount == kDrawOne ? D::kDrawOneId : D::kDrawThreeId);
    int scoring = ScoringButtonOf(options.scoreSystem);
    // Each button is compared with the wanted one, so an unknown system leaves all three clear.
    for (int id : {D::kStandardId, D::kVegasId, D::kNoneId}) {
        CheckDlgButton(dialog, id, id == scoring);
    }
    CheckDlgButton(dialog, D::kTimingId, options.timing);
    CheckDlgButton(dialog, D::kCumulativeId, options.cumulateScores);
    CheckDlgButton(dialog, D::kAutocompleteId, options.autoPlay);
    // Only the enabling depends on the system; the box still shows the stored value, so Ok without
    // touching the scoring buttons preserves it.
    EnableWindow(GetDlgItem(dialog, D::kCumulativeId), options.scoreSystem == kScoreVegas);
}

KlondikeOptions Read(Window* dialog, const KlondikeOptions& current) {
    using D = KlondikeOptionsDialog;
    // Starting from current keeps the score system or draw count when none of its buttons is
    // checked.
    KlondikeOptions chosen = current;
    chosen.timing = IsDlgButtonChecked(dialog, D::kTimingId);
    chosen.cumulateScores = IsDlgButtonChecked(dialog, D::kCumulativeId);
    chosen.autoPlay = IsDlgButtonChecked(dialog, D::kAutocompleteId);
    if (IsDlgButtonChecked(dialog, D::kNoneId)) {
        chosen.scoreSystem = kScoreNone;
    } else if (IsDlgButtonChecked(dialog, D::kStandardId)) {
        chosen.scoreSystem = kScoreStandard;
    } else if (IsDlgButtonChecked(dialog, D::kVegasId)) {
        chosen.scoreSystem = kScoreVegas;
    }
    if (IsDlgButtonChecked(dialog, D::kDrawOneId)) {
        chosen.drawCount = kDrawOne;
    } else if (IsDlgButtonChecked(dialog, D::kDrawThreeId)) {
        chosen.drawCount = kDrawThree;
    }
    return chosen;
}

}  // namespace

// Rows lie 12 units apart and are 11 high, and a frame has to enclose its rows: Scoring spans 40
// to 88, its last button 74 to 85. A new row means moving everything below it and raising kHeight,
// since Ok already ends at 146 of 150.
DialogTemplate KlondikeOptionsDialog::Template() {
    return {"Options",
            kWidth,
            kHeight,
            {
                Group("Draw", 2, 36),
                Button(kDrawOneId, ControlKind::RadioButton, "Draw one", 12, WS_GROUP),
                Button(kDrawThreeId, ControlKind::RadioButton, "Draw three", 24),
                Group("Scoring", 40, 48),
                Button(kStandardId, ControlKind::RadioButton, "Standard", 50, WS_GROUP),
                Button(kVegasId, ControlKind::RadioButton, "Vegas", 62),
                Button(kNoneId, ControlKind::RadioButton, "None", 74),
                Button(kTimingId, ControlKind::CheckBox, "Timing", 92, WS_GROUP),
                Button(kCumulativeId, ControlKind::CheckBox, "Cumulative scores", 104),
                Button(kAutocompleteId, ControlKind::CheckBox, "Autocomplete", 116),
                {IDOK, ControlKind::PushButton, "Ok", 45, 132, 50, 14,
                 WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
            }};
}

std::optional<KlondikeOptions> KlondikeOptionsDialog::Run(const KlondikeOptions& current,
                                                          Window* owner) {
    std::optional<KlondikeOptions> chosen;
    // Capturing locals by reference works because DialogBoxParam returns only once the dialog has
    // ended.
    auto procedure = [&](Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            SHInitDialog(dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
            Show(dialog, current);
            return true;
        }
        if (message != WM_COMMAND) {
            return false;
        }
        switch (LoWord(wParam)) {
            case kStandardId:
            case kNoneId:
            case kVegasId:
                // Relies on the three scoring ids being consecutive: it clears the buttons from
                // 1018 to 1020 except the one picked.
                CheckRadioButton(dialog, kStandardId, kNoneId, LoWord(wParam));
                OfferCumulative(dialog, LoWord(wParam) == kVegasId);
                return true;
            case IDOK:
                chosen = Read(dialog, current);
                EndDialog(dialog, IDOK);
                return true;
            case IDCANCEL:
                EndDialog(dialog, IDCANCEL);
                return true;
            default:
                return false;
        }
    };
    DialogBoxParam(Template(), owner, procedure);
    return chosen;
}

}  // namespace quinterra
