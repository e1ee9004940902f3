#include "app/shell/frmAbout.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/shell/ProgramInfo.h"
#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MessageBoard.h"

namespace veltrano {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(QString("About ") + kProductTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    // A fixed dialog: the window manager offers no resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* title = new QLabel(kProductTitle, this);
    layout->addWidget(title);
    auto* version = new QLabel(QString::fromStdString("Version " + ProgramVersionText()), this);
    version->setObjectName("lblVersion");
    layout->addWidget(version);
    auto* link = new QPushButton(kProductWebAddress, this);
    link->setObjectName("imgURL");
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setAutoDefault(false);
    layout->addWidget(link);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(link, &QPushButton::clicked, this, Guard([this] { OpenWebAddress(); }));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::OpenWebAddress() { QDesktopServices::openUrl(QUrl(kProductWebAddress)); }

void ShowMessageBoard(const std::string& message, const std::string& caption, QWidget* parent) {
    MessageBoard board(parent);
    board.setWindowTitle(QString::fromStdString(caption));
    board.SetMessage(QString::fromStdString(message));
    board.exec();
}

}  // namespace veltrano
