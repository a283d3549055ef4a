/*
 * Drives the controls of modal dialogs with simulated stylus and key input and checks their state
 * and what they report. A test queues steps and then blocks in Run or DialogBoxParam, whose loop
 * plays them against the open dialog. In Run, the init callback fills the controls on
 * WM_INITDIALOG, the procedure logs commands and notifications in the fixture, and the result
 * callback reads the controls on OK while they still exist. The logs and the locals filled by the
 * steps are compared after the dialog has closed.
 */
#include "RecordingWindow.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PopupList.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr int kDrawOne = 1016;
constexpr int kDrawThree = 1017;
constexpr int kStandard = 1018;
constexpr int kVegas = 1019;
constexpr int kNone = 1020;
constexpr int kTiming = 1021;
constexpr int kHiddenBox = 1022;
constexpr int kDisabledBox = 1023;
constexpr int kNumber = 1002;
constexpr int kCombo = 1013;
constexpr int kTabs = 1028;
constexpr std::uint32_t kShown = WS_VISIBLE;

// Builds a control in a column with a fixed left edge, width and height, so that the templates
// below state only the vertical position. The default style is visible and starts no group.
ControlTemplate Item(int id, ControlKind kind, std::string text, int y,
                     std::uint32_t style = kShown) {
    return {id, kind, std::move(text), 10, y, 100, 10, style};
}

// Runs a dialog over a main window with steps queued by the test; the procedure logs the
// commands and notifications it hears and ends on OK or Cancel with a value that the test
// computes from the controls.
class DialogControlsTest : public ::testing::Test {
protected:
    using Init = std::function<void(Window*)>;
    using Result = std::function<LPARAM(Window*)>;

    // An empty init leaves the controls as the template made them. An empty result makes OK return
    // 1, and Cancel returns -1 without asking result, so a test that needs the controls' state on
    // Cancel has to bring its own procedure.
    LPARAM Run(const DialogTemplate& dialog, Init init, Result result) {
        return DialogBoxParam(
            dialog, main.window,
            [&, init, result](Window* box, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
                switch (message) {
                    case WM_INITDIALOG:
                        if (init) {
                            init(box);
                        }
                        return true;
                    case WM_COMMAND:
                        // Logged before the dialog ends, so the command that closes it is in the
                        // list too.
                        commands.push_back({LoWord(wParam), HiWord(wParam)});
                        if (LoWord(wParam) == IDOK) {
                            // The callback is evaluated before EndDialog is called, while the
                            // controls can still be read.
                            EndDialog(box, result ? result(box) : 1);
                        } else if (LoWord(wParam) == IDCANCEL) {
                            EndDialog(box, -1);
                        }
                        return true;
                    case WM_NOTIFY: {
                        const auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
                        // The header is copied, as the list is read long after the message has
                        // been handled.
                        notifications.push_back(*header);
                        return true;
                    }
                    default:
                        return false;
                }
            });
    }
    // Queues a step for the dialog's loop; steps run in queue order, so they are queued before the
    // dialog is opened.
    void Step(std::function<void()> step) { device.Backend().QueueStep(std::move(step)); }

    struct Command {
        int id;
        int code;
        friend bool operator==(const Command&, const Command&) = default;
    };

    HeadlessDevice device;
    RecordingWindow main{"Main"};
    std::vector<Command> commands;
    std::vector<NotifyHeader> notifications;
};

TEST_F(DialogControlsTest, RadioGroupsAndCheckBoxesAreDrivenToAResult) {
    // A group runs from a control with WS_GROUP up to the next one that has it. Draw one and Draw
    // three form one group, Standard, Vegas and None another, and the mark on Timing ends the
    // second. Hidden has style 0 and so lacks WS_VISIBLE.
    const DialogTemplate options{
        "Options",
        140,
        150,
        {
            {kNoControlId, ControlKind::GroupBox, "Draw", 4, 4, 130, 40, kShown | WS_GROUP},
            Item(kDrawOne, ControlKind::RadioButton, "Draw one", 16, kShown | WS_GROUP),
            Item(kDrawThree, ControlKind::RadioButton, "Draw three", 28),
            {kNoControlId, ControlKind::GroupBox, "Scoring", 4, 46, 130, 52, kShown | WS_GROUP},
            Item(kStandard, ControlKind::RadioButton, "Standard", 58, kShown | WS_GROUP),
            Item(kVegas, ControlKind::RadioButton, "Vegas", 70),
            Item(kNone, ControlKind::RadioButton, "None", 82),
            Item(kTiming, ControlKind::CheckBox, "Timing", 102, kShown | WS_GROUP),
            Item(kHiddenBox, ControlKind::CheckBox, "Hidden", 114, 0),
            Item(kDisabledBox, ControlKind::CheckBox, "Disabled", 126, kShown | WS_DISABLED),
            {IDOK, ControlKind::PushButton, "Ok", 45, 134, 50, 14, kShown | BS_DEFPUSHBUTTON},
        }};
    Step([&] { device.ClickControl(kDrawThree); });
    Step([&] { device.ClickControl(kNone); });
    // The box starts unchecked and each click toggles it: on, off and on again, so three clicks
    // leave it checked.
    Step([&] { device.ClickControl(kTiming); });
    Step([&] { device.ClickControl(kTiming); });
    Step([&] { device.ClickControl(kTiming); });
    // Hidden and disabled controls take no stylus input.
    Step([&] { device.ClickControl(kHiddenBox); });
    Step([&] { device.ClickControl(kDisabledBox); });
    Step([&] { device.ClickControl(IDOK); });
    std::vector<bool> seen;
    const LPARAM result = Run(
        options,
        [](Window* box) {
            // Checks the last id given and clears the others between the first two. The groups
            // start at Draw one and Vegas, so the clicks have to move both selections.
            CheckRadioButton(box, kDrawOne, kDrawThree, kDrawOne);
            CheckRadioButton(box, kStandard, kNone, kVegas);
        },
        [&](Window* box) {
            for (int id : {kDrawOne, kDrawThree, kStandard, kVegas, kNone, kTiming, kHiddenBox,
                           kDisabledBox}) {
                // The states are collected in the order of this id list, which the expected values
                // follow.
                seen.push_back(IsDlgButtonChecked(box, id));
            }
            return 7;
        });
    EXPECT_EQ(result, 7);
    // Draw three, None and Timing are checked. A click in one group left the other alone, and the
    // hidden and disabled boxes stayed clear.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, true, true, false, false}));
    // Eight clicks give six commands, since those on the hidden and the disabled box report
    // nothing. The checks made in init are not reported either.
    EXPECT_EQ(commands, (std::vector<Command>{{kDrawThree, BN_CLICKED},
                                              {kNone, BN_CLICKED},
                                              {kTiming, BN_CLICKED},
                                              {kTiming, BN_CLICKED},
                                              {kTiming, BN_CLICKED},
                                              {IDOK, BN_CLICKED}}));
}

TEST_F(DialogControlsTest, RadioButtonsWithoutGroupMarksFormOneGroup) {
    // No control here carries WS_GROUP, so the three buttons have to exclude each other without
    // any mark.
    const DialogTemplate suits{"Spider options",
                               151,
                               157,
                               {Item(1025, ControlKind::RadioButton, "One suit", 15),
                                Item(1026, ControlKind::RadioButton, "Two suits", 25),
                                Item(1027, ControlKind::RadioButton, "Four suits", 35),
                                {IDOK, ControlKind::PushButton, "Ok", 45, 122, 50, 14}}};
    // The selection goes from the first button, checked in init, to the second and then the third.
    Step([&] { device.ClickControl(1026); });
    Step([&] { device.ClickControl(1027); });
    Step([&] { device.ClickControl(IDOK); });
    const LPARAM result = Run(
        suits, [](Window* box) { CheckDlgButton(box, 1025, true); },
        [](Window* box) {
            // The weights 1, 2 and 4 give every combination its own sum. The result 4 means that
            // the third button alone is checked; had the earlier ones stayed checked, it would be
            // 7.
            return IsDlgButtonChecked(box, 1025) * 1 + IsDlgButtonChecked(box, 1026) * 2 +
                   IsDlgButtonChecked(box, 1027) * 4;
        });
    EXPECT_EQ(result, 4);
}

TEST_F(DialogControlsTest, ADigitsOnlyEditWithALimitTakesTypingSelectionAndBackspace) {
    const DialogTemplate number{
        "Game number",
        120,
        60,
        {{kNumber, ControlKind::Edit, "", 10, 10, 60, 12, kShown | WS_BORDER | ES_NUMBER},
         {IDOK, ControlKind::PushButton, "Ok", 10, 30, 40, 14}}};
    std::vector<std::string> texts;
    const auto text = [&] { texts.push_back(GetDlgItemText(device.Dialog(), kNumber)); };
    // The letter, the sign and the space are refused, which leaves 1234; the limit of four is then
    // reached, so 5 and 6 are dropped.
    Step([&] { device.Type("12a-34 56"); });
    Step(text);
    // Selects from position 1 up to but not including 3, the "23" of 1234. Typing 9 replaces it
    // and gives 194, with the caret behind the 9.
    Step([&] { SendDlgItemMessage(device.Dialog(), kNumber, EM_SETSEL, 1, 3); });
    Step([&] { device.Type("9"); });
    Step(text);
    // Backspace removes the 9 and leaves 14 with the caret between the digits. Left moves it to
    // the front, and Delete takes the 1, so 4 remains.
    Step([&] { device.Key(VK_BACK); });
    Step([&] { device.Key(VK_LEFT); });
    Step([&] { device.Key(VK_DELETE); });
    Step(text);
    // An end of -1 selects the whole text, so the next digit replaces it.
    Step([&] { SendDlgItemMessage(device.Dialog(), kNumber, EM_SETSEL, 0, -1); });
    // This replacement is one change. With the four digits, the 9, Backspace and Delete it makes
    // the eight EN_CHANGE counted at the end; refused characters and the Left key add none.
    Step([&] { device.Type("7"); });
    Step(text);
    // Enter clicks Ok although the edit has the focus and Ok is not marked as the default button.
    Step([&] { device.Key(VK_RETURN); });
    const LPARAM result = Run(
        number,
        [](Window* box) {
            // The limit is set before any step runs, and the focus sends the typed keys to the
            // edit.
            SendDlgItemMessage(box, kNumber, EM_LIMITTEXT, 4, 0);
            SetFocus(GetDlgItem(box, kNumber));
        },
        [](Window* box) { return std::stol(GetDlgItemText(box, kNumber, 19)); });
    // Letters and signs are refused, and typing stops at the limit of four characters.
    EXPECT_EQ(texts, (std::vector<std::string>{"1234", "194", "4", "7"}));
    EXPECT_EQ(result, 7);
    EXPECT_EQ(commands.back(), (Command{IDOK, BN_CLICKED}));
    // Each change of the text is reported.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), Command{kNumber, EN_CHANGE}), 8);
}

TEST_F(DialogControlsTest, TextSetByProgramIsTakenWholeAndReadBackWithAMaximum) {
    const DialogTemplate number{
        "Game number",
        120,
        60,
        {{kNumber, ControlKind::Edit, "", 10, 10, 60, 12, kShown | WS_BORDER | ES_NUMBER}}};
    // Seven digits are set against a typing limit of four: the limit holds for typing and not for
    // text set by program.
    Step([&] { device.SetControlText(kNumber, "1234567"); });
    // Escape yields IDCANCEL although the template has no button with that id.
    Step([&] { device.Key(VK_ESCAPE); });
    std::string read;
    // Run would end on Cancel without reading the text, so this test uses a procedure of its own.
    DialogBoxParam(number, main.window,
                   [&](Window* box, std::uint32_t message, WPARAM wParam, LPARAM) {
                       if (message == WM_INITDIALOG) {
                           SendDlgItemMessage(box, kNumber, EM_LIMITTEXT, 4, 0);
                       } else if (message == WM_COMMAND && LoWord(wParam) == IDCANCEL) {
                           // The maximum counts characters without a terminator: 5 yields 12345,
                           // one more than the typing limit allows.
                           read = GetDlgItemText(box, kNumber, 5);
                           EndDialog(box, 0);
                       }
                       return true;
                   });
    EXPECT_EQ(read, "12345");
}

TEST_F(DialogControlsTest, ASortedComboBoxKeepsItemDataAndSelectsByString) {
    const DialogTemplate variation{
        "Select Variation",
        120,
        80,
        {{kCombo, ControlKind::ComboBox, "", 10, 10, 80, 60, kShown | CBS_SORT},
         {IDOK, ControlKind::PushButton, "Ok", 10, 50, 40, 14}}};
    std::vector<LRESULT> added;
    std::vector<std::string> selected;
    // Reads the combo box's text, which is its selected item.
    const auto record = [&] { selected.push_back(GetDlgItemText(device.Dialog(), kCombo)); };
    // A real tap opens the list; a tap on its second item chooses it.
    Step([&] { device.ClickControl(kCombo); });
    // The point is relative to the combo box. The list opens below it, so its closed height plus
    // one row of 18 and half a row of 9 hits the middle of the second row, which is Klondike in
    // sorted order.
    Step([&] {
        Window* combo = GetDlgItem(device.Dialog(), kCombo);
        Rect rect;
        GetWindowRect(combo, rect);
        device.Tap(combo, {10, rect.Height() + 18 + 9});
    });
    Step(record);
    // A string that matches nothing is refused and reports no change; "spi" then finds Spider by
    // its beginning, whatever the case.
    Step([&] { EXPECT_FALSE(device.SelectComboString(kCombo, "Pyramid")); });
    Step([&] { EXPECT_TRUE(device.SelectComboString(kCombo, "spi")); });
    Step(record);
    Step([&] { device.ClickControl(IDOK); });
    const LPARAM result = Run(
        variation,
        [&](Window* box) {
            // Deliberately unsorted. Spider goes in at 0, Freecell at 0 before it, and Klondike at
            // 1 between the two, which gives the indices 0, 0 and 1.
            const std::pair<const char*, int> games[] = {
                {"Spider", 3}, {"Freecell", 1}, {"Klondike", 2}};
            for (const auto& [name, type] : games) {
                const LRESULT index = SendDlgItemMessage(box, kCombo, CB_ADDSTRING, 0,
                                                         reinterpret_cast<LPARAM>(name));
                added.push_back(index);
                // The index returned by the insertion is used at once, because a later insertion
                // may move the item. The data has to move with it: Spider gets 3 at index 0 and
                // ends at index 2.
                SendDlgItemMessage(box, kCombo, CB_SETITEMDATA, static_cast<WPARAM>(index), type);
            }
            // Adding items selects none of them.
            EXPECT_EQ(SendDlgItemMessage(box, kCombo, CB_GETCURSEL, 0, 0), CB_ERR);
            EXPECT_EQ(SendDlgItemMessage(box, kCombo, CB_SELECTSTRING, 0,
                                         reinterpret_cast<LPARAM>("Freecell")),
                      0);
            // With three items index 5 does not exist, which is reported as CB_ERR.
            EXPECT_EQ(SendDlgItemMessage(box, kCombo, CB_GETITEMDATA, 5, 0), CB_ERR);
        },
        [](Window* box) {
            // Goes from the selected index to the item's data, so Spider at index 2 yields 3.
            const LRESULT index = SendDlgItemMessage(box, kCombo, CB_GETCURSEL, 0, 0);
            return SendDlgItemMessage(box, kCombo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
        });
    EXPECT_EQ(added, (std::vector<LRESULT>{0, 0, 1}));
    EXPECT_EQ(selected, (std::vector<std::string>{"Klondike", "Spider"}));
    EXPECT_EQ(result, 3);
    // Two changes are reported, for the tap on Klondike and the step that selected Spider.
    // CB_SELECTSTRING in init selected Freecell without a report.
    EXPECT_EQ(commands, (std::vector<Command>{
                            {kCombo, CBN_SELCHANGE}, {kCombo, CBN_SELCHANGE}, {IDOK, BN_CLICKED}}));
}

// A control that holds the stylus from the press on hears where it is let go, left of or above
// the control too: only a release on the control itself counts.
TEST_F(DialogControlsTest, AStylusLetGoLeftOfOrAboveTheControlItWasPressedOnChoosesNothing) {
    constexpr int kClear = 1011;
    const DialogTemplate dialog{"Dialog",
                                120,
                                80,
                                {{kClear, ControlKind::PushButton, "Clear", 10, 10, 40, 14},
                                 {kCombo, ControlKind::ComboBox, "", 10, 30, 80, 60},
                                 {IDOK, ControlKind::PushButton, "Ok", 60, 10, 40, 14}}};
    const auto pressAndLetGo = [&](int id, Point press, Point release) {
        // The parameters are copied into the step because it runs long after this call has
        // returned.
        Step([&, id, press, release] {
            Window* control = GetDlgItem(device.Dialog(), id);
            device.Down(control, press);
            // The move comes before the release, so the control learns that the stylus has left
            // while it is still down.
            device.Move(control, release);
            device.Up(control, release);
        });
    };
    // Just left of the button, just above it, far up and left of it, and then on it.
    for (const Point release : {Point{-1, 5}, Point{5, -1}, Point{-200, -100}, Point{6, 6}}) {
        // Each press lands inside the button, so the release point alone decides. Only {6, 6} lies
        // on the button, hence a single click in the log.
        pressAndLetGo(kClear, {5, 5}, release);
    }
    // The list opens below the combo box at its left edge; its second item lies 27 pixels down.
    Step([&] { device.ClickControl(kCombo); });
    Step([&] {
        Window* combo = GetDlgItem(device.Dialog(), kCombo);
        Rect rect;
        GetWindowRect(combo, rect);
        // The closed height and one row lead to the top of the second row, and 9 more to its
        // middle.
        const int secondItem = rect.Height() + PopupList::kRowHeight + 9;
        device.Down(combo, {10, secondItem});
        // The height stays that of the second row, so the release misses the list by its
        // horizontal position alone.
        device.Move(combo, {-5, secondItem});
        device.Up(combo, {-5, secondItem});
    });
    Step([&] { device.ClickControl(IDOK); });
    std::string chosen;
    Run(
        dialog,
        [](Window* box) {
            for (const char* name : {"Freecell", "Klondike"}) {
                SendDlgItemMessage(box, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
            }
            // Starts on the first item, so that wrongly choosing the second would show in the
            // text.
            SendDlgItemMessage(box, kCombo, CB_SETCURSEL, 0, 0);
        },
        [&](Window* box) {
            chosen = GetDlgItemText(box, kCombo);
            return 1;
        });
    EXPECT_EQ(commands, (std::vector<Command>{{kClear, BN_CLICKED}, {IDOK, BN_CLICKED}}))
        << "only the release on the button clicks it";
    EXPECT_EQ(chosen, "Freecell") << "the list let go left of itself keeps the selection";
}

TEST_F(DialogControlsTest, ATabControlReportsSelectionChangesWithItsItemData) {
    const DialogTemplate statistics{
        "Dialog",
        146,
        152,
        {{kNoControlId, ControlKind::Static, "Best scores", 7, 18, 45, 8},
         {kTabs, ControlKind::Tab, "", 0, 0, 144, 132},
         {IDOK, ControlKind::PushButton, "Ok", 46, 135, 50, 14}}};
    std::vector<LPARAM> levels;
    // Asks for the current tab's index and then for that tab's item data; the mask restricts the
    // query to param.
    const auto level = [&] {
        Window* tabs = GetDlgItem(device.Dialog(), kTabs);
        TabItem item;
        item.mask = TCIF_PARAM;
        SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(SendMessage(tabs, TCM_GETCURSEL, 0, 0)),
                    reinterpret_cast<LPARAM>(&item));
        levels.push_back(item.param);
    };
    Step(level);
    // A tap on the second tab, then on the selected one (no change), then the driver's way.
    Step([&] { device.Tap(GetDlgItem(device.Dialog(), kTabs), {60, 8}); });
    Step([&] { device.Tap(GetDlgItem(device.Dialog(), kTabs), {60, 8}); });
    Step(level);
    // Index 2 is the last of the three tabs, so 3 is refused and leaves the selection where it
    // was.
    Step([&] { EXPECT_TRUE(device.SelectTab(kTabs, 2)); });
    Step([&] { EXPECT_FALSE(device.SelectTab(kTabs, 3)); });
    Step(level);
    Step([&] { device.ClickControl(IDOK); });
    Run(statistics,
        [](Window* box) {
            // The item data 1, 2 and 4 differ from the indices 0, 1 and 2, so returning an index
            // in place of the data would be noticed.
            const std::pair<const char*, LPARAM> tabs[] = {
                {"One Suit", 1}, {"Two Suits", 2}, {"Four Suits", 4}};
            int index = 0;
            for (const auto& [text, suits] : tabs) {
                TabItem item{TCIF_TEXT | TCIF_PARAM, text, suits};
                SendDlgItemMessage(box, kTabs, TCM_INSERTITEM, static_cast<WPARAM>(index++),
                                   reinterpret_cast<LPARAM>(&item));
            }
        },
        {});
    EXPECT_EQ(levels, (std::vector<LPARAM>{1, 2, 4}));
    // The first tap and the change to tab 2 notify. The tap on the tab already selected, the
    // refused index and the insertions do not.
    ASSERT_EQ(notifications.size(), 2u);
    for (const NotifyHeader& header : notifications) {
        EXPECT_EQ(header.code, TCN_SELCHANGE);
        EXPECT_EQ(header.idFrom, static_cast<std::uintptr_t>(kTabs));
    }
}

TEST_F(DialogControlsTest, EnterClicksTheDefaultButtonAndEscapeCancels) {
    struct Case {
        std::vector<ControlTemplate> controls;
        std::vector<int> keys;
        // The procedure ends the dialog on its first command, so the dialog's result is that
        // command's id.
        LPARAM expected;  // the id of the first command the dialog heard
    };
    const ControlTemplate ok{IDOK, ControlKind::PushButton, "Ok", 10, 10, 40, 14};
    const ControlTemplate clear{1011, ControlKind::PushButton,  "Clear", 60, 10, 40,
                                14,   kShown | BS_DEFPUSHBUTTON};
    const ControlTemplate disabledOk{IDOK, ControlKind::PushButton, "Ok", 10, 10, 40,
                                     14,   kShown | WS_DISABLED};
    // Ok answers Enter without being marked as default, but a button with BS_DEFPUSHBUTTON takes
    // precedence over it. A dialog with no controls at all still turns Enter into IDOK.
    const Case cases[] = {
        {{ok}, {VK_RETURN}, IDOK},
        {{ok, clear}, {VK_RETURN}, 1011},
        // A disabled default button ignores Enter.
        {{disabledOk}, {VK_RETURN, VK_ESCAPE}, IDCANCEL},
        {{ok}, {VK_ESCAPE}, IDCANCEL},
        {{}, {VK_RETURN}, IDOK},
    };
    for (const Case& c : cases) {
        // With two keys the second shows that the first did nothing: had Enter clicked the
        // disabled Ok, the result would be IDOK and not IDCANCEL.
        for (int key : c.keys) {
            // The key is copied, since the loop variable is gone by the time the step runs.
            Step([&, key] { device.Key(key); });
        }
        const LPARAM result =
            DialogBoxParam({"Keys", 120, 40, c.controls}, main.window,
                           [](Window* box, std::uint32_t message, WPARAM wParam, LPARAM) {
                               if (message == WM_COMMAND) {
                                   EXPECT_EQ(HiWord(wParam), BN_CLICKED);
                                   EndDialog(box, LoWord(wParam));
                               }
                               return true;
                           });
        EXPECT_EQ(result, c.expected) << "first key " << c.keys.front();
    }
}

TEST_F(DialogControlsTest, TheDialogDescribesItsControls) {
    const DialogTemplate options{
        "Spider options",
        151,
        157,
        {Item(1025, ControlKind::RadioButton, "One suit", 15),
         Item(1021, ControlKind::CheckBox, "Timing", 71, 0),
         {kNoControlId, ControlKind::GroupBox, "Difficulty", 5, 5, 94, 45},
         {kCombo, ControlKind::ComboBox, "", 10, 100, 60, 40},
         {IDOK, ControlKind::PushButton, "Ok", 45, 122, 50, 14, kShown | WS_DISABLED}}};
    std::optional<HeadlessDevice::DialogState> state;
    // The description is taken while the dialog is open and kept for the checks after it has
    // closed. No step ends this dialog; Run returns once the queued input has run out.
    Step([&] { state = device.DescribeDialog(); });
    Run(options,
        [](Window* box) {
            CheckDlgButton(box, 1025, true);
            SendDlgItemMessage(box, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Spider"));
            SendDlgItemMessage(box, kCombo, CB_SETCURSEL, 0, 0);
        },
        {});
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->caption, "Spider options");
    // The controls are listed in the order of the template, so the indices below are positions in
    // it.
    ASSERT_EQ(state->controls.size(), 5u);
    const auto& radio = state->controls[0];
    EXPECT_EQ(radio.id, 1025);
    EXPECT_EQ(HeadlessDevice::KindName(radio.kind), "radio");
    EXPECT_EQ(radio.text, "One suit");
    EXPECT_TRUE(radio.checked);
    // Timing was given style 0 and is listed all the same, marked as not visible.
    EXPECT_FALSE(state->controls[1].visible);
    EXPECT_EQ(HeadlessDevice::KindName(state->controls[2].kind), "groupbox");
    EXPECT_EQ(state->controls[2].id, kNoControlId);
    // A combo box is described by the text of its selected item.
    EXPECT_EQ(state->controls[3].text, "Spider");
    EXPECT_FALSE(state->controls[4].enabled);
    // With the dialog closed there is nothing left to describe.
    EXPECT_FALSE(device.DescribeDialog().has_value());
}

}  // namespace
}  // namespace quinterra
