// A screen inside the main window's MDI area. A screen ends itself the way a
// form unloads itself (Cancel, Exit, close()), but Qt leaves the sub-window
// around it standing when only the widget inside closes, and an empty frame
// would stay behind. The sub-window made here goes with its screen: when the
// screen closes or hides itself, the frame closes too; minimising the frame
// (which hides the screen) does not count.
// Read next: ScreenFrame.h (the frame's own close question).
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace veltrano {

// Adds `screen` to `area` in a sub-window that is deleted when it closes
// (with the screen in it) and that closes when the screen ends itself. The
// caller shows and places it.
QMdiSubWindow* AddScreenWindow(QMdiArea& area, QWidget* screen);

// Moves the sub-window holding `screen` to the area's top left corner the
// first time the screen is shown (`placed` remembers it), wherever the area
// would cascade it; later showings leave it where the user put it. Call it
// from the screen's showEvent.
void PlaceInCornerOnce(QWidget& screen, bool& placed);

// Moves the sub-window back inside the area's visible part: the area
// cascades new screens down and to the right, and a large screen opened
// partly beyond the window's edge, its OK out of reach. A screen larger
// than the area keeps its size and stands at the area's top left corner.
// Call it once the sub-window is shown.
void KeepInsideArea(QMdiSubWindow& sub);

}  // namespace veltrano
