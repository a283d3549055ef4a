#pragma once

#include "platform/Geometry.h"
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/desktop/DesktopStylus.h"
#include "platform/backend/desktop/DoubleClick.h"
#include "platform/backend/desktop/LoneAlt.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

// Xlib's own types, named here without its header, whose macros (None, Bool, Status, ...) would
// reach every header included after this one.
struct _XDisplay;
struct _XGC;
union _XEvent;

namespace quinterra {

class Bitmap;

// The desktop back end on an X server, through Xlib alone: the handheld's screen in a window,
// scaled by a whole factor and letterboxed when the window is resized; the left mouse button is
// the stylus. Each change reaches the window as a copy of each changed rectangle at the window's
// scale, all sent at once through the connection, a band of rows at a time from one small buffer:
// no copy of the whole window is kept, on either side, and no put waits for the server's word.
class XlibBackend : public DesktopBackend {
public:
    // scale 0 picks the largest whole factor that fits the work area. Null, with a reason in error,
    // when no window can be opened (no X server, a display that is not 24-bit true colour).
    static std::unique_ptr<XlibBackend> Create(const DesktopWindowRequest& request,
                                               std::string& error);
    ~XlibBackend() override;
    XlibBackend(const XlibBackend&) = delete;
    XlibBackend& operator=(const XlibBackend&) = delete;

    std::uint32_t Now() override;
    bool WaitForEvents(std::optional<std::uint32_t> dueTick) override;
    void Present(const Bitmap& screen, std::span<const Rect> changed) override;
    void TitleChanged(std::string_view title) override;
    void BringToFront() override;
    void RequestBringToFront() override;
    void RequestClose() override;

private:
    struct Atoms;
    // Lets go of one resource, once, when it goes. The members are destroyed in the reverse of
    // their order, so each resource goes before the ones it was made from: the connection, made
    // first, is closed last.
    class Owner {
    public:
        Owner() = default;
        explicit Owner(std::function<void()> release) : release_(std::move(release)) {}
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() {
            if (release_) {
                release_();
            }
        }
        void Own(std::function<void()> release) { release_ = std::move(release); }

    private:
        std::function<void()> release_;
    };

    XlibBackend(_XDisplay* display, Size screen);
    bool OpenWindow(int scale, std::string& error);
    void SetTitle(std::string_view title);
    // The whole factor for a window of this size, and the picture's place in the window.
    int ScaleFor(Size window) const;
    void PlacePicture();
    // The buffer for the bands of a picture at that scale, which becomes the window's scale;
    // false (nothing changed) when it cannot be had.
    bool MakeBands(int scale);
    // The window is gone or the server cannot be reached: the program is to close, and no request
    // is made for the window any more.
    bool Broken() const;
    void NoteServerTrouble();
    void Wake();
    // Sends these parts of the screen, at the window's scale, to the window.
    void PutPicture(const Bitmap& screen, std::span<const Rect> areas);
    void Redraw();
    // Shows the window at the first wait for events, when the program has drawn its whole first
    // screen: the first picture the window shows is the table, never an empty window.
    void MapOnce();
    // Handles the events read so far: true when one of them is for the program, that is anything
    // but a movement being held.
    bool DispatchQueued();
    void Dispatch(const _XEvent& event);
    // The stylus's latest movement reaches the program, once.
    void DeliverHeldMotion();
    Point ScreenPointOf(int windowX, int windowY) const;

    _XDisplay* display_;
    Owner connection_;
    Size screen_;
    std::chrono::steady_clock::time_point started_;
    std::unique_ptr<Atoms> atoms_;
    bool windowDestroyed_ = false;  // by another program: it is not ours to destroy any more
    unsigned long window_ = 0;
    Owner windowOwner_;
    _XGC* gc_ = nullptr;
    Owner gcOwner_;
    // Window pixels, a band of the picture's rows at a time, rows as wide as the band.
    std::unique_ptr<std::uint32_t[]> bands_;
    std::size_t bandPixels_ = 0;
    int scale_ = 1;
    Point origin_{};  // the picture's top left corner in the window
    bool mapped_ = false;
    // Exposes the server made before this request (the first put, right after the map) show
    // nothing that put has not drawn.
    unsigned long drawnFrom_ = 0;
    // The movement the program has not seen yet, held until the next tick while one is near.
    std::optional<Point> heldMotion_;
    Size windowSize_{};
    // The screen last presented, for a redraw (an Expose, another scale). It is the Desktop's,
    // which outlives every wait for events.
    const Bitmap* lastScreen_ = nullptr;
    int wakeFds_[2] = {-1, -1};  // the requests of other threads write, the wait for events reads
    Owner wakeOwner_;
    std::atomic<bool> raiseRequested_ = false;
    std::atomic<bool> closeRequested_ = false;
    DoubleClick doubleClick_;
    DesktopStylus stylus_;
    LoneAlt loneAlt_;
};

}  // namespace quinterra
