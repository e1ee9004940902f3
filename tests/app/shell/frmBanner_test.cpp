// The banner the program starts on, shown offscreen.
#include "app/shell/frmBanner.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include "app/core/ZRGBL.h"
#include "common/Prompt.h"
#include "tests/app/shell/LoginFixture.h"

namespace veltrano::test {
namespace {

// The product's name is shown whole: its label asks for, and gets, at least
// the room the name takes in the label's own font.
TEST(frmBannerTest, TheProductNameFitsItsLabel) {
    ScopedHome home;
    ZRGBL g;
    g.gBannerShown = true;  // no login on show
    frmBanner banner(g, [] {});
    banner.show();
    auto* title = banner.findChild<QLabel*>("lblTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), kProductTitle);
    const QSize text = QFontMetrics(title->font()).size(Qt::TextSingleLine, title->text());
    EXPECT_GE(title->sizeHint().width(), text.width());
    EXPECT_GE(title->sizeHint().height(), text.height());
    EXPECT_GE(title->width(), text.width());
    EXPECT_GE(title->height(), text.height());
    EXPECT_GT(title->font().pointSizeF(), banner.findChild<QLabel*>("lblVersion")->font().pointSizeF());
}

}  // namespace
}  // namespace veltrano::test
