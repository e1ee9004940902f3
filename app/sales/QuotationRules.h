// The rules of the quotation screen without widgets: the header fields, the
// item grid (15 columns, an empty entry row last) with its computed amounts
// and totals, the commercial and payment terms grids, the signatory and
// inquiry-mode lists, the company's quotation settings and number style, the
// stored defaults for a new quotation, the display of a stored quotation,
// the checks before a save, and the three saves.
//
// A save is one transaction: for a new quotation the number (by the
// company's style) and the id ("60", "YYMM" of the date, a serial) are drawn
// inside it, then the header, the lines (ids -01001 ...), the terms (ids
// -02001 ..., commercial first) and one EventLog row. Modify and Delete step
// the quotation's change counter first, so a second clerk's save of a
// quotation displayed before the first one's change is refused. A failure
// rolls all of it back and leaves the screen as it was, so OK can be pressed
// again. Messages and questions go through the installed Prompt.
// Read next: QuotationNumbering.h, QuotationAmounts.h,
// data/sales/QuotationReader.h, frmQuotation.h (the screen).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ZRGBL_Fillers.h"
#include "app/sales/QuotationNumbering.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class ZRGBL;
struct StoredQuotation;

namespace qcol {
inline constexpr int kItemCode = 1;
inline constexpr int kName = 2;
inline constexpr int kNarration = 3;
inline constexpr int kBasicSpecs = 4;
inline constexpr int kAddlSpecs = 5;
inline constexpr int kBalQty = 6;
inline constexpr int kQty = 7;
inline constexpr int kPer = 8;
inline constexpr int kUnit = 9;
inline constexpr int kRate = 10;
inline constexpr int kDisc = 11;
inline constexpr int kAfterDisc = 12;
inline constexpr int kSurcharge = 13;
inline constexpr int kED = 14;
inline constexpr int kAmount = 15;
inline constexpr int kCount = 15;
}  // namespace qcol

// The header as the screen shows it.
struct QuotationHeaderFields {
    std::string quotationNo;
    std::optional<Date> date;
    int status = 0;  // 0 Open, 1 Awarded, 2 Lost, 3 Terminated
    std::string partyCode, partyName;
    std::string refNo;
    std::optional<Date> refDate, dueDate;  // unticked: none
    std::string quotationValue = "0.00";
    std::string contactPerson, designation, printHeader, printFooter, enclosure;
    std::string unRegPartyName, unRegPartyAddr, remarks;
    std::string salesManCode, salesManName, brokerCode, brokerName, commAgentCode, commAgentName;
};

// What the machine keeps for the next new quotation (registry key
// SOFTWARE\VELTRANO\Quotation and its sub-keys; the screen reads and writes
// them). The terms hold "TotalRows" rows, the entry row's empty text last.
struct QuotationDefaults {
    std::vector<std::string> commercialTerms;
    std::vector<std::string> paymentTerms;
    std::string header, footer, narration;
    std::string signatory;  // a list position as text; empty: the first
};

// Where the focus goes after OK: the field of a failed check, or where
// the next entry starts after a save or a delete.
enum class QuotationFocus { None, Number, Date, Party, ItemGrid, Signatory };

// Which of the two grids of terms.
enum class TermKind { Commercial, Payment };

inline constexpr int kMaxQuotationRows = 999;

class QuotationRules {
public:
    explicit QuotationRules(ZRGBL& g);

    static constexpr const char* kProgramId = "T0060";
    static constexpr const char* kDocType = "60";
    static constexpr const char* kTitle = "Quotation";

    FormMode mode = FormMode::Inquiry;
    QuotationHeaderFields header;
    QuotationSettings settings;
    ComboList signatories;  // "SG"
    ComboList inqModes;     // "IQ"
    // The id of the quotation shown (empty when none) and the customer's
    // abbreviation for the party number styles.
    std::string quotationId;
    std::string partyAbbr;
    std::string defaultNarration;

    GridModel& Items() { return items_; }
    const GridModel& Items() const { return items_; }
    GridModel& Terms(TermKind kind) { return kind == TermKind::Commercial ? cterms_ : pterms_; }
    const GridModel& Terms(TermKind kind) const { return kind == TermKind::Commercial ? cterms_ : pterms_; }
    // Lines are rows 1 to LastItemRow(); the row after it is the entry row.
    int LastItemRow() const { return items_.MaxRows() - 1; }

    // The stored defaults; the screen reads them from the registry. Without
    // a reader there are none.
    std::function<QuotationDefaults()> readDefaults;
    // After a committed add or modify, with the number: true when the
    // screen printed the quotation (Save & Print); otherwise the success
    // message is shown.
    std::function<bool(const std::string& number)> printAfterSave;

    // The screen's load: settings, the two lists, the item columns (with
    // "AfterDisc" when QUOTATION/AFTERDISCRATE is -1) and the default date.
    void Load(bool showAfterDisc);
    // Reads Par again (also after the company settings screen closed).
    void GetQuotationParameters();
    void SetItemColumns(bool showAfterDisc);
    // Empties everything and applies the defaults (terms, header, footer and
    // default narration in New; the signatory in every mode), then tells
    // `cleared` (the screen brings its first tab to the front).
    void ClearScreen();
    std::function<void()> cleared;

    // --- the item grid ---
    // The user changed a cell: an item code takes the item (a change in the
    // entry row first appends a new entry row); an input of the amount
    // recomputes the row's amounts and the totals.
    void ItemCellChanged(int col, int row);
    // Takes the item into the row; false after "Please Enter A Valid Item
    // Code." (the row reset, the quantity and percentages kept).
    bool FillItemRow(int row, std::string_view itemCode);
    // The line's rate after discount and amount, written into the row.
    void ComputeLine(int row);
    void CalculateTotals();
    const std::string& TotalQty() const { return totalQty_; }
    const std::string& TotalAmt() const { return totalAmt_; }
    // The add-row button: an empty row at `row`. The delete-row button:
    // removes a line (never the entry row), recomputes the totals and makes
    // the code cell at `row` the active one.
    // Ctrl+Delete: removes a line, empties a lone entry row.
    void AddItemRowAt(int row);
    void DeleteItemRowAt(int row);
    void CtrlDeleteItemRow(int row);
    // The two view switches below the grid (chkNarration, chkDisplaySpecs).
    void ShowNarrationOnly(bool on);
    void ShowCompleteSpecs(bool on);

    // --- the terms grids ---
    // A change in the entry row appends a new entry row.
    void TermChanged(TermKind kind, int row);
    void AddTermRowAt(TermKind kind, int row);
    void DeleteTermRowAt(TermKind kind, int row);
    void CtrlDeleteTermRow(TermKind kind, int row);
    // A term picked from the list: inserted as a row at `row`.
    void InsertTermAt(TermKind kind, int row, std::string_view text);
    // "Sales Tax @ <rate>% Extra (<name>)" into the active commercial row;
    // from the entry row a new entry row follows.
    void ApplySalesTaxTerm(std::string_view rate, std::string_view name);
    // What Set Default stores: both grids (entry row counted), header,
    // footer, the signatory position ("-1" for none) and the narration the
    // defaults held (never lost by a Set Default).
    QuotationDefaults CurrentDefaults() const;

    // --- party, channel and date fields ---
    void PartyLeft();
    void PartyChosen(std::string_view code, std::string_view name, std::string_view abbr);
    void SalesManLeft();
    void BrokerLeft();
    void AgentLeft();
    // In New with automatic numbering: the number the quotation would get.
    void DateLeft();
    std::string NewQuotationNo() const;

    // Shows the stored quotation (by id when given, else by number). False
    // after "Quotaion does not exists" (the screen cleared).
    bool DisplayQuotation(std::string_view id, std::string_view number);

    // --- OK ---
    // By the mode; true when something was committed. Failures are shown
    // (rolled back, the screen kept).
    bool Ok();
    bool ValidateQuotation();
    bool AddQuotation();
    bool ModifyQuotation();
    bool DeleteQuotation(const std::string& reason);
    QuotationFocus LastFocus() const { return focus_; }
    int FocusRow() const { return focusRow_; }
    int FocusCol() const { return focusCol_; }

    // Runs inside AddQuotation's transaction just before the header insert
    // (tests: a clash of the drawn number).
    std::function<void()> beforeHeaderInsert;

private:
    void ResetGrid(GridModel& grid, int rows);
    void ClearFields();
    void ShowStored(const StoredQuotation& q);
    // The lines and terms of quotationId as the grids hold them; `replacing`
    // removes the stored ones first.
    void SaveQuotationItems(bool replacing);
    void SaveQuotationTerms(bool replacing);
    bool Refuse(const std::string& text, QuotationFocus focus, int col = 0, int row = 0);
    void WriteNumber(int col, int row, double value);

    ZRGBL& g_;
    GridModel items_;
    GridModel cterms_;
    GridModel pterms_;
    std::string totalQty_ = "0.00";
    std::string totalAmt_ = "0.00";
    QuotationFocus focus_ = QuotationFocus::None;
    int focusRow_ = 0;
    int focusCol_ = 0;
    std::int64_t shownChangeCount_ = 0;
    bool filling_ = false;
};

}  // namespace veltrano
