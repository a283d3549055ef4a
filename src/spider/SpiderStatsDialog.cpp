/*
 * Builds and runs the statistics dialog, in which the selected tab decides whose figures are
 * shown. Each tab carries its suit count as item data; filling reads that count back, loads the
 * stored record for it and writes the record, the session counts and the best score into the
 * controls. The same fill runs on opening, after a tab change and after a clear, so the controls
 * hold no state of their own beyond the selected tab.
 */
#include "spider/SpiderStatsDialog.h"

#include "platform/Format.h"
#include "records/RegistryPaths.h"
#include "records/StatsFigures.h"
#include "records/StatsRecord.h"
#include "spider/SpiderGame.h"

#include <array>
#include <string>
#include <utility>

namespace quinterra {

namespace {

using D = SpiderStatsDialog;

struct Tab {
    const char* text;
    int suitCount;
};

// The order here is the order of the tabs, and the first entry is also the fallback of
// SelectedLevel. The suit count travels with the tab, so tab index 2 yields 4 and not 3.
constexpr std::array kTabs = {Tab{"One Suit", 1}, Tab{"Two Suits", 2}, Tab{"Four Suits", 4}};

// Fixed text that the code does not address later, hence no control id.
ControlTemplate Label(std::string text, int x, int y, int width, int height) {
    return {kNoControlId, ControlKind::Static, std::move(text), x, y, width, height, WS_VISIBLE};
}

// Starts out empty; the text is set through the id once the dialog runs.
ControlTemplate Figure(int id, int x, int y, int width, int height,
                       std::uint32_t style = WS_VISIBLE) {
    return {id, ControlKind::Static, "", x, y, width, height, style};
}

ControlTemplate Button(int id, std::string text, int x, int y, int width, int height,
                       std::uint32_t style = WS_VISIBLE | WS_TABSTOP) {
    return {id, ControlKind::PushButton, std::move(text), x, y, width, height, style};
}

// The suit count of the selected tab.
int SelectedLevel(Window* dialog) {
    // The tab control answers -1 when no tab is selected. That case and a failed item query both
    // fall back to the first tab's count.
    const LRESULT index = SendDlgItemMessage(dialog, D::kTabsId, TCM_GETCURSEL, 0, 0);
    TabItem item;
    // The mask tells the control which fields to fill in; without TCIF_PARAM the suit count would
    // not be returned.
    item.mask = TCIF_PARAM;
    if (index < 0 || SendDlgItemMessage(dialog, D::kTabsId, TCM_GETITEM, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(&item)) == 0) {
        return kTabs.front().suitCount;
    }
    return static_cast<int>(item.param);
}

void Fill(Window* dialog, const SpiderGame& game) {
    const int level = SelectedLevel(dialog);
    // The record is loaded again on each call, so a clear or a change of tab shows what is stored
    // at that moment. The session counts come from the game object instead.
    StatsRecord record;
    LoadStats(LevelSubKey(game.Name(), level), record);
    ShowStatsFigures(dialog, record, game.SessionWins(level), game.SessionLosses(level));
    SetDlgItemText(dialog, D::kBestScoreId, FormatDecimal(game.LoadBestScore(level)));
}

// Only the selected suit count is cleared, and its best score is kept.
void Clear(Window* dialog, SpiderGame& game) {
    const int level = SelectedLevel(dialog);
    // Both sources of the figures are reset, the game's session counters and the stored record,
    // before Fill reads them again. Resetting just one would leave old numbers on one half of the
    // dialog.
    game.ClearSession(level);
    SaveStats(LevelSubKey(game.Name(), level), StatsRecord{});
    Fill(dialog, game);
}

void InsertTabs(Window* dialog) {
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        // A local item is enough, because SendDlgItemMessage returns only after the control has
        // processed the message.
        TabItem item;
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.text = kTabs[i].text;
        item.param = kTabs[i].suitCount;
        SendDlgItemMessage(dialog, D::kTabsId, TCM_INSERTITEM, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&item));
    }
    // Selecting a tab by message sends no TCN_SELCHANGE, so the caller has to fill in the figures
    // itself.
    SendDlgItemMessage(dialog, D::kTabsId, TCM_SETCURSEL, 0, 0);
}

}  // namespace

DialogTemplate SpiderStatsDialog::Template() {
    // Right alignment keeps the percentages and the best score lined up at their right edge,
    // whatever their number of digits.
    constexpr std::uint32_t kRight = WS_VISIBLE | SS_RIGHT;
    return {"Dialog",
            146,
            152,
            {
                Button(kClearId, "Clear", 86, 114, 43, 14),
                Label("This session", 7, 31, 60, 8),
                Label("Total", 7, 62, 60, 8),
                Label("Streaks", 7, 91, 60, 8),
                Label("won", 19, 41, 20, 8),
                Label("lost", 19, 50, 20, 8),
                Label("won", 19, 71, 20, 8),
                Label("lost", 19, 81, 20, 8),
                Label("won", 19, 100, 20, 8),
                Label("lost", 19, 110, 20, 8),
                Figure(kStatsSessionWonId, 47, 41, 45, 8),
                Figure(kStatsSessionLostId, 47, 50, 45, 8),
                Figure(kStatsSessionPercentId, 60, 32, 35, 8, kRight),
                Figure(kStatsTotalWonId, 47, 71, 45, 8),
                Figure(kStatsTotalLostId, 47, 81, 45, 8),
                Figure(kStatsTotalPercentId, 60, 62, 35, 8, kRight),
                Label("%", 100, 32, 10, 8),
                Label("%", 100, 62, 10, 8),
                // The streak figures beside their labels: the ten figures of a record.
                Figure(kStatsStreakWonId, 47, 100, 45, 8),
                Figure(kStatsStreakLostId, 47, 110, 45, 8),
                Label("current", 19, 119, 24, 8),
                Figure(kStatsCurrentId, 47, 119, 39, 8),
                Label("Best scores", 7, 18, 45, 8),
                Figure(kBestScoreId, 65, 19, 35, 8, kRight),
                {kTabsId, ControlKind::Tab, "", 0, 0, 144, 132, WS_VISIBLE | WS_TABSTOP},
                Button(IDOK, "Ok", 46, 135, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON),
            }};
}

void SpiderStatsDialog::Run(Window* owner, SpiderGame& game) {
    DialogBoxParam(Template(), owner,
                   [&game](Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
                       switch (message) {
                           case WM_INITDIALOG:
                               SHInitDialog(dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
                               // The tabs must exist and one must be selected before Fill, which
                               // takes the suit count from the selected tab.
                               InsertTabs(dialog);
                               Fill(dialog, game);
                               return true;
                           case WM_NOTIFY: {
                               const auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
                               // Notifications from other controls, and other codes from the tab
                               // control, are left unhandled; only a completed change of tab
                               // refills the figures.
                               if (header == nullptr || header->idFrom != kTabsId ||
                                   header->code != TCN_SELCHANGE) {
                                   return false;
                               }
                               Fill(dialog, game);
                               return true;
                           }
                           case WM_COMMAND:
                               switch (LoWord(wParam)) {
                                   case kClearId:
                                       Clear(dialog, game);
                                       return true;
                                   // Both ways out end the dialog alike, since a clear has already
                                   // been stored when its button was pressed and nothing is left
                                   // to apply or undo.
                                   case IDOK:
                                   case IDCANCEL:
                                       EndDialog(dialog, 0);
                                       return true;
                                   default:
                                       return false;
                               }
                           default:
                               return false;
                       }
                   });
}

}  // namespace quinterra
