#pragma once

#include "platform/ui/Messages.h"

#include <array>
#include <cstdint>

namespace quinterra {

// The events of the play target's input, one opcode byte (taken modulo kPlayOpCount) followed by
// its arguments. Coordinates are client pixels of the main window as 16-bit signed words, as the
// headless driver takes them; ids are 16-bit words, texts a length byte and the bytes.
enum class PlayOp : std::uint8_t {
    Tick,           // byte n: 1 + n % 16 ticks of 30 ms, each one event
    Advance,        // dword ms: the clock jumps that far (across the 32-bit wrap too), then
                    // what is due fires
    Idle,           // ticks until the game is quiet, at most kIdleTicks
    Down,           // x, y
    Move,           // x, y
    Up,             // x, y
    DoubleTap,      // x, y: the second press of a double tap
    Tap,            // x, y
    Drag,           // x1, y1, x2, y2: as the driver's drag
    Menu,           // word: a command id posted to the main window (none while a dialog is open)
    MenuItem,       // byte: one of the menu's eight commands
    Key,            // byte: one of kKeys, with or without the control key
    Type,           // text: typed characters
    Click,          // word: a stylus click on the active dialog's control of that id
    ClickIndex,     // byte: the same on the control of that place in the dialog
    SetText,        // word id, text: the control's text, as the driver's `text`
    Select,         // word id, text: as the driver's `select`
    SelectIndex,    // byte control place, byte item: a combo box's item, with its notification
    Tab,            // word id, byte index: as the driver's `tab`
    Ok,             // click 1
    Cancel,         // the active dialog's cancel command
    DealNumber,     // dword: Select game # with that number, resigning a game in progress
    Variation,      // byte: Select Variation of the item at that place, resigning likewise
    PileTap,        // byte pile, byte depth: a tap on the card that deep from the pile's top
    PileDoubleTap,  // byte pile, byte depth: a double tap there
    PileDrag,       // byte pile, byte depth, byte target: that card and those above it dragged
                    // onto the target pile
    Restart,        // the program closes as at the end of a script and starts again on the
                    // same store
};

inline constexpr int kPlayOpCount = static_cast<int>(PlayOp::Restart) + 1;

// Virtual keys of PlayOp::Key: the byte's low bits pick one, its top bit holds the control key.
inline constexpr std::array<int, 8> kKeys = {'A',     'Q',     VK_RETURN, VK_ESCAPE,
                                             VK_BACK, VK_LEFT, VK_RIGHT,  VK_DELETE};
inline constexpr std::uint8_t kControlBit = 0x80;

inline constexpr int kIdleTicks = 2000;

}  // namespace quinterra
