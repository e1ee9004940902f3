// The security manager's group-member dialog ("Group Member [New]"): adds
// active users to one group, one after another. The user is typed (trimmed
// and upper-cased) or picked from the extended lookup over the active users
// of the system database (the "..." button or the Insert key). After each
// add it asks whether to add more; No sets the manager's refresh flag and
// closes.
// Read next: SecurityRules.h (AddMember), app/shell/frmExtLookup.h.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "security/SecurityRules.h"

class QLineEdit;
class QPushButton;

namespace veltrano {

class ucCmd;

class frmGroup2User : public QDialog {
    Q_OBJECT
public:
    // Returns the chosen user id and name; an empty id when nothing was chosen.
    using UserChooser = std::function<IdName()>;

    frmGroup2User(ZRGBL& g, SecurityRules& rules, bool& refreshTree, std::string groupId, std::string groupName,
                  QWidget* parent = nullptr);

    // The list behind "..."; by default the extended lookup over MstUser.
    void SetUserChooser(UserChooser chooser) { chooser_ = std::move(chooser); }
    ucCmd* Bar() const { return ucOKCanc_; }
    void Search();
    void LeaveUserId();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Save();
    void Nullify();
    IdName LookupUser();

    ZRGBL& g_;
    SecurityRules& rules_;
    bool& refreshTree_;
    std::string groupId_;
    std::string groupName_;
    UserChooser chooser_;
    QLineEdit* txtUserId_;
    QPushButton* CmdSearch_;
    QLineEdit* txtFullName_;
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano
