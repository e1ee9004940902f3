// The security manager's group dialog ("Group [New]", "[Edit]",
// "[Inquiry]"): the group's name and status. New stores an active group
// under a drawn id; Edit rewrites name and status. An empty name is refused
// by OK and by Enter alike. A save sets the manager's refresh flag and
// closes the dialog.
// Read next: SecurityRules.h (SaveGroup).
#pragma once

#include <string>

#include <QDialog>

#include "security/SecurityRules.h"

class QComboBox;
class QLineEdit;

namespace veltrano {

class ucCmd;

class frmGroups : public QDialog {
    Q_OBJECT
public:
    frmGroups(SecurityRules& rules, bool& refreshTree, DialogMode mode, std::string groupId,
              const std::string& groupName, QWidget* parent = nullptr);

    ucCmd* Bar() const { return ucOKCanc_; }

private:
    void Save();

    SecurityRules& rules_;
    bool& refreshTree_;
    DialogMode mode_;
    std::string groupId_;
    QLineEdit* txtGroupName_;
    QComboBox* cmbStatus_;
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano
