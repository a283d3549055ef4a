/*
 * Drives the shell's dialogs on a headless device and checks the number each one answers.
 * RunShellDialog returns only once its dialog has closed, so a test queues the user's actions on
 * the backend first and then runs the dialog, which takes them in order. A run needs a step that
 * closes its dialog. The last test goes through AskResign, which shows the resign question only
 * for a game in progress.
 */
#include "ShellFixture.h"
#include "app/MainWindow.h"
#include "app/ShellCommands.h"
#include "app/ShellDialogs.h"
#include "app/ShellResources.h"
#include "game/GameName.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

using ShellDialogsTest = ShellFixture;

TEST_F(ShellDialogsTest, GameNumberDialogAnswersOnlyPositiveNumbers) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    // Reading stops at the first character that is no digit, so "12abc" gives 12. 2147483647 is
    // the largest number accepted; one more gives 0. The zero-padded 42 gives 0 because its digits
    // lie beyond the characters read.
    const std::vector<std::pair<std::string, int>> cases = {
        {"7", 7},
        {"1000000", 1000000},
        {"1234567", 1234567},
        {"2147483647", 2147483647},
        {"12abc", 12},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"-5", 0},
        // Beyond 32 bits: like no number at all.
        {"2147483648", 0},
        {"99999999999", 0},
        // Only the first 19 characters are read.
        {"0000000000000000000042", 0},
    };
    for (const auto& [text, answer] : cases) {
        // Clang 14 cannot capture a structured binding implicitly, so it is captured by name.
        device.Backend().QueueStep(
            [&, &typed = text] { device.SetControlText(IDC_GAME_NUMBER, typed); });
        device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
        // Both steps run before this returns, so the text they hold by reference is still alive.
        EXPECT_EQ(RunShellDialog(IDD_GAME_NUMBER, window), answer) << "'" << text << "'";
    }
    // A valid number is typed, so the 0 can come only from Cancel.
    device.Backend().QueueStep([&] { device.SetControlText(IDC_GAME_NUMBER, "12"); });
    device.Backend().QueueStep([&] { device.ClickControl(IDCANCEL); });
    EXPECT_EQ(RunShellDialog(IDD_GAME_NUMBER, window), 0) << "Cancel";
}

TEST_F(ShellDialogsTest, GameNumberDialogOpensWithTheLastNumberSelected) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    std::string text;
    bool focused = false;
    // Text and focus are read before the click, while the dialog and its controls still exist.
    const auto look = [&] {
        Window* dialog = ActiveDialog();
        text = GetDlgItemText(dialog, IDC_GAME_NUMBER);
        focused = GetFocus() == GetDlgItem(dialog, IDC_GAME_NUMBER);
        device.ClickControl(IDCANCEL);
    };

    device.Backend().QueueStep(look);
    RunShellDialog(IDD_GAME_NUMBER, window);
    EXPECT_EQ(text, "") << "before any deal";

    // Set directly, without a deal: the dialog takes its opening text from this variable.
    lastDealNumber = 5;
    device.Backend().QueueStep(look);
    RunShellDialog(IDD_GAME_NUMBER, window);
    EXPECT_EQ(text, "5");
    EXPECT_TRUE(focused);

    // Typing replaces the selected number.
    device.Backend().QueueStep([&] { device.Type("8"); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    // Were the 5 not selected, the typed 8 would join it and the answer would have two digits.
    EXPECT_EQ(RunShellDialog(IDD_GAME_NUMBER, window), 8);
}

TEST_F(ShellDialogsTest, VariationDialogAnswersTheChosenType) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    std::string shown;
    // OK without touching the list: the answer is the entry already selected.
    device.Backend().QueueStep([&] {
        shown = GetDlgItemText(ActiveDialog(), IDC_VARIATION);
        device.ClickControl(IDOK);
    });
    EXPECT_EQ(RunShellDialog(IDD_VARIATION, window), kFreeCellType);
    EXPECT_EQ(shown, "Freecell") << "the current game is selected";

    const std::vector<std::pair<std::string, int>> cases = {
        {"Freecell", kFreeCellType}, {"Klondike", kKlondikeType}, {"Spider", kSpiderType}};
    for (const auto& [name, type] : cases) {
        device.Backend().QueueStep(
            [&, &chosen = name] { device.SelectComboString(IDC_VARIATION, chosen); });
        device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
        EXPECT_EQ(RunShellDialog(IDD_VARIATION, window), type) << name;
    }
    device.Backend().QueueStep([&] { device.Key(VK_ESCAPE); });
    EXPECT_EQ(RunShellDialog(IDD_VARIATION, window), 0) << "Escape";
}

TEST_F(ShellDialogsTest, VariationDialogListsTheThreeGamesByName) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    std::vector<LRESULT> indices;
    LRESULT count = 0;
    device.Backend().QueueStep([&] {
        Window* dialog = ActiveDialog();
        count = SendDlgItemMessage(dialog, IDC_VARIATION, CB_GETCOUNT, 0, 0);
        for (const char* name : {"Freecell", "Klondike", "Spider"}) {
            // A start index of -1 searches the list from its top. The message answers the index of
            // the entry it selected, so 0, 1, 2 prove both the names and their order.
            indices.push_back(SendDlgItemMessage(dialog, IDC_VARIATION, CB_SELECTSTRING,
                                                 static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(name)));
        }
        device.ClickControl(IDOK);
    });
    RunShellDialog(IDD_VARIATION, window);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(indices, (std::vector<LRESULT>{0, 1, 2}));
}

TEST_F(ShellDialogsTest, ResignQuestionAnswersOkOnly) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    EXPECT_EQ(RunShellDialog(IDD_RESIGN, window), 1);
    device.Backend().QueueStep([&] { device.ClickControl(IDCANCEL); });
    EXPECT_EQ(RunShellDialog(IDD_RESIGN, window), 0);
    device.Backend().QueueStep([&] { device.Key(VK_RETURN); });
    EXPECT_EQ(RunShellDialog(IDD_RESIGN, window), 1) << "OK is the default button";
}

TEST_F(ShellDialogsTest, AboutClosesOnItsOkOnly) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    int stillOpen = 0;
    device.Backend().QueueStep([&] { device.Key(VK_ESCAPE); });
    device.Backend().QueueStep([&] {
        // Adds 1 if the dialog has outlived Escape.
        stillOpen += ActiveDialog() != nullptr;
        device.ClickControl(IDOK);
    });
    EXPECT_EQ(RunShellDialog(IDD_ABOUT, window), 1);
    EXPECT_EQ(stillOpen, 1);
}

TEST_F(ShellDialogsTest, AskResignAsksOnlyForAGameInProgress) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    // No step is queued for these two calls: without a game in progress the answer is yes and no
    // question is shown.
    EXPECT_TRUE(AskResign(window, nullptr));
    EXPECT_TRUE(AskResign(window, currentGame.get())) << "never dealt";

    currentGame->NewDeal(9);
    device.Backend().QueueStep([&] { device.ClickControl(IDCANCEL); });
    EXPECT_FALSE(AskResign(window, currentGame.get()));
    EXPECT_TRUE(currentGame->InProgress());
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    // OK does more than answer: the game is ended too, while Cancel above left it in progress.
    EXPECT_TRUE(AskResign(window, currentGame.get()));
    EXPECT_FALSE(currentGame->InProgress());
}

}  // namespace
}  // namespace quinterra
