// A screen in the main window's work area: its frame grows when controls the
// screen shows later need more room than it opened with, and keeps a size the
// user gave it that still suffices.
#include "platform/ui/MdiScreen.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(MdiScreenTest, AFrameGrowsWithControlsShownLaterAndNeverShrinks) {
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* screen = new QWidget;
    auto* layout = new QVBoxLayout(screen);
    layout->addWidget(new QLabel("Upto Date"));
    QWidget* criteria = new QWidget;
    criteria->setMinimumSize(500, 300);
    criteria->hide();
    layout->addWidget(criteria);
    screen->resize(200, 100);
    QPointer<QMdiSubWindow> sub = AddScreenWindow(area, screen);
    sub->show();
    QApplication::processEvents();
    EXPECT_LT(screen->height(), 300);

    criteria->show();
    QApplication::processEvents();
    EXPECT_GE(screen->width(), 500);
    EXPECT_GE(screen->height(), 300) << "the frame took the room the shown controls need";

    sub->resize(sub->size() + QSize(100, 100));
    const QSize users = sub->size();
    criteria->hide();
    QApplication::processEvents();
    EXPECT_EQ(sub->size(), users);
}

// The area cascades each new screen down and to the right: a large one
// (the journal, a note) is moved back inside the area's visible part, and
// one larger than the area keeps its size at the area's top left corner.
TEST(MdiScreenTest, AScreenOpensInsideTheArea) {
    QMdiArea area;
    area.resize(800, 500);
    area.show();
    const QSize room = area.viewport()->size();
    std::vector<QPointer<QMdiSubWindow>> subs;
    for (const QSize wanted : {QSize(300, 200), QSize(700, 420), QSize(700, 420), QSize(1000, 700)}) {
        auto* screen = new QWidget;
        auto* layout = new QVBoxLayout(screen);
        layout->addWidget(new QLabel("Journal Voucher"));
        screen->resize(wanted);
        QMdiSubWindow* sub = AddScreenWindow(area, screen);
        sub->showNormal();
        KeepInsideArea(*sub);
        QApplication::processEvents();
        subs.emplace_back(sub);
        SCOPED_TRACE(std::to_string(wanted.width()) + "x" + std::to_string(wanted.height()));
        EXPECT_GE(sub->x(), 0);
        EXPECT_GE(sub->y(), 0);
        if (sub->width() <= room.width()) EXPECT_LE(sub->geometry().right(), room.width() - 1);
        else EXPECT_EQ(sub->x(), 0);
        if (sub->height() <= room.height()) EXPECT_LE(sub->geometry().bottom(), room.height() - 1);
        else EXPECT_EQ(sub->y(), 0);
    }
}

}  // namespace
}  // namespace veltrano
