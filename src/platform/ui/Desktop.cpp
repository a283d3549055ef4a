/*
 * Ties a window system to a back end and makes it the one the window functions act on. Desktops
 * form a stack: a new one remembers the one before and takes over as current together with the
 * tick source, and its destruction hands both back. Input and queries are passed straight to the
 * window system.
 */
#include "platform/ui/Desktop.h"

#include "platform/TickCount.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/WindowSystem.h"

namespace quinterra {
namespace {

Desktop*& CurrentDesktop() {
    static Desktop* current = nullptr;
    return current;
}

}  // namespace

struct Desktop::State {
    State(Backend& backend, Size screenSize) : system(backend, screenSize) {}
    WindowSystem system;
    Desktop* previous = nullptr;
};

Desktop::Desktop(Backend& backend, Size screenSize)
    : state_(std::make_unique<State>(backend, screenSize)) {
    state_->previous = CurrentDesktop();
    CurrentDesktop() = this;
    // The tick source refers to the back end without owning it, so the back end must outlive the
    // desktop.
    SetTickSource([&backend] { return backend.Now(); });
}

Desktop::~Desktop() {
    if (CurrentDesktop() == this) {
        // The window system is destroyed after this body has run, so by then the previous desktop
        // is already current.
        CurrentDesktop() = state_->previous;
        if (CurrentDesktop() != nullptr) {
            Backend& backend = CurrentDesktop()->GetBackend();
            SetTickSource([&backend] { return backend.Now(); });
        } else {
            // With no desktop left, the tick source must not keep its reference to this back end.
            SetTickSource({});
        }
    }
}

Desktop* Desktop::Current() {
    return CurrentDesktop();
}

Backend& Desktop::GetBackend() {
    return state_->system.GetBackend();
}

const Bitmap& Desktop::Screen() const {
    return state_->system.Screen();
}

Size Desktop::ScreenSize() const {
    return state_->system.ScreenSize();
}

void Desktop::InjectStylusDown(Point screen, bool doubleTap) {
    state_->system.StylusDown(screen, doubleTap);
}

void Desktop::InjectStylusMove(Point screen) {
    state_->system.StylusMove(screen);
}

void Desktop::InjectStylusUp(Point screen) {
    state_->system.StylusUp(screen);
}

void Desktop::InjectKey(int virtualKey, bool control, bool shift) {
    state_->system.Key(virtualKey, control, shift);
}

void Desktop::InjectText(std::string_view text) {
    state_->system.Text(text);
}

void Desktop::PumpMessages() {
    WindowSystem& system = state_->system;
    Message message;
    // Messages queued by a handler during Dispatch are taken in the same call, as the loop runs
    // until Next has none to give.
    while (system.Next(message, false, nullptr, WindowSystem::QuitMode::Ignore) ==
           WindowSystem::Fetch::Message) {
        system.Dispatch(message);
    }
}

std::optional<std::uint32_t> Desktop::NextTimerDue() const {
    return state_->system.NextTimerDue();
}

bool Desktop::Waiting() const {
    return state_->system.Waiting();
}

WindowSystem* DesktopAccess::Current() {
    Desktop* desktop = Desktop::Current();
    return desktop != nullptr ? &Of(*desktop) : nullptr;
}

WindowSystem& DesktopAccess::Of(Desktop& desktop) {
    return desktop.state_->system;
}

const WindowSystem& DesktopAccess::Of(const Desktop& desktop) {
    return desktop.state_->system;
}

}  // namespace quinterra
