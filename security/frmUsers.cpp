/*
 * Shows one user in a dialog and hands the typed values to the UserMaintenance rules, which decide
 * whether they are stored. The constructor sets the dialog up for New, Edit or Inquiry, and the
 * last two load the user through the rules before the boxes are filled. The command bar's add and
 * edit actions both lead to Save(), which copies the boxes into the rules' fields, calls Ok() and
 * then either closes the dialog or moves the focus to the field the rules name.
 */
#include "security/frmUsers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls/basQuorlex.h"
#include "controls/ucCmd.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WholeTextOnFocus.h"

namespace veltrano {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// refreshTree is kept as a reference and written by a later Save(), so the caller's flag must
// outlive the dialog. userId is used in Edit and Inquiry and ignored in New.
frmUsers::frmUsers(ZRGBL& g, bool& refreshTree, DialogMode mode, const std::string& userId, QWidget* parent)
    : QDialog(parent), rules_(g), refreshTree_(refreshTree), mode_(mode) {
    setObjectName("frmUsers");
    txtUserId_ = new QLineEdit(this);
    txtUserId_->setObjectName("txtUserId");
    txtUserId_->setMaxLength(10);
    txtFullName_ = new QLineEdit(this);
    txtFullName_->setObjectName("txtFullName");
    txtFullName_->setMaxLength(50);
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName("txtPassword");
    txtPassword_->setMaxLength(10);
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtConfirm_ = new QLineEdit(this);
    txtConfirm_->setObjectName("txtConfirm");
    txtConfirm_->setMaxLength(10);
    txtConfirm_->setEchoMode(QLineEdit::Password);
    cmbLevel_ = new QComboBox(this);
    cmbLevel_->setObjectName("cmbLevel");
    // Both lists must be filled before the stored values are chosen below: setCurrentText on a
    // list that cannot be typed into selects an existing entry and does nothing when there is no
    // match.
    for (const std::string& level : UserMaintenance::Levels()) cmbLevel_->addItem(Q(level));
    cmbStatus_ = new QComboBox(this);
    cmbStatus_->setObjectName("cmbStatus");
    for (const std::string& status : UserMaintenance::Statuses()) cmbStatus_->addItem(Q(status));
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->setObjectName("ucOKCanc");

    auto* grid = new QGridLayout(this);
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("&User ID", txtUserId_), 0, 0);
    grid->addWidget(txtUserId_, 0, 1);
    grid->addWidget(label("&Full Name", txtFullName_), 1, 0);
    grid->addWidget(txtFullName_, 1, 1, 1, 3);
    grid->addWidget(label("&Password", txtPassword_), 2, 0);
    grid->addWidget(txtPassword_, 2, 1);
    grid->addWidget(label("&Confirm", txtConfirm_), 2, 2);
    grid->addWidget(txtConfirm_, 2, 3);
    grid->addWidget(label("&Level", cmbLevel_), 3, 0);
    grid->addWidget(cmbLevel_, 3, 1);
    grid->addWidget(label("&Status", cmbStatus_), 3, 2);
    grid->addWidget(cmbStatus_, 3, 3);
    grid->addWidget(ucOKCanc_, 0, 4, 4, 1);

    // The mode goes to the bar before the window title is built, because the title takes its
    // bracketed word from the bar.
    ucOKCanc_->SetQuorlex(static_cast<int>(mode));
    ucOKCanc_->Handlers().AddRecord = [this] { Save(); };
    ucOKCanc_->Handlers().EditRecord = [this] { Save(); };
    ucOKCanc_->Handlers().CancelClick = [this](MsgBoxResult&) { reject(); };
    SelectWholeTextOnFocus(this, {txtUserId_, txtFullName_, txtPassword_, txtConfirm_});
    connect(txtUserId_, &QLineEdit::editingFinished, this,
            Guard([this] { txtUserId_->setText(txtUserId_->text().toUpper()); }));

    if (mode == DialogMode::New) {
        rules_.SetMode(UserMode::New);
    } else {
        // Edit and Inquiry show the stored user; no password is ever shown.
        rules_.SetMode(mode == DialogMode::Edit ? UserMode::Modify : UserMode::Inquiry);
        // The id has to be in the fields before ShowUser(), which gets no argument and fills the
        // other fields for it.
        rules_.fields.userId = userId;
        rules_.ShowUser();
        txtUserId_->setText(Q(rules_.fields.userId));
        txtFullName_->setText(Q(rules_.fields.fullName));
        cmbLevel_->setCurrentText(Q(rules_.fields.level));
        cmbStatus_->setCurrentText(Q(rules_.fields.status));
        // The id identifies the stored user, so it cannot be changed here. The password boxes are
        // off as well, which is why Save() reads them in New alone.
        txtUserId_->setEnabled(false);
        txtPassword_->setEnabled(false);
        txtConfirm_->setEnabled(false);
        // Inquiry locks the boxes; the lists may be opened, but OK stays
        // off, so nothing is saved.
        if (mode == DialogMode::Inquiry) {
            for (QLineEdit* box : {txtUserId_, txtFullName_, txtPassword_, txtConfirm_}) box->setReadOnly(true);
        }
    }
    ucOKCanc_->SetEnableOK(mode != DialogMode::Inquiry);
    setWindowTitle("User [" + Q(ucOKCanc_->QuorlexText()) + "]");
    ResizeToDesigned(*this, {TwipsToPixels(7245), TwipsToPixels(1695)});
}

// Works on the rules' own fields, so what Ok() checks is what the boxes held at this moment.
void frmUsers::Save() {
    UserFields& f = rules_.fields;
    f.userId = txtUserId_->text().toStdString();
    f.fullName = txtFullName_->text().toStdString();
    // In Edit the password boxes are disabled and empty; copying them would overwrite the rules'
    // password fields with blanks.
    if (mode_ == DialogMode::New) {
        f.password = txtPassword_->text().toStdString();
        f.confirm = txtConfirm_->text().toStdString();
    }
    f.level = cmbLevel_->currentText().toStdString();
    f.status = cmbStatus_->currentText().toStdString();
    // Ok() answers with the field to correct, if there is one, while Saved() tells whether the
    // user was stored. Saved() is therefore asked first, and an empty focus alone does not mean
    // success.
    const auto focus = rules_.Ok();
    if (rules_.Saved()) {
        // Raised before accept(), so the flag is already set when the caller's exec() returns.
        refreshTree_ = true;
        accept();
        return;
    }
    // A refused or failed save keeps what was typed.
    if (!focus) return;
    switch (*focus) {
        case UserField::UserID: txtUserId_->setFocus(); break;
        case UserField::FullName: txtFullName_->setFocus(); break;
        case UserField::Password: txtPassword_->setFocus(); break;
        case UserField::Confirm: txtConfirm_->setFocus(); break;
        case UserField::Level: cmbLevel_->setFocus(); break;
    }
}

}  // namespace veltrano
