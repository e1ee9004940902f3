// Typing into a grid as a person does, in offscreen screen tests: a mouse
// click on the cell, the keys into the editor the first key opens, Enter;
// or Tab from cell to cell along a row.
// Read next: tests/support/ScreenControls.h.
#pragma once

#include <string>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QModelIndex>
#include <QString>
#include <QStringList>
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

// The cell editor the grid shows, or none.
inline QLineEdit* OpenEditor(GridView& view) {
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : view.findChildren<QLineEdit*>()) {
        if (e->isVisible()) editor = e;
    }
    return editor;
}

// The cell editor a click on the current cell opens once a double-click's
// time has gone, or none. Waited for rather than slept on: on a busy
// machine the grid's held edit can fire after any fixed pause.
inline QLineEdit* AwaitEditor(GridView& view) {
    QLineEdit* editor = nullptr;
    if (!QTest::qWaitFor([&] { return (editor = OpenEditor(view)) != nullptr; },
                         QApplication::doubleClickInterval() + 5000))
        return nullptr;
    return editor;
}

// The list a list cell opens for its choice, or none.
inline QComboBox* OpenList(GridView& view) {
    QComboBox* list = nullptr;
    for (QComboBox* l : view.findChildren<QComboBox*>()) {
        if (l->isVisible()) list = l;
    }
    return list;
}

// Types `text` into a grid cell as a person does: the cell reached, the
// keys (the first one opens the cell's editor), then Enter. In a list cell
// the keys pick the entry they spell.
inline void TypeInCell(GridView& view, int col, int row, const QString& text) {
    const QModelIndex index = view.IndexOf(col, row);
    ASSERT_TRUE(index.isValid()) << col << "," << row;
    GoToCell(view, index, col, row);
    const auto chooseIn = [](QComboBox* list, const QString& keys) {
        QTest::keyClicks(list, keys);
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    if (QComboBox* list = OpenList(view)) return chooseIn(list, text);
    const auto openEditor = [&view] { return OpenEditor(view); };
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
    if (QComboBox* list = OpenList(view)) return chooseIn(list, text.mid(1));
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

// Keys typed over a cell as a person would whether the cell takes them or
// not: a click on it, the keys on the grid (the first opens the cell's
// editor where the cell takes typing, and the rest go to it), then Enter.
// Whether they changed anything is for the caller to read.
inline void KeysOverCell(GridView& view, int col, int row, const QString& text) {
    const QModelIndex index = view.IndexOf(col, row);
    ASSERT_TRUE(index.isValid()) << col << "," << row;
    GoToCell(view, index, col, row);
    QWidget* target = OpenEditor(view);
    if (target) static_cast<QLineEdit*>(target)->selectAll();
    for (const QChar ch : text) {
        QTest::keyClick(target ? target : &view, ch.toLatin1());
        if (!target) target = OpenEditor(view);
    }
    QTest::keyClick(target ? target : &view, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Types `texts` into the cells of `row` from `col` on as a person does: a
// click on the first cell, each text typed into the cell's editor, Tab to
// the next cell, Enter after the last.
inline void TypeAlongRow(GridView& view, int col, int row, const QStringList& texts) {
    const QModelIndex first = view.IndexOf(col, row);
    ASSERT_TRUE(first.isValid()) << col << "," << row;
    GoToCell(view, first, col, row);
    // "column,row" of the grid's current cell.
    const auto current = [&view] {
        return std::to_string(view.currentIndex().column() + 1) + "," + std::to_string(view.currentIndex().row() + 1);
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        ASSERT_FALSE(texts[i].isEmpty()) << "a cell passed over is not typed into";
        const std::string cell = std::to_string(col + i) + "," + std::to_string(row);
        ASSERT_EQ(current(), cell) << "the keys did not reach the cell";
        QLineEdit* editor = OpenEditor(view);
        if (!editor) {
            QTest::keyClick(&view, texts[i].at(0).toLatin1());
            ASSERT_EQ(current(), cell) << "the first key typed moved the grid off the cell";
            editor = OpenEditor(view);
            ASSERT_NE(editor, nullptr) << "no editor opened in " << cell;
            QTest::keyClicks(editor, texts[i].mid(1));
        } else {
            editor->selectAll();
            QTest::keyClicks(editor, texts[i]);
        }
        QTest::keyClick(editor, i + 1 < texts.size() ? Qt::Key_Tab : Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

}  // namespace veltrano::test
