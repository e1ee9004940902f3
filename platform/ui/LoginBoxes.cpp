#include "platform/ui/LoginBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veltrano {

LoginBoxes AddLoginBoxes(QWidget* owner, QGridLayout* grid, int firstRow) {
    LoginBoxes boxes;
    boxes.userId = new QLineEdit(owner);
    boxes.userId->setObjectName("txtUserID");
    boxes.userId->setMaxLength(10);
    boxes.password = new QLineEdit(owner);
    boxes.password->setObjectName("txtPassword");
    boxes.password->setMaxLength(10);
    boxes.password->setEchoMode(QLineEdit::Password);
    boxes.ok = new QPushButton("&OK", owner);
    boxes.ok->setObjectName("cmdOK");
    boxes.ok->setDefault(true);
    boxes.cancel = new QPushButton("&Cancel", owner);
    boxes.cancel->setObjectName("cmdCancel");

    // The labels' buddies turn their '&' into the Alt key that moves to the box.
    auto* userLabel = new QLabel("&User ID", owner);
    userLabel->setObjectName("lblLabels1");
    userLabel->setBuddy(boxes.userId);
    auto* passwordLabel = new QLabel("&Password", owner);
    passwordLabel->setObjectName("lblLabels2");
    passwordLabel->setBuddy(boxes.password);

    grid->addWidget(userLabel, firstRow, 0);
    grid->addWidget(boxes.userId, firstRow, 1);
    grid->addWidget(passwordLabel, firstRow + 1, 0);
    grid->addWidget(boxes.password, firstRow + 1, 1);
    grid->addWidget(boxes.ok, firstRow + 2, 0);
    grid->addWidget(boxes.cancel, firstRow + 2, 1);
    return boxes;
}

}  // namespace veltrano
