// The journal voucher screen ("Journal Entry", T0005): the voucher number,
// date, narration and tax-deduction mark, the 15-column grid of rows with
// its entry row (columns 10 to 15, the tax-deduction particulars, shown
// while the mark is ticked), the debit and credit totals, the four modes,
// OK's saves and the voucher print. The rules live in JournalRules; this
// class copies fields in and out around each of its calls. Leaving a grid
// cell checks the account or opens the bill adjustment dialog (journal
// columns); Insert on the account cell lists the open accounts; "+" and "-"
// insert and remove rows; with security on, the user's rights decide the
// mode and print buttons.
// Read next: JournalRules.h, CashBankPrinting.h (the print), zrcashbank.h
// (the sibling screen).
#pragma once

#include <functional>
#include <string>

#include "app/accounts/JournalRules.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
class ZRGBL;
class zrcblookup;

class frmJournal : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmJournal(ZRGBL& g, QWidget* parent = nullptr);
    ~frmJournal() override;

    JournalRules& Rules() { return rules_; }

    // Shows the stored voucher (the voucher search calls it too).
    void DisplayHeader(const QString& voucherNo);
    void Ok();
    void PrintVoucher();
    // Opens the bill adjustment dialog for `row` when its kind names a bill.
    void PickPendingBill(int row);

    // How reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    // The main window's preview switch (on without a main window).
    std::function<bool()> preview;
    // Shows the bill adjustment dialog; tests replace it.
    std::function<void(zrcblookup&)> showBillLookup;

signals:
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    void ReadFields();
    void ShowFields();
    void ShowTotals();
    void EnableFields(bool enable);
    void ShowTdsColumns();
    void GridLeaveCell(int col, int row, bool& cancel);
    void GridKeyDown(int& keyCode, int shift);
    void ApplyRights();
    void VoucherList();

    ZRGBL& g_;
    JournalRules rules_;
    std::string companyName_;
    std::string companyAddress_;

    QLineEdit* txtvoucherno_;
    NullableDateEdit* TxtDate_;
    QLineEdit* txtnarration_;
    QCheckBox* chkTDS_;
    GridView* ssjournal_;
    QLineEdit* txtdrtotal_;
    QLineEdit* TxtCrTotal_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdPrint_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QPushButton* cmdlkupcode_;
    QLabel* lblTDS_;
    // While a dialog or a message of a grid event is open, the grid's own
    // cell changes are not checks.
    bool billLookupOpen_ = false;
    // While OK runs or the grid is left for another control: the grid is
    // moved off its cell by the screen, not by the user, so no bill is
    // asked for.
    bool saving_ = false;
    // While the grid is left for Cancel: the line left is not checked.
    bool cancelling_ = false;
    // The grid row last left, for the row buttons.
    int currentRow_ = 1;
};

}  // namespace veltrano
