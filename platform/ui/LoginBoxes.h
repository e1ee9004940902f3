// The boxes every login window has, built one way for the main program's
// welcome window and the backup program's login: the user id and password
// boxes (ten characters, the password hidden) with their labels, whose '&'
// moves to the box, and the OK (default) and Cancel buttons.
// Read next: HandlerGuard.h (how the windows connect the buttons).
#pragma once

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

struct LoginBoxes {
    QLineEdit* userId = nullptr;
    QLineEdit* password = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Makes the boxes as children of `owner` and lays them in `grid` in two
// columns from `firstRow`: user id, password, then the two buttons.
LoginBoxes AddLoginBoxes(QWidget* owner, QGridLayout* grid, int firstRow);

}  // namespace veltrano
