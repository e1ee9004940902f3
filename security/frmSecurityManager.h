// The security manager's window: a tree of Users, Groups, Group Members
// (one node per group) and Security Rights on the left; on the right the
// list of users, groups or one group's members, or the rights page. A right
// click offers the maintenance pop-up (SecurityRules' PopupFor); its
// entries open the users, groups and group-member dialogs, delete a group
// (DeleteUser goes through the user rules and refuses ADMIN) or remove a
// member, and the lists are rebuilt after a dialog saved something.
// Every message box carries "VELTRANO™ Security"; closing asks first.
// Read next: SecurityRules.h, RightsRules.h, clsInvokeSecManger.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "security/RightsRules.h"
#include "security/SecurityPrompt.h"
#include "security/SecurityRules.h"

class QComboBox;
class QMenu;
class QPoint;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace veltrano {

class GridView;
class ZRGBL;

class frmSecurityManager : public QDialog {
    Q_OBJECT
public:
    // Works on g.gSystemDb through one holder; the caller keeps `g` alive.
    explicit frmSecurityManager(ZRGBL& g, QWidget* parent = nullptr);
    ~frmSecurityManager() override;

    // Set by the dialogs after a save; the maintenance commands rebuild.
    bool RefreshTree = false;

    // The tree node or list item of `key`, selected as a click would.
    void ClickNode(const std::string& key);
    void SelectListItem(const std::string& key);
    // The pop-up for the tree or the list as it stands (nullptr: none).
    std::unique_ptr<QMenu> BuildPopup(PopupSource source);
    // Runs a pop-up entry as its choice would.
    void RunEntry(PopupSource source, MaintainEntry entry);

    RightsRules& Rights() { return rights_; }
    SecurityRules& Rules() { return rules_; }
    // The dialogs the commands open run through this, so tests can answer
    // them; by default each is shown modally.
    std::function<void(QDialog&)> showDialog;

    // Closing asks "Do you want to close Security Manager?".
    void reject() override;

    // Puts the system database's path from the INI file (PATHS, VOSSYS) into
    // g.gVossysPath, empty when the file or the key is missing. The window
    // itself always works on the path its caller handed over.
    void ReadSystemDbPath();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays out the tree and the pane for the splitter's last drop.
    void SizeControls();
    void LoadTree();
    void UserHeadings();
    void ShowUsers();
    void ShowGroups();
    void ShowMemberGroups();
    void ShowGroupMembers(const std::string& groupId);
    void ShowRightsPage();
    void NodeClicked(QTreeWidgetItem* node);
    void ChoiceChanged();
    void ShowPopup(PopupSource source, const QPoint& at);
    void MaintainNew();
    void MaintainOpen(bool editMode);
    void MaintainDelete();
    void AfterDialog(char dialog, const std::string& groupId);
    void Show(QDialog& dialog);
    std::string TreeKey() const;
    std::string ListKey() const;
    void ShowListPane(bool list);

    ZRGBL& g_;
    SecurityPrompt titled_;
    std::shared_ptr<daCommon> holder_;
    SecurityRules rules_;
    RightsRules rights_;
    PopupSource popupSource_ = PopupSource::Tree;
    bool filling_ = false;
    int splitterDrop_ = kSplitterUndragged;  // twips

    QSplitter* splitter_;
    QTreeWidget* trvwSecurity_;
    QStackedWidget* pane_;
    QTreeWidget* lvwSecurity_;
    QWidget* framSecAssign_;
    QComboBox* cmbCompany_;
    QComboBox* cmbGroup_;
    GridView* ssUserRights_;
    QPushButton* cmdUpdate_;
    QPushButton* cmdCancel_;
};

}  // namespace veltrano
