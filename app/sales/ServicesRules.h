// The rules of the services invoice screen without widgets. One class serves
// the two kinds whose lines are free texts stored in InvoiceServices: the
// services invoice ("45", T0045) and the free-description invoice ("46",
// T0046, which also carries challan and transporter fields). Both are
// receivable bills numbered in the sales invoices' series (document type
// "35") and posted with voucher type "S" through the routine the item
// invoice uses.
//
// It holds the screen's state, the lines grid (particulars, quantity, unit,
// rate, discount, the amount by formula) and the ten-row charges grid, the
// header fields' checks, the display of a stored invoice with its receipt
// lock, the checks before a save and the three saves. A save is one
// transaction: the number question comes first; Modify and Delete step the
// header's change counter as displayed and read the money received again
// under the row's lock, so an invoice paid or removed since it was shown
// refuses and nothing is written. Messages go through the installed Prompt.
// Read next: InvoiceShared.h, SalesInvoiceGrid.h (the charges rows),
// frmServices.h (the screen).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/sales/InvoiceShared.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class ZRGBL;
class clsTax;
class clsTaxs;

// Lines grid columns.
namespace svcol {
inline constexpr int kServicesID = 1;
inline constexpr int kParticulars = 2;
inline constexpr int kQty = 3;
inline constexpr int kUOM = 4;
inline constexpr int kRate = 5;
inline constexpr int kDiscPct = 6;
inline constexpr int kAmount = 7;
inline constexpr int kCount = 7;
}  // namespace svcol

// The header fields as the screen shows them.
struct ServicesHeader {
    std::string invoiceNo;
    std::optional<Date> invoiceDate;  // with its time of day
    std::string challanNo;
    std::optional<Date> challanDate;
    std::string party;
    std::string partyName;
    std::string partyBalance;
    std::string credit = "0";
    std::string dueDate;
    std::string amountReceived = "0.00";
    std::string orderNo;
    std::optional<Date> orderDate;
    std::string brokerCode, brokerName;
    std::string salesManCode, salesManName;
    std::string remarks;
    std::string transporterCode, transporterName;
    std::string lrNo;
    std::optional<Date> lrDate;
    std::string freight = "0";
    std::string totalQty = "0.00";
    std::string totalAmt = "0.00";
};

// Where a refused check wants the focus.
enum class ServicesFocus { None, InvoiceNo, InvoiceDate, SalesAccount, Party, Lines, TaxHead };

class ServicesRules {
public:
    // `invoiceKind` is "45" or "46".
    ServicesRules(ZRGBL& g, std::string invoiceKind);
    ~ServicesRules();
    ServicesRules(const ServicesRules&) = delete;
    ServicesRules& operator=(const ServicesRules&) = delete;

    const std::string& InvoiceKind() const { return dnsInvoiceID_; }
    const std::string& ScreenProgramId() const { return screenProgramId_; }
    // "Services Invoice " or "Free Description Invoice " (trailing blank kept).
    const std::string& KindTitle() const { return kindTitle_; }
    bool FreeDescription() const { return dnsInvoiceID_ == "46"; }

    FormMode Mode = FormMode::Inquiry;
    ServicesHeader header;

    GridModel& Lines() { return lines_; }
    GridModel& Totals() { return totals_; }
    int LastLineRow() const { return lines_.MaxRows() - 1; }

    // Round-off by formula unless the setting asks for a typed one.
    bool mAutoRoundOff = true;
    // Lays the grids out for the round-off switch (the opening reads it).
    void SetUpGrids(bool autoRoundOff);
    // The units (AttributeDtls "UM") offered in the unit column.
    void FillUnitList();

    const std::string& SalesAccountCode() const { return salesAccountCode_; }
    void SetSalesAccountCode(std::string code) { salesAccountCode_ = std::move(code); }
    // The installation's defaults that clearing applies.
    std::string defaultSalesAccount;
    std::string defaultTaxId;

    // The mode's start: the form emptied for it, OK on or off.
    void SetMode(FormMode m);
    void ClearScreen();
    bool Clearing() const { return clearing_; }
    bool OkEnabled() const { return okEnabled_; }
    bool Locked() const { return locked_; }
    bool GeneralOnly() const { return generalOnly_; }
    bool InTransaction() const { return inTransaction_; }

    // The totals: quantity and line amounts into the sub-total (the grids'
    // change events call it).
    void CalculateTotals();
    double InvoiceTotal() const;
    // Sales tax, its surcharge and turnover tax of the charges grid, as the
    // header write last took them for the postings.
    double TaxAmount() const { return taxAmount_; }
    // Tax-inclusive rates made exclusive by the sales tax percent (B6), in
    // Inquiry and New only; a rate that is not a number stays.
    void ReduceByPercent();
    // Row commands: a blank row inserted at `row`; `row` removed (nothing
    // for the entry row).
    void InsertRowAt(int row);
    void DeleteRowAt(int row);

    // The tax head by id (its rates into the charges grid): the id and the
    // head change together, and an id that reads no head changes nothing.
    bool ChooseTaxHead(std::string_view taxId);
    const std::string& CurrentTaxID() const { return currentTaxID_; }
    const clsTax* CurrentTax() const { return currentTax_.get(); }
    const std::string& PostedTaxAccount() const { return postedTaxAccount_; }

    // Leaving the header's code fields.
    bool PartyLeft();
    void CreditLeft();
    void BrokerLeft();
    void SalesManLeft();
    void TransporterLeft();
    void DateLeft();
    std::string GetAutoInvoiceNo() const;

    // Shows the stored invoice of this number in the open year; false (the
    // form cleared) when there is none or it is of another kind.
    bool DisplayRecord(std::string_view invoiceNo);

    bool ValidateInvoice();
    ServicesFocus LastFocus() const { return focus_; }

    // OK by the mode; true when something was committed. `printAfterSave`
    // runs with the number, true when it printed; when it did not (or there
    // is none) the success message is shown, with the notice of a number
    // another desk took meanwhile. Then the form is cleared.
    bool Ok();
    std::function<bool(const std::string& invoiceNo)> printAfterSave;
    bool AddInvoice();
    bool ModifyInvoice();
    bool DeleteInvoice();
    const std::string& SavedInvoiceNo() const { return savedNo_; }
    const std::string& CurrentSInvID() const { return currentSInvID_; }
    // The number of the stored invoice on the form; empty when none is.
    std::string ShownInvoiceNo() const { return shown_ ? shown_->invoiceNo : std::string(); }

private:
    void WireEvents();
    void ShowTaxHead();
    void LockForReceipts(bool locked);
    bool Refuse(const std::string& text, ServicesFocus focus, int row = 0, int col = 0);
    bool RunSave(const std::function<std::optional<std::string>(Connection&)>& body);
    void InsertInvoiceHeader();
    void UpdateInvoiceHeader();
    void WriteHeader(bool adding);
    void WriteServiceLines(Connection& db);

    ZRGBL& g_;
    std::string dnsInvoiceID_;
    std::string screenProgramId_;
    std::string kindTitle_;
    GridModel lines_;
    GridModel totals_;
    std::string salesAccountCode_;
    std::string currentSInvID_ = "0";
    std::string currentTaxID_;
    std::unique_ptr<clsTaxs> taxHeads_;
    std::unique_ptr<clsTax> currentTax_;
    double taxAmount_ = 0;
    std::string postedTaxAccount_;
    bool generalOnly_ = false;
    bool clearing_ = false;
    bool inTransaction_ = false;
    bool okEnabled_ = false;
    bool locked_ = false;
    ServicesFocus focus_ = ServicesFocus::None;
    std::optional<ShownInvoice> shown_;
    std::string savedNo_;
    OfferedInvoiceNo offered_;
};

}  // namespace veltrano
