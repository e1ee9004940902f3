/*
 * Edits one group's name and status and passes them to SecurityRules::SaveGroup together with the
 * dialog's mode. OK and Enter both end in Save, which closes the dialog on success and keeps it
 * open otherwise. The caller's refresh flag is written through a reference just before closing.
 */
#include "security/frmGroups.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/basQuorlex.h"
#include "controls/ucCmd.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

frmGroups::frmGroups(SecurityRules& rules, bool& refreshTree, DialogMode mode, std::string groupId,
                     const std::string& groupName, QWidget* parent)
    : QDialog(parent), rules_(rules), refreshTree_(refreshTree), mode_(mode), groupId_(std::move(groupId)) {
    setObjectName("frmGroups");
    txtGroupName_ = new QLineEdit(this);
    txtGroupName_->setObjectName("txtGroupName");
    txtGroupName_->setMaxLength(50);
    cmbStatus_ = new QComboBox(this);
    cmbStatus_->setObjectName("cmbStatus");
    // The chosen caption itself is handed to SaveGroup as the status, so changing a text here
    // changes what the rules receive.
    cmbStatus_->addItems({"Active", "Inactive"});
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->setObjectName("ucOKCanc");

    auto* grid = new QGridLayout(this);
    auto* nameLabel = new QLabel("&Group Name", this);
    nameLabel->setBuddy(txtGroupName_);
    auto* statusLabel = new QLabel("&Status", this);
    statusLabel->setBuddy(cmbStatus_);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(txtGroupName_, 0, 1);
    grid->addWidget(statusLabel, 1, 0);
    grid->addWidget(cmbStatus_, 1, 1);
    grid->addWidget(ucOKCanc_, 0, 2, 2, 1);

    // The enum's number goes straight to the bar, so DialogMode and the bar's modes must keep
    // matching values.
    ucOKCanc_->SetQuorlex(static_cast<int>(mode));
    ucOKCanc_->Handlers().AddRecord = [this] { Save(); };
    // Adding and editing share one handler because SaveGroup receives mode_ and tells them apart.
    ucOKCanc_->Handlers().EditRecord = [this] { Save(); };
    ucOKCanc_->Handlers().CancelClick = [this](MsgBoxResult&) { reject(); };
    if (mode != DialogMode::New) txtGroupName_->setText(QString::fromStdString(groupName));
    // Enter in the name saves at once, through the same check as OK; the
    // bar's buttons must not take the same Enter as well.
    ucOKCanc_->OKButton()->setAutoDefault(false);
    ucOKCanc_->CancelButton()->setAutoDefault(false);
    connect(txtGroupName_, &QLineEdit::returnPressed, this, Guard([this] {
        if (mode_ != DialogMode::Inquiry) Save();
    }));
    // Inquiry is kept from saving twice over: OK is disabled here, and the Enter handler above
    // tests the mode.
    ucOKCanc_->SetEnableOK(mode != DialogMode::Inquiry);
    setWindowTitle("Group [" + QString::fromStdString(ucOKCanc_->QuorlexText()) + "]");
    ResizeToDesigned(*this, {TwipsToPixels(6600), TwipsToPixels(975)});
}

void frmGroups::Save() {
    const bool saved = rules_.SaveGroup(mode_, groupId_, txtGroupName_->text().toStdString(),
                                        cmbStatus_->currentText().toStdString());
    if (saved) {
        // Set before accept, since the manager looks at the flag as soon as the modal call
        // returns.
        refreshTree_ = true;
        accept();
        return;
    }
    // A refused new group starts again from an empty name.
    if (mode_ == DialogMode::New) txtGroupName_->clear();
    // In Edit the refused name is still in the box, ready to be corrected.
    txtGroupName_->setFocus();
}

}  // namespace veltrano
