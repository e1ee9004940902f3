#include "app/shell/frmBanner.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/RegModule.h"
#include "app/shell/frmWelcome.h"
#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

frmBanner::frmBanner(ZRGBL& g, std::function<void()> openMainWindow, QWidget* parent)
    : QDialog(parent), g_(g), openMainWindow_(std::move(openMainWindow)) {
    setObjectName("frmBanner");
    setWindowTitle(kProductTitle);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    // The product's name in letters twice the normal size. The label never
    // gets less room than the name takes in its own font, as measured by the
    // font's metrics, whatever font and screen the desktop gives it.
    auto* title = new QLabel(QString::fromUtf8(kProductTitle), this);
    title->setObjectName("lblTitle");
    QFont large = title->font();
    large.setPointSizeF(QFontInfo(large).pointSizeF() * 2);
    large.setBold(true);
    title->setFont(large);
    title->setMinimumSize(QFontMetrics(large).size(Qt::TextSingleLine, title->text()));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title, 0, Qt::AlignTop);
    version_ = new QLabel(QString::fromStdString("Ver. No. " + ProgramVersionText()), this);
    version_->setObjectName("lblVersion");
    layout->addWidget(version_);
    // The banner's usual size, larger when its contents need more.
    resize(layout->sizeHint().expandedTo(QSize(480, 280)));

    RegModule::MigrateOldSettings();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void frmBanner::SetAutoLogin(std::string userId, std::string password) {
    autoUser_ = std::move(userId);
    autoPassword_ = std::move(password);
    autoLogin_ = true;
}

void frmBanner::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, Guard([this] { Activate(); }));
}

void frmBanner::Activate() {
    if (g_.gBannerShown) return;
    g_.gBannerShown = true;
    {
        frmWelcome welcome(g_, this);
        welcome.SetOpenMainWindow(openMainWindow_);
        PlaceLoginBox(welcome);
        if (autoLogin_) {
            welcome.findChild<QLineEdit*>("txtUserID")->setText(QString::fromStdString(autoUser_));
            welcome.findChild<QLineEdit*>("txtPassword")->setText(QString::fromStdString(autoPassword_));
            autoPassword_.clear();
            autoLogin_ = false;
            QTimer::singleShot(0, &welcome, Guard([&welcome] { welcome.findChild<QPushButton*>("cmdOK")->click(); }));
        }
        welcome.exec();
    }
    close();
}

void frmBanner::PlaceLoginBox(QWidget& login) const {
    // Centred on the banner, as a dialog opens by itself, the login box hid
    // most of the product's name ("VELTRA"): it stands below the name, in
    // the banner's lower part, and on the screen.
    login.adjustSize();
    const QLabel* title = findChild<QLabel*>("lblTitle");
    const QRect banner = frameGeometry();
    int x = banner.center().x() - login.width() / 2;
    int y = title ? title->mapToGlobal(QPoint(0, title->height())).y() + 8 : banner.top();
    if (const QScreen* where = screen()) {
        const QRect area = where->availableGeometry();
        x = std::clamp(x, area.left(), std::max(area.left(), area.right() - login.width()));
        y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - login.height()));
    }
    login.move(x, y);
}

frmBanner* StartLoginCycle(ZRGBL& g, std::function<void()> openMainWindow) {
    g.gBannerShown = false;
    auto* banner = new frmBanner(g, std::move(openMainWindow));
    banner->setAttribute(Qt::WA_DeleteOnClose);
    banner->show();
    return banner;
}

}  // namespace veltrano
