// The rules of the pro forma invoice screen ("Proforma Sales Invoice",
// T0070) without widgets: the header fields, the item grid (13 columns, an
// empty entry row last) whose amounts come from the quotation line builder,
// the charges grid down to the total with its round-off, the sales-tax head,
// the display of a stored pro forma, the import of a quotation's party and
// lines, the checks before a save, the numbering and the three saves.
//
// A pro forma posts nothing and moves no stock: a save writes ProInvHdr,
// ProInvDtl and one EventLog row in one transaction. Numbers are
// PRO/<serial of at least four digits>/<year label> ("PRO/0001/07-08" in
// 2007-08) and follow the largest numeric serial of the year's shape. The
// question about a typed number comes before the transaction; an accepted
// proposal is drawn again inside it. Modify and Delete step the header's
// change counter as displayed first: a header gone meanwhile is "Invoice No.
// Not Present" (5001) and a second clerk's save is refused; nothing is
// written then. Messages go through the installed Prompt.
// Read next: QuotationAmounts.h (the line amount), SalesInvoiceGrid.h (the
// charges grid's rows and columns, shared), frmSalesPro.h (the screen).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/sales/SalesInvoicePrinting.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class ReportRequest;
class ZRGBL;

namespace pcol {
inline constexpr int kItemCode = 1;
inline constexpr int kName = 2;
inline constexpr int kNarration = 3;
inline constexpr int kBasicSpecs = 4;
inline constexpr int kAddlSpecs = 5;
inline constexpr int kQty = 6;
inline constexpr int kPer = 7;
inline constexpr int kUnit = 8;
inline constexpr int kRate = 9;
inline constexpr int kDisc = 10;
inline constexpr int kSC = 11;
inline constexpr int kED = 12;
inline constexpr int kAmount = 13;
inline constexpr int kCount = 13;
}  // namespace pcol

// The header fields as the screen shows them.
struct ProformaHeader {
    std::string invoiceNo;
    std::optional<Date> invoiceDate;
    std::string party, partyName;
    std::string credit = "0";
    std::string dueDate;
    std::string orderNo;
    std::optional<Date> orderDate;
    std::string brokerCode, brokerName;
    std::string salesManCode, salesManName;
    std::string remarks;
    std::string unRegPartyName, unRegPartyAddr;
    std::string stForm;
    std::string totalQty = "0.00";
    std::string totalAmt = "0.00";
};

enum class ProformaFocus { None, InvoiceNo, InvoiceDate, Party, Lines };

inline constexpr const char* kProformaNotPresent = "Invoice No. Not Present";

class SalesProRules {
public:
    explicit SalesProRules(ZRGBL& g);
    ~SalesProRules();
    SalesProRules(const SalesProRules&) = delete;
    SalesProRules& operator=(const SalesProRules&) = delete;

    static constexpr const char* kProgramId = "T0070";
    static constexpr const char* kDocType = "70";
    static constexpr const char* kTitle = "Proforma Sales Invoice";

    FormMode mode = FormMode::Inquiry;
    ProformaHeader header;
    // The letterhead values and the Per switch, read at opening.
    InvoiceLetterhead company;
    // The remembered tax head (registry "Sales" key, "SalesTaxID") that
    // ClearScreen shows; read afresh by every clearing through
    // `readDefaultTaxId` when set, as other screens store it meanwhile.
    std::string defaultTaxId;
    std::function<std::string()> readDefaultTaxId;

    GridModel& Lines() { return lines_; }
    GridModel& Totals() { return totals_; }
    // Lines are rows 1 to LastLineRow(); the row after is the entry row.
    int LastLineRow() const { return lines_.MaxRows() - 1; }

    // The round-off is computed unless INVOICE/INVOICEMANUALROUNDOFF is -1;
    // Per shows by Par.PerUOMReqd.
    bool AutoRoundOff() const { return autoRoundOff_; }
    void ApplySettings(bool autoRoundOff, bool perRequired);

    void SetMode(FormMode m);
    // Every field back to an empty pro forma: one entry row, the charges at
    // zero with their formulas back, the default tax head shown; then
    // `cleared` (the screen brings its first tab to the front).
    void ClearScreen();
    std::function<void()> cleared;

    // --- the item grid ---
    // A cell the clerk changed: an item code takes the item (in the entry
    // row a new entry row follows first); a figure recomputes the amount.
    void LineChanged(int col, int row);
    // False after "Please Enter A Valid Item Code." (the item columns reset,
    // Per and Rate 0, the rest of the row kept).
    bool DisplayItem(int row, std::string_view itemCode);
    void ComputeLine(int row);
    void InsertRowAt(int row);
    void DeleteRowAt(int row);
    void ShowCompleteSpecs(bool on);
    // Total quantity, and the sub-total into C1 (the charges follow).
    void CalculateTotals();

    // --- tax head ---
    const std::string& SalesTaxID() const { return salesTaxId_; }
    // The head of `taxId` into the "Sales Tax" row and the form; an id that
    // names no active head changes nothing (false).
    bool GetSalesTaxDetails(std::string_view taxId);
    // A head picked in the lookup: its name, rate, form and id.
    void TaxHeadChosen(std::string_view name, double rate, std::string_view form, std::string_view taxId);

    // --- header fields ---
    bool PartyLeft();
    void PartyChosen(std::string_view code);
    void BrokerLeft();
    void SalesManLeft();
    void CreditLeft();
    // In New with an empty number: the proposal.
    void DateLeft();
    // The next number of the open year (read on `db`, or the company).
    std::string NewProformaNo() const;
    std::string NewProformaNo(Connection& db) const;

    // Shows the stored pro forma of header.invoiceNo in the open year; false
    // after "Invoice No. Not Present" (the screen cleared).
    bool DisplayProforma();
    // Clears the screen and takes the quotation's party and lines; false
    // after "Quotaion does not exists".
    bool ImportQuotation(std::string_view quotationId);

    // --- OK ---
    bool Ok();
    bool ValidateProforma();
    bool AddProforma();
    bool ModifyProforma();
    bool DeleteProforma(const std::string& reason);
    ProformaFocus LastFocus() const { return focus_; }
    int FocusRow() const { return focusRow_; }
    const std::string& SavedNo() const { return savedNo_; }

    // After a committed add or modify, with the number still on the screen
    // (Save & Print); nothing by default.
    std::function<void(const std::string& number)> printAfterSave;
    // Runs inside a save's transaction just before its event-log row (tests:
    // a failure late in the save).
    std::function<void()> beforeEventLog;

    // The print of the number shown: false with nothing to run after "Please
    // select a valid document to print" or when no layout was picked.
    bool PreparePrint(ReportRequest& report, const DocNoScheme::StationeryChooser& chooser, bool preview) const;

private:
    // The print and the cleared screen after a committed add or modify.
    void FinishSave();
    struct Shown {
        std::string invoiceNo;
        std::int64_t changeCount = 0;
    };
    void ClearFields();
    void LayOutGrids();
    void WireEvents();
    void RestoreChargeFormulas();
    void ResetLines(int rows);
    bool Refuse(const std::string& text, ProformaFocus focus, int row = 0, int col = 0);
    bool RunSave(const char* operation, const std::string& reason, const std::function<void(Connection&)>& body);
    void InsertProInvHdr();
    void UpdateProInvHdr(Connection& db);
    void SaveProInvLines(bool replacing);
    void RequireShownHeader(Connection& db);
    void ShowPartyBlock(std::string_view code, std::string_view name, std::string_view address1,
                        std::string_view address2, std::string_view city, std::string_view state);

    ZRGBL& g_;
    GridModel lines_;
    GridModel totals_;
    bool autoRoundOff_ = true;
    std::string salesTaxId_;
    std::optional<Shown> shown_;
    ProformaFocus focus_ = ProformaFocus::None;
    int focusRow_ = 0;
    std::string savedNo_;
    bool filling_ = false;
};

}  // namespace veltrano
