// The "Chart of Accounts" screen (program "M0002"): the category tree on the
// left, the fields of the selected category or sub-category on the right,
// the five modes, adding, modifying and deleting CategoryMaster rows (rules in
// CategoryRules), the category report and "Create Account", which hands the
// selected sub-category to the ledger account screen.
// Read next: CategoryRules.h, zraccountmaster.h.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class CategoryTreeView;
class ZRGBL;
struct CategoryFields;

class zrCategory : public ScreenFrame {
    Q_OBJECT
public:
    explicit zrCategory(ZRGBL& g, QWidget* parent = nullptr);

    void DisplayCategoryTree();
    void ClearAllFields();
    void EnableFields(bool enable);
    void DisplayCategory();
    // The node click (also used by Modify and Delete for the current node).
    void NodeClick();
    // The OK button's work in the current mode; failures are shown.
    void Ok();
    void Report();
    // "Create Account": how the ledger account screen is reached; set by the
    // opener (AccountsScreens.h). Receives the path text and node position.
    std::function<void(const QString& path, int nodeIndex)> createAccount;

    CategoryTreeView* Tree() const { return tree_; }

signals:
    // For the main window's help panel: the tag of a control that got the
    // focus (empty for most buttons), "Ready" when the screen closes.
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    CategoryFields Fields() const;
    void CategoryCodeLeft(bool fromOrder);
    void ScheduleLeft();
    void PrepareNew();
    bool DeleteSteps();

    ZRGBL& g_;
    CategoryTreeView* tree_;
    QCheckBox* chkShowCategoryOrder_;
    QLabel* lblCategory_;
    QLineEdit* txtCategoryCode_;
    QLineEdit* txtCategoryName_;
    QLineEdit* txtCategoryOrder_;
    QLineEdit* txtsubcategorycode_;
    QLineEdit* txtsubcategoryname_;
    QLineEdit* txtSubCategoryOrder_;
    QComboBox* cmbaccounttype_;
    QCheckBox* chkonemany_;
    QLineEdit* txtlastaccountno_;
    QLineEdit* txtSchedule_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdShowAccount_;
};

}  // namespace veltrano
