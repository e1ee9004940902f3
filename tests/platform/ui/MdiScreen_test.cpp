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

}  // namespace
}  // namespace veltrano
