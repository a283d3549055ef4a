/*
 * Checks when timers fire, using a headless device whose clock stands still until a test moves it.
 * SetTimer ties an id and a period to a window, the desktop's message pump delivers what is due as
 * WM_TIMER, and the recording window counts what arrived. Device.Tick moves time and delivers in
 * one call, while Advance and SetNow move the clock alone and leave the timers waiting for a pump
 * or a tick.
 */
#include "RecordingWindow.h"
#include "platform/TickCount.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

// The device is declared first, so it exists before the window is created and outlives it.
class TimerTest : public ::testing::Test {
protected:
    HeadlessDevice device;
    RecordingWindow main{"Main"};
};

TEST_F(TimerTest, TimersFireOnlyAsVirtualTimePasses) {
    ASSERT_TRUE(SetTimer(main.window, 1, 30));
    ASSERT_TRUE(SetTimer(main.window, 9, 60));
    device.GetDesktop().PumpMessages();
    EXPECT_EQ(main.Count(WM_TIMER), 0);
    device.Tick(7);
    // Seven ticks reach 210 ms: 210 / 30 gives 7 messages for timer 1 and 210 / 60 gives 3 for
    // timer 9, 10 in all.
    EXPECT_EQ(main.Only({WM_TIMER}).size(), 10u);
    int ones = 0;
    int nines = 0;
    for (const Received& r : main.Only({WM_TIMER})) {
        (r.wParam == 1 ? ones : nines) += 1;
    }
    EXPECT_EQ(ones, 7);
    EXPECT_EQ(nines, 3);
}

TEST_F(TimerTest, ALateTimerFiresOnceNotOncePerMissedPeriod) {
    // However late, short of the wrap: the play fuzzer found that a timer left more than 2^31 ms
    // behind looked early and fired no more, and the cards stopped moving.
    for (const std::uint32_t late : {300u, 0x80000100u, 0xFFFFFF00u}) {
        // The window lives through all the passes and its count keeps growing, so each pass
        // compares with its own start.
        const int before = main.Count(WM_TIMER);
        SetTimer(main.window, 1, 30);
        device.Backend().Advance(late);
        // An overdue timer is reported as due now, not at the moment it was missed.
        EXPECT_EQ(device.GetDesktop().NextTimerDue(), device.Backend().Now()) << late;
        device.GetDesktop().PumpMessages();
        EXPECT_EQ(main.Count(WM_TIMER), before + 1) << late;
        // The period starts again from the late firing, so one tick brings one more message and no
        // backlog.
        device.Tick();
        EXPECT_EQ(main.Count(WM_TIMER), before + 2) << late;
        KillTimer(main.window, 1);
    }
}

TEST_F(TimerTest, KilledTimersAndDestroyedWindowsTickNoMore) {
    RecordingWindow other("Other");
    SetTimer(main.window, 1, 30);
    SetTimer(other.window, 1, 30);
    device.Tick();
    EXPECT_TRUE(KillTimer(main.window, 1));
    EXPECT_FALSE(KillTimer(main.window, 1));
    DestroyWindow(other.window);
    // Both windows use id 1, so this also shows that a timer belongs to its window: killing one
    // leaves the other alone.
    device.Tick(3);
    EXPECT_EQ(main.Count(WM_TIMER), 1);
    EXPECT_EQ(other.Count(WM_TIMER), 1);
    EXPECT_FALSE(device.GetDesktop().NextTimerDue().has_value());
}

TEST_F(TimerTest, TickCountFollowsTheVirtualClockAcrossTheWrap) {
    device.Backend().SetNow(0xFFFFFFF0u);
    EXPECT_EQ(TickCount(), 0xFFFFFFF0u);
    SetTimer(main.window, 1, 30);
    // 0xFFFFFFF0 + 30 overflows 32 bits and leaves 0x0000000E. The due time is a smaller number
    // than the clock, yet the timer must wait its full 30 ms.
    EXPECT_EQ(device.GetDesktop().NextTimerDue(), 0x0000000Eu);
    device.Tick();
    EXPECT_EQ(TickCount(), 0x0000000Eu);
    EXPECT_EQ(main.Count(WM_TIMER), 1);
}

TEST_F(TimerTest, TheOwnersTimerKeepsTickingWhileADialogIsOpen) {
    SetTimer(main.window, 1, 30);
    std::vector<bool> ownerEnabled;
    main.hook = [&](Window* window, std::uint32_t message, WPARAM, LPARAM) {
        if (message == WM_TIMER) {
            ownerEnabled.push_back(IsWindowEnabled(window));
        }
        return false;
    };
    const DialogTemplate dialog{
        "Wait", 100, 60, {{IDOK, ControlKind::PushButton, "Ok", 25, 30, 50, 14}}};
    // The steps have to be queued before the dialog opens, because DialogBoxParam returns only
    // after EndDialog, and these steps are what leads to it.
    for (int i = 0; i < 3; ++i) {
        device.Backend().QueueStep([&] { device.Tick(); });
    }
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    const LPARAM result = DialogBoxParam(
        dialog, main.window, [](Window* box, std::uint32_t message, WPARAM wParam, LPARAM) {
            if (message == WM_COMMAND && LoWord(wParam) == IDOK) {
                EndDialog(box, 42);
                return true;
            }
            return message == WM_INITDIALOG;
        });
    EXPECT_EQ(result, 42);
    // Three ticks while the dialog was up, its owner disabled all along.
    EXPECT_EQ(ownerEnabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(IsWindowEnabled(main.window));
    EXPECT_EQ(GetForegroundWindow(), main.window);
    device.Tick();
    EXPECT_EQ(main.Count(WM_TIMER), 4);
}

}  // namespace
}  // namespace quinterra
