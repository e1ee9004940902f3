// The credit and debit note screen, one class for the four kinds: the kind
// is the session's credit-note flag (gScreenMode) when the screen is made
// and the inward flag its opener gives. The note number with the note list,
// date, party (debtors and creditors), against account, the party's
// reference, the seven-column grid of rows with its entry row, the tax head
// with its split, the narration over the grid, the four modes, OK's saves
// and the note print. The rules live in NoteRules; this class copies fields
// in and out around each of its calls. Leaving a Type cell of "S" or "P"
// opens the bill adjustment dialog (note columns); Ctrl+D and Ctrl+Insert
// remove and insert rows; with security on, the user's rights decide the
// mode and print buttons and the note list.
// Read next: NoteRules.h, CashBankPrinting.h (the print), frmJournal.h (the
// sibling screen).
#pragma once

#include <functional>
#include <string>

#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/NoteRules.h"
#include "platform/ui/ScreenFrame.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
class ZRGBL;
class zrcblookup;

class CrDrNote : public ScreenFrame {
    Q_OBJECT
public:
    CrDrNote(ZRGBL& g, bool inward, QWidget* parent = nullptr);
    ~CrDrNote() override;

    NoteRules& Rules() { return rules_; }
    bool Inward() const { return rules_.Kind().inward; }

    // Shows the stored note (the voucher search calls it too).
    void DisplayHeader(const QString& voucherNo);
    void Ok();
    void PrintNote();
    // The bill adjustment dialog for the grid's row `row` ("S" or "P").
    void PickBill(int row);

    // How reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    // The main window's preview and save-and-print switches.
    std::function<bool()> preview;
    std::function<bool()> saveAndPrint;
    // Shows the bill adjustment dialog; tests replace it.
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
    void ShowTax();
    void SetEditable(bool editable);
    void GridLeaveCell(int col, int row, bool& cancel);
    void GridKeyDown(int& keyCode, int shift);
    void NoteList();
    void PartyLookup();
    void AgainstLookup();
    void TaxHeadLookup();
    bool FieldKey(QObject* watched, int key);
    void ApplyRights();

    ZRGBL& g_;
    NoteRules rules_;
    NoteCompany company_;
    bool printRight_ = true;
    bool listRight_ = true;

    QLineEdit* txtvoucherno_;
    QPushButton* cmdlkupcode_[4];
    NullableDateEdit* TxtDate_;
    QPushButton* cmdOK_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QPushButton* cmdCancel_;
    QLineEdit* txtAgainst_;
    QLineEdit* txtAgainstName_;
    QLineEdit* txtRefNo_;
    NullableDateEdit* txtRefDate_;
    QPushButton* cmdNarration_;
    GridView* ssCrDrNote_;
    QPlainTextEdit* txtNarration_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QLineEdit* txtSalesTaxID_;
    QLineEdit* txtSalesTaxDesc_;
    QLineEdit* txtSalesTaxPercent_;
    QLineEdit* txtSalesTaxForm_;
    QLineEdit* txtSalesTax_;
    QLineEdit* txtSurchargePercent_;
    QLineEdit* txtSurchargeValue_;
    QLineEdit* txtTOTaxPercent_;
    QLineEdit* txtTOTaxValue_;
    QLineEdit* TxtTotal_;
    // Where the chosen head's tax is booked when it posts none of its own.
    QLabel* lblTaxBooking_ = nullptr;
    QPushButton* cmdPrint_;
    // While the bill adjustment dialog is open from this screen, the grid's
    // loss of focus keeps the remembered row and the active cell.
    bool billLookupOpen_ = false;
    // While OK runs: the grid is moved off its cell by the save and by its
    // refusals, not by the user, so no bill is asked for.
    bool saving_ = false;
    // The grid row active when the grid last lost the focus.
    int rememberedRow_ = 0;
};

}  // namespace veltrano
