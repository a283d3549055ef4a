/*
 * Checks when a window on the headless device is sent WM_PAINT and which pixels then reach the
 * screen and the back end. The usual test installs a colour-filling hook in a RecordingWindow,
 * lets UpdateWindow deliver the first paint, then invalidates something and compares message
 * counts, presented rectangles and screen pixels. Default windows sit at {0, 26, 240, 294}, so a
 * client position becomes a screen position by adding 26 to y. Tests with dialogs queue their
 * steps beforehand, because DialogBoxParam returns only once the dialog has closed.
 */
#include "RecordingWindow.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/gfx/Color.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr Color kGreen = Rgb(0, 255, 0);

// A window that paints its whole client area in one colour, and a marker square that also
// reaches beyond the client's top-left corner.
class PaintTest : public ::testing::Test {
protected:
    // Replaces the window's hook, so a later call changes the colour of the next paint without
    // causing one. The colour is captured by value because the hook outlives this call.
    void Paints(RecordingWindow& window, Color color) {
        window.hook = [color](Window* target, std::uint32_t message, WPARAM, LPARAM) {
            if (message != WM_PAINT) {
                return false;
            }
            auto dc = BeginPaint(target);
            Rect client;
            GetClientRect(target, client);
            dc.Context().FillRect(client, Brush::Solid(color));
            // Drawn after the fill so that it stays on top. Of its 24 by 24 pixels just the 4 by 4
            // at the client's corner may show; the rest tests the clipping.
            dc.Context().FillRect({-20, -20, 4, 4}, Brush::Solid(kBlue));
            return true;
        };
    }
    Color At(int x, int y) { return device.GetDesktop().Screen().Pixel(x, y); }

    HeadlessDevice device;
};

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhatIsInvalid) {
    RecordingWindow window("Table", {0, 26, 240, 294}, 0, 0);
    Paints(window, kRed);
    ShowWindow(window.window, true);
    EXPECT_EQ(window.Count(WM_PAINT), 0);
    UpdateWindow(window.window);
    EXPECT_EQ(window.Count(WM_PAINT), 1);
    // Nothing is invalid by now, so this sends no paint, and the InvalidateRect after it merely
    // marks the area: the count stays at 1 until the next UpdateWindow.
    UpdateWindow(window.window);
    InvalidateRect(window.window, nullptr, false);
    EXPECT_EQ(window.Count(WM_PAINT), 1);
    UpdateWindow(window.window);
    EXPECT_EQ(window.Count(WM_PAINT), 2);
    // An idle table costs nothing: no paint, no copy to the back end.
    device.GetDesktop().PumpMessages();
    const int presents = device.Backend().PresentCount();
    device.Tick(10);
    EXPECT_EQ(window.Count(WM_PAINT), 2);
    EXPECT_EQ(device.Backend().PresentCount(), presents);
}

// A table repainted in part: each tick invalidates what changed, and the next paint repaints and
// shows only those parts, however much the window's paint tries to cover; parts that nearly touch
// are joined.
TEST_F(PaintTest, InvalidRectanglesRepaintAndShowOnlyThemselves) {
    struct Case {
        const char* name;
        std::vector<Rect> invalid;    // client coordinates, in the order they are invalidated
        std::vector<Rect> repainted;  // on the screen
    };
    // Client to screen adds 26 to top and bottom: {10, 20, 37, 61} becomes {10, 46, 37, 87}. Right
    // and bottom edges are exclusive, so in the joined case column 37 is the one-pixel gap, and
    // the union {10, 46, 65, 87} repaints it too.
    const Case cases[] = {
        {"one rectangle", {{10, 20, 37, 61}}, {{10, 46, 37, 87}}},
        {"two apart",
         {{10, 20, 37, 61}, {100, 150, 127, 191}},
         {{10, 46, 37, 87}, {100, 176, 127, 217}}},
        {"two a pixel apart, joined", {{10, 20, 37, 61}, {38, 20, 65, 61}}, {{10, 46, 65, 87}}},
        {"beyond the client, cut to it", {{220, 250, 300, 400}}, {{220, 276, 240, 294}}},
        {"the whole window after a part", {{10, 20, 37, 61}, {}}, {{0, 26, 240, 294}}},
        {"a part after the whole window", {{}, {10, 20, 37, 61}}, {{0, 26, 240, 294}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window("Table");
        Paints(window, kRed);
        UpdateWindow(window.window);
        // Changing the colour between the two paints tells them apart: green pixels come from the
        // second, red ones are left from the first.
        Paints(window, kGreen);
        for (const Rect& rect : c.invalid) {
            // An empty table entry becomes a null pointer, which invalidates the whole client
            // area.
            InvalidateRect(window.window, IsRectEmpty(rect) ? nullptr : &rect, false);
        }
        const int paints = window.Count(WM_PAINT);
        UpdateWindow(window.window);
        EXPECT_EQ(window.Count(WM_PAINT), paints + 1);
        EXPECT_EQ(device.Backend().LastPresentedRects(), c.repainted);
        for (int y = 26; y < 294; ++y) {
            for (int x = 0; x < 240; ++x) {
                // Both hooks paint the marker blue, so its pixels are blue whether or not they
                // were repainted; that is why the marker is tested first below.
                const bool marker = x < 4 && y < 26 + 4;
                const bool repainted =
                    std::any_of(c.repainted.begin(), c.repainted.end(), [&](const Rect& rect) {
                        return PtInRect(rect, {x, y});
                    });
                const Color expected = marker ? kBlue : repainted ? kGreen : kRed;
                ASSERT_EQ(At(x, y), expected) << x << ", " << y;
            }
        }
        // The registered window procedure holds a pointer to this RecordingWindow, which dies at
        // the end of the pass while the device lives on, so the window has to go first.
        DestroyWindow(window.window);
    }
}

// The back end is handed only the pixels that look different: a repaint that changes nothing
// shows nothing, one that changes two spots shows the rectangle holding both, whatever was
// invalid.
TEST_F(PaintTest, OnlyWhatLooksDifferentIsShown) {
    RecordingWindow window("Table");
    Paints(window, kRed);
    UpdateWindow(window.window);
    const int presents = device.Backend().PresentCount();
    InvalidateRect(window.window, nullptr, false);
    UpdateWindow(window.window);
    EXPECT_EQ(device.Backend().PresentCount(), presents);

    window.hook = [](Window* target, std::uint32_t message, WPARAM, LPARAM) {
        if (message != WM_PAINT) {
            return false;
        }
        auto dc = BeginPaint(target);
        // The first two fills reproduce what the screen shows already; the green spots are the
        // whole difference. On the screen they are {100, 76, 103, 78} and {10, 226, 12, 227}, and
        // the rectangle around both is {10, 76, 103, 227}.
        dc.Context().FillRect({0, 0, 240, 268}, Brush::Solid(kRed));
        dc.Context().FillRect({-20, -20, 4, 4}, Brush::Solid(kBlue));
        dc.Context().FillRect({100, 50, 103, 52}, Brush::Solid(kGreen));
        dc.Context().FillRect({10, 200, 12, 201}, Brush::Solid(kGreen));
        return true;
    };
    InvalidateRect(window.window, nullptr, false);
    UpdateWindow(window.window);
    EXPECT_EQ(device.Backend().PresentCount(), presents + 1);
    EXPECT_EQ(device.Backend().LastPresented(), (Rect{10, 76, 103, 227}));
    EXPECT_EQ(At(101, 77), kGreen);
    EXPECT_EQ(At(11, 226), kGreen);
}

TEST_F(PaintTest, ARectangleOutsideTheClientOrOfAValidatedWindowPaintsNothing) {
    RecordingWindow window("Table");
    Paints(window, kRed);
    UpdateWindow(window.window);
    // Right edges are exclusive, so x = 240 is the first column past the client and nothing of
    // this rectangle lies inside.
    const Rect outside{240, 0, 260, 20};
    InvalidateRect(window.window, &outside, false);
    UpdateWindow(window.window);
    EXPECT_EQ(window.Count(WM_PAINT), 1);
    // Validated by a paint that ignored it, a rectangle is forgotten: the next one stands alone.
    const Rect first{0, 0, 10, 10};
    InvalidateRect(window.window, &first, false);
    // Without a hook WM_PAINT goes to DefWindowProc, which validates the window and leaves the red
    // pixels as they are.
    window.hook = nullptr;
    UpdateWindow(window.window);
    Paints(window, kGreen);
    const Rect second{100, 100, 110, 110};
    InvalidateRect(window.window, &second, false);
    UpdateWindow(window.window);
    EXPECT_EQ(device.Backend().LastPresented(), (Rect{100, 126, 110, 136}));
    EXPECT_EQ(At(5, 31), kRed);
    EXPECT_EQ(At(105, 131), kGreen);
}

// Controls overlap (labels on a tab control): a rectangle of a window with children, or of a
// child, repaints every window of the tree.
TEST_F(PaintTest, ARectangleOfAWindowWithChildrenRepaintsTheWholeTree) {
    RecordingWindow window("Dialog");
    RegisterClass({"Label", DefWindowProc});
    Window* child = CreateWindow("Label", "label", WS_VISIBLE, 10, 10, 50, 20, window.window);
    ASSERT_NE(child, nullptr);
    Paints(window, kRed);
    UpdateWindow(window.window);
    const Rect part{100, 100, 110, 110};
    // For the child, the rectangle lies wholly outside its 50 by 20 pixels, yet the parent must
    // still be painted.
    for (Window* invalidated : {window.window, child}) {
        const int paints = window.Count(WM_PAINT);
        InvalidateRect(invalidated, &part, false);
        UpdateWindow(window.window);
        EXPECT_EQ(window.Count(WM_PAINT), paints + 1);
        EXPECT_EQ(device.Backend().LastPresented(), (Rect{0, 26, 240, 294}));
    }
}

TEST_F(PaintTest, TheLoopPaintsInvalidWindowsWhenNothingElseIsQueued) {
    RecordingWindow window("Table");
    Paints(window, kRed);
    std::vector<std::uint32_t> order;
    window.log.clear();
    InvalidateRect(window.window, nullptr, false);
    // Posted after the invalidation but expected first, since WM_PAINT waits until the queue is
    // empty.
    PostMessage(window.window, WM_USER, 0, 0);
    device.GetDesktop().PumpMessages();
    for (const Received& r : window.log) {
        order.push_back(r.message);
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_USER, WM_PAINT}));
}

TEST_F(PaintTest, ADrawingContextStartsAtTheClientCornerAndStaysInsideTheClient) {
    RecordingWindow window("Table", {30, 60, 130, 160});
    Paints(window, kRed);
    UpdateWindow(window.window);
    // The visible part of the marker covers columns 30 to 33 and rows 60 to 63, so (33, 63) is its
    // last pixel and (34, 64) the next one diagonally.
    EXPECT_EQ(At(30, 60), kBlue);
    EXPECT_EQ(At(33, 63), kBlue);
    EXPECT_EQ(At(34, 64), kRed);
    EXPECT_EQ(At(129, 159), kRed);
    // The marker's part left of and above the window is clipped away.
    EXPECT_EQ(At(29, 60), kBlack);
    EXPECT_EQ(At(30, 59), kBlack);
    EXPECT_EQ(At(130, 100), kBlack);
}

TEST_F(PaintTest, GetDcPaintsOutsideWmPaintAndShowsOnTheScreen) {
    RecordingWindow window("Table");
    Paints(window, kRed);
    UpdateWindow(window.window);
    const int presents = device.Backend().PresentCount();
    {
        // The braces end the context's life before the checks, by which time the drawing must be
        // on the screen at the cost of one present.
        auto dc = GetDC(window.window);
        dc.Context().FillRect({10, 10, 20, 20}, Brush::Solid(kBlue));
    }
    EXPECT_EQ(At(15, 26 + 15), kBlue);
    EXPECT_EQ(device.Backend().PresentCount(), presents + 1);
}

TEST_F(PaintTest, AWindowUnderADialogPaintsUnseenAndReappearsWhenItCloses) {
    RecordingWindow main("Table");
    Paints(main, kRed);
    UpdateWindow(main.window);
    Color underDialog = kBlack;
    // Queued before the dialog exists, this step runs in the dialog's own message loop while
    // DialogBoxParam is still waiting. Nothing here calls EndDialog; the dialog closes when the
    // input runs out.
    device.Backend().QueueStep([&] {
        // A full-screen dialog covers the table; the table repaints meanwhile.
        InvalidateRect(main.window, nullptr, false);
        UpdateWindow(main.window);
        underDialog = At(120, 150);
    });
    DialogBoxParam({"Cover", 40, 40, {}}, main.window,
                   [](Window* box, std::uint32_t message, WPARAM, LPARAM) {
                       if (message == WM_INITDIALOG) {
                           SHInitDialog(box, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN);
                           Rect rect;
                           GetWindowRect(box, rect);
                           EXPECT_EQ(rect, (Rect{0, 26, 240, 320}));
                       }
                       return message == WM_INITDIALOG;
                   });
    EXPECT_EQ(underDialog, ControlLook::kBack);
    EXPECT_EQ(At(120, 150), kRed);
    // One paint came before the dialog and one under it. Closing the dialog brings the red back
    // without a third.
    EXPECT_EQ(main.Count(WM_PAINT), 2);
}

TEST_F(PaintTest, TheTitleBarShowsTheForegroundWindowsText) {
    // Counts the pixels of the title text's colour in rows 0 to 25. This tells how much text is
    // drawn, not which, so the exact title is checked through the back end.
    const auto titleInk = [&] {
        int ink = 0;
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 240; ++x) {
                ink += At(x, y) == ControlLook::kTitleText ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_EQ(titleInk(), 0);
    RecordingWindow window("Quinterra");
    device.GetDesktop().PumpMessages();
    const int shortTitle = titleInk();
    EXPECT_GT(shortTitle, 0);
    SetWindowText(window.window, "Quinterra (123456)");
    device.GetDesktop().PumpMessages();
    EXPECT_GT(titleInk(), shortTitle);
    EXPECT_EQ(device.Backend().Title(), "Quinterra (123456)");
}

TEST_F(PaintTest, AnIconControlShowsTheRegisteredPicture) {
    auto picture = Bitmap::Create(4, 3);
    ASSERT_NE(picture, nullptr);
    for (Color& pixel : picture->Pixels()) {
        pixel = kBlue;
    }
    // The control below picks this picture through its text, "101". The bitmap is moved away, so
    // picture must not be used afterwards.
    ASSERT_TRUE(RegisterIcon(101, std::move(picture)));
    RecordingWindow main("Main");
    Rect icon;
    Color inside = kBlack;
    Color beside = kBlack;
    device.Backend().QueueStep([&] {
        GetWindowRect(GetDlgItem(device.Dialog(), 77), icon);
        device.GetDesktop().PumpMessages();
        // The picture is 4 by 3, so offset (3, 2) is its last pixel and (4, 2) lies just to its
        // right. Background colour there shows that the picture is not stretched over the larger
        // control.
        inside = At(icon.left + 3, icon.top + 2);
        beside = At(icon.left + 4, icon.top + 2);
    });
    DialogBoxParam(
        {"About", 100, 60, {{77, ControlKind::Icon, "101", 8, 8, 20, 17}}}, main.window,
        [](Window*, std::uint32_t message, WPARAM, LPARAM) { return message == WM_INITDIALOG; });
    EXPECT_EQ(inside, kBlue);
    EXPECT_EQ(beside, ControlLook::kBack);
}

TEST_F(PaintTest, AScreenshotIsAPngFile) {
    RecordingWindow window("Table");
    Paints(window, kRed);
    const std::string path = ::testing::TempDir() + "ui_screenshot.png";
    // Screenshot returns an error code, which converts to false on success.
    ASSERT_FALSE(device.Screenshot(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
    EXPECT_EQ(device.Screenshot("/nonexistent-directory/screen.png"),
              std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace quinterra
