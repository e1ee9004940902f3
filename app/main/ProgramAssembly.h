// The program as a user gets it after login: the main window with every
// screen and command registered, the report output installed, and the rights
// and settings of the session in place. `main()` and the whole-program tests
// build it through this one routine, so what the tests drive is what the user
// runs; a test that registers its own screens proves a part, not the program.
// Read next: app/shell/MainWindow.h (the window and its Load).
#pragma once

class QWidget;

namespace veltrano {

class ZRGBL;
class zrmdi;

// Builds the main window over the logged-in context `g` (session, system
// database and paths filled by the login) and registers everything on it.
// The caller shows it with Load() and owns it (Qt parent or delete).
zrmdi* AssembleMainWindow(ZRGBL& g, QWidget* parent = nullptr);

// What AssembleMainWindow adds to a window: report output, menu commands and
// screens. Repeating it on the same window is harmless.
void AssembleProgram(zrmdi& window);

}  // namespace veltrano
