/*
 * Keeps the windows of one screen: it creates and destroys them, orders them, queues their input,
 * paints them and composes the screen image for the back end. Input is posted to a queue that Next
 * hands out, while changes to a window are sent straight to its procedure, which may call back in
 * and even destroy the window. Code that goes on after such a call therefore asks Live first, and
 * destroyed windows rest in a graveyard until no call of theirs is running. Invalidating only
 * marks windows; Next paints them once the queue is empty, into top-level surfaces that Compose
 * merges into the screen bitmap. zOrder_ runs from the lowest top-level window to the topmost.
 */
#include "platform/ui/WindowSystem.h"

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/TitleBar.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <utility>

namespace quinterra {
namespace {

// Class names are stored and looked up in this form, so they match without regard to case. The
// lambda takes unsigned char because tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Tells Next for which messages the Control and Shift state stored with them is to take effect.
bool IsKeyMessage(std::uint32_t message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

// A hidden window answers for its whole subtree: marks below it stay set but ask for no painting
// until it is shown.
bool TreeInvalid(const WindowObject& window) {
    if (!window.Visible()) {
        return false;
    }
    if (window.invalid) {
        return true;
    }
    return std::any_of(window.children.begin(), window.children.end(),
                       [](const WindowObject* child) { return TreeInvalid(*child); });
}

// Hidden children are marked too. Each update area is in the window's own client coordinates, so
// it starts at (0, 0) wherever the window lies.
void MarkTree(WindowObject& window) {
    window.invalid = true;
    window.updateArea = RectList({0, 0, window.rect.Width(), window.rect.Height()});
    for (WindowObject* child : window.children) {
        MarkTree(*child);
    }
}

// The first child hit wins, so earlier children lie above later ones. Hidden, disabled and
// stylus-transparent children are passed over, and the point falls to a later sibling or to the
// window itself. For a child at (10, 5), the point (30, 20) becomes (20, 15) in the next step
// down.
WindowObject* Descend(WindowObject& window, Point client) {
    for (WindowObject* child : window.children) {
        if (child->Visible() && child->Enabled() &&
            (!child->handler || child->handler->TakesStylus()) && PtInRect(child->rect, client)) {
            return Descend(*child, {client.x - child->rect.left, client.y - child->rect.top});
        }
    }
    return &window;
}

// Copies part of source, whose top-left corner lies at origin of target, into target; answers
// the smallest rectangle holding every pixel that changed.
Rect CopyChanges(Bitmap& target, const Rect& part, const Bitmap& source, Point origin) {
    // Stays empty when no row differs, which tells Present that there is nothing to show.
    Rect changed;
    const int width = part.Width();
    for (int y = part.top; y < part.bottom; ++y) {
        Color* out = target.Row(y) + part.left;
        // Moves from target to source coordinates: with the origin at (0, 20), target row 20 reads
        // source row 0.
        const Color* in = source.Row(y - origin.y) + (part.left - origin.x);
        if (std::memcmp(out, in, static_cast<std::size_t>(width) * sizeof(Color)) == 0) {
            continue;
        }
        // Each row is searched for its changes only as far as the rows above have not already
        // reached.
        const bool first = IsRectEmpty(changed);
        // Once columns 40 to 60 of a 100 wide part are known to have changed, the left search ends
        // at 40 at the latest and the right one at 60. A row differing only at column 70 then
        // gives 40 to 71: a few equal pixels are copied again, but no change is missed and the
        // rectangle only grows.
        const int leftLimit = first ? width : changed.left - part.left;
        const int rightLimit = first ? 0 : changed.right - part.left;
        int left = 0;
        while (left < leftLimit && out[left] == in[left]) {
            ++left;
        }
        int right = width;
        while (right > rightLimit && out[right - 1] == in[right - 1]) {
            --right;
        }
        std::copy(in + left, in + right, out + left);
        UnionRect(changed, changed, {part.left + left, y, part.left + right, y + 1});
    }
    return changed;
}

// Keeps a count of procedure calls in progress, also when a procedure throws.
class CallGuard {
public:
    explicit CallGuard(int& count) : count_(count) { ++count_; }
    ~CallGuard() { --count_; }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    // For a window's own count this stays valid after the window is destroyed, since FreeGraveyard
    // spares windows whose count is not zero.
    int& count_;
};

}  // namespace

WindowSystem::WindowSystem(Backend& backend, Size screenSize)
    : backend_(backend),
      screenSize_(screenSize),
      // The first Compose below paints every pixel of the screen.
      screen_(Bitmap::Create(screenSize.width, screenSize.height, Bitmap::Contents::Unset)) {
    if (!screen_) {
        throw std::bad_alloc();
    }
    titleBar_ = CreateHandled("TitleBar", std::make_unique<TitleBar>(*this), "", WS_VISIBLE,
                              {0, 0, screenSize.width, kTitleBarHeight}, nullptr, 0, true);
    // Fills the screen bitmap without showing it; painting the title bar then brings the first
    // Present.
    Compose({0, 0, screenSize.width, screenSize.height});
    if (titleBar_ != nullptr) {
        PaintTree(*titleBar_);
    }
}

WindowSystem::~WindowSystem() = default;

Rect WindowSystem::WorkArea() const {
    return {0, kTitleBarHeight, screenSize_.width, screenSize_.height};
}

// Answers false for an empty name and for one already taken in any case; the earlier registration
// then stays as it was.
bool WindowSystem::RegisterClass(const WindowClass& windowClass) {
    if (windowClass.name.empty()) {
        return false;
    }
    return classes_.emplace(Lower(windowClass.name), windowClass).second;
}

// The window is fully inserted before WM_CREATE goes out, so its procedure can already create
// children in it, move it or invalidate it.
WindowObject* WindowSystem::Create(std::string_view className, std::string_view title,
                                   std::uint32_t style, const Rect& rect, WindowObject* parent,
                                   int id, LPARAM createParam) {
    const auto found = classes_.find(Lower(className));
    if (found == classes_.end()) {
        return nullptr;
    }
    const WindowClass& windowClass = found->second;
    WindowObject* window =
        Insert(std::make_unique<WindowObject>(windowClass.name, windowClass.procedure,
                                              windowClass.style, title, style, rect, parent, id));
    // A refusal takes the normal way out, so the procedure still gets WM_DESTROY and any children
    // it made go too.
    if (Send(*window, WM_CREATE, 0, createParam) == -1) {
        Destroy(window);
        return nullptr;
    }
    // The procedure may have destroyed its own window while handling WM_CREATE.
    if (Live(window) == nullptr) {
        return nullptr;
    }
    if (!window->IsChild() && window->Visible()) {
        SetForeground(window);
    }
    return window;
}

// Needs no registered class: the name is only stored, and the procedure forwards to the handler
// that the window owns. Unlike Create, it ignores the answer to WM_CREATE.
WindowObject* WindowSystem::CreateHandled(std::string_view className,
                                          std::unique_ptr<WindowHandler> handler,
                                          std::string_view title, std::uint32_t style,
                                          const Rect& rect, WindowObject* parent, int id,
                                          bool shell) {
    auto procedure = [](Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
        auto& object = static_cast<WindowObject&>(*window);
        return object.handler->Handle(object, message, wParam, lParam);
    };
    auto object =
        std::make_unique<WindowObject>(className, procedure, 0, title, style, rect, parent, id);
    // Must be set before WM_CREATE is sent below, because the procedure uses the handler without a
    // test.
    object->handler = std::move(handler);
    object->shell = shell;
    WindowObject* window = Insert(std::move(object));
    Send(*window, WM_CREATE, 0, 0);
    if (!window->IsChild() && window->Visible() && !shell) {
        SetForeground(window);
    }
    return window;
}

// windows_ takes ownership; the pointers in zOrder_, in children and elsewhere only refer to the
// window, and Forget has to remove them. A new top-level window starts as the topmost one, a new
// child as the lowest among its siblings.
WindowObject* WindowSystem::Insert(std::unique_ptr<WindowObject> object) {
    WindowObject* window = object.get();
    windows_.push_back(std::move(object));
    if (window->parent != nullptr) {
        window->style |= WS_CHILD;
        window->parent->children.push_back(window);
    } else {
        zOrder_.push_back(window);
        MakeSurface(*window);
    }
    if (window->Visible()) {
        Invalidate(*window);
    }
    return window;
}

void WindowSystem::MakeSurface(WindowObject& window) {
    const int width = window.rect.Width();
    const int height = window.rect.Height();
    // A surface made smaller is black as a new one, in the memory it has: the main window makes
    // room for its menu bar as it is created.
    const auto area = [](int w, int h) { return static_cast<long long>(w) * h; };
    // The pixel count decides, not the sides: going from 100 x 200 to 150 x 100 keeps the memory,
    // though the window gets wider. The product is taken in long long so that large sides do not
    // overflow int.
    if (!window.surface ||
        area(width, height) > area(window.surface->Width(), window.surface->Height())) {
        window.surface = Bitmap::Create(width, height);
    } else if (window.surface->Reshape(width, height)) {
        const std::span<Color> pixels = window.surface->Pixels();
        std::fill(pixels.begin(), pixels.end(), kBlack);
    } else {
        // Without a surface the window is still in the lists, but Compose passes over it.
        window.surface.reset();
    }
}

// Answers false for a window that is gone or already on its way out, so a procedure that calls
// this again from its WM_DESTROY does not start a second round.
bool WindowSystem::Destroy(WindowObject* window) {
    if (Live(window) == nullptr || window->dying) {
        return false;
    }
    // Windows owned by this one go with it, before it.
    std::vector<WindowObject*> owned;
    // Gathered first, because destroying a window changes zOrder_ while it would be walked.
    for (WindowObject* top : zOrder_) {
        if (top->owner == window) {
            owned.push_back(top);
        }
    }
    for (WindowObject* top : owned) {
        Destroy(top);
    }
    // All of this is read before DestroyTree, which unlinks the window and clears foreground_;
    // afterwards it could not be told what to uncover or whether a new foreground window is
    // needed.
    const bool topLevel = !window->IsChild();
    const bool shown = window->Shown();
    const Rect screenRect = window->ScreenRect();
    WindowObject* parent = window->parent;
    const bool wasForeground = window == foreground_;
    DestroyTree(*window);
    if (topLevel) {
        if (shown) {
            SurfaceChanged(screenRect);
        }
    } else if (Live(parent) != nullptr) {
        // What lay behind the child has to be painted again. A parent that went during the
        // WM_DESTROY calls is left out by the test above.
        Invalidate(*parent);
    }
    if (wasForeground) {
        PickForeground();
    }
    return true;
}

// A parent hears of its end while its children still exist, and is unlinked only after them.
void WindowSystem::DestroyTree(WindowObject& window) {
    window.dying = true;
    Send(window, WM_DESTROY, 0, 0);
    // A copy, since each child's Forget erases it from the parent's list. The Live test in the
    // loop covers children that a procedure destroyed in the meantime.
    const std::vector<WindowObject*> children = window.children;
    for (WindowObject* child : children) {
        if (Live(child) != nullptr) {
            DestroyTree(*child);
        }
    }
    Forget(window);
}

// Drops the references to the window, so that no queued message or timer reaches it and neither
// input nor focus points at it. Choosing a new foreground window is left to Destroy.
void WindowSystem::Forget(WindowObject& window) {
    std::erase_if(timers_, [&](const Timer& timer) { return timer.window == &window; });
    std::erase_if(queue_,
                  [&](const QueuedMessage& queued) { return queued.message.window == &window; });
    if (capture_ == &window) {
        capture_ = nullptr;
    }
    if (focus_ == &window) {
        focus_ = nullptr;
    }
    if (popup_ == &window) {
        popup_ = nullptr;
    }
    if (foreground_ == &window) {
        foreground_ = nullptr;
    }
    if (window.parent != nullptr) {
        std::erase(window.parent->children, &window);
    } else {
        std::erase(zOrder_, &window);
    }
    // Windows that still name this one as owner become unowned, so Raise and Destroy do not
    // compare against it any more.
    for (WindowObject* top : zOrder_) {
        if (top->owner == &window) {
            top->owner = nullptr;
        }
    }
    const auto it = std::find_if(windows_.begin(), windows_.end(),
                                 [&](const auto& object) { return object.get() == &window; });
    // The object is kept instead of freed, because its procedure may still be running further up
    // the stack.
    graveyard_.push_back(std::move(*it));
    windows_.erase(it);
}

// A procedure that destroys its own window and then runs a modal loop has a count of at least 1,
// so its window outlasts the calls of Next in that loop and is freed by a later one.
void WindowSystem::FreeGraveyard() {
    std::erase_if(graveyard_, [](const auto& window) { return window->calls == 0; });
}

// Compares addresses without following the pointer, so it can be asked about a window that has
// already been freed. A window whose WM_DESTROY is under way still counts as live until Forget.
WindowObject* WindowSystem::Live(Window* window) const {
    if (window == nullptr) {
        return nullptr;
    }
    for (const auto& object : windows_) {
        if (object.get() == window) {
            return object.get();
        }
    }
    return nullptr;
}

// Looks at top-level windows only, from the lowest up, so of several with the same class the
// lowest is answered.
WindowObject* WindowSystem::Find(std::string_view className) const {
    const std::string wanted = Lower(className);
    for (WindowObject* top : zOrder_) {
        if (!top->dying && Lower(top->className) == wanted) {
            return top;
        }
    }
    return nullptr;
}

// With A owning M and D, raising A turns the order A, M, B, D into B, A, M, D: the owned windows
// keep their order among themselves.
void WindowSystem::Raise(WindowObject& window) {
    std::erase(zOrder_, &window);
    zOrder_.push_back(&window);
    // What the window owns (its menu bar, its dialogs) stays above it.
    std::vector<WindowObject*> owned;
    for (WindowObject* top : zOrder_) {
        if (top->owner == &window) {
            owned.push_back(top);
        }
    }
    for (WindowObject* top : owned) {
        std::erase(zOrder_, top);
        zOrder_.push_back(top);
    }
}

// Refuses children and shell windows. Raising needs no repaint, as the surface still holds the
// picture and only the screen has to be composed anew.
bool WindowSystem::SetForeground(WindowObject* window) {
    if (Live(window) == nullptr || window->IsChild() || window->shell) {
        return false;
    }
    Raise(*window);
    if (window->Visible()) {
        SurfaceChanged(window->rect);
    }
    const bool changed = foreground_ != window;
    foreground_ = window;
    // A control inside the window that already has the focus keeps it.
    if (focus_ == nullptr || !focus_->IsInside(*window)) {
        SetFocus(window);
    }
    if (changed) {
        TitleChanged();
    }
    return true;
}

// Takes the topmost window that may be foreground, without raising it or moving the focus. When
// there is none, foreground_ stays null and the back end gets an empty title.
void WindowSystem::PickForeground() {
    foreground_ = nullptr;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        if ((*it)->Visible() && !(*it)->shell && !(*it)->dying) {
            foreground_ = *it;
            break;
        }
    }
    TitleChanged();
}

void WindowSystem::TitleChanged() {
    if (titleBar_ != nullptr) {
        Invalidate(*titleBar_);
    }
    backend_.TitleChanged(foreground_ != nullptr ? foreground_->text : std::string());
}

// A window that only moves keeps its surface and is composed at its new place; a resized one gets
// a black surface and must be painted again. The new rectangle is stored before WM_MOVE and
// WM_SIZE, so the procedure already sees it.
bool WindowSystem::Move(WindowObject& window, const Rect& rect) {
    const Rect oldScreenRect = window.ScreenRect();
    const Rect old = window.rect;
    window.rect = rect;
    const bool resized = old.Width() != rect.Width() || old.Height() != rect.Height();
    if (!window.IsChild()) {
        if (resized) {
            MakeSurface(window);
            Invalidate(window);
        }
        if (window.Visible()) {
            ScreenAreaChanged(window, oldScreenRect);
        }
    } else {
        Invalidate(*window.parent);
    }
    if (old.left != rect.left || old.top != rect.top) {
        Send(window, WM_MOVE, 0, MakePointLParam(rect.left, rect.top));
    }
    // The procedure may have destroyed the window during WM_MOVE.
    if (resized && Live(&window) != nullptr) {
        Send(window, WM_SIZE, 0, MakePointLParam(rect.Width(), rect.Height()));
    }
    return true;
}

// One rectangle covers the place left and the place taken: 100 x 100 moved from (0, 0) to (50, 0)
// gives (0, 0) to (150, 100).
void WindowSystem::ScreenAreaChanged(WindowObject& window, const Rect& oldScreenRect) {
    Rect changed;
    UnionRect(changed, oldScreenRect, window.ScreenRect());
    SurfaceChanged(changed);
}

bool WindowSystem::Show(WindowObject& window, bool show) {
    const bool wasVisible = window.Visible();
    if (wasVisible == show) {
        return wasVisible;
    }
    if (show) {
        window.style |= WS_VISIBLE;
    } else {
        window.style &= ~WS_VISIBLE;
    }
    Send(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
    if (window.IsChild()) {
        // Shown or hidden, the child changes what is seen of the parent, so the parent's whole
        // tree is painted.
        Invalidate(*window.parent);
        return wasVisible;
    }
    if (show) {
        // Nothing is painted while a window is hidden, so its surface may be out of date.
        Invalidate(window);
        if (!window.shell) {
            SetForeground(&window);
        }
    } else {
        SurfaceChanged(window.rect);
        if (foreground_ == &window) {
            PickForeground();
        }
    }
    return wasVisible;
}

bool WindowSystem::Enable(WindowObject& window, bool enable) {
    const bool wasDisabled = !window.Enabled();
    // The two flags are opposites, so unequal values mean the window is already in the wanted
    // state: enabling one that is not disabled compares false with true and sends nothing.
    if (wasDisabled != enable) {
        return wasDisabled;
    }
    if (enable) {
        window.style &= ~WS_DISABLED;
    } else {
        window.style |= WS_DISABLED;
    }
    Send(window, WM_ENABLE, enable ? 1 : 0, 0);
    // Only controls look different when disabled.
    if (window.IsChild()) {
        Invalidate(window);
    }
    return wasDisabled;
}

// focus_ changes before either message goes out, so procedures that ask see the new state. Null
// takes the focus from all windows, and key input then goes to the foreground window.
WindowObject* WindowSystem::SetFocus(WindowObject* window) {
    WindowObject* previous = focus_;
    if (window == previous) {
        return previous;
    }
    focus_ = window;
    if (Live(previous) != nullptr) {
        Send(*previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    // The WM_KILLFOCUS procedure may have moved the focus on or destroyed the new window; focus_
    // then differs, and no stale WM_SETFOCUS is sent.
    if (window != nullptr && focus_ == window) {
        Send(*window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

WindowObject* WindowSystem::SetCapture(WindowObject* window) {
    WindowObject* previous = capture_;
    capture_ = window;
    return previous;
}

// The modifier keys travel with the message, so a key that waits in the queue is handled with the
// Control and Shift state of its own press.
void WindowSystem::Post(WindowObject& window, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                        bool control, bool shift) {
    queue_.push_back({{&window, message, wParam, lParam}, control, shift});
}

// Calls the procedure at once, past the queue, and may be nested. The guard keeps the object in
// memory even if the procedure destroys the window.
LRESULT WindowSystem::Send(WindowObject& window, std::uint32_t message, WPARAM wParam,
                           LPARAM lParam) {
    CallGuard guard(window.calls);
    if (!window.procedure) {
        return DefWindowProc(&window, message, wParam, lParam);
    }
    return window.procedure(&window, message, wParam, lParam);
}

LRESULT WindowSystem::Dispatch(const Message& message) {
    // The window may have been destroyed between fetching the message and dispatching it; the
    // answer is then 0.
    WindowObject* window = Live(message.window);
    if (window == nullptr) {
        return 0;
    }
    return Send(*window, message.message, message.wParam, message.lParam);
}

// Only sets a flag: Next reports the quit once the queue has been emptied.
void WindowSystem::PostQuit(int exitCode) {
    quitPosted_ = true;
    quitCode_ = exitCode;
}

// Each turn tries the sources in a fixed order: queued messages, quit, painting, timers, and only
// then a wait. Input thus comes before painting, and several changes made by queued messages end
// in one repaint.
WindowSystem::Fetch WindowSystem::Next(Message& message, bool wait, const bool* stop,
                                       QuitMode quit) {
    for (;;) {
        FreeGraveyard();
        // Tested before the queue, so a modal loop that is told to stop leaves the remaining
        // messages to the loop around it.
        if (stop != nullptr && *stop) {
            return Fetch::Stopped;
        }
        if (!queue_.empty()) {
            const QueuedMessage queued = queue_.front();
            queue_.pop_front();
            message = queued.message;
            if (IsKeyMessage(message.message)) {
                controlHeld_ = queued.control;
                shiftHeld_ = queued.shift;
            }
            return Fetch::Message;
        }
        if (quitPosted_ && quit != QuitMode::Ignore) {
            // Leave keeps the flag set, so an outer loop gets the same quit again; otherwise this
            // report uses it up.
            quitPosted_ = quit == QuitMode::Leave;
            message = {nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0};
            return Fetch::Quit;
        }
        if (PaintSomething()) {
            continue;
        }
        if (FireTimer(message)) {
            return Fetch::Message;
        }
        // Pending painting has been done by this point even for a caller that does not wait.
        if (!wait) {
            return Fetch::Empty;
        }
        bool more = false;
        {
            CallGuard guard(waitDepth_);
            more = backend_.WaitForEvents(NextTimerDue());
        }
        if (!more) {
            return Fetch::InputEnded;
        }
    }
}

// Paints one top-level window per call, so Next looks at the queue again before the next one.
bool WindowSystem::PaintSomething() {
    for (WindowObject* top : zOrder_) {
        if (TreeInvalid(*top)) {
            PaintTree(*top);
            return true;
        }
    }
    return false;
}

// Draws a whole tree while paintDepth_ holds back the screen updates, then shows them together,
// which avoids a visible half-painted window.
void WindowSystem::PaintTree(WindowObject& topLevel) {
    struct Painter {
        WindowSystem& system;
        void Paint(WindowObject& window) {
            if (!window.Visible()) {
                return;
            }
            if (window.invalid) {
                // Valid from here on, so that a procedure that does not validate is not asked
                // again; the update rectangle stays for its BeginPaint.
                window.invalid = false;
                system.Send(window, WM_PAINT, 0, 0);
                // If the procedure invalidated the window again, the update area belongs to the
                // next WM_PAINT and must stay.
                if (system.Live(&window) != nullptr && !window.invalid) {
                    window.updateArea.Clear();
                }
            }
            // Earlier children lie above later ones, so they are painted last.
            const std::vector<WindowObject*> children = window.children;
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                if (system.Live(*it) != nullptr) {
                    Paint(**it);
                }
            }
        }
    };
    {
        CallGuard guard(paintDepth_);
        Painter{*this}.Paint(topLevel);
    }
    // The guard's block has ended, so the depth is zero only for the outermost PaintTree; a nested
    // one leaves its changes to it.
    if (paintDepth_ == 0 && !pendingPresent_.IsEmpty()) {
        Present(std::exchange(pendingPresent_, RectList()));
    }
}

void WindowSystem::SurfaceChanged(const Rect& screenRect) {
    SurfaceChanged(RectList(screenRect));
}

// Parts off the screen are cut away, because Compose reads and writes the screen bitmap at these
// coordinates.
void WindowSystem::SurfaceChanged(const RectList& screenRects) {
    const RectList changed = screenRects.Clipped({0, 0, screenSize_.width, screenSize_.height});
    if (paintDepth_ > 0) {
        pendingPresent_.Add(changed);
        return;
    }
    Present(changed);
}

// Rebuilds one part of the screen bitmap from the surfaces and answers what has to be shown. The
// search leaves first one above the covering window, or 0 when none covers the part. With title
// bar, table and menu bar in that order and the table covering the part, it stops at 2, and the
// decrement below makes it 1, the table's index.
Rect WindowSystem::Compose(const Rect& screenRect) {
    DrawingContext dc(screen_.get());
    // Only what lies above the topmost window covering the whole area needs copying: a frame of
    // the table is then one copy from its surface.
    std::size_t first = zOrder_.size();
    while (first > 0) {
        const WindowObject* top = zOrder_[first - 1];
        Rect covered;
        if (top->Visible() && top->surface && IntersectRect(covered, screenRect, top->rect) &&
            covered == screenRect) {
            break;
        }
        --first;
    }
    const auto shows = [&](const WindowObject& top) {
        Rect part;
        return top.Visible() && top.surface && IntersectRect(part, screenRect, top.rect);
    };
    if (first == 0) {
        dc.FillRect(screenRect, Brush::Solid(kBlack));
    } else if (--first;
               std::none_of(zOrder_.begin() + static_cast<std::ptrdiff_t>(first) + 1, zOrder_.end(),
                            [&](WindowObject* top) { return shows(*top); })) {
        // A window alone over the area, the table mostly: only what differs is shown anew, and
        // a frame that looks as the last one did is not shown at all.
        const WindowObject& top = *zOrder_[first];
        return CopyChanges(*screen_, screenRect, *top.surface, {top.rect.left, top.rect.top});
    }
    for (std::size_t i = first; i < zOrder_.size(); ++i) {
        WindowObject* top = zOrder_[i];
        if (shows(*top)) {
            Rect part;
            IntersectRect(part, screenRect, top->rect);
            // The source position is the part's offset within the window: a part starting at x =
            // 50 in a window at x = 30 reads from column 20.
            dc.BitBlt(part.left, part.top, part.Width(), part.Height(), *top->surface,
                      part.left - top->rect.left, part.top - top->rect.top);
        }
    }
    return screenRect;
}

// The back end is not called at all when the composed parts came out unchanged.
void WindowSystem::Present(const RectList& screenRects) {
    RectList shown;
    for (const Rect& rect : screenRects) {
        shown.Add(Compose(rect));
    }
    if (!shown.IsEmpty()) {
        backend_.Present(*screen_, shown.Rects());
    }
}

// Only marks; the WM_PAINT messages are sent later, when PaintTree runs.
void WindowSystem::Invalidate(WindowObject& window) {
    // Controls overlap (labels on a tab control), so a change repaints the whole window.
    MarkTree(window.TopLevel());
}

void WindowSystem::Invalidate(WindowObject& window, const Rect& clientRect) {
    if (window.IsChild() || !window.children.empty()) {
        Invalidate(window);
        return;
    }
    Rect part;
    // A rectangle wholly outside the client area leaves the window valid.
    if (!IntersectRect(part, clientRect, {0, 0, window.rect.Width(), window.rect.Height()})) {
        return;
    }
    // During WM_PAINT the window already counts as valid while updateArea still holds the parts
    // being painted. They are dropped so that the next paint covers only what is added from now
    // on.
    if (!window.invalid) {
        window.updateArea.Clear();
    }
    window.updateArea.Add(part);
    window.invalid = true;
}

bool WindowSystem::SetTimer(WindowObject& window, std::uintptr_t id, std::uint32_t periodMs) {
    // A period of 0 would be due at every look, and Next would never get to wait.
    const std::uint32_t period = std::max<std::uint32_t>(periodMs, 1);
    const std::uint32_t now = backend_.Now();
    // Setting a timer again under the same window and id restarts it with the new period instead
    // of adding a second one.
    for (Timer& timer : timers_) {
        if (timer.window == &window && timer.id == id) {
            timer.period = period;
            timer.start = now;
            return true;
        }
    }
    timers_.push_back({&window, id, period, now});
    return true;
}

// Ticks are made on demand by FireTimer and not queued, so none is left waiting after the removal.
// Answers false when there was no such timer.
bool WindowSystem::KillTimer(WindowObject& window, std::uintptr_t id) {
    return std::erase_if(timers_, [&](const Timer& timer) {
               return timer.window == &window && timer.id == id;
           }) > 0;
}

std::uint32_t WindowSystem::Timer::Left(std::uint32_t now) const {
    // Measured from the start, unsigned, so that a timer late by any time short of the 49.7 days
    // of the wrap is due: a due tick compared with now would look early once more than half of
    // that had passed.
    const std::uint32_t elapsed = now - start;
    return elapsed >= period ? 0 : period - elapsed;
}

// Compares the times left, not the due ticks, which may lie on either side of the wrap. An overdue
// timer gives now itself, and no timer gives no deadline.
std::optional<std::uint32_t> WindowSystem::NextTimerDue() const {
    const std::uint32_t now = backend_.Now();
    std::optional<std::uint32_t> left;
    for (const Timer& timer : timers_) {
        const std::uint32_t timerLeft = timer.Left(now);
        if (!left || timerLeft < *left) {
            left = timerLeft;
        }
    }
    if (!left) {
        return std::nullopt;
    }
    return now + *left;
}

// Restarting the timer that fired also gives the others their turn, as the search begins at the
// front each time. A 100 ms timer started at 0 and first looked at by 350 fires once and is next
// due at 450.
bool WindowSystem::FireTimer(Message& message) {
    const std::uint32_t now = backend_.Now();
    for (Timer& timer : timers_) {
        if (timer.Left(now) == 0) {
            // A late timer fires once and then keeps its period from now: no burst of ticks.
            timer.start = now;
            message = {timer.window, WM_TIMER, timer.id, 0};
            return true;
        }
    }
    return false;
}

// Top-level windows are searched from the end of zOrder_, the topmost first, whereas Descend takes
// children from the front.
WindowObject* WindowSystem::WindowAt(Point screen) const {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        WindowObject* top = *it;
        if (top->Visible() && PtInRect(top->rect, screen)) {
            return Descend(*top, {screen.x - top->rect.left, screen.y - top->rect.top});
        }
    }
    return nullptr;
}

// A capture overrides both the position and the test for disabled windows. Without one, a press on
// a window that may not get input is dropped and does not fall through to the window below.
WindowObject* WindowSystem::StylusTarget(Point screen) const {
    if (capture_ != nullptr) {
        return capture_;
    }
    WindowObject* target = WindowAt(screen);
    return target != nullptr && target->ReachableByInput() ? target : nullptr;
}

void WindowSystem::StylusMessage(WindowObject* target, std::uint32_t message, Point screen,
                                 WPARAM keys) {
    if (target == nullptr) {
        return;
    }
    // Converted when posted, so a later move of the window does not alter the point. Under capture
    // the stylus may lie outside the target, and the coordinates can then be negative.
    const Rect where = target->ScreenRect();
    Post(*target, message, keys, MakePointLParam(screen.x - where.left, screen.y - where.top));
}

void WindowSystem::StylusDown(Point screen, bool doubleTap) {
    if (popup_ != nullptr && capture_ == nullptr && !PtInRect(popup_->rect, screen)) {
        // A press beside an open pop-up closes it and goes no further.
        Destroy(popup_);
        return;
    }
    stylusDown_ = true;
    WindowObject* target = StylusTarget(screen);
    // Windows whose class lacks CS_DBLCLKS get a second WM_LBUTTONDOWN instead; those made by
    // CreateHandled have class style 0 and are among them.
    const bool asDoubleClick =
        doubleTap && target != nullptr && (target->classStyle & CS_DBLCLKS) != 0;
    StylusMessage(target, asDoubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, screen, MK_LBUTTON);
}

void WindowSystem::StylusMove(Point screen) {
    StylusMessage(StylusTarget(screen), WM_MOUSEMOVE, screen, stylusDown_ ? MK_LBUTTON : 0);
}

void WindowSystem::StylusUp(Point screen) {
    // Cleared before the target is looked up, so moves after the lift report no button.
    stylusDown_ = false;
    StylusMessage(StylusTarget(screen), WM_LBUTTONUP, screen, 0);
}

void WindowSystem::Key(int virtualKey, bool control, bool shift) {
    // An open pop-up list takes the keys, as it takes the stylus: its arrows, Enter and Escape.
    if (WindowObject* popup = Live(popup_)) {
        Post(*popup, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0, control, shift);
        return;
    }
    // With no focus, for example after the focused window was destroyed, keys go to the foreground
    // window.
    WindowObject* target = focus_ != nullptr ? focus_ : foreground_;
    if (target == nullptr || !target->ReachableByInput()) {
        return;
    }
    Post(*target, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0, control, shift);
}

void WindowSystem::Text(std::string_view text) {
    WindowObject* target = focus_ != nullptr ? focus_ : foreground_;
    if (target == nullptr || !target->ReachableByInput()) {
        return;
    }
    for (const char c : text) {
        // Each byte becomes one WM_CHAR. The cast keeps bytes above 127 positive: 0xE9 arrives as
        // 233 and not as a sign-extended value.
        Post(*target, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
}

// The map owns the picture. Setting an id again frees the earlier picture, and pointers that Icon
// gave out for it end with it.
void WindowSystem::SetIcon(int iconId, std::unique_ptr<Bitmap> picture) {
    icons_[iconId] = std::move(picture);
}

const Bitmap* WindowSystem::Icon(int iconId) const {
    const auto found = icons_.find(iconId);
    return found != icons_.end() ? found->second.get() : nullptr;
}

}  // namespace quinterra
