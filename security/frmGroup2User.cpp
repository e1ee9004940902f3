/*
 * Takes one user id at a time, checks it against the active users and hands it to
 * SecurityRules::AddMember for the group given at construction. The id arrives by typing, which
 * LeaveUserId checks when the box is left, or by Search, which fills both boxes from a list. Save
 * is run by the button bar and either keeps the entry, empties it for the next user or closes the
 * dialog. The caller learns of additions through refreshTree_, a reference to its own flag, which
 * is set when the clerk answers No to adding more.
 */
#include "security/frmGroup2User.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "app/shell/frmExtLookup.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "controls/ucCmd.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

// g, rules and refreshTree are kept as references, so all three must outlive the dialog. The two
// id strings are moved in and belong to it.
frmGroup2User::frmGroup2User(ZRGBL& g, SecurityRules& rules, bool& refreshTree, std::string groupId,
                             std::string groupName, QWidget* parent)
    : QDialog(parent),
      g_(g),
      rules_(rules),
      refreshTree_(refreshTree),
      groupId_(std::move(groupId)),
      groupName_(std::move(groupName)) {
    setObjectName("frmGroup2User");
    txtUserId_ = new QLineEdit(this);
    txtUserId_->setObjectName("txtUserId");
    txtUserId_->setMaxLength(10);
    // Routes the box's key and focus events through eventFilter, which is what makes Insert and
    // leaving the box work.
    txtUserId_->installEventFilter(this);
    CmdSearch_ = new QPushButton("...", this);
    CmdSearch_->setObjectName("CmdSearch");
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one and open
    // the lookup.
    CmdSearch_->setAutoDefault(false);
    txtFullName_ = new QLineEdit(this);
    txtFullName_->setObjectName("txtFullName");
    txtFullName_->setMaxLength(50);
    // The name is shown as confirmation of the id; it is filled by Search or LeaveUserId and can't
    // be typed.
    txtFullName_->setReadOnly(true);
    txtFullName_->setEnabled(false);
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->setObjectName("ucOKCanc");

    auto* grid = new QGridLayout(this);
    auto* userLabel = new QLabel("&User ID", this);
    userLabel->setBuddy(txtUserId_);
    auto* nameLabel = new QLabel("&Full Name", this);
    nameLabel->setBuddy(txtFullName_);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(txtUserId_, 0, 1);
    grid->addWidget(CmdSearch_, 0, 2);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(txtFullName_, 1, 1, 1, 2);
    grid->addWidget(ucOKCanc_, 0, 3, 2, 1);

    // The mode must be set before the window title is built below, since the title takes its
    // bracketed word from the bar.
    ucOKCanc_->SetQuorlex(fmNew);
    ucOKCanc_->Handlers().AddRecord = [this] { Save(); };
    ucOKCanc_->Handlers().CancelClick = [this](MsgBoxResult&) { reject(); };
    ucOKCanc_->SetEnableOK(true);
    connect(CmdSearch_, &QPushButton::clicked, this, Guard([this] { Search(); }));
    setWindowTitle("Group Member [" + QString::fromStdString(ucOKCanc_->QuorlexText()) + "]");
    ResizeToDesigned(*this, {TwipsToPixels(6855), TwipsToPixels(1020)});
}

bool frmGroup2User::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUserId_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        RunGuarded([this] { Search(); });
        // Insert is consumed here so the line edit never sees it, while a leaving event is only
        // observed and still goes on to the base class.
        return true;
    }
    // The lookup or a message taking the keyboard is not leaving the box:
    // the id typed so far stays until the clerk moves on.
    if (watched == txtUserId_ && LeavesTheBox(*event)) RunGuarded([this] { LeaveUserId(); });
    return QDialog::eventFilter(watched, event);
}

// Passes the query in a request but gets the answer back through the lookup fields of g_. They are
// emptied first, so an earlier lookup's result can't be mistaken for a choice made in this one.
IdName frmGroup2User::LookupUser() {
    ExtLookupRequest request;
    request.query.table = "MstUser";
    request.query.columns = {LookupColumn{"", "sUserID", "", "sUserID", 0, false},
                             LookupColumn{"", "sUserName", "", "sUserName", 0, false}};
    request.query.where = {LookupCondition{"", "Status", LookupOp::Eq, std::string("A")}};
    request.query.sortBy = {LookupField{"", "sUserID"}};
    request.query.distinct = true;
    g_.gExtLookupFindIndex = 0;
    g_.gExtLookupResult = {};
    IdName chosen;
    {
        frmExtLookup lookup(g_, std::move(request), *g_.gSystemDb, this);
        lookup.exec();
        // Copied out before the shared fields are reset below; after that the choice exists only
        // in chosen.
        chosen = {g_.gExtLookupResult[0], g_.gExtLookupResult[1]};
    }
    g_.gExtLookupResult = {};
    g_.gExtLookupFields = {};
    g_.gExtLookupFilterFields = {};
    g_.gExtLookupDistinct = false;
    g_.gExtLookupFrom.clear();
    g_.gExtLookupWhere.clear();
    g_.gExtLookupOrderBy.clear();
    return chosen;
}

void frmGroup2User::Search() {
    const IdName chosen = chooser_ ? chooser_() : LookupUser();
    if (chosen.name.empty()) return;  // nothing chosen: the fields stay
    txtUserId_->setText(QString::fromStdString(chosen.id));
    txtFullName_->setText(QString::fromStdString(chosen.name));
}

// Upper-cases the id in the box itself, so "clerk1" becomes "CLERK1" and Save later reads that
// form. A blank box passes without a message, which lets the clerk move on to Cancel.
void frmGroup2User::LeaveUserId() {
    txtUserId_->setText(txtUserId_->text().toUpper());
    if (txtUserId_->text().trimmed().isEmpty()) return;
    const auto name = rules_.ActiveUserName(txtUserId_->text().toStdString());
    if (!name) {
        ShowMessage("Invalid User", Icon::Critical, kSecurityTitle);
        Nullify();
        txtUserId_->setFocus();
        return;
    }
    txtFullName_->setText(QString::fromStdString(*name));
}

void frmGroup2User::Nullify() {
    txtUserId_->clear();
    txtFullName_->clear();
    ucOKCanc_->SetDirtyFlag(false);
}

// The outcome of AddMember decides what stays in the boxes: a refused or failed entry is kept for
// correction, an existing member is cleared away, and an added one leads to the question below.
void frmGroup2User::Save() {
    switch (rules_.AddMember(groupId_, txtUserId_->text().toStdString())) {
        case AddMemberResult::Refused:
            txtUserId_->setFocus();
            return;
        case AddMemberResult::AlreadyMember:
            Nullify();
            return;
        case AddMemberResult::Failed:
            return;  // shown; the entry stays
        case AddMemberResult::Added:
            break;
    }
    const Answer more = Ask("User added Successfully\rWant to add more users to this group ?", Buttons::YesNo,
                            Answer::Yes, kSecurityTitle);
    // Emptied whatever the answer, so after Yes the dialog stays open ready for the next id.
    Nullify();
    if (more == Answer::No) {
        refreshTree_ = true;
        accept();
    }
}

}  // namespace veltrano
