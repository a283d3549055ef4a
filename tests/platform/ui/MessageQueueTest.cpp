/*
 * Checks how messages reach windows on a headless device: a sent message runs its handler at once,
 * while a posted one waits for PumpMessages or a loop of GetMessage and DispatchMessage. The tests
 * create RecordingWindow objects, read what they received from their logs, and use hooks to act
 * inside a handler or to note the sequence of events in the fixture's order list. Further tests
 * cover window creation, text, foreground and geometry through the same functions.
 */
#include "RecordingWindow.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// Numbers from WM_USER up are free for a window class's own messages, so these do not collide with
// system messages.
constexpr std::uint32_t kFirst = WM_USER + 1;
constexpr std::uint32_t kSecond = WM_USER + 2;
constexpr std::uint32_t kThird = WM_USER + 3;

class MessageQueueTest : public ::testing::Test {
protected:
    HeadlessDevice device;
    std::vector<std::string> order;
};

TEST_F(MessageQueueTest, SendRunsAtOncePostWaitsForTheLoop) {
    RecordingWindow recorder("Recorder");
    // Discards what the window received while it was created.
    recorder.log.clear();
    PostMessage(recorder.window, kFirst, 1, 0);
    EXPECT_EQ(SendMessage(recorder.window, kSecond, 2, 0), 0);
    // The message posted first is still waiting, although the one sent after it has been handled.
    EXPECT_EQ(recorder.Only({kFirst, kSecond}), (std::vector<Received>{{kSecond, 2, 0}}));
    device.GetDesktop().PumpMessages();
    EXPECT_EQ(recorder.Only({kFirst, kSecond}),
              (std::vector<Received>{{kSecond, 2, 0}, {kFirst, 1, 0}}));
}

TEST_F(MessageQueueTest, SendFromAHandlerNestsAndPostsFromAHandlerComeAfterIt) {
    RecordingWindow recorder("Recorder");
    recorder.hook = [&](Window* window, std::uint32_t message, WPARAM, LPARAM) {
        if (message == kFirst) {
            order.push_back("first begins");
            // Posted before the nested send, but delivered only when the loop runs again, so
            // "third" follows "first ends". The send below runs its handler before it returns,
            // which puts "second" between the two.
            PostMessage(window, kThird, 0, 0);
            SendMessage(window, kSecond, 0, 0);
            order.push_back("first ends");
        } else if (message == kSecond) {
            order.push_back("second");
        } else if (message == kThird) {
            order.push_back("third");
        }
        return false;
    };
    PostMessage(recorder.window, kFirst, 0, 0);
    device.GetDesktop().PumpMessages();
    EXPECT_EQ(order, (std::vector<std::string>{"first begins", "second", "first ends", "third"}));
}

TEST_F(MessageQueueTest, PostedMessagesKeepTheirOrderAcrossWindows) {
    RecordingWindow a("A");
    RecordingWindow b("B");
    a.hook = [&](Window*, std::uint32_t message, WPARAM wParam, LPARAM) {
        if (message == kFirst) {
            order.push_back("a" + std::to_string(wParam));
        }
        return false;
    };
    b.hook = [&](Window*, std::uint32_t message, WPARAM wParam, LPARAM) {
        if (message == kFirst) {
            order.push_back("b" + std::to_string(wParam));
        }
        return false;
    };
    // The posts alternate between the windows. Emptying one window's messages before the other's
    // would give a1, a3, b2 and not a1, b2, a3.
    PostMessage(a.window, kFirst, 1, 0);
    PostMessage(b.window, kFirst, 2, 0);
    PostMessage(a.window, kFirst, 3, 0);
    device.GetDesktop().PumpMessages();
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b2", "a3"}));
}

TEST_F(MessageQueueTest, ADestroyedWindowsQueuedMessagesAreDropped) {
    RecordingWindow doomed("Doomed");
    RecordingWindow other("Other");
    PostMessage(doomed.window, kFirst, 0, 0);
    PostMessage(other.window, kFirst, 0, 0);
    // Destroying the window drops the message already queued for it; the other window's message
    // stays.
    ASSERT_TRUE(DestroyWindow(doomed.window));
    EXPECT_FALSE(IsWindow(doomed.window));
    // Once the window is gone, a post is refused with false and a send returns 0 without reaching
    // the handler.
    EXPECT_FALSE(PostMessage(doomed.window, kSecond, 0, 0));
    EXPECT_EQ(SendMessage(doomed.window, kSecond, 0, 0), 0);
    device.GetDesktop().PumpMessages();
    // The log belongs to the recorder object and not to the window, so it can still be read.
    EXPECT_EQ(doomed.Count(kFirst), 0);
    EXPECT_EQ(doomed.Count(kSecond), 0);
    EXPECT_EQ(other.Count(kFirst), 1);
}

TEST_F(MessageQueueTest, CloseDestroysQuitEndsTheLoopAfterQueuedMessages) {
    RecordingWindow recorder("Recorder");
    recorder.hook = [&](Window*, std::uint32_t message, WPARAM, LPARAM) {
        if (message == WM_DESTROY) {
            // Closing the window leads to WM_DESTROY, and the value 7 comes back as wParam of
            // WM_QUIT.
            PostQuitMessage(7);
        }
        return false;
    };
    PostMessage(recorder.window, WM_CLOSE, 0, 0);
    PostMessage(recorder.window, kFirst, 0, 0);
    Message message;
    std::vector<std::uint32_t> seen;
    // GetMessage returns false for WM_QUIT but still fills in the message, so the loop ends
    // without dispatching it and the checks below can read it.
    while (GetMessage(message)) {
        seen.push_back(message.message);
        DispatchMessage(message);
    }
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
    // The message behind WM_CLOSE was dropped with its window.
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_CLOSE}));
    EXPECT_FALSE(IsWindow(recorder.window));
}

TEST_F(MessageQueueTest, GetMessageAnswersQuitWhenInputEnds) {
    Message message;
    // Nothing is posted and no step is queued, so the call ends with a quit of value 0 and does
    // not wait forever.
    EXPECT_FALSE(GetMessage(message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(MessageQueueTest, CreationSendsCreateWithItsParameterAndMinusOneRefuses) {
    std::vector<LPARAM> params;
    RegisterClass(
        {"Picky",
         [&](Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) -> LRESULT {
             if (message == WM_CREATE) {
                 params.push_back(lParam);
                 // Returning -1 from WM_CREATE makes CreateWindow return null; the parameter 13
                 // selects that case.
                 return lParam == 13 ? -1 : 0;
             }
             return DefWindowProc(window, message, wParam, lParam);
         },
         0, 0});
    // The class was registered as "Picky", so finding it as "picky" shows that case is ignored.
    EXPECT_NE(CreateWindow("picky", "ok", WS_VISIBLE, 0, 26, 10, 10, nullptr, 0, 5), nullptr);
    EXPECT_EQ(CreateWindow("Picky", "no", WS_VISIBLE, 0, 26, 10, 10, nullptr, 0, 13), nullptr);
    EXPECT_EQ(CreateWindow("Unknown", "no", WS_VISIBLE, 0, 26, 10, 10), nullptr);
    // The window of the unknown class never got as far as WM_CREATE, so two parameters were seen.
    EXPECT_EQ(params, (std::vector<LPARAM>{5, 13}));
}

TEST_F(MessageQueueTest, WindowTextFindAndForeground) {
    RecordingWindow first("FirstClass");
    RecordingWindow second("SecondClass");
    // The window created last is in the foreground.
    EXPECT_EQ(GetForegroundWindow(), second.window);
    EXPECT_EQ(FindWindow("firstclass"), first.window);
    EXPECT_EQ(FindWindow("Nothing"), nullptr);
    ASSERT_TRUE(SetWindowText(first.window, "Quinterra (123)"));
    EXPECT_EQ(GetWindowText(first.window), "Quinterra (123)");
    // The title shows the foreground window's text, so renaming the window behind it changes
    // nothing yet.
    EXPECT_EQ(device.Backend().Title(), "SecondClass");
    ASSERT_TRUE(SetForegroundWindow(first.window));
    EXPECT_EQ(GetForegroundWindow(), first.window);
    EXPECT_EQ(device.Backend().Title(), "Quinterra (123)");
    // Destroying the foreground window hands the foreground, and with it the title, to the
    // remaining window.
    DestroyWindow(first.window);
    EXPECT_EQ(GetForegroundWindow(), second.window);
    EXPECT_EQ(device.Backend().Title(), "SecondClass");
}

TEST_F(MessageQueueTest, TheWorkAreaLiesBelowTheTitleBarAndMovingResizes) {
    // The corners are left, top, right and bottom: the title bar takes the upper 26 of 320 rows.
    EXPECT_EQ(GetWorkArea(), (Rect{0, 26, 240, 320}));
    RecordingWindow recorder("Recorder", GetWorkArea());
    // Leaves only the messages caused by the move in the log.
    recorder.log.clear();
    ASSERT_TRUE(MoveWindow(recorder.window, 0, 26, 240, 268, false));
    Rect client;
    ASSERT_TRUE(GetClientRect(recorder.window, client));
    EXPECT_EQ(client, (Rect{0, 0, 240, 268}));
    Rect screen;
    ASSERT_TRUE(GetWindowRect(recorder.window, screen));
    // The top of 26 plus the height of 268 gives a bottom of 294, while the client area starts at
    // 0, 0.
    EXPECT_EQ(screen, (Rect{0, 26, 240, 294}));
    // The move reports its new client size once, packed into lParam.
    EXPECT_EQ(recorder.Only({WM_SIZE}),
              (std::vector<Received>{{WM_SIZE, 0, MakePointLParam(240, 268)}}));
}

}  // namespace
}  // namespace quinterra
