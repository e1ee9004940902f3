// Reaching the item lookup from a document screen's item cell as a user
// does: the cell made current, Insert pressed on it (or while typing in it),
// and the item lookup that opens picks a code with OK.
// Read next: tests/support/ModalSteps.h, app/shell/frmItemLkUp.h.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/grid/GridView.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {

struct ItemCellPick {
    std::vector<std::string> opened;  // the modal windows, in order
    QString hint;                     // what the cell says of itself
};

inline ItemCellPick PickThroughItemCell(GridView& grid, int col, int row, const QString& code,
                                        bool whileTyping = false) {
    ModalSteps steps;
    steps.On("frmItemLkUp", [code](QDialog& d) {
        // The list fills on Filter: the code's beginning, looked for in Code.
        d.findChild<QComboBox*>("cmbFindWhat")->setCurrentIndex(0);
        d.findChild<QLineEdit*>("txtFindWhat")->setText(code);
        d.findChild<QPushButton*>("cmdFilter")->click();
        auto* list = d.findChild<QTableWidget*>("ssItems");
        for (int r = 0; list && r < list->rowCount(); ++r)
            if (list->item(r, 0)->text() == code) list->setCurrentCell(r, 0);
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    // The grid's tab comes to the front, as the user's click on it does.
    for (QWidget* w = &grid; w && w->parentWidget(); w = w->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget())) pages->setCurrentWidget(w);
    grid.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(grid.window()));
    const QModelIndex cell = grid.IndexOf(col, row);
    grid.setFocus();
    grid.setCurrentIndex(cell);
    if (whileTyping) {
        grid.edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr) << "the cell did not open for typing";
        if (editor) {
            QTest::keyClicks(editor, "X");
            QTest::keyClick(editor, Qt::Key_Insert);
        }
    } else {
        QTest::keyClick(&grid, Qt::Key_Insert);
    }
    QCoreApplication::processEvents();
    return {steps.Seen(), grid.model()->data(cell, Qt::ToolTipRole).toString()};
}

}  // namespace veltrano::test
