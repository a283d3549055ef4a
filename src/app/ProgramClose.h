#pragma once

namespace quinterra {

class Window;

// One step of closing the program as Ctrl+Q does, from outside its loops: the open dialogs are
// closed first, one a step (CloseDialogStep), so that each window closes from its own loop.
// Answers the dialog it acted on, for the next step, or null once the main window has been asked
// to close.
Window* CloseProgramStep(Window* ignoredCancel);

}  // namespace quinterra
