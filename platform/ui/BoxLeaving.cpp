/*
 * Decides from the reason Qt gives for a focus-out whether the focus really moved on; reasons not
 * listed, such as Tab or a mouse click, count as leaving.
 */
#include "platform/ui/BoxLeaving.h"

#include <QFocusEvent>

namespace veltrano {

bool LeavesTheBox(const QEvent& event) {
    // This test must come first, since the cast below is valid only for a focus event.
    if (event.type() != QEvent::FocusOut) return false;
    switch (static_cast<const QFocusEvent&>(event).reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason: return false;
        default: return true;
    }
}

}  // namespace veltrano
