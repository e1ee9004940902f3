/*
 * One handler on the application's focusChanged signal serves a whole group of boxes: it looks up
 * the newly focused widget among them and queues the selection.
 */
#include "platform/ui/WholeTextOnFocus.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

#include "platform/ui/HandlerGuard.h"

namespace veltrano {

void SelectWholeTextOnFocus(QWidget* owner, std::initializer_list<QLineEdit*> boxes) {
    // Guarded pointers turn null when a box is destroyed, so the handler, which lives as long as
    // `owner`, skips boxes already gone.
    std::vector<QPointer<QLineEdit>> watched(boxes.begin(), boxes.end());
    QObject::connect(qApp, &QApplication::focusChanged, owner, Guard([watched](QWidget*, QWidget* now) {
        auto found = std::find_if(watched.begin(), watched.end(),
                                  [now](const QPointer<QLineEdit>& box) { return box && box.data() == now; });
        if (found == watched.end()) return;
        // After the box's own focus handling, which puts the cursor where a
        // click fell.
        QPointer<QLineEdit> box = *found;
        QMetaObject::invokeMethod(
            box, [box] { if (box && box->hasFocus()) box->selectAll(); }, Qt::QueuedConnection);
    }));
}

}  // namespace veltrano
