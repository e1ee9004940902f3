// Reaching a code list (zrlookup) from a screen as a user does: the list
// opened (a lookup button pressed, Insert in a code box), Enter in the list's search box to list the
// codes, the row of the wanted code chosen and OK clicked.
// Read next: tests/support/ModalSteps.h, app/shell/zrlookup.h.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {

struct CodeListPick {
    std::vector<std::string> opened;  // the modal windows, in order
    std::vector<std::string> listed;  // the codes the list showed
};

// `open` does what opens the list.
inline CodeListPick PickThroughCodeList(const std::function<void()>& open, const std::string& code) {
    CodeListPick pick;
    ModalSteps steps;
    steps.On("zrlookup", [&](QDialog& lookup) {
        auto* search = Child(lookup, "txtlookup");
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return);
        QCoreApplication::processEvents();
        auto* lines = Child<QListWidget>(lookup, "lstlookup");
        for (int r = 0; r < lines->count(); ++r) {
            pick.listed.push_back(lines->item(r)->text().section('\t', 0, 0).toStdString());
            if (pick.listed.back() == code) lines->setCurrentRow(r);
        }
        QTest::mouseClick(Child<QPushButton>(lookup, "cmdok"), Qt::LeftButton);
    });
    open();
    QCoreApplication::processEvents();
    pick.opened = steps.Seen();
    return pick;
}

inline CodeListPick PickThroughCodeList(QAbstractButton& button, const std::string& code) {
    return PickThroughCodeList([&button] { button.click(); }, code);
}

}  // namespace veltrano::test
