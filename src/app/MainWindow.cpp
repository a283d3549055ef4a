#include "app/MainWindow.h"

#include "actions/ActionTiming.h"
#include "app/GameFactory.h"
#include "app/LastGameType.h"
#include "app/Program.h"
#include "app/ShellCommands.h"
#include "app/ShellResources.h"
#include "game/GameMessages.h"
#include "game/GameName.h"
#include "game/KeptTable.h"
#include "game/TableNarrator.h"
#include "platform/TickCount.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"
#include "render/CardGraphics.h"
#include "solver/HintRequest.h"
#include "spider/SpiderGame.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <new>
#include <optional>
#include <string>

namespace quinterra {

Window* menuBar = nullptr;
std::unique_ptr<Game> currentGame;
StylusRouter stylusRouter;
KeyboardCursor keyboardCursor;
int lastDealNumber = -1;
bool outOfMemoryAtStart = false;

namespace {

// Tells a back end that describes the table what lies on it.
TableNarrator tableNarrator;
// Whether the animation timer runs: SetTimer again would restart its period.
bool gameTimerArmed = false;
// The tick count the clock timer is aimed at, while it runs.
std::optional<std::uint32_t> clockTimerDue;

// Steps the solver's search for the hint between the table's ticks, while a question is open.
constexpr std::uintptr_t kHintTimerId = 3;
HintRequest hint;

void AskHint(Window* window) {
    if (!currentGame || hint.Open()) {
        return;
    }
    hint.Ask(*currentGame, TickCount());
    if (!SetTimer(window, kHintTimerId, kTickMilliseconds)) {
        hint.Cancel();
    }
}

void StepHint(Window* window) {
    const std::optional<std::string> answer =
        hint.Step(currentGame.get(), stylusRouter.Dragging(), TickCount());
    if (!hint.Open()) {
        KillTimer(window, kHintTimerId);
    }
    if (answer) {
        MessageBox(window, *answer, kProductName, MB_OK);
    }
}

// Posted to the window when a record could not be stored, so that the player hears of it once
// the code that tried has finished, not from inside a game's bookkeeping.
constexpr std::uint32_t WM_STOREFAILED = WM_USER + 3;
std::string storeFailure;
// The table that could not be kept is said once a run.
bool tableFailureShown = false;

// Every failed write gets a line on standard error; the first of a run also a message box.
void ReportStoreFailures(Window* window) {
    storeFailure.clear();
    SetRegistryWriteFailureHandler([window](const std::string& reason) {
        std::cerr << "quinterra: a record could not be saved: " << reason << '\n' << std::flush;
        if (storeFailure.empty()) {
            storeFailure = reason;
            PostMessage(window, WM_STOREFAILED, 0, 0);
        }
    });
}

// The game kept on the table comes back; a kept value that is no table of its game is set aside
// and said once, and a fresh game of the type takes its place.
void RestoreKeptTable(Window* window) {
    std::string problem;
    std::optional<std::string> setAsideAs;
    if (currentGame->RestoreKeptTable(problem, setAsideAs)) {
        lastDealNumber = currentGame->DealNumber();
        return;
    }
    if (problem.empty()) {
        return;
    }
    std::cerr << "quinterra: the kept " << currentGame->Name()
              << " game cannot be restored: " << problem;
    if (setAsideAs) {
        std::cerr << "; it is kept as \"" << *setAsideAs << "\"\n";
    } else {
        std::cerr << "; it is dropped, for " << KeptTable::kMostSetAside
                  << " tables are set aside already\n";
    }
    std::cerr << std::flush;
    currentGame = CreateGame(currentGame->Type(), window);
    currentGame->Layout();
}

LRESULT OnCreate(Window* window) {
    stylusRouter = StylusRouter{};
    keyboardCursor = KeyboardCursor{};
    tableNarrator = TableNarrator{};
    gameTimerArmed = false;
    clockTimerDue.reset();
    hint.Cancel();
    lastDealNumber = -1;
    tableFailureShown = false;
    ReportStoreFailures(window);
    menuBar = CreateMenuBar(window);
    if (menuBar != nullptr) {
        // The client area ends where the menu bar begins.
        Rect barRect;
        Rect windowRect;
        GetWindowRect(menuBar, barRect);
        GetWindowRect(window, windowRect);
        MoveWindow(window, windowRect.left, windowRect.top, windowRect.Width(),
                   windowRect.Height() - barRect.Height(), false);
    }
    InitCardGraphics();
    try {
        currentGame = CreateGame(LoadLastGameType(), window);
        if (!currentGame) {
            // An unknown stored type starts Spider with the defaults of its constructor.
            currentGame = std::make_unique<SpiderGame>(window);
        }
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        outOfMemoryAtStart = true;
        return -1;
    }
    currentGame->Layout();
    RestoreKeptTable(window);
    currentGame->Render();
    return 0;
}

void OnDestroy() {
    hint.Cancel();
    if (currentGame) {
        currentGame->KeepTableAtClose();
    }
    SaveLastGameType();
    SetRegistryWriteFailureHandler(nullptr);
    if (menuBar != nullptr) {
        DestroyWindow(menuBar);
        menuBar = nullptr;
    }
    PostQuitMessage(0);
    currentGame.reset();
    FreeCardGraphics();
}

void OnPaint(Window* window) {
    auto dc = BeginPaint(window);
    if (currentGame) {
        currentGame->Paint(dc);
        keyboardCursor.Paint(dc);
    }
}

LRESULT HandleMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return OnCreate(window);
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_TIMER:
            if (wParam == kHintTimerId) {
                StepHint(window);
            } else if (wParam == kClockTimerId) {
                // Each wake is aimed anew, at the second after the one it shows.
                KillTimer(window, kClockTimerId);
                clockTimerDue.reset();
                if (currentGame) {
                    currentGame->OnClockTick();
                }
            } else if (currentGame) {
                currentGame->OnTimerTick();
                keyboardCursor.TimerTicked(window, currentGame.get(), stylusRouter);
            }
            return 0;
        case WM_COMMAND:
            if (LoWord(wParam) == IDM_HINT) {
                AskHint(window);
                return 0;
            }
            if (RunShellCommand(window, LoWord(wParam))) {
                return 0;
            }
            return DefWindowProc(window, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            if (!keyboardCursor.TakePenMessage(window, currentGame.get(), stylusRouter, message)) {
                stylusRouter.HandleMessage(window, currentGame.get(), message, wParam, lParam);
            }
            return 0;
        case WM_KEYDOWN:
            if (keyboardCursor.HandleKey(window, currentGame.get(), stylusRouter,
                                         static_cast<int>(wParam))) {
                return 0;
            }
            return DefWindowProc(window, message, wParam, lParam);
        case WM_GAMEWON:
        case WM_GAMELOST:
            AnnounceGameEnd(window, currentGame.get(), message);
            return 0;
        case WM_TABLENOTKEPT:
            if (!tableFailureShown && currentGame && currentGame->TableKeepFailed()) {
                tableFailureShown = true;
                std::cerr << "quinterra: the game on the table cannot be kept: "
                          << currentGame->TableKeepFailure() << '\n'
                          << std::flush;
                MessageBox(
                    window,
                    "The game on the table cannot be kept:\n" + currentGame->TableKeepFailure(),
                    kProductName, MB_OK);
            }
            return 0;
        case WM_STOREFAILED:
            MessageBox(window, "Scores and statistics cannot be saved:\n" + storeFailure,
                       kProductName, MB_OK);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

void UpdateGameTimer(Window* window) {
    const bool needed = currentGame && currentGame->NeedsTimer();
    if (needed && !gameTimerArmed) {
        gameTimerArmed = SetTimer(window, kAnimationTimerId, kTickMilliseconds);
    } else if (!needed && gameTimerArmed) {
        KillTimer(window, kAnimationTimerId);
        gameTimerArmed = false;
    }

    const std::optional<std::uint32_t> due =
        currentGame ? currentGame->NextShownSecondTick() : std::nullopt;
    if (due == clockTimerDue) {
        return;
    }
    if (!due) {
        KillTimer(window, kClockTimerId);
        clockTimerDue.reset();
        return;
    }
    // A second already passed unread is due at once.
    const auto ahead = static_cast<std::int32_t>(*due - TickCount());
    const auto delay = static_cast<std::uint32_t>(std::max<std::int32_t>(ahead, 1));
    if (SetTimer(window, kClockTimerId, delay)) {
        clockTimerDue = due;
    } else {
        clockTimerDue.reset();
    }
}

LRESULT MainWindow(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = HandleMessage(window, message, wParam, lParam);
    // One place for every path that queues or ends card movements: stylus, commands, dialogs and
    // message boxes with their nested loops, a game replaced by Select Variation, the ticks.
    UpdateGameTimer(window);
    if (message != WM_DESTROY && IsWindow(window)) {
        keyboardCursor.Update(window, currentGame.get(), stylusRouter);
        tableNarrator.Update(currentGame.get(), keyboardCursor.Shown(currentGame.get()));
    }
    return result;
}

}  // namespace quinterra
