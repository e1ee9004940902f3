// The rules of the stock despatch screen without widgets: the eight despatch
// kinds ("31" challan, with or without commercial details, "32" excise
// invoice, "33" return to vendor, "34" cash memo, "35" challan cum invoice,
// "36" MTN outward, "37" discrepancy memo, "38" purchase return), the header
// fields, the item grid with its amount formula beside the invoicing
// screens' charges and discount grids, the allocation of each line to the
// receipt lines it leaves from (oldest first, over the RG23D register for
// the excise invoice, or by lots through the lot dialog's rules), the checks
// before a save, and the three saves.
//
// Grid rows and the lines of the stock model pair by the key in column 1;
// saved ids reach the grid only after the commit, so a failed save can be
// retried as it stands. A save is one transaction: the stock document (whose
// own save re-checks every receipt line, lot and manufacturer's document it
// draws on under lock), the MTN outward's value rows, the credit lock, the
// delivery-note links, for the four invoicing kinds the invoice header,
// lines and value rows and the three postings through the shared bill
// routine (type "S", a purchase return "U"), the commercial details, one
// EventLog row; a change and a delete first step the change counters read at
// display and decide again, under the rows' locks, what the display decided
// (invoice made, money received, MTN inward made, sales-order balances, the
// carried-forward year). A refusal or a failure rolls all of it back and
// keeps the entry. Questions come before the transaction begins; messages go
// through the installed Prompt.
// Read next: StockOutwardGrid.h (the columns), clsStock.h (the document and
// its save), app/sales/InvoiceChargeGrids.h (the charges grids),
// app/core/ZRTRANS_BillEntries.h (the postings).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/accounts/ReturnSetOff.h"
#include "app/core/ZRGBL_CreditCheck.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Date.h"
#include "common/ExciseDuty.h"
#include "common/FormMode.h"
#include "common/Prompt.h"
#include "platform/db/Value.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class Recordset;
class Error;
class LotRules;
class ZRGBL;
class clsStock;
class clsStockItem;
class clsStockOut2In;
class clsStocks;
class clsTax;
struct ExtLookupRequest;

// One despatch kind: what the kind table says of it.
struct StockOutwardKind {
    std::string code;           // "31" .. "38"
    std::string caption;        // the start of the success messages
    std::string numberCaption;  // the caption of the number field
    std::string programId;      // the EventLog program and the rights code
    std::string invoiceType;    // "41", "42", "43", "47", or "0" for no invoice
    std::string regSection;     // the remembered defaults' section
    int stockDomain = 1;        // 1 ordinary stock, 2 the RG23D register
    bool remembered = false;    // whether the defaults are remembered
    int optionsPanel = 0;       // the company settings panel of the kind's series
    bool IsInvoice() const { return invoiceType != "0"; }
};

// The kind of `code`; a challan ("31") with `withComDtls` is the challan
// with commercial details. `memoCaption` names the cash memo. An unknown
// code raises.
StockOutwardKind StockOutwardKindOf(std::string_view code, bool withComDtls, std::string_view memoCaption);

// The statement a despatch drawing on the RG23D register reads the
// register's open lines of `itemCode` in `godown` up to `until` with, the
// oldest first (each line, its quantity and what its manufacturer's
// documents have given): for a check of what it reads.
std::pair<std::string, Params> RegisterCandidatesStatement(std::string_view itemCode, std::string_view godown,
                                                          const Date& until);

// The order a return to the supplier draws his register entries in, given
// `entries` (receipt line ids) in the register's order, the oldest first:
// `first`, the entry the clerk named, when among them; then the entries of
// each of `linesOfBills` (the receipt lines of the bills it is set against,
// the latest bill first, the bill whose rate the screen proposes); then the
// rest as the register keeps them. With no bill and none named that is the
// register's own order.
std::vector<std::string> OrderedRegisterEntries(const std::vector<std::string>& entries,
                                                const std::vector<std::vector<std::string>>& linesOfBills,
                                                std::string_view first);

// What the save of an MTN Outward adds to its message: the goods reach the
// receiving godown only by an MTN Inward there, which the clerk makes from
// this outward's number; until then they are in no godown.
std::string TransferWaitsText(std::string_view outwardNo, std::string_view godownCode, std::string_view godownName);

// The default button of the question asked when the tax head's group
// ("VAT", "Tax Exempt") is not the consignee's own tax type: Yes for an
// exempt sale to a party whose type is the company's own (a local buyer of
// goods that bear no tax), so Enter saves; No otherwise, so Enter keeps the
// screen for another head.
Answer TaxTypeQuestionDefault(std::string_view headGroup, std::string_view consigneeTaxType,
                              std::string_view companyTaxType);

// The header fields as the screen shows them; dates "dd/MM/yyyy".
struct StockOutwardHeader {
    std::string docNo;
    std::string docDate;
    int consignorType = 1;  // party-type item data: 1 godown
    int consigneeType = 8;  // party-type item data: 8 buyer; 0 none chosen
    std::string consignorCode, consignorName;
    // The Mixed Godown box: the consignor is "GD0000", all godowns together.
    bool mixedGodown = false;
    std::string consigneeCode, consigneeName;
    std::string taxType;  // the consignee's default tax type
    // The excise invoice's ECC label as shown: "ECCNo.: " and the number
    // once a consignee is brought in, empty when the screen holds none.
    std::string eccCaption;
    std::string account, accountName;  // the buyer's ledger account
    std::string accountBalance;        // its closing balance, "0.00 Cr" / " Dr"
    std::string transporterCode, transporterName, lrNo, lrDate, freight = "0";
    std::string inwardDocNo, inwardDocDate;  // the receipt taken over
    std::string doNo, doDate, delivery, noOfPkgs = "0";
    std::string comInvNo, comInvDate;
    std::string challanNo, challanDate;
    std::string credit = "0", dueDate, bankCode, bankName, pymtTerms, orderNo, orderDate;
    std::string brokerCode, brokerName, salesManCode, salesManName, remarks;
    int status = -1;  // -1 none, 0 "Pending", 1 "Approved"
    std::string amtRcd = "0.00";  // received against the invoice so far
    std::string stForm;
    std::string totalQty = "0.00", totalAmt = "0.00";
    std::string invoiceDetails;
};

// The entries a kind remembers for its next new document: party types are
// item data (PartyTypeToIndex), 0 for none.
struct StockOutwardDefaults {
    bool use = false;
    int consigneeType = 0, consignorType = 0;
    std::string consigneeCode, consigneeName, account, accountName;
    std::string salesAccount, taxId;
    std::string consignorCode, consignorName, transporterCode, transporterName;
};

// One entry of a party-type list: its caption and item data.
struct PartyTypeEntry {
    std::string caption;
    int index = 0;
};

enum class OutwardFocus { None, DocNo, DocDate, Consignee, Account, Consignor, Lines, ComInvNo, ComInvDate, TaxHead };

class StockOutwardRules {
public:
    StockOutwardRules(ZRGBL& g, std::string kindCode, bool withComDtls = false);
    ~StockOutwardRules();
    StockOutwardRules(const StockOutwardRules&) = delete;
    StockOutwardRules& operator=(const StockOutwardRules&) = delete;

    const StockOutwardKind& Kind() const { return kind_; }
    FormMode mode = FormMode::Inquiry;
    StockOutwardHeader header;

    GridModel& Items() { return items_; }
    GridModel& Totals() { return totals_; }
    GridModel& Discounts() { return discounts_; }
    int LastLineRow() const { return items_.MaxRows() - 1; }

    // ---- settings (read at opening from Par and the system settings) ----
    bool AutoRoundOff() const { return autoRoundOff_; }
    bool GrossMode() const { return grossDiscount_ && !withComDtls_; }
    // The amount and round-off formulas, the price columns shown and sized
    // for the kind, for these switches.
    void SetAmountFormula(bool autoRoundOff, bool grossDiscount);
    bool allowWithoutPurchase = false;
    bool separateComInvNo = false;
    bool docNoOverride = true;
    // Whether a new document's number is typed: every kind but the excise
    // invoice, whose number the series draws unless the company lets it be
    // typed over (docNoOverride) or the series is not numbered at all, as in
    // a company the wizard has just made: then only a typed number saves it.
    bool NumberTyped() const;
    bool perUOMReqd = false;
    bool doReqd = false;
    bool defaultItemData = false;
    bool inAutoNumbering = false;
    std::string inNumberStyle, inNumberFormat;
    // The sales (for a purchase return, the purchase) account chosen.
    std::string salesAccount;
    // The remembered defaults ClearScreen applies.
    std::string defaultSalesAccount, defaultTaxId;

    // The remembered entries (the screen reads and writes the registry):
    // ClearScreen fills a new document from them while `use` is set.
    StockOutwardDefaults remembered;
    // What the defaults button stores now: the header as it stands.
    StockOutwardDefaults DefaultsToSave() const;
    // The consignee types the kind offers, and the one a new screen selects
    // (0: none).
    std::vector<PartyTypeEntry> ConsigneeTypes() const;
    std::vector<PartyTypeEntry> ConsignorTypes() const;
    int InitialConsigneeType() const;
    // "Display Complete Specification": the name, narration and both
    // specification columns with the four valuation rates.
    void DisplaySpecs(bool shown);

    // ---- modes and clearing ----
    void SetMode(FormMode m);
    void ClearScreen();
    // ClearScreen before a sales order is taken in: the number and date the
    // clerk has in the header stay.
    void ClearForPick();
    void ClearAfterSave(const char* verb);
    bool OkEnabled() const { return okEnabled_; }
    // Locked by an invoice made from the document (or money received on its
    // own invoice): goods and values may not change.
    bool InvoiceMade() const { return invoiceMade_; }

    // ---- typed codes (a code not found is emptied without a message) ----
    // The consignee of the chosen consignee type (none chosen: not found)
    // with its address, ledger account, balance, credit days, tax type,
    // bank, transporter (on a challan cum invoice the kind's remembered one
    // when the party has none) and terms. Not found empties the consignee,
    // ECC number, bank, transporter, terms and delivery place only.
    // Leaving the date of a new despatch proposes its number (and the
    // commercial invoice's, where that is numbered apart) unless one is
    // typed.
    void DocDateLeft();
    // The freight shows as the amount it is read as.
    void FreightLeft();
    void ConsigneeLeft();
    // The consignor of the chosen consignor type; the Mixed Godown box
    // follows "GD0000", and a godown on a new despatch proposes its next
    // delivery order when the company uses them.
    void ConsignorLeft();
    // Ticking the box makes the consignor the mixed godown, clearing it
    // leaves none; the consignor check does not run.
    void SetMixedGodown(bool ticked);
    // An open sundry debtor (a creditor on a purchase return) or cash
    // account with its balance; any other code is refused with "Party Code
    // Not Valid" and emptied.
    bool AccountLeft();
    // The credit days as a whole number and the due date that far after
    // the document date (none without a date).
    void CreditLeft();
    // A bank ("BK") party: its name, or both emptied; an empty code leaves
    // the name.
    void BankLeft();
    // A broker, salesman or transporter code: the stored code and its name,
    // or both emptied when no party of that type has it.
    void BrokerLeft();
    void SalesManLeft();
    void TransporterLeft();

    // ---- lookups (each lists only what the field's check accepts) ----
    // Despatches of this kind in the financial year; the StockID is column 5.
    ExtLookupRequest DocumentLookup() const;
    // Parties of one type ("BR", "SM", "TR", "BK"): code, name; its condition is
    // the criteria of the screen's code list of that type.
    static ExtLookupRequest PartyLookup(std::string_view partyType);
    // The party type the consignor list offers: the chosen consignor
    // type's; empty after "Please select type of consignor".
    std::string ConsignorLookupType() const;
    // Parties of the chosen consignee type with their balance, region,
    // ledger account and credit days; none after "Please select type of
    // consignee".
    std::optional<ExtLookupRequest> ConsigneeLookup() const;
    // A consignee picked from that list: filled as a typed one, and its
    // broker and salesman come along.
    void ConsigneeChosen(const std::string& code);
    // Excise invoices of the year by their commercial invoice number (the
    // first line of each); the StockID is column 4.
    ExtLookupRequest ComInvLookup() const;
    // A return to the supplier ("33", "38") names the register entry a
    // first-in-first-out line leaves from: Insert on its stock cell lists the
    // supplier's open RG23D entries of the line's item in the sending godown
    // (RG23D No., his excise invoice and its date, what is left, the receipt
    // line as column 4), the register's order. None on any other line, or
    // where he has no open entry of the item there.
    std::optional<ExtLookupRequest> RegisterEntryLookup(int row) const;
    // The sales remarks of the general masters.
    static ExtLookupRequest RemarksLookup();
    // The accounts the account check accepts: open sundry debtors (creditors
    // on a purchase return) and cash; the code is column 0.
    ExtLookupRequest AccountLookup() const;
    // An account picked from that list: its title with the customer's
    // address, and its balance.
    void AccountChosen(const std::string& code);
    // Receipts from the consignor to the consignee no despatch was made
    // from; the StockID is column 4.
    ExtLookupRequest InwardLookup() const;
    // Sales orders with a line still to despatch; the SOID is column 5.
    ExtLookupRequest SalesOrderLookup() const;

    // ---- taking documents over ----
    // The receipt numbered header.inwardDocNo between the consignor and the
    // consignee, if no despatch was made from it: taken over; otherwise the
    // number and date are emptied.
    bool InwardDocLeft();
    // The receipt's lines become the lines, each drawn whole on the line it
    // copies with its lots and manufacturer's documents; its transport
    // details come along. False when the user keeps an earlier take-over.
    bool FillFromInwardDocument(const std::string& stockId);
    // The order's parties, terms and tax head, and one line per order line
    // still to despatch, linked to it; false after "Sales Order does not
    // exist". Call on a cleared new document.
    bool PickFromSalesOrder(const std::string& soId, const std::string& soNo = "");
    // The receipts booked against the shown invoice, on the message board.
    void ShowReceiptDetails() const;

    // ---- tax head ----
    bool ChooseTaxHead(std::string_view taxId);
    const clsTax* Tax() const { return tax_.get(); }
    double TaxAmount() const;
    double GrandTotal() const;

    // ---- lines ----
    // The item code typed into `row` (the entry row opens a new line and a
    // new entry row); false after the item was refused.
    bool EnterItem(int row, std::string_view itemCode);
    // Column 8 changed: the line's allocations are undone, totals follow.
    void EnterQuantity(int row, double quantity);
    bool FillItemRow(int row, std::string_view itemCode);
    // The one godown the lines leave from; empty when they may leave from
    // any (the mixed godown, no godown chosen, a consignor of another kind).
    std::string SendingGodown() const;
    int FindItemRow(std::string_view itemCode, int exceptRow) const;
    // The line object of `row` (by the key in column 1); nullptr for none.
    clsStockItem* LineOf(int row);
    // A new empty line above `row` (the entry row when out of range).
    void AddRow(int row);
    void DeleteRow(int row);
    // Rows after the last line holding an item, with neither an item nor a
    // quantity, are removed before the checks.
    void DropBlankTrailingRows();
    void ClearLineAllocations(int row);

    // ---- allocation ----
    // Column 18's action: FIFO allocation, or the lot dialog's rules shown
    // through runLotDialog (which open on the oldest lots drawn to the
    // line's quantity). `withoutWindow`: a lot-wise line takes those oldest
    // lots without the dialog, when they cover its quantity.
    void StockButton(int row, bool withoutWindow = false);
    // The entry picked from RegisterEntryLookup (its receipt line): the line
    // draws from it first, then as the return's order gives, drawn again now.
    void RegisterEntryChosen(int row, const std::string& inLineId);
    void AllocateFIFO(int row);
    void AllocateMfgDocs(double quantity, clsStockOut2In& link);
    std::string FIFODetails(int row);
    // Column 20's action: the line's sales-order set-offs in the lot dialog.
    void SalesOrderButton(int row);
    // Shows the lot dialog with the settings prepared in the rules given
    // (modes 3 and 6); true when the line's members changed. The screen
    // opens frmLot; tests drive the rules themselves.
    std::function<bool(LotRules&)> runLotDialog;
    // The grid's change and button events (wired to the item grid).
    void ItemChanged(int col, int row);
    void ItemButton(int col, int row);
    // Asks which godown holds the RG23D stock of `itemCode` (0 or no answer:
    // none), then checks it as a typed consignor; the screen installs an
    // input box.
    std::string ChooseRG23DGodown(std::string_view itemCode);

    // ---- totals ----
    void CalculateTotals();
    // The duty the document's drawings on the RG23D register take off their
    // entries, as its save keeps them (app/stock/ExciseDrawings.h): what an
    // excise invoice passes on, what a return to the supplier sends back.
    // "" on every kind of despatch that draws none.
    std::string DutyPassedOnText();
    ExciseDuty DrawnDuty();
    // The excise invoice and the returns to the supplier ("33", "38") draw
    // their goods' duty off the register entries they leave from.
    bool DrawsOnRegister() const;
    // A debit note ("38") charges the duty of what it sends back out of the
    // register as its charge before tax.
    void ChargeReturnedDuty();
    // A typed quantity on such a document draws its first-in-first-out line
    // at once, so its duty shows.
    void DrawRegisterLineAtOnce(int row);
    void CalculateValuationRates();
    void ReduceByPercent();

    // ---- numbers ----
    std::string GetNewInvoiceNo() const;
    std::string GetNewDONo() const;
    // The document number the series would give now.
    std::string ProposedDocNo() const;

    // ---- display ----
    // Shows the despatch of this kind with that number (or that StockID);
    // false after "Document does not exist".
    bool DisplayDespatch(std::string_view docNo);
    // Whether the despatch of that number is the one on the screen.
    bool Shows(std::string_view docNo) const;
    bool DisplayRecordThruQL(std::string_view stockId);
    // True when no sales invoice names a line of the shown document (by its
    // StockID); otherwise lists them and locks.
    bool CheckInvoiceMade(bool showMessage);
    const std::string& StockID() const;
    const std::string& SInvID() const { return sInvId_; }

    // ---- checks and saves ----
    bool ValidateDespatch();
    OutwardFocus LastFocus() const { return focus_; }
    int FocusRow() const { return focusRow_; }
    // OK by the mode; true when something was committed (the form is then
    // cleared). Delete asks cancel or delete and the reason.
    bool Ok();
    bool AddDespatch();
    bool ModifyDespatch();
    bool DeleteDespatch(bool cancelInvoice);
    const std::string& SavedDocNo() const { return savedNo_; }
    const std::string& SavedStockID() const { return savedStockId_; }
    // The last committed despatch as the messages after its save name it.
    std::string SavedName() const { return kind_.caption + " # " + savedNo_; }
    // Off for the benchmark's timing of the saves alone.
    bool checkCredit = true;
    // Success messages; off, the saves report nothing on success.
    bool reportSuccess = true;

private:
    struct Refusal {
        std::string text;
        OutwardFocus focus = OutwardFocus::None;
    };
    void LayOutGrids();
    void WireEvents();
    void NewDocument();
    void ShowTaxHead();
    void ApplyRememberedParties();
    void FillConsignee(bool withBrokerAndSalesMan);
    // The row's line (a new one keyed by the counter when the row has none).
    clsStockItem& NewLineAt(int row);
    bool Refuse(const std::string& text, OutwardFocus focus, int row = 0, int col = 0);
    bool ReturnWithinBills();
    bool RunSave(const std::function<std::optional<Refusal>(Connection&)>& body);
    // Runs the reads that prepare a save outside its transaction (questions
    // must not be asked under its locks); a failed read is shown as a failed
    // save is and gives false, so OK never throws and nothing is stored.
    bool PrepareSave(const std::function<bool()>& reads);
    void ShowSaveFailure(const Error& e);
    void FillDocument();
    std::string InvoiceNo() const;
    std::string InvoiceDateText() const;
    void WriteInvoiceHeader(Connection& db, bool adding);
    void WriteInvoiceLines(Connection& db, bool adding);
    void WriteCommercialDetails(Connection& db);
    void WriteMtnValueRows(Connection& db);
    void PostInvoice(bool rewrite);
    // A return to a supplier set against his bills that brought its goods in
    // (ReturnSetOff.h); the undo takes it back before a change or delete.
    ReturnSetOff::BillRef SuppliersReturn() const;
    void SetOffSuppliersReturn(Connection& db);
    void UndoSuppliersReturn(Connection& db);
    void SetOffSuppliersReturnsAgain(Connection& db);
    std::optional<Refusal> RecheckReturnsAgainst(Connection& db, bool deleting);
    // The links of the lines taken from delivery notes; refused when one
    // takes a note line beyond its quantity. A change clears the old links
    // first; a new challan's id was drawn inside this save and holds none.
    std::optional<Refusal> WriteDeliveryNoteLinks(Connection& db, bool adding);
    std::optional<Refusal> RecheckInsideSave(Connection& db, bool deleting);
    void TieOrderLinksToLines();
    std::optional<Refusal> RecheckSalesOrders(Connection& db);
    // The credit check again, once the document is written (see
    // RecheckCreditLimit); a new document under an opened lock then stores
    // the party's raised lock level.
    std::optional<Refusal> RecheckCreditInside(Connection& db, bool adding);
    void ShowInvoice();
    void ShowCommercialDetails();
    // The names of the bank, broker and salesman, the due date and the tax
    // head at the rates a stored document was made at.
    void ShowStoredTerms(const std::string& taxId, const double (&rates)[3]);
    void ShowStoredCharges(Recordset& r);
    bool UsesGodownDomain() const;
    double Num(int col, int row) const;

    ZRGBL& g_;
    StockOutwardKind kind_;
    bool withComDtls_ = false;
    GridModel items_;
    GridModel totals_;
    GridModel discounts_;
    bool autoRoundOff_ = true;
    bool grossDiscount_ = false;
    std::unique_ptr<clsStocks> stocks_;
    clsStock* stock_ = nullptr;
    std::unique_ptr<clsTax> tax_;
    std::string sInvId_;
    // The supplier a stored return was billed to before its change or deletion.
    std::string storedParty_;
    // The delivery order number last proposed for the consignor; a field
    // still holding it was not typed, and the save draws it again.
    std::string proposedDoNo_;
    std::string proposedComInvNo_;
    std::string shownTaxAccount_;
    std::int64_t invoiceChangeCount_ = 0;
    bool shown_ = false;
    bool invoiceMade_ = false;
    bool okEnabled_ = false;
    std::int32_t rowCounter_ = 0;
    double subTotal_ = 0;
    // The credit check as the user saw it before the save.
    CreditCheckResult creditAsked_;
    OutwardFocus focus_ = OutwardFocus::None;
    int focusRow_ = 0;
    std::string savedNo_, savedStockId_;
};

}  // namespace veltrano
