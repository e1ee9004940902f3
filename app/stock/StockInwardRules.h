// The rules of the stock receipt screen without widgets, for its six kinds:
// goods received (fresh "11", returned "12"), material transfer inward
// ("13"), discrepancy memo ("14"), and the two kinds that are also a bill -
// purchase invoice cum challan ("15", bill "24") and sales return with value
// ("16", bill "25"). Here: the kind's set-up, the header and party fields,
// the RG23D mode, the 38-column line grid paired with the lines of the
// document on the screen (clsStock), the totals and discount grids of the
// bill (PurchaseGrids: the same rows as a goods purchase voucher), the
// checks before a save, the saves, the display of a stored receipt and its
// bill, the usage checks and the lookups.
//
// A save is one transaction on the company database. What asks or shows
// runs outside it: the checks, the level and reason questions, the RG23D
// number question; the summary comes after the commit. Inside it: the
// display's locks read again (despatched, invoiced, paid, next year set,
// the MTN outward not received twice), the document through clsStock (its
// counter stepped, its stock re-checked), the MTN value rows, the bill
// (PurchaseBill.h) and its three postings (ZRTRANS_BillEntries: entry 1 Cr
// party, entry 2 Dr purchase or sales account, entry 3 Dr the head's own
// account when it posts apart; voucher type "P" or "T"), the purchase-order
// set-offs re-checked, and one EventLog row. The grid's line ids change only
// after the commit, so a failed save can be corrected and saved again.
// Read next: StockInwardGrid.h (the line grid), app/purchase/PurchaseBill.h,
// clsStock.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ZRGBL_Fillers.h"
#include "app/purchase/PurchaseGrids.h"
#include "app/stock/StockInwardGrid.h"
#include "common/Date.h"
#include "common/FormMode.h"

namespace veltrano {

class ZRGBL;
class clsStock;
class clsStocks;
class clsStockItem;
class clsTax;
class clsTaxs;
struct ExtLookupRequest;
struct CodeNameRequest;
struct BillHeaderFields;
struct GoodsBillLine;
namespace ZRTRANS {
struct BillEntries;
}

// One kind of receipt, chosen by the caption the menu sets.
struct ReceiptKind {
    const char* caption;
    const char* code;        // Stock.DocType
    const char* valueType;   // "24", "25", "0"
    const char* printSeries;
    const char* programId;
    const char* registryKey;  // below SOFTWARE\VELTRANO
    // The company settings panel of the kind's series; the purchase invoice
    // cum challan, numbered by its voucher, gets the company name panel.
    int optionsPanel;
};
// nullptr for a caption that is none of the six.
const ReceiptKind* FindReceiptKind(std::string_view caption);
// The receipt kind of a bill's InvoiceType ("24" or "25"); nullptr otherwise.
const ReceiptKind* ReceiptKindOfBill(std::string_view invoiceType);
// The receipt kind of a stored Stock.DocType ("11" to "16"); nullptr otherwise.
const ReceiptKind* ReceiptKindOfDocType(std::string_view docType);

// Where a refused check leaves the focus.
enum class ReceiptFocus {
    None, DocNo, DocDate, InvoiceDate, ChallanDate, OutwardRef, InvoiceNo, PurchaseAccount, Consignee, Consignor,
    ChallanNo, Grid, TaxHead, Account, AmtToPay, VoucherNo
};

// The header, transport and bill fields as the screen shows them.
struct ReceiptFields {
    std::string docNo;
    std::optional<Date> docDate;  // date and time
    std::string outwardRefNo;
    std::string consigneeCode, consigneeName;
    std::string consignorCode, consignorName;
    std::string challanNo;
    std::optional<Date> challanDate;
    bool rg23d = false;
    std::string rg23dEntryNo;
    std::string transporterCode, transporterName, lrNo;
    std::optional<Date> lrDate;
    std::string freight = "0";
    // The bill of the valued kinds.
    std::string voucherNo;
    std::string account, accountName;
    std::string invoiceNo;
    std::optional<Date> invoiceDate;
    std::string amtToPay;  // empty: no fixed amount to pay (PurchaseBill.h)
    std::string credit = "0";
    std::string dueDate;
    std::string amtPaid = "0.00";
    std::string remarks;
    std::string stForm;
    // The boxes below the line grid.
    std::string totalQty = "0.00", totalDuty = "0.000", eduCess = "0.000", totalGAV = "0.000",
                shEduCess = "0.000", addlDuty = "0.00";
};

class StockInwardRules {
public:
    // `caption`: one of the six kinds' captions (mDocType).
    StockInwardRules(ZRGBL& g, std::string caption);
    ~StockInwardRules();
    StockInwardRules(const StockInwardRules&) = delete;
    StockInwardRules& operator=(const StockInwardRules&) = delete;

    // ---- kind and state ----
    const std::string& DocType() const { return caption_; }
    const ReceiptKind& Kind() const { return *kind_; }
    const std::string& DocTypeCode() const { return code_; }
    bool Valued() const { return valueType_ == "24" || valueType_ == "25"; }
    // A return from a buyer: goods an excise invoice drew go back into the register.
    bool ReturnsGoods() const { return code_ == "12" || code_ == "16"; }
    // The postings' voucher type of a valued kind: "P" or "T".
    std::string VoucherType() const { return valueType_ == "25" ? "T" : "P"; }
    const std::string& ProgramId() const { return programId_; }
    FormMode mode = FormMode::Inquiry;
    ReceiptFields fields;

    // The load: company parameters, party type lists, accounts, the grid's
    // layout for the kind, a blank receipt.
    void Load();
    // A blank receipt of the kind (the remembered defaults in New).
    void ClearReceiptScreen();
    // A mode button: the mode, then a blank receipt. OK is offered in New,
    // and in Modify and Delete only while no next year is set.
    void SetMode(FormMode m);
    bool OkEnabled() const { return okEnabled_; }
    bool ShowDetailsVisible() const { return showDetails_; }

    clsStock& Stock() { return *stock_; }
    StockInwardGrid& Grid() { return grid_; }
    const StockInwardGrid& Grid() const { return grid_; }
    PurchaseGrids& Bill() { return bill_; }
    const PurchaseGrids& Bill() const { return bill_; }

    // ---- parties and header fields ----
    ComboList& Consignees() { return consignees_; }
    ComboList& Consignors() { return consignors_; }
    ComboList& Accounts() { return accounts_; }
    void ConsigneeTypeChosen(int index);
    void ConsignorTypeChosen(int index);
    void SelectConsigneeType(std::string_view partyType);
    void SelectConsignorType(std::string_view partyType);
    // Whether the RG23D box is offered (kinds 11 and 15 into a godown).
    bool RG23DOffered() const { return rg23dOffered_; }
    void RG23DClicked(bool ticked);
    // "N", "S" or "M".
    const std::string& RG23DMode() const { return rg23dMode_; }
    // "Challan No." or "Ex. Inv. No.".
    const std::string& ConsignorDocCaption() const { return consignorDocCaption_; }
    void ConsigneeLeft();
    void ConsignorLeft();
    void TransporterLeft();
    void FreightLeft();
    // New: the next number of the series and, for a bill, of its vouchers
    // (not taken).
    void DateLeft();
    // The supplier's bill date and the consignor's challan date follow the
    // receipt's date, and the challan date the bill date, until the clerk
    // sets them himself: a receipt typed for an earlier day was refused for
    // a challan dated today.
    void InvoiceDateLeft();
    // A duplicate challan of the consignor in the year: its message, the
    // challan number emptied; false then.
    bool ChallanLeft();
    std::string FindDuplicateChallan() const;

    // ---- the bill ----
    void AccountChosen(int index);
    void SelectPurchaseAccount(std::string_view code);
    // The accounts of a valued receipt read again (one made since on the
    // account screen); the account chosen stays chosen.
    void ReloadAccounts();
    const std::string& PurchaseAccount() const { return purchaseAccount_; }
    void TaxHeadChosen(std::string_view taxId);
    const clsTax* TaxHead() const { return tax_; }
    // The creditor (debtor, for a sales return) account: false after
    // "Party Code Not Valid".
    bool AccountLeft();
    void CreditLeft();
    void AmtToPayLeft();
    const std::string& PInvID() const { return pinvId_; }
    std::string PaymentDetails() const;

    // ---- lines ----
    // A cell the user changed: a code in the entry row makes a new line, a
    // stored line is marked changed, amounts and duties re-summed.
    void CellChanged(int col, int row);
    // The item's details into `row`; false after its refusal (the row
    // cleared).
    bool FillLineFromItem(int row, std::string_view itemCode);
    // An item picked for `row` (the Insert key's lookup).
    void ItemPicked(int row, std::string_view itemCode);
    void AddRowAt(int row);
    void DeleteRowAt(int row);
    // The line of `row` (nullptr for the entry row or an unpaired row).
    clsStockItem* LineAt(int row);
    // After a dialog reported a change to the line of `row`: a stored line
    // unchanged so far is marked edited.
    void LineChangedByDialog(int row);
    // The button cells: 30 lots, 31 manufacturer's documents, 32 purchase
    // order set-off. The screen opens the dialog; `row`'s line is passed.
    std::function<bool(int col, int row, clsStockItem& line)> openDialog;

    // ---- totals ----
    void ComputeTotals();
    void ComputeValuationRates();
    // The boxes below the line grid; in the register ("S", "M") the duties
    // also onto their rows of the bill's charges.
    void ShowReceiptTotals();

    // ---- checks and saves ----
    bool ValidateReceipt();
    ReceiptFocus LastFocus() const { return focus_; }
    // OK by the mode; true when committed.
    bool Ok();
    bool SaveNewReceipt();
    bool SaveModifiedReceipt();
    bool DeleteReceipt();
    // After a committed add or modify, before the screen clears: true when
    // the screen printed the receipt, which then stands for the message.
    // A failure from here on is told as one after the save: `done` says
    // what was saved.
    std::function<bool()> printAfterSave;
    void ShowAfterSave(const std::string& done, const std::string& savedText);
    void ClearAfterSave(const std::string& done);
    // The last committed receipt's number and StockID.
    const std::string& SavedDocNo() const { return savedDocNo_; }
    const std::string& SavedStockID() const { return savedStockId_; }

    // ---- display ----
    // The receipt of this number of this kind (another kind's receipt of
    // the number when there is none, which is refused); false when none.
    bool ShowDocument(std::string_view docNo);
    // The receipt with this StockID (the voucher search's entry).
    bool DisplayRecordThruQL(std::string_view stockId);
    // False (and a message) when the receipt's goods were despatched or,
    // for a kind without value, invoiced; `prompt` offers the details.
    bool CanChangeReceipt(bool prompt);
    std::string DispatchDetails() const;
    std::string PurchaseInvoiceDetails() const;
    // The MTN outward chosen: its parties, transport and lines.
    void FillFromOutwardDocument(std::string_view outwardStockId);
    // The outward picked from the list: a blank receipt filled from it, and
    // what the clerk typed that the outward does not give (the inward's
    // number and date, the challan, the remarks) kept; the next inward
    // number is proposed only when none was typed.
    void TakeOutwardDocument(std::string_view outwardStockId);

    // ---- lookups ----
    ExtLookupRequest DocumentLookup() const;
    bool PartyLookup(bool consignee, CodeNameRequest& request) const;
    CodeNameRequest TransporterLookup() const;
    ExtLookupRequest OutwardLookup() const;
    ExtLookupRequest VoucherLookup() const;
    ExtLookupRequest AccountLookup() const;
    ExtLookupRequest TaxHeadLookup() const;
    ExtLookupRequest RemarksLookup() const;

private:
    struct Shown {
        std::string stockId;
        std::string voucherNo;
        Date billDate;
        std::int64_t billChangeCount = 0;
    };
    bool Refuse(const std::string& text, ReceiptFocus focus, bool warning = false);
    void SetUpDocumentKind();
    void FillPartyTypeLists();
    void ReadTaxHead(std::string_view taxId);
    void NewStock();
    std::string NewLineKey();
    clsStockItem& NewLine(int row);
    void ApplyLotCells(int row, std::string_view method);
    void ProposeReturnTerms(int row, const std::string& itemCode);
    bool ReturnWithinInvoice();
    void LotTypeChanged(int row);
    void CopyGridIntoStock(bool adding);
    void RedrawRG23DEntryNo();
    void CarryDutiesToCharges();
    void DisplayReceipt();
    bool DisplayPurchaseRecord();
    bool ReadParty(bool consignee);
    std::string ReceiptDoneText() const;
    // The bill of a valued receipt as the screen holds it: the header's
    // fields, the grid's lines (each naming its stored receipt line) and the
    // three postings of voucher `number` dated `date`.
    BillHeaderFields BillFields() const;
    std::vector<GoodsBillLine> BillLines();
    ZRTRANS::BillEntries BillEntriesOf(const std::string& number, const Date& date) const;

    ZRGBL& g_;
    std::string caption_;
    const ReceiptKind* kind_;
    std::string code_, valueType_, programId_;
    StockInwardGrid grid_;
    PurchaseGrids bill_{true};
    std::unique_ptr<clsStocks> stocks_;
    clsStock* stock_ = nullptr;
    ComboList consignees_, consignors_, accounts_;
    // The dates the bill and challan dates were last made to follow.
    std::optional<Date> billDateFollowed_, challanDateFollowed_;
    bool rg23dOffered_ = false;
    std::string rg23dMode_ = "N";
    // The RG23D entry number of the document being added is the register's
    // proposal, not a typed one: the save draws it again.
    bool rg23dDrawn_ = false;
    std::string consignorDocCaption_ = "Challan No.";
    bool perUomReqd_ = false;
    int lineKeyCounter_ = 0, mfgDocKeyCounter_ = 0;
    std::string purchaseAccount_;
    std::unique_ptr<clsTaxs> taxes_;
    const clsTax* tax_ = nullptr;
    std::string salesTaxId_;
    std::string pinvId_ = "0";
    bool okEnabled_ = false;
    // Set while the rules fill the grid themselves: its events are theirs.
    bool filling_ = false;
    bool showDetails_ = false;
    bool paid_ = false;
    ReceiptFocus focus_ = ReceiptFocus::None;
    std::optional<Shown> shown_;
    std::string savedDocNo_, savedStockId_;
};

}  // namespace veltrano
