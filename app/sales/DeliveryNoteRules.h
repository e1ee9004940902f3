// The rules of the delivery note screen without widgets: the header (number,
// date and time, consignee type, code and name), the line grid (13 columns,
// an empty entry row last) with its keys, item look-ups and row buttons, the
// four modes with the grid's locks and shown columns, the display of a
// stored note with what despatches took of each line, the checks before a
// save, the three saves, the lines Make Invoice carries and the print.
//
// A line's key in column 1 is its stored id (15 characters) or, for a line
// added on screen, the counter's text; the same text keys its clsDNItem.
// A save is one transaction: the note through the model (number and id
// drawn inside), then one EventLog row. Modify and Delete re-read, under
// the lines' locks, the despatch links of every line of the note (also
// those taken out of the grid) and refuse when any exists, so goods are
// never invoiced twice or never. Questions come before the transaction;
// messages go through the installed Prompt.
// Read next: DeliveryNoteModel.h (the note), frmDN.h (the screen),
// app/stock/StockOutwardDeliveryNotes.h (Make Invoice's other half).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/sales/DeliveryNoteModel.h"
#include "app/sales/SalesInvoicePrinting.h"
#include "common/FormMode.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

namespace dncol {
inline constexpr int kKey = 1;
inline constexpr int kItemCode = 2;
inline constexpr int kName = 3;
inline constexpr int kNarration = 4;
inline constexpr int kBasicSpecs = 5;
inline constexpr int kAddlSpecs = 6;
inline constexpr int kBalQty = 7;
inline constexpr int kQty = 8;
inline constexpr int kPer = 9;
inline constexpr int kUnit = 10;
inline constexpr int kRate = 11;
inline constexpr int kInvoiced = 12;
inline constexpr int kToInvoice = 13;
inline constexpr int kCount = 13;
}  // namespace dncol

// Consignee types by their item data (what PartyTypeToIndex gives).
inline constexpr int kDNBuyer = 8;
inline constexpr int kDNConsignee = 9;

struct DNHeaderFields {
    std::string docNo;
    std::string docDate;  // "dd/MM/yyyy HH:mm"; empty: none
    int consigneeType = kDNBuyer;  // 0: none chosen
    std::string consigneeCode, consigneeName;
    std::string totalQty = "0.00";
};

// The company's letterhead as the note prints it: the invoices' seven
// values and the two tax numbers.
struct DNLetterhead {
    InvoiceLetterhead invoice;
    std::string vatTin, cstTin;
};

enum class DNFocus { None, Number, Date, Consignee, ConsigneeType, Grid };

// One line Make Invoice carries into a despatch: the cell texts of the
// note's columns 2, 4, 13, 11 and 1.
struct DNCarriedLine {
    std::string itemCode, narration, quantity, rate, dnItemId;
};

class DeliveryNoteRules {
public:
    explicit DeliveryNoteRules(ZRGBL& g);
    ~DeliveryNoteRules();
    DeliveryNoteRules(const DeliveryNoteRules&) = delete;
    DeliveryNoteRules& operator=(const DeliveryNoteRules&) = delete;

    static constexpr const char* kProgramId = "T0039";
    static constexpr const char* kDocName = "Delivery Note";

    FormMode mode = FormMode::Inquiry;
    DNHeaderFields header;

    GridModel& Items() { return items_; }
    const GridModel& Items() const { return items_; }
    int LastLineRow() const { return items_.MaxRows() - 1; }
    clsDN& Note() { return *mDN_; }
    const DNLetterhead& Letterhead() const { return letterhead_; }
    bool PerUOMReqd() const { return perUOMReqd_; }

    // After a committed add or modify: true when the screen printed the
    // note (Save & Print); otherwise the success message is shown.
    std::function<bool()> printAfterSave;
    // Runs inside a save's transaction just before its EventLog row (tests
    // inject a failure here).
    std::function<void()> beforeEventLog;

    // ---- loading, modes, clearing ----
    void GetDNParameters();
    void SetUpGrid();
    void SetMode(FormMode m);
    void ClearScreen();
    void ShowTotalQty();
    // Columns 3 to 6 shown (width 20) or hidden.
    void ShowCompleteSpecs(bool on);

    // ---- header fields ----
    // In New with an empty number: the number the next note would get.
    void DateLeft();
    // Not in New: the note of that number; false after "Delivery Note does
    // not exist" (the screen cleared).
    bool NumberLeft();
    // Shows the note with that id (the search's choice).
    bool DisplayById(std::string_view dnId);
    // The consignee typed: found with the chosen type, or code and name emptied.
    void ConsigneeLeft();
    // The search's choice: its code and the name with the party's address.
    void ConsigneeChosen(std::string_view code, std::string_view name);
    // The party type of the chosen consignee type ("BY", "CE"); empty for none.
    std::string ConsigneePartyType() const;

    // ---- lines ----
    // The grid's change handler.
    void ItemChanged(int col, int row);
    // An item picked from the item look-up into `row`.
    void ItemPicked(int row, std::string_view code, std::string_view name);
    // Fills or clears the line of `row` for `itemCode`; false when refused.
    bool FillItemLine(int row, std::string_view itemCode);
    int FindItemRow(std::string_view itemCode, int exceptRow) const;
    void AddRowAt(int row);
    // False, with nothing removed, for the entry row or a stored line that a
    // despatch already took over.
    bool DeleteRowAt(int row);
    void ReleaseLineLinks(int row);

    // ---- OK ----
    bool Ok();
    bool ValidateDN();
    bool AddDN();
    bool ModifyDN();
    bool DeleteDN();
    DNFocus LastFocus() const { return focus_; }
    int FocusRow() const { return focusRow_; }
    int FocusCol() const { return focusCol_; }
    const std::string& SavedDNNo() const { return savedNo_; }
    const std::string& SavedDNID() const { return savedId_; }

    // ---- Make Invoice and Print ----
    // Lowers each "Qty to Invoice" above what is pending to the pending
    // quantity; the lines with something to carry, in grid order.
    std::vector<DNCarriedLine> LinesToInvoice();
    // Fills `report` for the note shown; false, with nothing to run, after
    // "Please select a valid document to print" or when no stationery was
    // chosen.
    bool PreparePrint(ReportRequest& report, const DocNoScheme::StationeryChooser& chooser, bool preview);

private:
    bool Refuse(const std::string& text, DNFocus focus, int row = 0, int col = 0);
    void NewNote();
    bool DisplayDN();
    void CopyIntoNote(bool withNumber);
    clsDNItem& NewLineAt(int row);
    void ClearLine(int row);
    double Num(int col, int row) const;
    // Inside a change's or a delete's transaction: the grid row (else the
    // note position) of the first line any despatch now draws on; 0 for none.
    int InvoicedRowInside(Connection& db);
    // After a committed save: the print or the saved message, then the
    // cleared screen, a failure of either told as one after the save.
    void Finish(const std::string& done, const std::string& savedText, bool mayPrint);

    ZRGBL& g_;
    GridModel items_;
    std::unique_ptr<clsDNs> mDNs_;
    clsDN* mDN_ = nullptr;
    DNLetterhead letterhead_;
    bool perUOMReqd_ = false;
    int lineCounter_ = 0;
    bool filling_ = false;
    DNFocus focus_ = DNFocus::None;
    int focusRow_ = 0;
    int focusCol_ = 0;
    std::string savedNo_, savedId_;
};

}  // namespace veltrano
