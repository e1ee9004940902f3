/*
 * Runs the entry of one excise tariff: it loads the caller's texts into five boxes, opens or shuts
 * them by mode and, through the button bar's handlers, checks and saves. Both checks name a box by
 * an ExciseFocus, which BoxOf turns into the widget that takes the focus. Add and edit share Save,
 * which reads the boxes into a row and leaves the dialog open unless the write succeeds.
 */
#include "app/tax/frmExcise.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/tax/TaxDialogParts.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "controls/ucCmd.h"
#include "data/items/daExcise.h"

namespace veltrano {

namespace {

using taxdialog::Box;
using taxdialog::Q;


}  // namespace

frmExcise::frmExcise(ZRGBL& g, int mode, const QString& caption, std::int32_t exciseId, const ExciseTariffTexts& texts,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      LocalMode(mode),
      FormCaption(caption),
      ExciseID(exciseId),
      g_(g) {
    setObjectName("frmExcise");
    setModal(true);
    txtExTariffHeading_ = Box(this, "txtExTariffHeading", 10, false);
    txtExTariffDesc_ = Box(this, "txtExTariffDesc", 50, false);
    txtExDutyPercent_ = Box(this, "txtExDutyPercent", 6, true);
    txtExDutyEduCess_ = Box(this, "txtExDutyEduCess", 6, true);
    txtSHEduCessPercent_ = Box(this, "txtSHEduCessPercent", 6, true);
    // The rates open only in a mode that edits; a mode the dialog does not
    // know leaves them shut.
    for (QLineEdit* rate : {txtExDutyPercent_, txtExDutyEduCess_, txtSHEduCessPercent_}) rate->setEnabled(false);
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->SetStyle(QuorlexHorizontal);
    auto* form = new QFormLayout;
    form->addRow("Tariff Heading", txtExTariffHeading_);
    form->addRow("Description", txtExTariffDesc_);
    form->addRow("Duty %", txtExDutyPercent_);
    form->addRow("Edu Cess %", txtExDutyEduCess_);
    form->addRow("SHEdu Cess %", txtSHEduCessPercent_);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ucOKCanc_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(bar);

    taxdialog::ReformatRatesOnLeave(this, {txtExDutyPercent_, txtExDutyEduCess_, txtSHEduCessPercent_});
    ucCmd::Events& events = ucOKCanc_->Handlers();
    events.CancelClick = [this](MsgBoxResult&) { reject(); };
    events.Validation = [this](bool& vError) { Validation(vError); };
    events.AddRecord = [this] { AddRecord(); };
    events.EditRecord = [this] { EditRecord(); };

    // Load: the caller's texts, then the mode.
    txtExTariffHeading_->setText(Q(texts.heading));
    txtExTariffDesc_->setText(Q(texts.description));
    txtExDutyPercent_->setText(Q(texts.duty));
    txtExDutyEduCess_->setText(Q(texts.eduCess));
    txtSHEduCessPercent_->setText(Q(texts.shEduCess));
    ucOKCanc_->SetQuorlex(LocalMode);
    setWindowTitle(FormCaption);
    // Modes 0 and 1 open OK and the five boxes, mode 3 shuts them. Another mode changes neither,
    // so the rates stay disabled as set above.
    if (LocalMode == 0 || LocalMode == 1 || LocalMode == 3) {
        ucOKCanc_->SetEnableOK(LocalMode != 3);
        EnableExciseFields(LocalMode != 3);
    }
}

void frmExcise::EnableExciseFields(bool enable) {
    for (QLineEdit* e : {txtExTariffHeading_, txtExTariffDesc_, txtExDutyPercent_, txtExDutyEduCess_,
                         txtSHEduCessPercent_})
        e->setEnabled(enable);
}

// Filled by position with five texts of one type: the order has to follow the struct's members, as
// a swap would still compile.
ExciseTariffTexts frmExcise::Texts() const {
    return {txtExTariffHeading_->text().toStdString(), txtExTariffDesc_->text().toStdString(),
            txtExDutyPercent_->text().toStdString(), txtExDutyEduCess_->text().toStdString(),
            txtSHEduCessPercent_->text().toStdString()};
}

// Null stands for ExciseFocus::None, so callers test the pointer to learn whether a check failed.
QLineEdit* frmExcise::BoxOf(ExciseFocus focus) const {
    switch (focus) {
        case ExciseFocus::Heading: return txtExTariffHeading_;
        case ExciseFocus::Description: return txtExTariffDesc_;
        case ExciseFocus::Duty: return txtExDutyPercent_;
        case ExciseFocus::EduCess: return txtExDutyEduCess_;
        case ExciseFocus::SHEduCess: return txtSHEduCessPercent_;
        case ExciseFocus::None: break;
    }
    return nullptr;
}

// vError is only raised here; when the check passes it keeps the value it came with.
void frmExcise::Validation(bool& vError) {
    if (QLineEdit* box = BoxOf(ValidateExciseTariff(Texts()))) {
        box->setFocus();
        vError = true;
    }
}

void frmExcise::AddRecord() { Save(true); }
void frmExcise::EditRecord() { Save(false); }

void frmExcise::Save(bool add) {
    daExcise row;
    // The boxes are read again into the row, and a rate that cannot be read stops the save before
    // the database is touched.
    if (QLineEdit* box = BoxOf(ReadExciseTariff(Texts(), row))) {
        box->setFocus();
        return;
    }
    try {
        if (add) {
            AddExciseTariff(g_, row);
        } else {
            // Only a change needs the ID of an existing row; an add leaves the row's default.
            row.ExciseID = ExciseID;
            EditExciseTariff(g_, row);
        }
    } catch (const Error& e) {
        // kErrPassedOver ends the save without a message; the dialog stays open all the same.
        if (e.Number() != kErrPassedOver) ShowMessage(FailureText(e), Icon::Critical);
        return;
    }
    // Set before accept, whose signals run at once, so a listener already finds Saved() true.
    saved_ = true;
    accept();
}

}  // namespace veltrano
