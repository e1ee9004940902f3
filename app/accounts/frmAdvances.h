// The advances screen ("Advances ", program "T0088"): advance vouchers of
// earlier financial years, with the year box and its list, the header
// account, the 15-column grid of rows with its entry row, the lookups, the
// bill adjustment dialog for a row of kind "S", "P", "C" or "D" (with the
// row's cheque fields), the four modes and OK's saves. Nothing is posted.
// The rules live in AdvanceRules; this class copies fields in and out
// around each of its calls. What every voucher window does is VoucherForm's.
// Read next: AdvanceRules.h, VoucherDialogs.h.
#pragma once

#include "app/accounts/AdvanceRules.h"
#include "app/accounts/VoucherDialogs.h"

class QComboBox;

namespace veltrano {

class ZRGBL;

class frmAdvances : public VoucherForm {
    Q_OBJECT
public:
    explicit frmAdvances(ZRGBL& g, QWidget* parent = nullptr);
    ~frmAdvances() override;

    AdvanceRules& Rules() override { return rules_; }

protected:
    void ReadFields() override;
    void ShowFields() override;
    void EnableFields(bool enable) override;
    void AccountLookup() override;
    void FieldLeft(QObject* watched) override;
    BillLookupType BillType() const override;
    // The row's cheque fields go into the dialog, and the advance's own year.
    void PrepareBillDialog(zrcblookup& dialog, int row) override;
    voucher::GridLookupCaptions GridCaptions() const override { return {"AttributeValue", "AttributeValue"}; }

private:
    AdvanceRules rules_;
    QComboBox* cmbFY_;
};

}  // namespace veltrano
