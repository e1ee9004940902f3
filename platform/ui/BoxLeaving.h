// A screen checks what was typed into a box when the clerk leaves the box,
// and Qt tells that by a focus-out. Three focus-outs are not the clerk
// leaving it; the focus comes back to the box when they end:
// - another window taking the keyboard: a message box among them, the
//   check's own too, which would run the check again inside its message
//   and stack a second box over the first;
// - a menu opening over the box, and the menu bar taking the keyboard for
//   its access keys: Qt sends these from inside its opening of the menu, and
//   a message box shown there closes the menu Qt is still opening, which Qt
//   then goes on to use (the program dies).
// Read next: HandlerGuard.h (the check runs guarded).
#pragma once

class QEvent;

namespace veltrano {

// True for a focus-out by which the clerk leaves a box for another control.
bool LeavesTheBox(const QEvent& event);

}  // namespace veltrano
