/*
 * Drives the shell parts around a main window on the headless device: the menu bar and its pop-up,
 * accelerators, message boxes and dialogs. Input comes from direct calls such as Tap and
 * ChooseMenu, or from steps queued on the back end that run when a message loop waits for input.
 * DialogBoxParam and MessageBox block, so steps, hooks and listeners must be in place before the
 * call. A dialog that nothing closes ends when the input runs out, which several tests rely on.
 */
#include "RecordingWindow.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr int kAbout = 40003;
constexpr int kDeal = 40005;
constexpr int kExit = 40006;

MenuBarDescription GameMenu() {
    return {40001, "Menu", {"Menu", {{"About", kAbout}, {"Deal", kDeal}, {"Exit", kExit}}}};
}

class ShellTest : public ::testing::Test {
protected:
    // Takes the low word alone, because the high word tells where a command came from:
    // accelerators put 1 there.
    std::vector<int> Commands(const RecordingWindow& window) const {
        std::vector<int> ids;
        for (const Received& r : window.Only({WM_COMMAND})) {
            ids.push_back(LoWord(r.wParam));
        }
        return ids;
    }

    // Must stay declared before main: members are built in this order, and main's initialiser asks
    // for the work area and creates a window.
    HeadlessDevice device;
    RecordingWindow main{"Main", GetWorkArea(), CS_DBLCLKS};
};

TEST_F(ShellTest, TheMenuBarSitsAtTheBottomAndTheMainWindowMakesRoomForIt) {
    Window* bar = SHCreateMenuBar({main.window, GameMenu()});
    ASSERT_NE(bar, nullptr);
    Rect barRect;
    Rect windowRect;
    GetWindowRect(bar, barRect);
    GetWindowRect(main.window, windowRect);
    EXPECT_EQ(barRect, (Rect{0, 294, 240, 320}));
    // Creating the bar leaves the window's size alone, so the test gives up the space itself: 294
    // pixels of height less the bar's 26 leave the 268 expected below.
    MoveWindow(main.window, windowRect.left, windowRect.top, windowRect.Width(),
               windowRect.Height() - barRect.Height(), false);
    Rect client;
    GetClientRect(main.window, client);
    EXPECT_EQ(client, (Rect{0, 0, 240, 268}));
    EXPECT_EQ(GetForegroundWindow(), main.window);
    EXPECT_EQ(SHCreateMenuBar({nullptr, GameMenu()}), nullptr);
    // The bar belongs to its window and goes with it.
    DestroyWindow(main.window);
    EXPECT_FALSE(IsWindow(bar));
}

TEST_F(ShellTest, TheMenuButtonOpensThePopUpWhoseItemsSendCommands) {
    Window* bar = SHCreateMenuBar({main.window, GameMenu()});
    ASSERT_TRUE(device.ChooseMenu(kDeal));
    ASSERT_TRUE(device.ChooseMenu(kExit));
    EXPECT_EQ(Commands(main), (std::vector<int>{kDeal, kExit}));
    EXPECT_FALSE(device.ChooseMenu(12345));
    // A press beside the open pop-up closes it and reaches nobody.
    device.Tap(bar, {10, 13});
    main.log.clear();
    device.Tap(main.window, {200, 20});
    EXPECT_EQ(main.Count(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Commands(main), std::vector<int>{});
    // With the pop-up gone the same tap gets through. The class has CS_DBLCLKS, yet the press must
    // arrive as a plain WM_LBUTTONDOWN.
    device.Tap(main.window, {200, 20});
    EXPECT_EQ(main.Count(WM_LBUTTONDOWN), 1);
}

TEST_F(ShellTest, TheMenuBarIsBlockedWhileAMessageBoxIsUp) {
    SHCreateMenuBar({main.window, GameMenu()});
    // Starts as true so that the test also fails if the listener is not called.
    bool chosen = true;
    device.Backend().SetMessageBoxListener(
        [&](const std::string&) { chosen = device.ChooseMenu(kDeal); });
    MessageBox(main.window, "You loose!", "Quinterra");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(Commands(main), std::vector<int>{});
}

TEST_F(ShellTest, AcceleratorsNeedTheControlKeyAsWritten) {
    const AcceleratorTable table{{'A', true, kAbout}, {'Q', true, IDOK}};
    device.Backend().QueueStep([&] { device.Key('A', true); });
    device.Backend().QueueStep([&] { device.Key('A', false); });
    device.Backend().QueueStep([&] { device.Key('Q', true); });
    Message message;
    // Runs until the three steps are used up and GetMessage returns false. A translated key must
    // not be dispatched as well, or main would log a WM_KEYDOWN besides the command.
    while (GetMessage(message)) {
        if (!TranslateAccelerator(message.window, table, message)) {
            DispatchMessage(message);
        }
    }
    const auto seen = main.Only({WM_COMMAND, WM_KEYDOWN});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (Received{WM_COMMAND, MakeWParam(kAbout, 1), 0}));
    EXPECT_EQ(seen[1], (Received{WM_KEYDOWN, 'A', 0}));
    EXPECT_EQ(seen[2], (Received{WM_COMMAND, MakeWParam(IDOK, 1), 0}));
}

TEST_F(ShellTest, AMessageBoxIsRecordedAndAnsweredWithOk) {
    std::vector<std::string> heard;
    device.Backend().SetMessageBoxListener([&](const std::string& text) {
        heard.push_back(text);
        EXPECT_NE(ActiveDialog(), nullptr);
        // Only a box with an owner disables it.
        EXPECT_EQ(IsWindowEnabled(main.window), text == "out of memory");
    });
    EXPECT_EQ(MessageBox(main.window, "You won!\nBest time!", "Quinterra"), IDOK);
    // The headless back end answers OK even where Cancel is offered.
    EXPECT_EQ(MessageBox(main.window, "Resign this game?", "Quinterra", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "out of memory", "", MB_OK), IDOK);
    EXPECT_EQ(
        device.Backend().MessageBoxes(),
        (std::vector<std::string>{"You won!\nBest time!", "Resign this game?", "out of memory"}));
    EXPECT_EQ(heard, device.Backend().MessageBoxes());
    EXPECT_EQ(ActiveDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main.window));
    EXPECT_EQ(GetForegroundWindow(), main.window);
}

TEST_F(ShellTest, AMessageBoxOverADialogDisablesOnlyTheDialogUntilItIsAnswered) {
    constexpr int kClear = 1011;
    std::vector<std::string> seen;
    device.Backend().SetMessageBoxListener([&](const std::string&) {
        Window* box = ActiveDialog();
        // The parent of the box is its owner, here the dialog beneath it.
        Window* dialog = GetParent(box);
        seen.push_back(GetWindowText(dialog) +
                       (IsWindowEnabled(dialog) ? " enabled" : " disabled"));
    });
    // The first click makes the dialog procedure open a message box, whose listener records the
    // disabled state. By the second step the box has been answered and ActiveDialog is the
    // Statistics dialog again.
    device.Backend().QueueStep([&] { device.ClickControl(kClear); });
    device.Backend().QueueStep([&] {
        seen.push_back(GetWindowText(ActiveDialog()) +
                       (IsWindowEnabled(ActiveDialog()) ? " enabled" : " disabled"));
        device.ClickControl(IDOK);
    });
    const LPARAM result = DialogBoxParam(
        {"Statistics",
         120,
         60,
         {{kClear, ControlKind::PushButton, "Clear", 10, 30, 40, 14},
          {IDOK, ControlKind::PushButton, "Ok", 60, 30, 40, 14}}},
        main.window, [](Window* dialog, std::uint32_t message, WPARAM wParam, LPARAM) {
            if (message == WM_COMMAND && LoWord(wParam) == kClear) {
                MessageBox(dialog, "Cleared", "Quinterra");
            } else if (message == WM_COMMAND && LoWord(wParam) == IDOK) {
                EndDialog(dialog, 3);
            }
            return message == WM_INITDIALOG || message == WM_COMMAND;
        });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"Statistics disabled", "Statistics enabled"}));
    EXPECT_TRUE(IsWindowEnabled(main.window));
}

TEST_F(ShellTest, AMessageBoxFromATimerTickIsAnsweredAndTheTimerGoesOn) {
    SetTimer(main.window, 1, 30);
    int ticks = 0;
    main.hook = [&](Window* window, std::uint32_t message, WPARAM, LPARAM) {
        // The counter is raised for WM_TIMER alone, because && stops at a false left side. The
        // second tick merely posts a message; the box opens when that message is handled, and all
        // four ticks must still be counted.
        if (message == WM_TIMER && ++ticks == 2) {
            PostMessage(window, WM_USER + 1, 0, 0);
        } else if (message == WM_USER + 1) {
            MessageBox(window, "You won!", "Quinterra");
        }
        return false;
    };
    device.Tick(4);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(device.Backend().MessageBoxes(), (std::vector<std::string>{"You won!"}));
}

TEST_F(ShellTest, DialogsComeFromDialogUnitsAndShowTheirCaptionInTheTitleBar) {
    // The sizing test below turns 100 by 40 units into 150 by 70 pixels, or 1.5 pixels per unit
    // across and 1.75 down. So 151 by 157 units give about 226 by 275 pixels, inside the 240 by
    // 294 work area and above the lower bound of 240 * 9 / 10 = 216.
    const Rect largest = DialogUnitsToPixels({0, 0, 151, 157});
    const Rect work = GetWorkArea();
    EXPECT_LE(largest.Width(), work.Width());
    EXPECT_LE(largest.Height(), work.Height());
    EXPECT_GE(largest.Width(), work.Width() * 9 / 10);
    std::string titleDuring;
    LPARAM initParam = 0;
    device.Backend().QueueStep([&] { titleDuring = device.Backend().Title(); });
    DialogBoxParam(
        {"Spider options", 151, 157, {}}, main.window,
        [&](Window*, std::uint32_t message, WPARAM, LPARAM lParam) {
            if (message == WM_INITDIALOG) {
                initParam = lParam;
            }
            return message == WM_INITDIALOG;
        },
        99);
    EXPECT_EQ(initParam, 99);
    EXPECT_EQ(titleDuring, "Spider options");
    EXPECT_EQ(device.Backend().Title(), "Main");
}

TEST_F(ShellTest, TheShellSizesDialogsToTheWorkAreaOrAboveTheMenuBar) {
    struct Case {
        std::uint32_t flags;
        Rect expected;
    };
    // SHIDIF_SIZEDLG alone stops at 294, where a menu bar begins. Without a size flag the dialog
    // keeps its own size: left is (240 - 150) / 2 = 45 and top is 26 + (294 - 70) / 2 = 138.
    const Case cases[] = {
        {SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN, {0, 26, 240, 320}},
        {SHIDIF_SIZEDLG, {0, 26, 240, 294}},
        // 100 x 40 units make 150 x 70 pixels, centred in the work area.
        {SHIDIF_SIPDOWN, {45, 138, 195, 208}},
    };
    for (const Case& c : cases) {
        Rect rect;
        DialogBoxParam({"Sized", 100, 40, {}}, main.window,
                       [&](Window* box, std::uint32_t message, WPARAM, LPARAM) {
                           if (message == WM_INITDIALOG) {
                               EXPECT_TRUE(SHInitDialog(box, c.flags));
                               GetWindowRect(box, rect);
                           }
                           return message == WM_INITDIALOG;
                       });
        EXPECT_EQ(rect, c.expected) << "flags " << c.flags;
    }
    // The main window is not a dialog, so the call is refused.
    EXPECT_FALSE(SHInitDialog(main.window, SHIDIF_SIZEDLGFULLSCREEN));
}

TEST_F(ShellTest, InputEndingInADialogEndsItWithZeroAndQuitsTheOuterLoop) {
    // A start value of -1 cannot be mistaken for the 0 expected when the input ends.
    LPARAM result = -1;
    main.hook = [&](Window* window, std::uint32_t message, WPARAM, LPARAM) {
        if (message == WM_USER) {
            result = DialogBoxParam({"Open", 50, 50, {}}, window,
                                    [](Window*, std::uint32_t, WPARAM, LPARAM) { return false; });
        }
        return false;
    };
    PostMessage(main.window, WM_USER, 0, 0);
    Message message;
    int loops = 0;
    // The posted WM_USER is the one message dispatched here. Its handler runs the dialog's inner
    // loop, which meets the end of the input; the outer loop must learn of it too, so the next
    // GetMessage returns false with WM_QUIT in message.
    while (GetMessage(message)) {
        DispatchMessage(message);
        ++loops;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(ShellTest, EndDialogDuringInitialisationSkipsTheLoop) {
    int waits = 0;
    // Counts how often a loop asks for input. A count of 0 after the call shows that the dialog
    // ended without waiting once.
    device.Backend().SetInputSource([&] {
        ++waits;
        return false;
    });
    const LPARAM result = DialogBoxParam({"Quick", 50, 50, {}}, main.window,
                                         [](Window* box, std::uint32_t message, WPARAM, LPARAM) {
                                             if (message == WM_INITDIALOG) {
                                                 EndDialog(box, 5);
                                             }
                                             return true;
                                         });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(waits, 0);
    EXPECT_FALSE(EndDialog(main.window, 1));
}

}  // namespace
}  // namespace quinterra
