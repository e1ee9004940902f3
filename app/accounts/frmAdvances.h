// The advances screen ("Advances ", program "T0088"): advance vouchers of
// earlier financial years, with the year box and its list, the header
// account, the 15-column grid of rows with its entry row, the lookups, the
// bill adjustment dialog for a row of kind "S", "P", "C" or "D" (with the
// row's cheque fields), the four modes and OK's saves. Nothing is posted.
// The rules live in AdvanceRules; this class copies fields in and out
// around each of its calls.
// Read next: AdvanceRules.h.
#pragma once

#include <functional>

#include "app/accounts/AdvanceRules.h"
#include "platform/ui/ScreenFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ZRGBL;
class zrcblookup;

class frmAdvances : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmAdvances(ZRGBL& g, QWidget* parent = nullptr);
    ~frmAdvances() override;

    AdvanceRules& Rules() { return rules_; }

    void DisplayHeader(const QString& voucherNo);
    void Ok();
    void PickPendingBill(int row);

    // How the bill adjustment dialog is shown; tests replace it.
    std::function<void(zrcblookup&)> showBillLookup;

signals:
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadFields();
    void ShowFields();
    void EnableFields(bool enable);
    void VoucherLookup();
    void AccountLookup();
    void GridKeyDown(int& keyCode, int shift);
    void GridLeaveCell(int col, int row, bool& cancel);

    ZRGBL& g_;
    AdvanceRules rules_;
    bool billLookupOpen_ = false;
    int currentRow_ = 0;

    QLineEdit* txtvoucherno_;
    QPushButton* cmdlkupcode_[2];
    NullableDateEdit* TxtDate_;
    QComboBox* cmbFY_;
    QPushButton* cmdOK_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QLineEdit* TxtBalance_;
    QPushButton* cmdCancel_;
    GridView* ssAdvances_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QLineEdit* TxtTotal_;
    QLabel* lblTotalCrDr_;
};

}  // namespace veltrano
