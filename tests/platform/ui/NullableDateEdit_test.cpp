#include "platform/ui/NullableDateEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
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
    QApplication::sendEvent(&edit, &del);
    EXPECT_TRUE(edit.IsEmpty());
}

}  // namespace
}  // namespace veltrano
