/*
 * Drives a date field that can hold no date through its setter, its stepping and its keys. The
 * first three tests use a bare widget that is never shown and read its state straight back. The
 * Tab test needs an active dialog with a box on each side of the field, because Qt reports a focus
 * widget only for the active window. An invalid QDate stands for the empty field when setting,
 * reading and signalling.
 */
#include "platform/ui/NullableDateEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(NullableDateEditTest, HoldsNoDateUntilOneIsSet) {
    NullableDateEdit edit;
    EXPECT_TRUE(edit.IsEmpty());
    EXPECT_FALSE(edit.Value().isValid());
    EXPECT_TRUE(edit.text().trimmed().isEmpty());

    QList<QDate> seen;
    QObject::connect(&edit, &NullableDateEdit::valueChanged, [&](const QDate& d) { seen << d; });

    edit.SetValue(QDate(2007, 4, 1));
    EXPECT_EQ(edit.text(), "01/04/2007");
    EXPECT_EQ(edit.Value(), QDate(2007, 4, 1));

    // Emptying goes through the same setter and is signalled too, so two calls leave exactly two
    // entries.
    edit.SetValue(QDate());
    EXPECT_TRUE(edit.IsEmpty());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QDate(2007, 4, 1));
    EXPECT_FALSE(seen[1].isValid());
}

TEST(NullableDateEditTest, SteppingAnEmptyFieldStartsFromToday) {
    NullableDateEdit edit;
    edit.stepUp();
    EXPECT_EQ(edit.Value(), QDate::currentDate());
}

TEST(NullableDateEditTest, DeletingTheWholeTextEmptiesTheField) {
    NullableDateEdit edit;
    edit.SetValue(QDate(2008, 3, 31));
    edit.selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers the key at once, so the field needs neither focus nor a window.
    QApplication::sendEvent(&edit, &del);
    EXPECT_TRUE(edit.IsEmpty());
}

// Tab and Shift+Tab leave an empty field for the boxes beside it; a filled
// one is left after its year, as before.
TEST(NullableDateEditTest, TabLeavesAnEmptyFieldForTheNextBox) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* before = new QLineEdit(&dialog);
    auto* edit = new NullableDateEdit(&dialog);
    auto* after = new QLineEdit(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{before, edit, after}) layout->addWidget(w);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto tab = [](Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
        QCoreApplication::processEvents();
    };
    edit->setFocus();
    tab();
    EXPECT_EQ(QApplication::focusWidget(), after);
    tab(Qt::ShiftModifier);
    // Focus may rest on the editor or on a widget inside it, so either is accepted.
    ASSERT_TRUE(edit->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == edit);
    tab(Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_TRUE(edit->IsEmpty());
    // Filled, Tab walks the month and the year first.
    edit->SetValue(QDate(2007, 4, 10));
    edit->setFocus();
    // Section 0 is the day: the three Tabs go to the month, to the year, then out to the next box.
    edit->setCurrentSectionIndex(0);
    for (int i = 0; i < 3; ++i) tab();
    EXPECT_EQ(QApplication::focusWidget(), after);
}

}  // namespace
}  // namespace veltrano
