// Typing into a grid as a person does, in offscreen screen tests: a mouse
// click on the cell, the keys into the editor the first key opens, Enter.
// Read next: tests/support/ScreenControls.h.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QModelIndex>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/grid/GridView.h"

namespace veltrano::test {

// Puts the grid on a cell as a person does: a click on it, even when the
// grid already stands there.
inline void GoToCell(GridView& view, const QModelIndex& index, int col, int row) {
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    ASSERT_EQ(view.currentIndex(), index) << "the cell " << col << "," << row << " did not take the click";
    view.setFocus(Qt::MouseFocusReason);
}

// Types `text` into a grid cell as a person does: the cell reached, the
// keys (the first one opens the cell's editor), then Enter.
inline void TypeInCell(GridView& view, int col, int row, const QString& text) {
    const QModelIndex index = view.IndexOf(col, row);
    ASSERT_TRUE(index.isValid()) << col << "," << row;
    GoToCell(view, index, col, row);
    const auto openEditor = [&view] {
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : view.findChildren<QLineEdit*>()) {
            if (e->isVisible()) editor = e;
        }
        return editor;
    };
    // A cell the grid opened by itself while the person paused is typed
    // into straight away.
    if (QLineEdit* open = openEditor()) {
        open->selectAll();
        QTest::keyClicks(open, text);
        if (text.isEmpty()) open->clear();
        QTest::keyClick(open, Qt::Key_Return);
        QCoreApplication::processEvents();
        return;
    }
    QTest::keyClick(&view, text.isEmpty() ? QChar(' ').toLatin1() : text.at(0).toLatin1());
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr) << "no editor opened in " << col << "," << row << " (grid "
                               << view.objectName().toStdString() << (view.isEnabled() ? " enabled" : " disabled")
                               << (view.isVisible() ? " visible" : " hidden") << ", cell "
                               << (view.model()->flags(index) & Qt::ItemIsEditable ? "editable" : "locked")
                               << (view.model()->flags(index) & Qt::ItemIsEnabled ? "" : " disabled")
                               << (view.isPersistentEditorOpen(index) ? ", persistent editor" : "")
                               << ", edit triggers " << static_cast<int>(view.editTriggers())
                               << ", focus in " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("nothing")) << ")";
    if (text.isEmpty()) editor->clear();
    if (text.size() > 1) QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

}  // namespace veltrano::test
