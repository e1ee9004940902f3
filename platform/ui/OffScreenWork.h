// Long work (a backup, a restore) done on a thread of its own while the
// calling screen's event loop keeps running, so the window repaints, its
// timers fire and progress posted to it shows. The caller disables what must
// not be pressed meanwhile and refuses to close; the work itself must not
// touch widgets (it posts to them with QMetaObject::invokeMethod). Whatever
// the work raises is raised again on the caller's thread once it has ended.
// Read next: WaitCursor.h.
#pragma once

#include <functional>

namespace veltrano {

void RunOffScreen(const std::function<void()>& work);

}  // namespace veltrano
