#pragma once

#include "platform/Geometry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quinterra {

// A handheld without a display, for tests and the script driver: a HeadlessBackend (virtual
// clock, scripted input, recorded message boxes) with a Desktop on it, current while the device
// lives.
//
//   HeadlessDevice device;
//   Window* window = CreateWindow(...);
//   device.Tap(window, {10, 20});      // handled when the call returns
//   device.Tick(5);                    // 150 ms of timers
//
// Every input call acts as a person would (stylus positions in CLIENT coordinates of the given
// window) and then lets the window system handle the messages it caused, so that the effect is
// visible when the call returns. Called from inside a step (a message loop waits for input, for
// example while a dialog is open), Key and Type only queue their messages: the waiting loop
// handles them when the step returns, with its accelerators or the dialog's Enter and Escape.
// A step that presses keys should therefore do nothing else.
//
// Dialogs run their own loop, which takes its input from the backend's steps:
//
//   device.Backend().QueueStep([&] { device.ClickControl(1016); });
//   device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
//   device.ChooseMenu(40012);          // opens the dialog; returns after it closed
class HeadlessDevice {
public:
    explicit HeadlessDevice(Size screen = {240, 320});

    HeadlessBackend& Backend() { return backend_; }
    Desktop& GetDesktop() { return desktop_; }

    // count times: the clock advances kTickMilliseconds, due timers fire and queued messages are
    // handled.
    void Tick(int count = 1);

    // The stylus, at client coordinates of window (positions outside it are fine).
    void Down(Window* window, Point client);
    void Move(Window* window, Point client);
    void Up(Window* window, Point client);
    // Down, then up.
    void Tap(Window* window, Point client);
    // Two taps, the second one a double tap.
    void DoubleTap(Window* window, Point client);

    // A key press for the focused window, with the control and shift keys held or not.
    void Key(int virtualKey, bool control = false, bool shift = false);
    // Typed characters for the focused window.
    void Type(std::string_view text);

    // Presses the menu bar's button and taps the item with commandId in the pop-up; false when
    // there is no menu bar, no such item, or the pop-up did not open.
    bool ChooseMenu(int commandId);

    // The active dialog, or null.
    Window* Dialog() const { return ActiveDialog(); }
    // A stylus click at the centre of the active dialog's control id; false without one.
    bool ClickControl(int id);
    // Gives control id its text (WM_SETTEXT).
    bool SetControlText(int id, std::string_view text);
    // Selects the first item of combo box id that starts with text and tells the dialog
    // (CBN_SELCHANGE); false when no item matches.
    bool SelectComboString(int id, std::string_view text);
    // Selects tab index of tab control id and tells the dialog (TCN_SELCHANGE).
    bool SelectTab(int id, int index);

    struct ControlState {
        int id = kNoControlId;
        ControlKind kind = ControlKind::Static;
        std::string text;  // a combo box's selected item, a tab control's selected tab
        bool checked = false;
        bool enabled = true;
        bool visible = true;
    };
    struct DialogState {
        std::string caption;
        std::vector<ControlState> controls;  // in template order
    };
    // The active dialog, or nothing when none is open.
    std::optional<DialogState> DescribeDialog() const;
    // Whether the menu bar's pop-up of commands is open (a combo box's drop-down is not it).
    bool MenuOpen() const;
    // "static", "edit", "combobox", "button", "checkbox", "radio", "groupbox", "tab", "icon".
    static std::string_view KindName(ControlKind kind);

    // Paints what is due and writes the whole screen as a PNG file into what path names (see
    // WritePng); answers the first error.
    std::error_code Screenshot(const std::string& path);

private:
    Point ToScreen(Window* window, Point client) const;
    // Handles what the input caused; keys are left to a waiting loop.
    void Settle(bool keys = false);

    HeadlessBackend backend_;
    Desktop desktop_;
};

}  // namespace quinterra
