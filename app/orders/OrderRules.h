// What the purchase order and sales order screens share without widgets:
// the item grid (the same columns up to "Confirmation No.", the line tax
// and line id columns placed by each order), the commercial and payment
// terms grids, the order-level sales-tax head, the entry of an item into a
// row, the checks of the header's number, date and party and of the lines,
// the despatched or received quantities read back from the status view and
// the protection of such lines, and the saves around the header row each
// order writes itself (its delete is by the id alone, so it is shared too).
//
// A save is one transaction: for a new order the number (by the company's
// style) and the id (the document type, "YYMM" of the date, a serial) are
// drawn inside it, then the header, the lines (ids -01001 ...), the terms
// (ids -02001 ..., commercial first) and one EventLog row. Modify and
// Delete step the order's change counter first, then lock the order's
// lines in id order (as despatches and receipts lock the lines they move
// against) and read the goods links: a linked line must stay in the grid,
// keep its item and at least the linked quantity, and an order with any
// linked line is not deleted, so the stock documents never point at a line
// that is gone or has become another. Grid rows pair with stored lines by
// the line id they were shown with: a kept line is rewritten in place, a
// removed one deleted, a new one takes a serial above every stored one.
// Messages go through the installed Prompt.
// Read next: SalesOrderRules.h, PurchaseOrderRules.h, OrderFigures.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/orders/OrderNumbering.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "data/core/daWriter.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Recordset;
class ZRGBL;

namespace ocol {
inline constexpr int kItemCode = 1;
inline constexpr int kName = 2;
inline constexpr int kNarration = 3;
inline constexpr int kBasicSpecs = 4;
inline constexpr int kAddlSpecs = 5;
inline constexpr int kBalQty = 6;
inline constexpr int kOrdQty = 7;
inline constexpr int kQty = 8;
inline constexpr int kRcdQty = 9;
inline constexpr int kUnit = 10;
inline constexpr int kRate = 11;
inline constexpr int kAgreedRate = 12;
inline constexpr int kDisc = 13;
inline constexpr int kTaxPercent = 14;
inline constexpr int kAmount = 15;
inline constexpr int kConfirmationNo = 16;
}  // namespace ocol

// The tables and words of one order series.
struct OrderKind {
    const char* programId;   // "T0065"
    const char* docType;     // "65"
    const char* series;      // Par column prefix and number table: "SO"
    const char* title;       // "Sales Order"
    const char* idColumn;    // "SOId"
    const char* noColumn;    // "SONo"
    const char* itemTable;   // "SOItem"
    const char* itemIdColumn;
    const char* termTable;   // "SOTC"
    const char* termIdColumn;
    const char* linkTable;   // "StockItemSOItem"
    const char* statusView;  // "SOStatus"
    const char* statusIdColumn;
    const char* statusItemColumn;
    const char* priceColumn;  // ItemMaster price proposed for a new line
    const char* movedHeading; // "Dispatched" / "Received"
    const char* movedVerb;    // "despatched" / "received"
    int colTaxButton;
    int colTaxCode;
    int colTaxDesc;
    int colLineId;
    // Set Default keeps the drafting texts, vendor and godown as well.
    bool draftingDefaults = false;
    // Entering an item proposes its price as the agreed rate too; without
    // it a clerk's agreed rate survives a change of the line's item.
    bool proposesAgreedRate = false;
    // Entering an item (typed or looked up) sets the line's quantity to 0;
    // without it the quantity typed before the item is kept.
    bool itemResetsQty = false;
};

enum class OrderFocus { None, Number, Date, Party, ItemGrid, Signatory };
enum class OrderTerms { Commercial, Payment };

// What the machine keeps for the next new order (registry, the screen
// reads and writes it).
struct OrderDefaults {
    std::vector<std::string> commercialTerms;
    std::vector<std::string> paymentTerms;
    std::string salesTaxId;
    // Drafting and dispatch (orders whose kind keeps them): the signatory is
    // the list position as stored, empty for the first and "-1" for none.
    std::string printHeader, printFooter, signatory;
    std::string vendor, godown;
};

// The order-level sales-tax head with what the screen shows of it; only the
// code is stored with the order.
struct OrderTaxHead {
    std::string id, desc, percent, form;
};

// Where the reorder pick list puts its items: the order's entry row, and
// DisplayItem into it.
class OrderLineSink {
public:
    virtual ~OrderLineSink() = default;
    virtual int EntryRow() const = 0;
    virtual void DisplayItem(int col, int row, std::string_view itemCode, double qty) = 0;
    virtual void GrowItems() = 0;
};

inline constexpr int kMaxOrderRows = 999;

class OrderRules : public OrderLineSink {
public:
    OrderRules(ZRGBL& g, const OrderKind& kind);
    ~OrderRules() override;

    const OrderKind& kind;
    FormMode mode = FormMode::Inquiry;
    OrderSettings settings;
    std::string orderId;  // empty when none is shown
    std::string partyAbbr;
    // The lines loaded with goods against any of them: 0, or every loaded row.
    int protectedRows = 0;
    std::string defaultTaxId, defaultTaxName;
    double defaultTaxRate = 0;

    GridModel& Items() { return items_; }
    const GridModel& Items() const { return items_; }
    GridModel& Terms(OrderTerms t) { return t == OrderTerms::Commercial ? cterms_ : pterms_; }
    const GridModel& Terms(OrderTerms t) const { return t == OrderTerms::Commercial ? cterms_ : pterms_; }
    int LastItemRow() const { return items_.MaxRows() - 1; }

    std::function<OrderDefaults()> readDefaults;
    // What Set Default keeps of the screen: the terms grids with their entry
    // rows, and what the order adds.
    virtual void FillDefaults(OrderDefaults& d) const;
    // After a committed add or modify: true when the screen printed it.
    std::function<bool(const std::string& number)> printAfterSave;
    // Runs inside a save's transaction just before its event log (tests
    // inject a failure here).
    std::function<void()> beforeEventLog;

    // Reads Par again and shows or hides the optional columns.
    void GetParameters();
    void SetGridFormulas();
    // Empties the screen; in New the remembered terms and line tax. The
    // screen is told first (`cleared`: it brings its first page forward).
    void ClearScreen();
    std::function<void()> cleared;
    // ClearScreen before the lines and parties of another document are
    // taken in: the number and date the clerk has in the header stay.
    void ClearForPick();

    // --- the item grid ---
    int EntryRow() const override { return items_.MaxRows(); }
    void GrowItems() override { items_.SetMaxRows(items_.MaxRows() + 1); }
    // Takes the item into the row (a qty of 0 or more into "Qty").
    void DisplayItem(int col, int row, std::string_view itemCode, double qty) override;
    // A finished edit: an item code takes the item (the entry row first
    // grows the grid); any figure recomputes the row and the totals.
    void ItemCellChanged(int col, int row);
    void ComputeLine(int row);
    virtual void CalculateTotals() = 0;
    void AddItemRowAt(int row);
    // Shows or hides the name, narration and item detail columns.
    void ShowCompleteSpecs(bool on);
    void DeleteItemRowAt(int row);
    // The quantity still open on stock-type orders of the item.
    double GetPendingQty(std::string_view itemCode) const;
    void ValidateLineTax(int row);

    // --- the order-level sales tax ---
    virtual OrderTaxHead& OrderTax() = 0;
    // Leaving the code box: an active head shows as stored with its
    // description, rate and form; any other is refused and the boxes emptied.
    void OrderTaxLeft();

    // --- terms ---
    void TermChanged(OrderTerms t, int row);
    void InsertTermAt(OrderTerms t, int row, std::string_view text);
    // The row button: the active row goes unless it is the entry row.
    void DeleteTermRowAt(OrderTerms t, int row);
    // Ctrl+Delete: as the row button, and the grid's only row is emptied.
    void TermCtrlDelete(OrderTerms t, int row);

    // --- OK ---
    bool Ok();
    bool Add();
    bool Modify();
    bool Delete(const std::string& reason);
    OrderFocus LastFocus() const { return focus_; }
    int FocusRow() const { return focusRow_; }
    int FocusCol() const { return focusCol_; }

    // Shared by both orders' header and line rows.
    static double CellNumber(const GridModel& grid, int col, int row);
    static std::string IsoOrEmpty(const std::optional<Date>& d);
    static std::optional<Date> StoredDate(const Value& v);
    std::string PartyNameOf(const std::string& code) const;
    // The party's name with its address block, whatever its type; the bare
    // brackets and separators when there is none.
    std::string PartyBlockOf(const std::string& code) const;

    // Loads the stored order (by id when given, else by number).
    bool DisplayOrder(std::string_view id, std::string_view number);

protected:
    virtual double LineAmount(int row) const = 0;
    // The number (unless drawn), the date within the financial year and the
    // party, each refused with the order's title.
    bool ValidateHeader();
    virtual bool ValidateTail() { return true; }
    // The visible number of the header on the screen; the new one drawn.
    virtual std::string& NumberField() = 0;
    virtual const std::optional<Date>& DateField() const = 0;
    virtual std::optional<Date>& DateField() = 0;
    virtual const std::string& PartyField() const = 0;
    virtual std::string NewNumber() const;
    virtual void InsertHeader() = 0;
    virtual void UpdateHeader() = 0;
    // Writes grid row `row` as line `lineId`: a new row, or the stored
    // line of that id rewritten in place.
    virtual void WriteLine(int row, const std::string& lineId, bool stored) = 0;
    virtual void InsertTerm(const std::string& termId, const char* type, const std::string& text) = 0;
    // Fills the header from the stored order; false when there is none.
    virtual bool ShowHeader(std::string_view id, std::string_view number) = 0;
    virtual void ClearHeader() = 0;
    // ClearScreen without telling the screen: a load starts from it and
    // keeps the page the clerk is on.
    void ResetScreen();
    // The lines of orderId in id order, with the columns DisplayItems reads
    // (ItemDesc, BasicSpecs, AddlSpecs, UOM, TaxDesc, LineId besides the
    // line's own); one bound parameter, the id.
    virtual std::string ItemFillSql() const = 0;
    virtual void AfterLineLoaded(const Recordset& /*line*/, int /*row*/) {}
    // The remembered defaults of a New clearing, after the terms and line tax.
    virtual void ApplyDefaults(const OrderDefaults& /*d*/) {}
    // The head's description, rate and form for a stored or picked code
    // (inactive heads too: the order was made with it).
    void ShowOrderTax();

    bool Refuse(const std::string& text, OrderFocus focus, int col = 0, int row = 0);
    bool ValidateLines(const std::string& typeTitle);
    void WriteAmount(int col, int row, double value);
    // A stored term after the last of its grid ("CT" commercial, any other
    // type payment); the entry row follows it.
    void AppendTerm(const std::string& type, const std::string& text);
    // The item's code, name, narration, specs, quantity and unit of a read
    // line (columns ItemCode, ItemDesc, Narration, BasicSpecs, AddlSpecs,
    // Quantity, UOM) into the row.
    void ShowLineItem(const Recordset& line, int row);
    // The grid row's columns both orders' line tables store under the same
    // names; the ids and the line tax rate are each order's.
    template <typename Line>
    void CopyLineCells(Line& line, int r) const {
        line.ItemCode = items_.Text(ocol::kItemCode, r);
        line.Narration = items_.Text(ocol::kNarration, r);
        line.Quantity = CellNumber(items_, ocol::kQty, r);
        line.Rate = CellNumber(items_, ocol::kRate, r);
        line.AgreedRate = settings.agreedRate ? CellNumber(items_, ocol::kAgreedRate, r) : line.Rate;
        line.DiscPercent = settings.lineLevelDisc ? CellNumber(items_, ocol::kDisc, r) : 0;
        line.SalesTaxId = settings.lineLevelSalesTax ? items_.Text(kind.colTaxCode, r) : std::string();
        line.ConfirmationNo = items_.Text(ocol::kConfirmationNo, r);
    }
    double LineTaxRate(int r) const {
        return settings.lineLevelSalesTax ? CellNumber(items_, ocol::kTaxPercent, r) : 0;
    }
    ZRGBL& g_;
    std::int64_t shownChangeCount_ = 0;
    bool filling_ = false;

private:
    void ResetGrid(GridModel& grid);
    // The header row of orderId (the table is the series').
    void DeleteHeader();
    void SaveItems(bool replacing);
    void SaveTerms(bool replacing);
    void DisplayItems();
    void FillMovedQty();
    void DisplayTerms();
    // Inside Modify's transaction: the stored links against the lines.
    bool LinksStillHold();
    // Inside a save's transaction: the order's stored line ids (with their
    // item codes), each row locked, in id order.
    std::map<std::string, std::string> LockStoredLines();
    // Modify's line ids by grid row (1-based; index 0 unused): a row shown
    // from a stored line keeps its id, a new row takes the next serial
    // above every stored line's.
    std::vector<std::string> LineIdsByRow(const std::map<std::string, std::string>& stored) const;
    std::vector<ColumnValue> KeyOf() const;

    // The stored lines as Modify's transaction locked them.
    std::map<std::string, std::string> storedLines_;
    // The grid row each stored line was shown at, for the refusals.
    std::map<std::string, int> shownRows_;
    GridModel items_;
    GridModel cterms_;
    GridModel pterms_;
    OrderFocus focus_ = OrderFocus::None;
    int focusRow_ = 0;
    int focusCol_ = 0;
};

}  // namespace veltrano
