// The banner the program starts on, shown offscreen.
#include "app/shell/frmBanner.h"

#include <QFontMetrics>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "app/core/ZRGBL.h"
#include "app/shell/RegModule.h"
#include "app/shell/frmWelcome.h"
#include "common/Prompt.h"
#include "tests/app/shell/LoginFixture.h"
#include "tests/support/ModalSteps.h"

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

// The login box opens below the product's name, so the whole name shows
// while the user logs in.
TEST(frmBannerTest, TheLoginBoxLeavesTheProductNameInSight) {
    ScopedHome home;
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    ZRGBL g;
    frmBanner banner(g, [] {});
    ModalSteps steps;
    bool seen = false;
    steps.On("frmWelcome", [&](QDialog& login) {
        seen = true;
        auto* title = banner.findChild<QLabel*>("lblTitle");
        const QSize text = QFontMetrics(title->font()).size(Qt::TextSingleLine, title->text());
        const QRect name(title->mapToGlobal(title->contentsRect().center() - QPoint(text.width() / 2, text.height() / 2)),
                         text);
        EXPECT_TRUE(banner.frameGeometry().contains(name));
        EXPECT_FALSE(login.frameGeometry().intersects(name))
            << "login " << login.x() << "," << login.y() << " " << login.width() << "x" << login.height();
        login.reject();
    });
    banner.show();
    QElapsedTimer waited;
    waited.start();
    while (!seen && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(seen);
}

// The login opens with the keyboard in the box the user types first: the
// password when the last user is remembered (typing the user again gave
// "ADMINADMIN"), the user id when none is.
TEST(frmBannerTest, TheLoginsKeysGoToTheBoxItExpectsTyped) {
    for (const char* remembered : {"ADMIN", ""}) {
        SCOPED_TRACE(remembered);
        ScopedHome home;
        RecordingPrompt prompt;
        ScopedPrompt scoped(prompt);
        if (*remembered) RegModule::SaveRegistryValue(kLastUserKey, kLastUserValue, remembered);
        ZRGBL g;
        frmBanner banner(g, [] {});
        ModalSteps steps;
        bool seen = false;
        steps.On("frmWelcome", [&](QDialog& login) {
            seen = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&login));
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), "typed");
            auto* user = login.findChild<QLineEdit*>("txtUserID");
            auto* password = login.findChild<QLineEdit*>("txtPassword");
            EXPECT_EQ(user->text().toStdString(), *remembered ? remembered : "typed");
            EXPECT_EQ(password->text().toStdString(), *remembered ? "typed" : "");
            login.reject();
        });
        banner.show();
        QElapsedTimer waited;
        waited.start();
        while (!seen && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(seen);
    }
}

}  // namespace
}  // namespace veltrano::test
