/*
 * Checks how stylus input on the headless device turns into mouse messages: coordinates, button
 * state, capture, double clicks and disabled windows. The device calls take client coordinates of
 * the window they name, yet the message goes to the window that has the capture or, without one,
 * to the window at that screen position. A RecordingWindow logs what arrives, and the tests
 * compare that log with the expected messages.
 */
#include "RecordingWindow.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

class StylusTest : public ::testing::Test {
protected:
    HeadlessDevice device;
};

TEST_F(StylusTest, PositionsArriveInClientCoordinatesAndMovesCarryTheButton) {
    RecordingWindow window("Pad", {20, 50, 120, 150});
    window.log.clear();
    device.Down(window.window, {5, 6});
    device.Move(window.window, {7, 8});
    device.Up(window.window, {7, 8});
    device.Move(window.window, {9, 9});
    // The button state is the one after the event, so the release itself already carries 0.
    EXPECT_EQ(window.Only({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}),
              (std::vector<Received>{{WM_LBUTTONDOWN, MK_LBUTTON, MakePointLParam(5, 6)},
                                     {WM_MOUSEMOVE, MK_LBUTTON, MakePointLParam(7, 8)},
                                     {WM_LBUTTONUP, 0, MakePointLParam(7, 8)},
                                     {WM_MOUSEMOVE, 0, MakePointLParam(9, 9)}}));
}

TEST(PositionWord, PacksTwo16BitHalvesAndReadsThemBackAsSignedNumbers) {
    struct Case {
        Point point;
        LPARAM word;
    };
    // The high half holds y and the low half x: 267 is 0x010B and 239 is 0x00EF. Negative numbers
    // are stored in 16-bit two's complement, so -3 becomes 0xFFFD and needs sign extension on
    // reading, or it would come back as 65533.
    const Case cases[] = {
        {{0, 0}, 0},
        {{239, 267}, 0x010B00EF},
        {{-3, -10}, 0xFFF6FFFD},
        {{-1, 5}, 0x0005FFFF},
        {{32767, -32768}, static_cast<LPARAM>(0x80007FFFu)},
        {{-32768, 32767}, 0x7FFF8000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakePointLParam(c.point.x, c.point.y), c.word) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(PointX(c.word), c.point.x) << std::hex << c.word;
        EXPECT_EQ(PointY(c.word), c.point.y) << std::hex << c.word;
    }
}

TEST_F(StylusTest, CapturedPositionsLeftOfOrAboveTheWindowArriveAsNegativeNumbers) {
    RecordingWindow pad("Pad", {20, 50, 120, 150});
    RecordingWindow beside("Beside", {130, 50, 230, 150});
    pad.hook = [](Window* window, std::uint32_t message, WPARAM, LPARAM) {
        if (message == WM_LBUTTONDOWN) {
            SetCapture(window);
        }
        return false;
    };
    pad.log.clear();
    device.Down(pad.window, {10, 10});
    EXPECT_EQ(GetCapture(), pad.window);
    device.Move(pad.window, {-3, -10});
    // Over the other window, but captured.
    device.Move(pad.window, {115, 5});
    ReleaseCapture();
    device.Up(pad.window, {115, 5});
    const auto moves = pad.Only({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(PointX(moves[0].lParam), -3);
    EXPECT_EQ(PointY(moves[0].lParam), -10);
    EXPECT_EQ(PointX(moves[1].lParam), 115);
    EXPECT_EQ(beside.Count(WM_MOUSEMOVE), 0);
    // Released, the stylus goes to the window under it again.
    EXPECT_EQ(beside.Count(WM_LBUTTONUP), 1);
}

TEST_F(StylusTest, ASecondTapIsADoubleClickOnlyForDoubleClickClasses) {
    struct Case {
        std::uint32_t classStyle;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {CS_DBLCLKS, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The double-click style belongs to the window class, so each case registers a class name
        // of its own.
        RecordingWindow window("Table" + std::to_string(n++), {0, 26, 240, 294}, c.classStyle);
        device.DoubleTap(window.window, {40, 50});
        std::vector<std::uint32_t> seen;
        for (const Received& r : window.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK})) {
            seen.push_back(r.message);
            EXPECT_EQ(r.lParam, MakePointLParam(40, 50));
        }
        EXPECT_EQ(seen, c.expected) << "class style " << c.classStyle;
        // The window must go before its recorder does, since the window procedure writes to the
        // recorder's log.
        DestroyWindow(window.window);
    }
}

TEST_F(StylusTest, AModalDialogBlocksItsDisabledOwner) {
    RecordingWindow main("Main");
    const DialogTemplate small{"Small", 60, 40, {}};
    device.Backend().QueueStep([&] {
        // Beside the dialog, on the owner.
        device.Tap(main.window, {5, 5});
    });
    DialogBoxParam(small, main.window,
                   [](Window*, std::uint32_t, WPARAM, LPARAM) { return false; });
    EXPECT_EQ(main.Count(WM_LBUTTONDOWN), 0);
    // The dialog has closed and its owner is enabled again, so the same tap now arrives.
    device.Tap(main.window, {5, 5});
    EXPECT_EQ(main.Count(WM_LBUTTONDOWN), 1);
}

}  // namespace
}  // namespace quinterra
