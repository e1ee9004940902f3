// The excise tariff dialog: modal, it adds (LocalMode 0), changes (1) or
// shows (3) one ExciseMaster row. The caller fills the five boxes for a
// change or a view (the dialog reads no row itself) and gives the row's
// ExciseID. OK on the ucOKCanc bar checks heading and description, reads the
// three rates (a box that is not a number is refused by name) and saves; a
// save that fails keeps the dialog open with the entries, one that succeeds
// closes it with Saved() true. Cancel closes without a question. Other
// screens open it through TaxEditors.h.
// Read next: ExciseRules.h (the rules), TaxEditors.h.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QString>

#include "app/tax/ExciseRules.h"

class QLineEdit;

namespace veltrano {

class ZRGBL;
class ucCmd;

class frmExcise : public QDialog {
    Q_OBJECT
public:
    frmExcise(ZRGBL& g, int LocalMode, const QString& FormCaption, std::int32_t ExciseID,
              const ExciseTariffTexts& texts, QWidget* parent = nullptr);

    const int LocalMode;
    const QString FormCaption;
    const std::int32_t ExciseID;

    bool Saved() const { return saved_; }
    ExciseTariffTexts Texts() const;

    void Validation(bool& vError);
    void AddRecord();
    void EditRecord();

    ucCmd* Bar() const { return ucOKCanc_; }

private:
    void EnableExciseFields(bool enable);
    QLineEdit* BoxOf(ExciseFocus focus) const;
    void Save(bool add);

    ZRGBL& g_;
    bool saved_ = false;
    QLineEdit *txtExTariffHeading_, *txtExTariffDesc_, *txtExDutyPercent_, *txtExDutyEduCess_, *txtSHEduCessPercent_;
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano
