/*
 * Fills, checks and saves an opening stock challan held in two grids, and moves the closing stock
 * account and its vouchers to a new value. The last item row is the entry row, so data rows run
 * from 1 to MaxRows() - 1 and the loops over them stop short of it. FillItemRow brings an item
 * into a row, ValidateStock looks over both grids, and Save then runs UpdateStock, which reads
 * parties and items afresh before it builds the boStock. The free functions below compare the
 * value of saved challans with the closing stock, summing in whole paise.
 */
#include "wizard/OpeningStockRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "business/accounts/boAccount.h"
#include "business/accounts/boAccounts.h"
#include "business/accounts/boJournalHeader.h"
#include "business/items/boItem.h"
#include "business/items/boItemClass.h"
#include "business/items/boItems.h"
#include "business/parties/boParties.h"
#include "business/parties/boParty.h"
#include "business/stock/boStock.h"
#include "business/stock/boStockInward.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItemValue.h"
#include "business/stock/boStockItems.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/lots/boStockOut2In.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/OpeningTally.h"
#include "data/core/DocumentIds.h"
#include "data/core/daCommon.h"
#include "wizard/EntryRows.h"
#include "wizard/TradingRules.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {

namespace {

// A number cell's number; an empty cell is none (0). The cells take nothing
// but numbers, so no text is ever read in part.
double CellNumber(const GridModel& grid, int col, int row) { return PlainNumber(grid.Text(col, row)).value_or(0); }

// One ceiling serves the quantity, lot quantity and rate cells and the purchase price that New
// Product takes.
constexpr double kMostQty = 99999999.99;
constexpr const char* kNoParty = "Please enter valid PartyCode";
// The texts for item, lot, lot quantity and rate are shared by ValidateStock and UpdateStock, so a
// mistake reads the same in whichever of the two checks finds it.
constexpr const char* kBadItemRow = "Please enter a valid Item Code in Row ";
constexpr const char* kNoLot = "Please enter LotNo in Row No. :";
constexpr const char* kLotMismatch = "Qty and lot qty does not match In. Row No. :";
constexpr const char* kLotwiseItem = " is kept lot-wise: please enter its LotNo (not NA) in Row No. :";
constexpr const char* kNoRate = "Please enter the item's cost (Rate) in Row No. :";

void Say(const std::string& text) { ShowMessage(text, Icon::Information, kWizardTitle); }

// Any other method, a blank one included, counts as not lot-wise, and UpdateStock then writes lot
// "NA" whatever the lot cell holds.
bool LotWise(const std::string& method) { return method == "B" || method == "S"; }

struct ItemRow {
    std::string code, description, method;
    double unitCost = 0;  // the purchase price for one unit; 0 for none
};

// The item of `code` with its class's stock method; none when the item or
// its class is missing.
std::optional<ItemRow> ReadItem(daCommon& company, const std::string& code) {
    // The inner join leaves out an item whose class row is missing, so such an item reads like an
    // unknown code.
    Recordset rs = company.GetRecordset(
        "SELECT m.\"ItemCode\", m.\"ItemDesc\", c.\"LotwiseStkMgmt\", m.\"PurchasePrice\", "
        "m.\"PurchasePricePerUOM\" FROM \"ItemMaster\" m "
        "JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = m.\"ICNo\" WHERE m.\"ItemCode\" = ?",
        {Value(code)});
    if (rs.Eof()) return std::nullopt;
    // The stored price may cover several units: 500 for 10 gives a unit cost of 50. A nil count of
    // units is taken as 1, which also avoids a division by zero.
    const double price = rs.Field(3).AsDouble();
    const double per = rs.Field(4).AsDouble();
    // The method is trimmed because LotWise and FillItemRow compare it with single letters, and a
    // padded "B " would match none of them.
    return ItemRow{rs.Field(0).AsText(), rs.Field(1).AsText(), std::string(TrimBlanks(rs.Field(2).AsText())),
                   price > 0 ? price / (per > 0 ? per : 1) : 0};
}

// Gives an item that has no purchase price the cost its opening stock was
// typed at, inside the caller's transaction.
bool PriceWhereNone(const std::shared_ptr<daCommon>& company, const std::string& code, double rate) {
    boItems items;
    items.Initial(company);
    if (!items.ReadAll(code) || items.Count() < 1) return false;
    const auto item = items.Item(code);
    if (!item) return false;
    // A price already in the item master is kept and counts as success; only a missing one is
    // filled from the typed rate.
    if (item->PurchasePrice > 0) return true;
    item->Initial(company);
    item->PurchasePrice = rate;
    // The typed rate is for one unit, so the price must be stored per 1: ReadItem then gives a
    // rate of 12.5 back as 12.5 / 1.
    item->PurchasePricePerUOM = 1;
    return item->Edit();
}

// The party stored under `code` (trimmed), as boParties reads it.
std::shared_ptr<boParty> ReadParty(const std::shared_ptr<daCommon>& company, const std::string& code) {
    const std::string trimmed(TrimBlanks(code));
    boParties parties;
    parties.Initial(company);
    // Null stands for a party that cannot be read as well as for one that does not exist; the
    // callers treat both as an invalid code.
    if (!parties.ReadAll(trimmed) || parties.Count() < 1) return nullptr;
    return parties.Item(trimmed);
}

}  // namespace

// The header grid has its single row from the start, and the item grid starts with just the empty
// entry row.
OpeningStock::OpeningStock(std::shared_ptr<daCommon> company, Date openingDate)
    : company_(std::move(company)), openingDate_(openingDate), party_(5, 1), items_(7, 1) {
    using namespace partycol;
    const char* headings[] = {"PartyCode", "Consignee", "PartyCode", "Consignor", "Challan"};
    const double widths[] = {7.87, 17, 8.12, 17.37, 12};
    for (int col = 1; col <= 5; ++col) {
        // Grid columns count from 1 and the arrays from 0, hence col - 1.
        party_.SetHeading(col, headings[col - 1]);
        party_.SetColumnWidth(col, widths[col - 1]);
    }
    party_.SetCellKind(kConsignee, kGridAll, GridCellKind::Text(10));
    party_.SetCellKind(kConsignor, kGridAll, GridCellKind::Text(10));
    party_.SetCellKind(kConsigneeName, kGridAll, GridCellKind::StaticText());
    party_.SetCellKind(kConsignorName, kGridAll, GridCellKind::StaticText());
    party_.SetCellKind(kChallan, kGridAll, GridCellKind::Text(20));

    using namespace itemcol;
    const char* itemHeadings[] = {"ItemCode", "ItemDescription", "Qty", "LotNo", "LotQty", "Rate", "Value"};
    const double itemWidths[] = {10.75, 15.75, 10.37, 11.37, 10.12, 10, 11};
    for (int col = 1; col <= 7; ++col) {
        items_.SetHeading(col, itemHeadings[col - 1]);
        items_.SetColumnWidth(col, itemWidths[col - 1]);
    }
    items_.SetCellKind(kItem, kGridAll, GridCellKind::Text(35));
    items_.SetCellKind(kDesc, kGridAll, GridCellKind::StaticText());
    items_.SetCellKind(kQty, kGridAll, GridCellKind::Number(2, 0, kMostQty));
    items_.SetCellKind(kLotNo, kGridAll, GridCellKind::Text(19));
    items_.SetCellKind(kLotQty, kGridAll, GridCellKind::Number(2, 0, kMostQty));
    items_.SetCellKind(kRate, kGridAll, GridCellKind::Number(4, 0, kMostQty));
    items_.SetCellKind(kValue, kGridAll, GridCellKind::StaticText());
    // The value is worked out from quantity and rate, never typed. AddRow and RemoveRow keep this
    // one lock when they open the cells of a row again.
    items_.SetLocked(kValue, kGridAll, true);
}

// Checks the one cell that changed. Only a challan number that is not empty can give true, and
// then only with supplierCreated; a party code gives false even when it is found.
bool OpeningStock::HeaderChanged(int col, bool supplierCreated) {
    using namespace partycol;
    if (col == kConsignee || col == kConsignor) {
        // Each party's name column stands just right of its code column: 1 and 2 for the
        // consignee, 3 and 4 for the consignor.
        const int nameCol = col + 1;
        if (party_.Text(col, 1).empty()) {
            Say("Party Code cannot be blank");
            if (col == kConsignor) party_.SetText(kChallan, 1, "", GridModel::Notify::No);
            return false;
        }
        const auto found = ReadParty(company_, party_.Text(col, 1));
        if (!found) {
            // An unknown code is removed together with its name, so that the name of an earlier
            // party does not stay beside it.
            party_.SetText(col, 1, "", GridModel::Notify::No);
            party_.SetText(nameCol, 1, "", GridModel::Notify::No);
            Say(kNoParty);
            return false;
        }
        // The stored spelling of the code replaces the typed one.
        party_.SetText(col, 1, found->PartyCode, GridModel::Notify::No);
        party_.SetText(nameCol, 1, found->PartyName, GridModel::Notify::No);
        return false;
    }
    if (col == kChallan) {
        if (party_.Text(kChallan, 1).empty()) {
            Say("Challan Number cannot be blank");
            return false;
        }
        return supplierCreated;
    }
    return false;
}

// Multiplies quantity by rate and rounds half away to paise: 3 at 0.125 is 0.375 and shows as
// 0.38. Empty cells count as 0, so a row without a rate shows 0.00.
void OpeningStock::RefreshValue(int row) {
    using namespace itemcol;
    const double value = RoundPaiseHalfAway(CellNumber(items_, kQty, row) * CellNumber(items_, kRate, row));
    items_.SetText(kValue, row, FormatNumber(value, "0.00"), GridModel::Notify::No);
}

// Only a code entered in the last row fills a row and adds a new entry row below. A code changed
// higher up keeps that row's description, rate and lot cells as they were, which is why
// UpdateStock goes by the item's own method and not by the cells.
bool OpeningStock::ItemChanged(int col, int row) {
    using namespace itemcol;
    if (col == kItem && row == items_.MaxRows()) {
        const std::string code = items_.Text(kItem, items_.ActiveRow() > 0 ? items_.ActiveRow() : row);
        if (code.empty()) {
            Say("Please Enter Item code");
            items_.SetText(kItem, row, "", GridModel::Notify::No);
        } else {
            FillItemRow(row, code);
            items_.SetMaxRows(items_.MaxRows() + 1);
            items_.SetActiveCell(col, row);
        }
    }
    if (col == kQty || col == kRate) RefreshValue(row);
    return col == kQty;
}

// Puts the item's code, description, cost and lot cells into the row, in that order. The row count
// is left to the callers, which grow the grid when the row was the entry row.
bool OpeningStock::FillItemRow(int row, const std::string& code) {
    using namespace itemcol;
    if (code.empty()) return false;
    // The look-up uses the code in ASCII capitals; once the item is found, the stored code is
    // written over it.
    const std::string upper = ToUpperAscii(code);
    items_.SetText(kItem, row, upper, GridModel::Notify::No);
    const auto item = ReadItem(*company_, upper);
    if (!item) {
        Say("Please enter a valid Item Code.");
        items_.SetText(kItem, row, "", GridModel::Notify::No);
        items_.SetActiveCell(kItem, row);
        return false;
    }
    items_.SetText(kItem, row, item->code, GridModel::Notify::No);
    items_.SetText(kDesc, row, item->description, GridModel::Notify::No);
    // The opening stock is valued at cost: the item's purchase price is
    // proposed, and a rate typed already stays where the item has none.
    if (item->unitCost > 0) items_.SetText(kRate, row, FormatNumber(item->unitCost, "0.0000"), GridModel::Notify::No);
    // The value is worked out after the rate is in place, since it reads the rate back from the
    // cell.
    RefreshValue(row);
    // A first in first out item gets "NA" as its lot and no lot quantity, both locked;
    // ValidateStock skips the lot quantity check on seeing that "NA".
    if (item->method == "N") {
        items_.SetLocked(kLotQty, row, false);
        items_.SetText(kLotQty, row, "", GridModel::Notify::No);
        items_.SetLocked(kLotQty, row, true);
        items_.SetLocked(kLotNo, row, false);
        items_.SetText(kLotNo, row, kNotLotwise, GridModel::Notify::No);
        items_.SetLocked(kLotNo, row, true);
    } else if (LotWise(item->method)) {
        // A lot-wise item gets open lot cells and an empty lot number, so an "NA" left from an
        // earlier item in the row does not remain.
        items_.SetLocked(kLotQty, row, false);
        items_.SetLocked(kLotNo, row, false);
        items_.SetText(kLotNo, row, "", GridModel::Notify::No);
    }
    return true;
}

std::vector<ProductClassChoice> ProductClasses(daCommon& company) {
    Recordset rs = company.GetRecordset(
        "SELECT \"ICNo\", \"Description\", \"LotwiseStkMgmt\" FROM \"ItemMasterClass\" ORDER BY \"TreeID\", \"ICNo\"");
    std::vector<ProductClassChoice> classes;
    for (; !rs.Eof(); rs.MoveNext()) {
        classes.push_back({static_cast<int>(rs.Field(0).AsDouble()), rs.Field(1).AsText(),
                           std::string(TrimBlanks(rs.Field(2).AsText()))});
    }
    return classes;
}

// Refuses on the first check that fails and shows one reason; the order of the checks decides
// which. Only then does it write the class, if new, and the item, and fill the row from the item
// master as for a typed code.
bool OpeningStock::AddOwnProduct(int row, const OwnProduct& product) {
    const std::string code = ToUpperAscii(TrimBlanks(product.code));
    const std::string description(TrimBlanks(product.description));
    const std::string newClass(TrimBlanks(product.newClass));
    // The method matters only when a new class is made; with an existing class it is not looked
    // at.
    const bool knownMethod = std::any_of(std::begin(kStockMethods), std::end(kStockMethods),
                                         [&](const auto& m) { return product.method == m.first; });
    const char* refusal = nullptr;
    if (code.empty()) {
        refusal = "Product Code Cannot Be Blank. Use A Valid Product Code";
    } else if (company_->Connection()->Scalar("SELECT COUNT(*) FROM \"ItemMaster\" WHERE \"ItemCode\" = ?",
                                              {Value(code)}).IntOr(0) > 0) {
        refusal = "Product Code Already Present. Use Another Product Code";
    } else if (description.empty()) {
        refusal = "Product Description cannot be blank";
    } else if (product.icNo == 0 && newClass.empty()) {
        refusal = "Please choose the product's class, or name a new class";
    } else if (product.icNo == 0 && !knownMethod) {
        refusal = "Please choose how the new class keeps its stock: FIFO, batch-wise lots or serial numbers";
    }
    const std::string priceText(TrimBlanks(product.purchasePrice));
    // An empty price is a valid 0, while text that is not a number gives no value and is refused
    // below.
    const std::optional<double> price = priceText.empty() ? std::optional<double>(0) : PlainNumber(priceText);
    // The test for a missing number must come before the value is read. Once no refusal is left,
    // price surely holds a number, and the save relies on that.
    if (!refusal && (!price || *price < 0 || *price > kMostQty)) {
        refusal = "Please enter the purchase price as a number, or leave it empty";
    }
    if (refusal) {
        Say(refusal);
        return false;
    }
    const bool written = SaveStep(company_, [&] {
        auto itemClass = std::make_shared<boItemClass>();
        itemClass->Initial(company_);
        // An existing class needs only its number here. A new one is added first, so that the item
        // is attached to a class already written.
        if (product.icNo != 0) {
            itemClass->ICNo = product.icNo;
        } else {
            itemClass->Description = newClass;
            itemClass->LotwiseStkMgmt = product.method;
            if (!itemClass->Add()) return false;
        }
        boItem item;
        item.Initial(company_);
        item.itemcode = code;
        item.ItemDesc = description;
        item.UOM = std::string(TrimBlanks(product.unit));
        item.PurchasePrice = RoundHalfAway(*price, 4);
        // The price was typed for one unit, which is also how PriceWhereNone stores a rate.
        item.PurchasePricePerUOM = 1;
        item.SetClassification(itemClass);
        return item.Add();
    });
    if (!written) return false;
    // Noted before the row is filled, because only the entry row may grow the grid; a product put
    // into a higher row leaves the count alone.
    const bool entryRow = row == items_.MaxRows();
    if (!FillItemRow(row, code)) return false;
    if (entryRow) items_.SetMaxRows(items_.MaxRows() + 1);
    items_.SetActiveCell(itemcol::kQty, row);
    return true;
}

void OpeningStock::ItemChosen(int row, const std::string& code, const std::string& name) {
    using namespace itemcol;
    if (!code.empty()) {
        items_.SetText(kItem, row, code, GridModel::Notify::No);
        // The look-up's name stands only until FillItemRow finds the item and writes the master's
        // description over it.
        items_.SetText(kDesc, row, name, GridModel::Notify::No);
        FillItemRow(row, ToUpperAscii(TrimBlanks(code)));
        items_.SetActiveCell(kQty, row);
    }
    AfterItemLookup(row);
}

// Adds a fresh entry row if the chosen row was the last one, and does nothing for a row above it.
void OpeningStock::AfterItemLookup(int row) {
    if (row == items_.MaxRows()) items_.SetMaxRows(items_.MaxRows() + 1);
}

// Inserts an empty row at the cursor, or at row 1 when the cursor is outside the grid. With 3 rows
// and the cursor on 2 the grid has 4 rows, the new one being row 2.
void OpeningStock::AddRow() {
    const int row = items_.ActiveRow() >= 1 && items_.ActiveRow() <= items_.MaxRows() ? items_.ActiveRow() : 1;
    // The grid grows before the insert, so that the rows pushed down have a place to go.
    items_.SetMaxRows(items_.MaxRows() + 1);
    items_.InsertRows(row, 1);
    const int last = items_.MaxRows();
    for (int col = 1; col <= items_.MaxCols(); ++col) {
        // The last row must be a clean entry row again: all cells empty and open except the value.
        items_.SetLocked(col, last, col == itemcol::kValue);
        items_.SetText(col, last, "", GridModel::Notify::No);
    }
}

void OpeningStock::DeleteRow() {
    const int row = items_.ActiveRow();
    // The entry row is left out, since the grid needs it for the next code.
    if (row >= 1 && row < items_.MaxRows()) {
        items_.DeleteRows(row, 1);
        items_.SetMaxRows(items_.MaxRows() - 1);
    }
    // The cursor stays at the same row number, capped at the new last row: deleting row 3 of 4
    // leaves it on row 3, now the entry row.
    if (row >= 1) items_.SetActiveCell(itemcol::kItem, std::min(row, items_.MaxRows()));
}

// Differs from DeleteRow in two ways: it does not move the cursor, and on the entry row it clears
// the cells and opens the locked ones.
void OpeningStock::RemoveRow() {
    const int row = items_.ActiveRow();
    if (row < 1) return;
    if (row < items_.MaxRows()) {
        items_.DeleteRows(row, 1);
        items_.SetMaxRows(items_.MaxRows() - 1);
        return;
    }
    // The entry row is emptied, never removed.
    for (int col = 1; col <= items_.MaxCols(); ++col) {
        items_.SetLocked(col, row, col == itemcol::kValue);
        items_.SetText(col, row, "", GridModel::Notify::No);
    }
}

// Returns the first problem found, going row by row from the top, with the cell it lies in.
// Nothing is read from the database here; UpdateStock does that.
std::optional<StockProblem> OpeningStock::ValidateStock() const {
    using namespace itemcol;
    // One row means only the entry row, so there is no item to save.
    if (items_.MaxRows() <= 1) return StockProblem{kItem, 1, "Challan should contain at least one item."};
    if (party_.Text(partycol::kChallan, 1).empty()) {
        // The last member, true, says that the column belongs to the header grid; the other
        // problems point into the item grid.
        return StockProblem{partycol::kChallan, 1, "Challan Number cannot be blank", true};
    }
    for (int row = 1; row < items_.MaxRows(); ++row) {
        if (items_.Text(kItem, row).empty()) return StockProblem{kItem, row, RowText(kBadItemRow, row)};
        // An empty quantity cell reads as 0 and is refused here too.
        if (!(CellNumber(items_, kQty, row) > 0)) {
            return StockProblem{kQty, row, RowText("Quantity cannot be zero. Row No. :", row)};
        }
        if (items_.Text(kLotNo, row).empty()) return StockProblem{kLotNo, row, RowText(kNoLot, row)};
        // With "NA" the lot quantity is not compared. Whether the item may have "NA" at all is
        // settled in UpdateStock from its stock method.
        if (items_.Text(kLotNo, row) != kNotLotwise &&
            !QuantitiesEqual(CellNumber(items_, kLotQty, row), CellNumber(items_, kQty, row))) {
            return StockProblem{kLotQty, row, RowText(kLotMismatch, row)};
        }
        // A stock without its cost would open the books at nil unasked; a
        // nil typed is the clerk's own.
        if (items_.Text(kRate, row).empty()) return StockProblem{kRate, row, RowText(kNoRate, row)};
    }
    return std::nullopt;
}

// Builds the whole receipt in memory row by row and adds it at the end. A false return at any
// point fails the save, including the purchase prices already written for earlier rows, so this
// must run inside the transaction that Save opens.
bool OpeningStock::UpdateStock() {
    using namespace itemcol;
    const std::string consignee = party_.Text(partycol::kConsignee, 1);
    const std::string consignor = party_.Text(partycol::kConsignor, 1);
    // Stock views count godown consignees only: any other code would hide
    // the challan from them.
    const auto godown = ReadParty(company_, consignee);
    // The godown must exist before its code can be examined, hence the order of the tests. A blank
    // consignor is allowed; one that is given must be a known party.
    if (!godown || !StartsWithNoCase(godown->PartyCode, "GD") ||
        (!TrimBlanks(consignor).empty() && !ReadParty(company_, consignor))) {
        Say(kNoParty);
        return false;
    }
    const std::string date = FormatDate(openingDate_, kDatePattern);
    boStock stock;
    stock.Initial(company_);
    for (int row = 1; row < items_.MaxRows(); ++row) {
        // The item is read again for each row, because the typed code may have changed since the
        // row was filled.
        const auto item = ReadItem(*company_, items_.Text(kItem, row));
        if (!item) {
            Say(RowText(kBadItemRow, row));
            return false;
        }
        const double qty = CellNumber(items_, kQty, row);
        auto lot = std::make_shared<boStockItemLot>();
        if (LotWise(item->method)) {
            const std::string lotNo(TrimBlanks(items_.Text(kLotNo, row)));
            if (lotNo.empty()) {
                Say(RowText(kNoLot, row));
                return false;
            }
            if (EqualsNoCase(lotNo, kNotLotwise)) {
                // "NA" is what the grid shows for an item not kept by lot:
                // the clerk is told why it is wrong here, and the lot cells
                // open for the real lot (a row whose item was changed after
                // it was filled still has them locked).
                items_.SetLocked(kLotNo, row, false);
                items_.SetLocked(kLotQty, row, false);
                Say(RowText("Item " + item->code + kLotwiseItem, row));
                return false;
            }
            const double lotQty = CellNumber(items_, kLotQty, row);
            // A line carries a single lot, so that lot must hold the full quantity: 10 pieces with
            // a lot quantity of 6 are refused.
            if (!QuantitiesEqual(lotQty, qty)) {
                Say(RowText(kLotMismatch, row));
                return false;
            }
            lot->LotNo = lotNo;
            lot->Quantity = NumberText(RoundHalfAway(lotQty, 3));
        } else {
            // Text left in the lot cells of an item not kept by lot is ignored.
            lot->LotNo = kNotLotwise;
            lot->Quantity = "0";
        }
        auto line = std::make_shared<boStockItem>();
        line->StockItemLots()->Add(lot, "1");
        line->StockItemMfgDocs()->Clear();
        line->StockOut2Ins()->Clear();
        line->StockItemValues()->Clear();
        const double rate = CellNumber(items_, kRate, row);
        // The text is tested and not the number, because CellNumber gives 0 for an empty cell as
        // well as for a typed 0, and a typed 0 is accepted.
        if (items_.Text(kRate, row).empty()) {
            Say(RowText(kNoRate, row));
            return false;
        }
        // Only an item without a price and with a rate above nil is updated; a rate of 0 leaves
        // the item unpriced.
        if (item->unitCost <= 0 && rate > 0 && !PriceWhereNone(company_, item->code, rate)) return false;
        auto value = std::make_shared<boStockItemValue>();
        // The one typed rate stands for every stage of the price, before and after discount and
        // tax. SavedStockValue reads BaseRate back.
        value->BaseRate = value->AfterDiscRate = value->BeforeTaxRate = value->AfterTaxRate = value->NetRate = rate;
        line->StockItemValues()->Add(value, "1");
        line->itemcode()->itemcode = item->code;
        line->Quantity = qty;
        // Lines are keyed by their grid row, from "1" upward.
        stock.StockItems()->Add(line, std::to_string(row));
    }
    stock.StockInward()->ChallanNo = party_.Text(partycol::kChallan, 1);
    stock.StockInward()->ChallanDate = date;
    stock.DocDate = date;
    // SavedStockValue picks out the opening challans by this same type, so the two must stay
    // equal.
    stock.SetDocType("11");
    // A new company numbers no receipts by itself and this step asks for no
    // number: the challan is numbered by its own id, the one boStock draws
    // next within this transaction.
    stock.DocNo = NextDocumentId(*company_->Connection(), "11" + YearMonthCode(openingDate_), "Stock", "StockID");
    // The consignee is stored as the party record spells it, the consignor as typed without blanks
    // around it.
    stock.Consignee()->PartyCode = godown->PartyCode;
    stock.Consignor()->PartyCode = std::string(TrimBlanks(consignor));
    if (!stock.Add()) {
        Say(" Error in adding Stock");
        return false;
    }
    return true;
}

// The grids are emptied only after the save has succeeded; after a failure they still hold what
// was typed.
bool OpeningStock::Save() {
    if (!SaveStep(company_, [this] { return UpdateStock(); })) return false;
    ClearPartySS();
    ClearItemSS();
    return true;
}

void OpeningStock::ClearPartySS() {
    for (int col = 1; col <= party_.MaxCols(); ++col) party_.SetText(col, 1, "", GridModel::Notify::No);
}

void OpeningStock::ClearItemSS() {
    // One row is left, and it serves as the entry row of the next challan.
    items_.SetMaxRows(1);
    for (int col = 1; col <= items_.MaxCols(); ++col) items_.SetText(col, 1, "", GridModel::Notify::No);
}

// Each line is rounded to paise before it is added, as on the screen: two lines of 3 at 0.125 give
// 0.38 each and 0.76 together, where rounding only the sum would give 0.75.
double SavedStockValue(daCommon& company) {
    Recordset rs = company.GetRecordset(
        "SELECT v.\"Quantity\", v.\"BaseRate\" FROM \"StockItemValue\" v "
        "JOIN \"StockItem\" i ON i.\"StockItemId\" = v.\"StockItemId\" "
        "JOIN \"Stock\" s ON s.\"StockID\" = i.\"StockId\" WHERE s.\"DocType\" = '11'");
    // Whole paise, so that a long stock list sums exactly.
    std::int64_t total = 0;
    for (; !rs.Eof(); rs.MoveNext()) total += ToPaise(RoundPaiseHalfAway(rs.Field(0).AsDouble() * rs.Field(1).AsDouble()));
    return FromPaise(total);
}

// Works from quantity and rate with the same rounding as RefreshValue, so the total agrees with
// the values shown in the rows.
double OpeningStock::ScreenValue() const {
    std::int64_t total = 0;
    for (int row = 1; row < items_.MaxRows(); ++row) {
        total += ToPaise(RoundPaiseHalfAway(CellNumber(items_, itemcol::kQty, row) * CellNumber(items_, itemcol::kRate, row)));
    }
    return FromPaise(total);
}

// Only rows with an item code count; a row holding just a quantity or a rate does not.
bool OpeningStock::HoldsUnsavedRows() const {
    for (int row = 1; row < items_.MaxRows(); ++row) {
        if (!items_.Text(itemcol::kItem, row).empty()) return true;
    }
    return false;
}

// With x at 900 and v at 1000 the stock is short by 100.00 and a further challan is suggested;
// with x above v only a correction of Closing Stock is. Equal values would read as over by 0.00,
// so this is meant for values that differ.
std::string StockValueQuestion(double x, double v) {
    const std::string shown = FormatNumber(x, "#,##0.00");
    const std::string difference = FormatNumber(std::fabs(v - x), "#,##0.00");
    return "Opening stock is valued at " + shown + " but Closing Stock was entered as " + FormatNumber(v, "#,##0.00") +
           ": the stock is " + (x < v ? "short" : "over") + " by " + difference + ".\n" +
           (x < v ? "Save a further challan for the stock not yet entered, or press Closing Stock to correct the "
                    "value entered there."
                  : "Press Closing Stock to correct the value entered there; challans already saved stay.") +
           " No returns to the step.\n\nMake the opening stock vouchers " + shown + "?";
}

// Saved 600 and 300 on the screen against a closing stock of 1000 give a total of 900.00, short by
// 100.00. Without a closing stock the text ends after the first line.
std::string StockValueLine(double saved, double onScreen, const std::optional<double>& closingStock) {
    const double total = RoundPaiseHalfAway(saved + onScreen);
    std::string line = "Stock value: " + FormatNumber(total, "#,##0.00") + " (saved " + FormatNumber(saved, "#,##0.00") +
                       " + on the screen " + FormatNumber(onScreen, "#,##0.00") + ")";
    if (!closingStock) return line;
    line += "\nClosing Stock entered: " + FormatNumber(*closingStock, "#,##0.00");
    if (AmountsEqual(total, *closingStock)) return line + ", agreed";
    return line + ", the stock " + (total < *closingStock ? "short" : "over") + " by " +
           FormatNumber(std::fabs(*closingStock - total), "#,##0.00");
}

bool ChangeClosingStock(const std::shared_ptr<daCommon>& company, const CreatedCompany& year, std::string_view text,
                        OpeningStockEntry& entry) {
    // Text that gives no value and a value below nil are refused alike, before anything is
    // written.
    const auto value = ClosingStockAtNext(text);
    if (!value || *value < 0) {
        Say("Please enter correct Balance");
        return false;
    }
    // The work is done on a copy, because ValueOpeningStock may change the voucher list before a
    // later step fails. The caller's entry is replaced only once the save has succeeded.
    OpeningStockEntry moved = entry;
    if (!SaveStep(company, [&] { return ValueOpeningStock(company, year, *value, moved); })) return false;
    entry = std::move(moved);
    return true;
}

std::string OpeningTallyWarning(daCommon& company) {
    const OpeningTally tally = ReadOpeningTally(*company.Connection());
    const std::string caption = OpeningTallyCaption(tally);
    // An empty caption means the openings tally, and the caller gets an empty text.
    if (caption.empty()) return {};
    // The caption alone sends the bookkeeper hunting; the side and the
    // amount say which entry to look for.
    return caption + "\nThe opening " + (tally.net > 0 ? "debit" : "credit") + " balances exceed the " +
           (tally.net > 0 ? "credit" : "debit") + " balances by " + FormatNumber(std::fabs(tally.net), "#,##0.00") +
           ".";
}

// Sets the account's opening balance first and then brings the vouchers to the same value. Entry
// may be changed in part when this returns false, so a caller that goes on after a failure should
// hand in a copy, as ChangeClosingStock does.
bool ValueOpeningStock(const std::shared_ptr<daCommon>& company, const CreatedCompany& year, double x,
                       OpeningStockEntry& entry) {
    boAccounts accounts;
    accounts.Initial(company);
    if (!accounts.ReadAll(entry.closingStock) || accounts.Count() < 1) return false;
    const auto account = accounts.Item(entry.closingStock);
    if (!account) return false;
    account->Initial(company);
    account->Openingbal = x;
    account->Obcrdr = false;
    if (!account->Edit()) return false;
    const int yearCode = FinancialYearCode(FinancialYear{year.from, year.to});
    if (entry.vouchers.empty()) {
        // With no vouchers yet, a value above nil has them made, and a nil value needs none.
        if (x > 0 && !CreateJV(company, year, x, entry, entry.vouchers)) return false;
    } else {
        // The accounts of the two vouchers in the order they are held in entry.vouchers: the first
        // joins closing stock and trading closing, the second trading closing and trading opening.
        const std::pair<std::string, std::string> legs[] = {{entry.closingStock, entry.tradingClosing},
                                                            {entry.tradingClosing, entry.tradingOpening}};
        std::vector<std::int64_t> counts = entry.voucherCounts;
        // Vouchers without a recorded change count get 0, so that counts[i] exists for each of
        // them.
        counts.resize(entry.vouchers.size(), 0);
        for (std::size_t i = 0; i < entry.vouchers.size() && i < 2; ++i) {
            boJournalHeader header;
            header.Initial(company);
            FillJVHeader(header, year.from, yearCode, legs[i].first, legs[i].second, x);
            // The stored number makes this the existing voucher, to be edited or deleted, and not
            // a new one.
            header.VoucherNo = entry.vouchers[i];
            header.ChangeCount = counts[i];
            if (!(x > 0 ? header.Edit() : header.Delete())) return false;
            // The count is taken back after the write, so that the next change of value starts
            // from the voucher's current count.
            counts[i] = header.ChangeCount;
        }
        entry.voucherCounts = counts;
        // The vouchers are deleted by now, so their numbers are dropped too. A later value above
        // nil then goes through CreateJV again and does not try to edit vouchers that are gone.
        if (!(x > 0)) {
            entry.vouchers.clear();
            entry.voucherCounts.clear();
        }
    }
    entry.value = x;
    return true;
}

}  // namespace veltrano::wizard
