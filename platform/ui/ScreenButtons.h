// Enter presses a screen's default button and Escape its cancel button. Qt
// gives a default button meaning only inside a QDialog, and a dialog's
// Escape always closes it; a workspace screen that is a plain window, or a
// dialog whose cancel button does something else (clears), takes here the
// keys its fields leave unused (a text box, a list or a combo box with its
// list shut passes Enter on; a grid cell being edited keeps it) and presses
// the button when it is enabled.
// Read next: ScreenFrame.h (the document screens' own Escape).
#pragma once

class QAbstractButton;
class QWidget;

namespace veltrano {

// Either button may be null (a dialog keeps its own default button). The
// buttons stay the screen's; the watcher goes with the screen.
void SetScreenButtons(QWidget& screen, QAbstractButton* defaultButton, QAbstractButton* cancelButton);

}  // namespace veltrano
