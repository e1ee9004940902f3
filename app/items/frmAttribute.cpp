/*
 * Shows one text box and a button bar, set up by LocalMode, and stores what was typed. The bar
 * calls back into Validation, AddRecord and EditRecord; both record handlers end in Save, which
 * closes the dialog only when the rule function has not thrown. Callers learn the outcome from
 * Saved() or from the shared RefreshList flag, and ShowAttributeDialog wraps the whole run.
 */
#include "app/items/frmAttribute.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

#include "app/items/GeneralMasterRules.h"
#include "app/items/frmAttributesMaster.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "controls/ucCmd.h"

namespace veltrano {

namespace {

// Built on first use and shared by all dialogs; while it is empty, ShowAttributeDialog calls
// exec().
AttributeDialogRunner& Runner() {
    static AttributeDialogRunner runner;
    return runner;
}

}  // namespace

frmAttribute::frmAttribute(ZRGBL& g, int mode, std::string type, std::int32_t number, const std::string& value,
                           const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      LocalMode(mode),
      AttributeType(std::move(type)),
      AttributeNo(number),
      FormCaption(caption),
      g_(g) {
    setObjectName("frmAttribute");
    setModal(true);
    auto* label = new QLabel("Description", this);
    label->setObjectName("Label1");
    txtAttributeValue_ = new QLineEdit(this);
    txtAttributeValue_->setObjectName("txtAttributeValue");
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->setObjectName("ucOKCanc");
    ucOKCanc_->SetStyle(QuorlexHorizontal);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtAttributeValue_);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ucOKCanc_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addWidget(line);
    all->addLayout(bar);

    // Taken by reference, so the assignments reach the bar itself. The handlers capture `this`,
    // which holds because the bar is a child of the dialog and goes with it.
    ucCmd::Events& events = ucOKCanc_->Handlers();
    events.CancelClick = [this](MsgBoxResult&) { reject(); };
    events.Validation = [this](bool& vError) { Validation(vError); };
    events.AddRecord = [this] { AddRecord(); };
    events.EditRecord = [this] { EditRecord(); };

    // Load: the bar's mode and caption, then what the mode shows.
    ucOKCanc_->SetQuorlex(LocalMode);
    setWindowTitle(FormCaption);
    if (LocalMode == 0) {
        ucOKCanc_->SetEnableOK(true);
    } else if (LocalMode == 1) {
        ucOKCanc_->SetEnableOK(true);
        txtAttributeValue_->setText(QString::fromStdString(value));
    } else if (LocalMode == 3) {
        ucOKCanc_->SetEnableOK(false);
        txtAttributeValue_->setText(QString::fromStdString(value));
        // Read-only rather than disabled, so the text can still be selected and copied.
        txtAttributeValue_->setReadOnly(true);
    }
}

// vError is raised here but not cleared, so the caller has to pass it in as false.
void frmAttribute::Validation(bool& vError) {
    if (AttributeDescriptionGiven(txtAttributeValue_->text().toStdString())) return;
    ShowMessage(kAttributeBlankText, Icon::Critical);
    vError = true;
    txtAttributeValue_->setFocus();
}

void frmAttribute::AddRecord() { Save(true); }
void frmAttribute::EditRecord() { Save(false); }

// Only an Error keeps the dialog open with a message. saved_ and RefreshList are set after the
// write has succeeded and before accept() ends the modal run, because ShowAttributeDialog reads
// Saved() right after it.
void frmAttribute::Save(bool add) {
    const std::string text = txtAttributeValue_->text().toStdString();
    try {
        if (add) AddAttributeValue(g_, AttributeType, text);
        else EditAttributeValue(g_, AttributeNo, text);
    } catch (const Error& e) {
        // The dialog stays open; a second OK draws the number again.
        ShowMessage(FailureText(e), Icon::Critical);
        return;
    }
    saved_ = true;
    frmAttributesMaster::RefreshList = true;
    accept();
}

// Handing back the previous runner lets a test put it in again when it is done.
AttributeDialogRunner InstallAttributeDialogRunner(AttributeDialogRunner runner) {
    return std::exchange(Runner(), std::move(runner));
}

bool ShowAttributeDialog(ZRGBL& g, int mode, const std::string& type, std::int32_t number, const std::string& value,
                         const QString& caption, QWidget* parent) {
    frmAttribute dialog(g, mode, type, number, value, caption, parent);
    if (Runner()) Runner()(dialog);
    else dialog.exec();
    return dialog.Saved();
}

}  // namespace veltrano
