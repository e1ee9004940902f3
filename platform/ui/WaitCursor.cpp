/*
 * Construction pushes an override cursor on Qt's application-wide stack and `active_` records that
 * push, so Release, called early or by the destructor, pops it at most once.
 */
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace veltrano {

WaitCursor::WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        active_ = true;
    }
}

WaitCursor::~WaitCursor() { Release(); }

void WaitCursor::Release() noexcept {
    if (!active_) return;
    active_ = false;
    if (QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace veltrano
