#include "platform/ui/DesignedSize.h"

#include <QWidget>

namespace veltrano {

void ResizeToDesigned(QWidget& screen, QSize designed) {
    // A screen placed by hand, without a layout, has no valid hint: its
    // design alone counts then.
    // The hint as the style will draw the screen, not as first built.
    screen.ensurePolished();
    const QSize hint = screen.sizeHint();
    screen.resize(hint.isValid() ? designed.expandedTo(hint) : designed);
}

}  // namespace veltrano
