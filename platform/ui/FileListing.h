// Folder listings that never open the files they list. Qt's own file icons
// read the first bytes of every listed file whose name does not settle its
// type (a ".db", a "-shm"); opening and closing a file drops every lock this
// process holds on it, so a dialog listing the data folder (a file dialog,
// the print dialog's file-name completer over the home folder) left the
// open databases unlocked for any other program to damage.
// Read next: QtPrompt.h (the program's file dialog).
#pragma once

class QWidget;

namespace veltrano {

// Gives every folder listing inside `dialog` (a file dialog's, a completer's)
// icons and type names from the name alone. Call it before the dialog shows.
void ListFilesByNameOnly(QWidget& dialog);

}  // namespace veltrano
