// The account picker panel shared by the ledger and interest screens: three
// frames (Category, Sub Category, Accounts) of available and chosen lists
// over AccountPicker, the rules class the tests drive. The Accounts frame
// covers the other two while shown. Without Select All on the interest
// screen.
// Read next: AccountPicker.h.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/ledger/AccountPicker.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace veltrano {

class frmAccountPicker : public QWidget {
    Q_OBJECT
public:
    frmAccountPicker(Connection& db, bool withSelectAll, QWidget* parent = nullptr);

    AccountPicker& Rules() { return rules_; }
    std::vector<std::string> ChosenAccounts() const { return rules_.ChosenAccounts(); }
    // The lists shown again from the rules (after a change made through them).
    void Refresh();

private:
    void TakeSelection(PickerLevel level, int side);
    void Move(PickerLevel level, bool right);

    AccountPicker rules_;
    QListWidget* lists_[3][2] = {};
    QGroupBox* fraaccounts_ = nullptr;
    QGroupBox* fracategory_ = nullptr;
    QGroupBox* frasubcategory_ = nullptr;
    QLineEdit* txtCriteria_ = nullptr;
    QPushButton* cmdAccounts_ = nullptr;
    QPushButton* cmdSelectAll_ = nullptr;
};

}  // namespace veltrano
