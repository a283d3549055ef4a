/*
 * Runs modal dialogs on a headless device and checks the commands that drive them from outside:
 * selecting in a combo box or tab control, finding a control's centre and closing dialogs step by
 * step. A test queues its steps first and then calls Run, which blocks in DialogBoxParam while the
 * steps act on the active dialog. The dialog procedure appends what it hears to the fixture's
 * heard list, and the test compares that list once Run has returned. A step may itself call Run,
 * which nests a second dialog whose loop takes the steps queued after it.
 */
#include "RecordingWindow.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr int kCombo = 1013;
constexpr int kTabs = 1028;
constexpr int kButton = 1011;
constexpr std::uint32_t kShown = WS_VISIBLE;

// What a dialog heard: a command's id and code, or a notification's sender and code.
struct Heard {
    int id;
    int code;
    friend bool operator==(const Heard&, const Heard&) = default;
};

class DialogCommandsTest : public ::testing::Test {
protected:
    // Steps run in the order they were queued, and only while a message loop is taking input, so
    // they have to be queued before the Run that is to consume them.
    void Step(std::function<void()> step) { device.Backend().QueueStep(std::move(step)); }

    // Runs a dialog with a combo box of three items, a tab control of three tabs and a button;
    // it logs what it hears, ends on OK and, unless ignoresCancel, on Cancel.
    LPARAM Run(const std::string& caption, bool ignoresCancel, Window* owner) {
        const DialogTemplate dialog{
            caption,
            146,
            152,
            {{kCombo, ControlKind::ComboBox, "", 10, 10, 80, 60, kShown},
             {kTabs, ControlKind::Tab, "", 0, 30, 144, 60, kShown},
             {kButton, ControlKind::PushButton, "Go", 10, 100, 40, 14, kShown},
             {IDOK, ControlKind::PushButton, "Ok", 60, 130, 40, 14, kShown}}};
        // The value given to EndDialog comes back from here, so Run returns the id of the button
        // that closed the dialog.
        return DialogBoxParam(
            dialog, owner,
            [this, ignoresCancel](Window* box, std::uint32_t message, WPARAM wParam,
                                  LPARAM lParam) {
                switch (message) {
                    case WM_INITDIALOG:
                        // The combo box has no CBS_SORT, so the items keep this order: 0 is
                        // Freecell, 1 Klondike and 2 Spider. None is selected here, which is why a
                        // refused command leaves the text empty.
                        for (const char* item : {"Freecell", "Klondike", "Spider"}) {
                            SendDlgItemMessage(box, kCombo, CB_ADDSTRING, 0,
                                               reinterpret_cast<LPARAM>(item));
                        }
                        // No tab is selected explicitly; the first one inserted is the current
                        // one, so a refused command leaves tab 0.
                        for (int index = 0; index < 3; ++index) {
                            TabItem tab{TCIF_TEXT, "Tab", 0};
                            SendDlgItemMessage(box, kTabs, TCM_INSERTITEM,
                                               static_cast<WPARAM>(index),
                                               reinterpret_cast<LPARAM>(&tab));
                        }
                        return true;
                    case WM_COMMAND:
                        heard.push_back({LoWord(wParam), HiWord(wParam)});
                        // A Cancel that is ignored has already been logged above, so the test can
                        // tell that it arrived although the dialog stays open.
                        if (LoWord(wParam) == IDOK ||
                            (LoWord(wParam) == IDCANCEL && !ignoresCancel)) {
                            EndDialog(box, LoWord(wParam));
                        }
                        return true;
                    case WM_NOTIFY: {
                        const auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
                        // The notification is stored in the same form as a command, so one list
                        // shows both kinds in the order they came.
                        heard.push_back(
                            {static_cast<int>(header->idFrom), static_cast<int>(header->code)});
                        return true;
                    }
                    default:
                        return false;
                }
            });
    }

    // Members are destroyed in reverse order, so the window goes before the device it was created
    // on.
    HeadlessDevice device;
    RecordingWindow main{"Main"};
    std::vector<Heard> heard;
};

// Each command tells the dialog what the control's own input would, and only when it changed
// something.
TEST_F(DialogCommandsTest, SelectionsTellTheDialogOnlyWhenTheyTookPlace) {
    struct Case {
        const char* name;
        std::function<bool(Window*)> command;
        // Both the value the command must return and whether the dialog must hear of a change.
        bool taken;
        std::string comboText;  // the combo box's selected item afterwards
        int tab;                // the selected tab afterwards
    };
    // The string is matched by its beginning and without regard to case: "kl" finds Klondike. The
    // index cases try 3 and -1, just outside the three entries on either side.
    const Case cases[] = {
        {"string", [](Window* d) { return SelectComboString(d, kCombo, "kl"); }, true, "Klondike",
         0},
        {"no such string", [](Window* d) { return SelectComboString(d, kCombo, "Pyramid"); }, false,
         "", 0},
        {"index", [](Window* d) { return SelectComboIndex(d, kCombo, 2); }, true, "Spider", 0},
        {"index past the end", [](Window* d) { return SelectComboIndex(d, kCombo, 3); }, false, "",
         0},
        {"negative index", [](Window* d) { return SelectComboIndex(d, kCombo, -1); }, false, "", 0},
        {"tab", [](Window* d) { return SelectTab(d, kTabs, 2); }, true, "", 2},
        {"tab past the end", [](Window* d) { return SelectTab(d, kTabs, 3); }, false, "", 0},
        {"negative tab", [](Window* d) { return SelectTab(d, kTabs, -1); }, false, "", 0},
        {"no such control", [](Window* d) { return SelectTab(d, 4242, 1); }, false, "", 0},
    };
    const Heard kComboChange{kCombo, CBN_SELCHANGE};
    // Cast to int just as the procedure casts the code it logs, so that the two compare equal.
    const Heard kTabChange{kTabs, static_cast<int>(TCN_SELCHANGE)};
    for (const Case& c : cases) {
        // The list belongs to the fixture and would otherwise still hold the previous case's
        // entries.
        heard.clear();
        std::string comboText;
        // No tab has this index, so a step that never ran cannot pass for one that read tab 0.
        int tab = -1;
        // The step holds references to locals of this iteration; that works because Run consumes
        // it before the iteration ends.
        Step([&] {
            Window* dialog = ActiveDialog();
            EXPECT_EQ(c.command(dialog), c.taken);
            comboText = GetDlgItemText(dialog, kCombo);
            tab = static_cast<int>(SendDlgItemMessage(dialog, kTabs, TCM_GETCURSEL, 0, 0));
        });
        Step([&] { device.ClickControl(IDOK); });
        Run("Selections", false, main.window);
        std::vector<Heard> expected;
        if (c.taken) {
            // The expected tab tells the two kinds of case apart, so a successful tab case has to
            // select a tab other than 0.
            expected.push_back(c.tab != 0 ? kTabChange : kComboChange);
        }
        expected.push_back({IDOK, BN_CLICKED});
        EXPECT_EQ(heard, expected) << c.name;
        EXPECT_EQ(comboText, c.comboText) << c.name;
        EXPECT_EQ(tab, c.tab) << c.name;
    }
}

TEST_F(DialogCommandsTest, AClickLandsOnTheControlsCentre) {
    Step([&] {
        const auto centre = ControlCentre(ActiveDialog(), kButton);
        ASSERT_TRUE(centre);
        device.GetDesktop().InjectStylusDown(*centre);
        device.GetDesktop().InjectStylusUp(*centre);
    });
    // The button clicked before does not end the dialog, so it is still open here and an unknown
    // id is the reason for the empty result.
    Step([&] { EXPECT_FALSE(ControlCentre(ActiveDialog(), 4242)); });
    Step([&] { device.ClickControl(IDOK); });
    Run("Click", false, main.window);
    EXPECT_EQ(heard, (std::vector<Heard>{{kButton, BN_CLICKED}, {IDOK, BN_CLICKED}}));
}

// A dialog over a dialog, the top one ignoring Cancel as About does: closing takes one step for
// each request, the top one first, and ends with no dialog open.
TEST_F(DialogCommandsTest, ClosingCancelsEachDialogAndDestroysTheOneThatIgnoredIt) {
    std::vector<std::string> actedOn;
    Window* last = nullptr;
    // Each call passes on the dialog that the previous call acted on. Meeting the same dialog on
    // top again means it ignored the request, so it is destroyed: null then About cancels, About
    // then About destroys, About then Options cancels, and Options then no dialog returns null.
    const auto step = [&] {
        Window* top = ActiveDialog();
        actedOn.push_back(top != nullptr ? GetWindowText(top) : "none");
        last = CloseDialogStep(last);
        EXPECT_EQ(last, top);
    };
    // Starts at a value other than the expected 0, so the check fails if the inner dialog never
    // ran.
    LPARAM innerResult = -1;
    // This step runs inside the loop of Options. The two steps it queues are taken by the loop of
    // About, which Run starts, and the third is queued only after About has gone, so it reaches
    // Options.
    Step([&] {
        Step(step);  // asks About to cancel: it ignores that
        Step(step);  // destroys About
        innerResult = Run("About", true, ActiveDialog());
        Step(step);  // cancels Options, which ends its loop
    });
    const LPARAM outerResult = Run("Options", false, main.window);
    // About was destroyed without a call to EndDialog, so its result is 0 and not a button's id.
    EXPECT_EQ(innerResult, 0);  // nothing chosen
    EXPECT_EQ(outerResult, IDCANCEL);
    step();
    EXPECT_EQ(actedOn, (std::vector<std::string>{"About", "About", "Options", "none"}));
    // One Cancel came from each dialog; destroying About sent it no second command.
    EXPECT_EQ(heard, (std::vector<Heard>{{IDCANCEL, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
}

}  // namespace
}  // namespace quinterra
