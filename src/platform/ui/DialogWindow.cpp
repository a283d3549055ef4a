#include "platform/ui/DialogWindow.h"

#include "platform/ui/Control.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/WindowObject.h"

#include <utility>

namespace quinterra {
namespace {

WindowObject* DefaultButton(WindowObject& dialog) {
    for (WindowObject* child : dialog.children) {
        const Control* control = Control::Of(*child);
        if (control != nullptr && control->Kind() == ControlKind::PushButton &&
            (child->style & BS_DEFPUSHBUTTON) != 0) {
            return child;
        }
    }
    for (WindowObject* child : dialog.children) {
        if (child->id == IDOK) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

DialogWindow::DialogWindow(DialogProc procedure, DialogRun& run)
    : procedure_(std::move(procedure)), run_(&run) {}

DialogWindow* DialogWindow::Of(WindowObject& window) {
    return dynamic_cast<DialogWindow*>(window.handler.get());
}

void DialogWindow::End(LPARAM result) {
    if (run_ != nullptr) {
        run_->ended = true;
        run_->result = result;
    }
}

LRESULT DialogWindow::Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                             LPARAM lParam) {
    if (message == WM_DESTROY && run_ != nullptr) {
        // A dialog destroyed while its loop runs ends that loop.
        if (!run_->ended) {
            End(0);
        }
        run_ = nullptr;
    }
    const bool handled = procedure_ && procedure_(&window, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        return handled ? 1 : 0;
    }
    if (handled) {
        // A handled message answers 0, as if the procedure had left no result of its own.
        return 0;
    }
    switch (message) {
        case WM_PAINT: {
            auto dc = BeginPaint(&window);
            const Rect client{0, 0, window.rect.Width(), window.rect.Height()};
            ControlLook::Fill(dc, client, ControlLook::kBack);
            // A dialog smaller than the work area (a message box) stands out by its frame.
            WindowSystem* system = DesktopAccess::Current();
            if (system != nullptr && window.rect != system->WorkArea()) {
                ControlLook::Frame(dc, client, ControlLook::kFrame);
            }
            return 0;
        }
        case WM_CLOSE:
            SendMessage(&window, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
            return 0;
        default:
            return DefWindowProc(&window, message, wParam, lParam);
    }
}

bool DialogWindow::HandleKey(WindowObject& dialog, const Message& message) {
    WindowSystem* system = DesktopAccess::Current();
    WindowObject* target = system != nullptr ? system->Live(message.window) : nullptr;
    if (message.message != WM_KEYDOWN || target == nullptr || !target->IsInside(dialog)) {
        return false;
    }
    if (message.wParam == VK_RETURN) {
        WindowObject* button = DefaultButton(dialog);
        if (button != nullptr && (!button->Enabled() || !button->Visible())) {
            return true;
        }
        const int id = button != nullptr ? button->id : IDOK;
        SendMessage(&dialog, WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
        return true;
    }
    if (message.wParam == VK_ESCAPE) {
        SendMessage(&dialog, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    return false;
}

}  // namespace quinterra
