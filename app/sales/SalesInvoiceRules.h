// The rules of the sales invoice screen (kind "44") without widgets: an
// invoice over despatched challan lines, its header fields, the three
// formula grids (lines, charges and totals, discounts) with the chain of
// totals between them, the challan picks, the display of a stored invoice
// with its receipt lock, the checks before a save and the three saves.
//
// A save is one transaction: for New the internal id and (when the clerk
// took it) the automatic number are drawn inside it, and a typed number
// already held is refused with the duplicate-number text; for Modify and
// Delete the header's change counter as displayed is stepped first and the
// money received is read again under the row's lock (an invoice paid since
// it was displayed refuses a delete and a change of its lines); then the
// header, the lines with their valuation rows (each line re-checked against
// what is still to be invoiced of its challan line), the three postings of
// voucher type "S" through the shared bill routine, and one EventLog row.
// A refusal or a failure rolls all of it back; questions come before the
// transaction begins. Messages go through the installed Prompt.
// Read next: SalesInvoiceGrid.h (columns and rows of the grids),
// app/core/ZRTRANS_BillEntries.h (the postings), frmSales.h (the screen).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/ZRGBL_CreditCheck.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/shell/ExtLookup.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "data/sales/daInvoiceHeader.h"
#include "platform/db/Value.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class Recordset;
class ZRGBL;
class clsTax;
class clsTaxs;

inline constexpr const char* kSalesInvoiceProgramId = "T0044";
inline constexpr const char* kSalesInvoiceKind = "44";
inline constexpr const char* kPendingChallanExceeded = "Quantity exceeds pending challan quantity in Row # ";

// The header fields as the screen shows them.
struct SalesInvoiceHeader {
    std::string invoiceNo;
    std::optional<Date> invoiceDate;  // with its time of day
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
    int status = -1;  // -1 none, 0 "Pending", 1 "Approved"
    std::string stForm;
    std::string totalQty = "0.00";
    std::string totalAmt = "0.00";
};

// Where a refused check wants the focus.
enum class SalesFocus { None, InvoiceNo, InvoiceDate, SalesAccount, Party, Lines, TaxHead };

// A challan still to be invoiced, or one of its lines, as the picks list them.
struct PendingChallan {
    Date docDate;
    std::string docNo;
    std::string partyName;
    std::string stockId;
    std::string accountCode;
};
struct PendingChallanLine {
    std::string itemCode;
    double quantity = 0;
    double invoiced = 0;
    std::string stockItemId;
    double Pending() const { return quantity - invoiced; }
};

class SalesInvoiceRules {
public:
    explicit SalesInvoiceRules(ZRGBL& g, std::string invoiceKind = kSalesInvoiceKind);
    ~SalesInvoiceRules();
    SalesInvoiceRules(const SalesInvoiceRules&) = delete;
    SalesInvoiceRules& operator=(const SalesInvoiceRules&) = delete;

    const std::string& InvoiceKind() const { return dnsInvoiceID_; }
    FormMode mode = FormMode::Inquiry;
    SalesInvoiceHeader header;

    GridModel& Lines() { return lines_; }
    GridModel& Totals() { return totals_; }
    GridModel& Discounts() { return discounts_; }
    // Invoice lines are rows 1 to LastLineRow(); the row after is the entry row.
    int LastLineRow() const { return lines_.MaxRows() - 1; }

    // The settings read at opening: automatic round-off unless the setting
    // is -1, gross discount when it is -1, the Per column by Par.PerUOMReqd.
    bool AutoRoundOff() const { return autoRoundOff_; }
    bool UseGrossDiscount() const { return useGrossDiscount_; }
    bool PerRequired() const { return perRequired_; }
    // Lays the grids out again for these switches (the opening reads them).
    void ApplyInvoiceSettings(bool autoRoundOff, bool useGrossDiscount, bool perRequired);

    // The sales accounts the screen offers, and the one chosen.
    const std::string& SalesAccountCode() const { return salesAccountCode_; }
    void SetSalesAccountCode(std::string code) { salesAccountCode_ = std::move(code); }
    // The remembered defaults (registry "Sales" key) that ClearScreen applies.
    std::string defaultSalesAccount;
    std::string defaultTaxId;

    // The mode's start: the form emptied for it, OK on or off.
    void SetMode(FormMode m);
    // Every field back to a new invoice: one entry row, the charges and
    // discounts at zero, the default tax head shown.
    void ClearScreen();
    bool OkEnabled() const { return okEnabled_; }
    // The receipt lock: in Delete OK goes off; elsewhere date, party and the
    // first three tabs are locked.
    bool Locked() const { return locked_; }
    bool GeneralOnly() const { return generalOnly_; }

    // The totals chain (normally driven by the grids' change events).
    void CalculateTotals();
    void ApplyDiscounts();
    void CalculateLineRates();
    double LineSubTotal() const { return lineSubTotal_; }
    double InvoiceTotal() const;
    // The tax of the postings: sales tax, its surcharge and turnover tax.
    double TaxAmount() const;

    // Tax head: chosen by its id (its rates go into the charges grid); the
    // id and the head change together, and an id that reads no head leaves
    // both as they were (false).
    bool ChooseTaxHead(std::string_view taxId);
    const std::string& CurrentTaxID() const { return currentTaxID_; }
    const clsTax* CurrentTax() const { return currentTax_.get(); }

    // Leaving the party code: an open sundry or cash account with a customer
    // profile; its name with address, balance and credit days shown. False
    // after "Party Code Not Valid", the party fields emptied.
    bool PartyLeft();
    // Credit days read as a whole number and the due date from them.
    void CreditLeft();
    // Leaving the broker or salesman code: the stored code and name of that
    // party type, or both emptied without a message.
    void BrokerLeft();
    void SalesManLeft();
    // The item-details check box: the item's texts and the four unit
    // rates shown at their widths, or hidden (their widths kept).
    void DisplaySpecs(bool on);

    // The next number of the invoice series for the date shown (the typed
    // number when the series is not numbered automatically).
    std::string GetAutoInvoiceNo() const;
    // Leaving the date in New with an empty number proposes the next one.
    void DateLeft();

    // Challans with lines still to be invoiced in the open year (of the
    // party shown, when there is one), by date; the pending lines of one.
    std::vector<PendingChallan> PendingChallans() const;
    std::vector<PendingChallanLine> PendingLines(std::string_view stockId) const;
    // The first list's statement and its values, as it is sent.
    std::pair<std::string, Params> PendingChallansStatement() const;
    // The same two lists as the picks ask the lookup for: the challans
    // (DocDate, DocNo, PartyName, StockID, AccountCode) and one challan's
    // lines (ItemCode, Quantity, InvoicedQty, StockItemID).
    ExtLookupRequest ChallanLookup() const;
    ExtLookupRequest ChallanLineLookup(std::string_view stockId) const;
    // A challan picked for `row`: the row names it (a pick on the entry row
    // opens a new entry row), the party comes from it when none is shown,
    // then with `takeAll` its pending lines fill `row` onwards (rows are
    // inserted, never written over), and its commercial details are taken.
    void PickChallan(int row, const PendingChallan& challan, bool takeAll);
    // The two halves of a pick, for the screen that asks between them
    // whether to take every line: the row named (its party checked), and the
    // row it returns filled.
    int PlaceChallan(int row, const PendingChallan& challan);
    void TakeChallanLines(int row, const PendingChallan& challan, bool takeAll);
    // One pending line picked for `row` (whose challan is named).
    void PickChallanLine(int row, const PendingChallanLine& line);
    // The item columns of `row` from the item master and the challan line;
    // false after "Please Enter A Valid Item Code.".
    bool FillChallanItem(int row, std::string_view itemCode, std::string_view stockItemId);
    // The challan's commercial details, each line's matched by StockItemID.
    void FillChallanComDtls(std::string_view stockId);
    // Row commands: a blank row inserted at `row`; `row` removed (for the
    // entry row only the cursor goes to its "Challan No.").
    void InsertRowAt(int row);
    void DeleteRowAt(int row);

    // Shows the stored invoice of this number in the open year; false (the
    // form cleared) after "Invoice No. Not Present" or an invoice of another
    // kind. Receipts against it announce themselves and lock.
    bool LoadInvoice(std::string_view invoiceNo);

    // The checks before a save, with their messages; true when all pass.
    bool ValidateInvoice();
    SalesFocus LastFocus() const { return focus_; }
    int FocusRow() const { return focusRow_; }

    // OK by the mode; true when something was committed. Then
    // `printAfterSave` runs with the number, true when it printed; when it
    // did not (or there is none) the success message is shown, with the
    // notice of a number another desk took meanwhile. Then the form is
    // cleared.
    bool Ok();
    std::function<bool(const std::string& invoiceNo)> printAfterSave;
    bool AddInvoice();
    bool ModifyInvoice();
    bool DeleteInvoice();
    const std::string& SavedInvoiceNo() const { return savedNo_; }
    const std::string& CurrentSInvID() const { return currentSInvID_; }
    // The number of the stored invoice on the form; empty when none is.
    std::string ShownInvoiceNo() const { return shown_ ? shown_->invoiceNo : std::string(); }

    // Skips the credit check (the benchmark times it apart); on by default.
    bool checkCredit = true;

private:
    struct Refusal {
        std::string text;
        SalesFocus focus = SalesFocus::None;
        int row = 0;
    };
    void LayOutGrids();
    void WireEvents();
    void ShowTaxHead();
    void ReadDefaultTaxHead();
    void LockForReceipts(bool locked);
    bool Refuse(const std::string& text, SalesFocus focus, int row = 0, int col = 0);
    bool RunSave(const std::function<std::optional<Refusal>(Connection&)>& body);
    void WriteHeader(bool adding);
    std::optional<Refusal> WriteInvoiceLines(Connection& db, bool adding);
    std::optional<Refusal> CheckReceivedInside(Connection& db, bool deleting);
    Refusal InvoiceGoneInside(bool deleting);
    // The credit check again, once the invoice is written (see
    // RecheckCreditLimit).
    std::optional<Refusal> RecheckCreditInside(Connection& db);
    void PostBill(const Date& date, bool rewrite);
    // The order, broker, salesman and remarks, and the three discounts, of
    // a stored invoice or a challan's commercial details (same columns).
    void ShowGeneralFields(const Recordset& rs);
    void ShowDiscounts(const Recordset& rs, GridModel::Notify notify);

    ZRGBL& g_;
    std::string dnsInvoiceID_;
    GridModel lines_;
    GridModel totals_;
    GridModel discounts_;
    bool autoRoundOff_ = true;
    bool useGrossDiscount_ = false;
    bool perRequired_ = false;
    std::string salesAccountCode_;
    std::string currentSInvID_ = "0";
    std::string currentTaxID_;
    std::unique_ptr<clsTaxs> taxHeads_;
    std::unique_ptr<clsTax> currentTax_;
    std::string postedTaxAccount_;
    bool generalOnly_ = false;
    double lineSubTotal_ = 0;
    bool okEnabled_ = false;
    bool locked_ = false;
    SalesFocus focus_ = SalesFocus::None;
    int focusRow_ = 0;
    std::optional<ShownInvoice> shown_;
    std::string savedNo_;
    bool useGenerated_ = true;
    OfferedInvoiceNo offered_;
    // The credit check as the user saw it before the save.
    CreditCheckResult creditAsked_;
};

}  // namespace veltrano
