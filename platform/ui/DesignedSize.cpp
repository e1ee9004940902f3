/*
 * Sizes, places and colours widgets from their current state: nothing is remembered, so later
 * changes to layout, font or entries need another call. Sizing has to come before centring, which
 * reads the window's width and height.
 */
#include "platform/ui/DesignedSize.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <algorithm>

namespace veltrano {

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The area's own x and y count because the primary screen need not start at 0,0. On a 1920
        // wide area at x 0, an 800 wide window lands at 560.
        window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
    }
}

void PaintDesignedGrey(QWidget& window) {
    window.setAutoFillBackground(true);
    QPalette grey = window.palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    window.setPalette(grey);
}

void ResizeToDesigned(QWidget& screen, QSize designed) {
    // A screen placed by hand, without a layout, has no valid hint: its
    // design alone counts then.
    // The hint as the style will draw the screen, not as first built.
    screen.ensurePolished();
    const QSize hint = screen.sizeHint();
    // Each dimension grows separately: 400x300 with a hint of 450x280 gives 450x300.
    screen.resize(hint.isValid() ? designed.expandedTo(hint) : designed);
}

void FitTreeToEntries(QTreeWidget& tree) {
    const QFontMetrics metrics(tree.font());
    int widest = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        // Root decoration indents top-level entries one step too.
        int depth = tree.rootIsDecorated() ? 1 : 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        int width = depth * tree.indentation() + metrics.horizontalAdvance((*it)->text(0)) + 12;
        if (!(*it)->icon(0).isNull()) width += tree.iconSize().width() + 6;
        widest = std::max(widest, width);
    }
    // Room for the scroll bar is kept even while none shows.
    tree.setMinimumWidth(widest + 2 * tree.frameWidth() + tree.verticalScrollBar()->sizeHint().width());
}

}  // namespace veltrano
