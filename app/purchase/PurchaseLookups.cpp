// The lookups of the purchase voucher screens, the challan pick and take-over
// of the goods voucher, and the payment details.
#include <algorithm>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/purchase/PurchaseBill.h"
#include "app/purchase/PurchaseRules.h"
#include "app/shell/ExtLookup.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {

namespace {

LookupColumn Col(const char* table, const char* field, const char* alias = "") {
    return LookupColumn{table, field, alias, alias[0] ? alias : field, 0, false};
}

// What is billed of a received line: PurchaseDetail joined on the left, so a
// line nobody billed yet has a Null total.
const char* kPendingLinesSql =
    "SELECT m.\"ItemCode\" AS itemcode, i.\"Quantity\" AS quantity, SUM(d.\"Quantity\") AS invoicedqty,"
    " i.\"StockItemId\" AS stockitemid FROM \"StockItem\" i"
    " LEFT JOIN \"PurchaseDetail\" d ON d.\"StockItemID\" = i.\"StockItemId\""
    " INNER JOIN \"ItemMaster\" m ON m.\"ItemCode\" = i.\"ItemCode\""
    " WHERE i.\"StockId\" = ?"
    " GROUP BY i.\"StockItemId\", m.\"ItemCode\", i.\"Quantity\""
    " HAVING SUM(d.\"Quantity\") < i.\"Quantity\" OR SUM(d.\"Quantity\") IS NULL"
    " ORDER BY i.\"StockItemId\"";

// SUM(PurchaseDetail.Quantity) below the line's own quantity, or no bill yet.
LookupCondition StillOpen() {
    // The sum is compared with the column named in `against`, so the Value() here is a filler. A
    // line received as 10 and billed as 4 passes with 4 < 10; billed as 10 it fails. The IsNull
    // branch is needed because a comparison with Null is not true in SQL, which would drop the
    // lines nobody billed.
    LookupCondition below{"PurchaseDetail", "Quantity", LookupOp::Lt, Value(), LookupAggregate::Sum};
    below.against = LookupField{"StockItem", "Quantity"};
    LookupCondition none{"PurchaseDetail", "Quantity", LookupOp::IsNull, Value(), LookupAggregate::Sum};
    LookupCondition either;
    either.anyOf = {below, none};
    return either;
}

}  // namespace

// The vouchers of the current year and of this screen's kind. Columns and filterKinds are parallel
// lists: a column added to one needs its kind at the same place in the other.
ExtLookupRequest PurchaseRules::VoucherLookup() const {
    ExtLookupRequest r;
    r.query.table = "PurchaseHeader";
    r.query.joins = {LookupJoin{"AccountMaster", "Accountcode", "PurchaseHeader", "PartyCode"}};
    r.query.columns = {Col("PurchaseHeader", "PNumberDate"), Col("PurchaseHeader", "PNumber"),
                       Col("PurchaseHeader", "InvoiceDate"), Col("PurchaseHeader", "InvoiceNo")};
    r.filterKinds = {ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text};
    if (Goods()) {
        r.query.columns.push_back(Col("PurchaseHeader", "Total"));
        r.filterKinds.push_back(ExtFilterKind::Number);
    }
    r.query.columns.push_back(Col("AccountMaster", "Accounttitle", "AccountTitle"));
    r.filterKinds.push_back(ExtFilterKind::Text);
    r.query.where = {LookupCondition{"PurchaseHeader", "Year", LookupOp::Eq, Value(g_.gYearCode)},
                     LookupCondition{"PurchaseHeader", "InvoiceType", LookupOp::Eq, Value(kind_)}};
    // Without a chosen account the list is not narrowed and shows the vouchers of every purchase
    // account.
    if (!purchaseAccount_.empty())
        r.query.where.push_back(
            LookupCondition{"PurchaseHeader", "PurchaseAccount", LookupOp::Eq, Value(purchaseAccount_)});
    r.query.sortBy = {LookupField{"PurchaseHeader", g_.gDocSortOn != 0 ? "PNumberDate" : "PNumber"}};
    return r;
}

// Three conditions must hold together: account type 3 or 4, the side, and not closed. With
// `debtorSide` false a type 3 category needs Crdr 0, with true any other Crdr; type 4 meets both
// anyOf lists and so passes on either side.
ExtLookupRequest BillPartyLookup(bool debtorSide) {
    ExtLookupRequest r;
    r.query.table = "CategoryMaster";
    // An account belongs to its category by the pair of codes; joined on Categorycode alone it
    // would appear once for each subcategory of that code.
    r.query.joins = {LookupJoin{"AccountMaster", "Categorycode", "CategoryMaster", "Categorycode",
                                {{"Subcategorycode", "Subcategorycode"}}}};
    r.query.columns = {Col("AccountMaster", "Accountcode", "accountcode"),
                       Col("AccountMaster", "Accounttitle", "accounttitle"),
                       BalanceColumn(Col("AccountMaster", "Closingbal", "ClosingBal"))};
    LookupCondition creditor;
    creditor.anyOf = {LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Eq, Value(3)},
                      LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Eq, Value(4)}};
    // Sundry on the bill's side, or cash whatever its side.
    LookupCondition side;
    side.anyOf = {LookupCondition{"CategoryMaster", "Crdr", debtorSide ? LookupOp::Ne : LookupOp::Eq, Value(0)},
                  LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Eq, Value(4)}};
    r.query.where = {creditor, side, LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    r.query.sortBy = {LookupField{"AccountMaster", "Accounttitle"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Number};
    return r;
}

// TaxID stands last in the row; it is the key by which TaxHeadChosen reads a head again.
ExtLookupRequest BillTaxHeadLookup() {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    r.query.columns = {Col("SalesTaxMaster", "SalesTax"), Col("SalesTaxMaster", "Rate"),
                       Col("SalesTaxMaster", "Form"),     Col("SalesTaxMaster", "Surcharge"),
                       Col("SalesTaxMaster", "TurnoverTax"), Col("SalesTaxMaster", "TaxID")};
    r.query.where = {LookupCondition{"SalesTaxMaster", "Status", LookupOp::Eq, Value("Y")}};
    r.query.sortBy = {LookupField{"SalesTaxMaster", "SalesTax"}};
    r.filterKinds = {ExtFilterKind::Text,   ExtFilterKind::Number, ExtFilterKind::Text,
                     ExtFilterKind::Number, ExtFilterKind::Number, ExtFilterKind::Text};
    return r;
}

ExtLookupRequest BillRemarksLookup(std::string_view attributeType) {
    ExtLookupRequest r;
    r.query.table = "AttributeDtls";
    r.query.columns = {Col("AttributeDtls", "AttributeValue", "Remarks")};
    r.query.where = {
        LookupCondition{"AttributeDtls", "AttributeType", LookupOp::Eq, Value(std::string(attributeType))}};
    r.query.sortBy = {LookupField{"AttributeDtls", "AttributeValue"}};
    return r;
}

ExtLookupRequest PurchaseRules::PartyLookup() const { return BillPartyLookup(false); }

ExtLookupRequest PurchaseRules::TaxHeadLookup() const { return BillTaxHeadLookup(); }

ExtLookupRequest PurchaseRules::RemarksLookup() const { return BillRemarksLookup(); }

// One row for each challan with something left to bill. ChallanChosen reads the picked row by
// position (1 challan number, 5 StockId, 6 account code), so a change in the column order has to
// be made there too.
ExtLookupRequest PurchaseRules::ChallanLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "StockItem";
    q.joins = {LookupJoin{"PurchaseDetail", "StockItemID", "StockItem", "StockItemId", {}, "", true},
               LookupJoin{"Stock", "StockID", "StockItem", "StockId"},
               LookupJoin{"StockInward", "StockID", "Stock", "StockID"},
               LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignor"}};
    q.columns = {Col("StockInward", "ChallanDate"), Col("StockInward", "ChallanNo"), Col("PartyMaster", "PartyName"),
                 Col("Stock", "DocNo"),            Col("Stock", "DocDate"),       Col("StockItem", "StockId", "StockID"),
                 Col("PartyMaster", "AccountCode")};
    // Groups are per received line, so a challan with three open lines yields three groups with
    // the same seven columns; distinct folds them into one row.
    q.distinct = true;
    // With no party entered the test turns into "not equal to empty", which lists the challans of
    // each party that has an account code. The upper date bound is the day after the year's end,
    // exclusive: a year ending on 31 March gives "before 1 April", so a document with a time on
    // the last day is still found.
    q.where = {LookupCondition{"PartyMaster", "AccountCode", header.party.empty() ? LookupOp::Ne : LookupOp::Eq,
                               Value(header.party)},
               LookupCondition{"Stock", "DocDate", LookupOp::Ge, DateValue(g_.gFYFrom.DateOnly())},
               LookupCondition{"Stock", "DocDate", LookupOp::Lt, DateValue(g_.gFYTo.DateOnly().AddDays(1))},
               LookupCondition{"Stock", "DocType", LookupOp::Eq, Value("11")}};
    // StockItemId makes the billed sum that of one received line. Quantity must be grouped because
    // StillOpen compares the sum with it unaggregated.
    q.groupBy = {{"StockItem", "StockId"},        {"Stock", "DocNo"},          {"Stock", "DocDate"},
                 {"StockInward", "ChallanNo"},    {"StockInward", "ChallanDate"}, {"Stock", "Consignor"},
                 {"PartyMaster", "AccountCode"},  {"PartyMaster", "PartyName"}, {"StockItem", "StockItemId"},
                 {"StockItem", "Quantity"}};
    q.having = {StillOpen()};
    q.sortColumns = {0};
    r.filterKinds = {ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text,
                     ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

// The open lines of one challan. There is no distinct here: two open lines of the same item stay
// two rows, told apart by StockItemID. ChallanItemChosen relies on the order item, quantity,
// billed, StockItemID.
ExtLookupRequest PurchaseRules::ChallanItemLookup(std::string_view stockId) const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "StockItem";
    q.joins = {LookupJoin{"PurchaseDetail", "StockItemID", "StockItem", "StockItemId", {}, "", true},
               LookupJoin{"ItemMaster", "ItemCode", "StockItem", "ItemCode"}};
    LookupColumn billed = Col("PurchaseDetail", "Quantity", "InvoicedQty");
    billed.aggregate = LookupAggregate::Sum;
    q.columns = {Col("ItemMaster", "ItemCode"), Col("StockItem", "Quantity"), billed,
                 Col("StockItem", "StockItemId", "StockItemID")};
    q.where = {LookupCondition{"StockItem", "StockId", LookupOp::Eq, Value(stockId)}};
    q.groupBy = {{"StockItem", "StockItemId"}, {"ItemMaster", "ItemCode"}, {"StockItem", "Quantity"}};
    q.having = {StillOpen()};
    q.sortColumns = {0};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Number, ExtFilterKind::Text};
    return r;
}

// An empty challan number means that nothing was picked and leaves the screen alone. The result
// speaks of the party only: it is false when the party taken over from the challan fails
// PartyLeft, and the line keeps the challan either way.
bool PurchaseRules::ChallanChosen(int row, const std::array<std::string, 7>& picked) {
    if (picked[1].empty()) return true;
    GridModel& lines = grids_.Lines();
    lines.SetText(pcol::kStockId, row, picked[5], GridModel::Notify::No);
    lines.SetText(pcol::kChallanNo, row, picked[1], GridModel::Notify::No);
    bool partyOk = true;
    // A party already entered is kept, as ChallanLookup then lists that party's challans only.
    // Otherwise PartyLeft fills in the name and balance of the one taken over, or clears it.
    if (header.party.empty()) {
        header.party = picked[6];
        partyOk = PartyLeft();
    }
    // Filling the entry row turns it into a line, so a new entry row must follow; otherwise
    // LastLine would not count it.
    if (row == lines.MaxRows()) lines.SetMaxRows(row + 1);
    return partyOk;
}

// Puts the challan's open lines into the grid, the first into `row` itself and the others into
// rows inserted after it, and returns how many there were; at 0 the cells stay as they were. `row`
// must already be a line, as ChallanChosen leaves it, so that row + 1 is at most the entry row
// when InsertLineAt is called.
int PurchaseRules::FillChallanItems(int row, std::string_view stockId) {
    Recordset rs = CompanyDbOf(g_).Query(kPendingLinesSql, {std::string(stockId)});
    GridModel& lines = grids_.Lines();
    const std::string challan = lines.Text(pcol::kChallanNo, row);
    const bool calc = lines.AutoCalc();
    // Recalculation rests while the cells are filled. The end puts back the former setting rather
    // than true, so a caller that had it off keeps it off.
    lines.SetAutoCalc(false);
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        const int at = row + n;
        if (n > 0) grids_.InsertLineAt(at);
        const std::string item = rs["itemcode"].TextOr("");
        const std::string line = rs["stockitemid"].TextOr("");
        lines.SetText(pcol::kStockId, at, std::string(stockId), GridModel::Notify::No);
        lines.SetText(pcol::kChallanNo, at, challan, GridModel::Notify::No);
        lines.SetText(pcol::kStockItemId, at, line, GridModel::Notify::No);
        lines.SetText(pcol::kItemCode, at, item, GridModel::Notify::No);
        FillItemDetails(pcol::kItemCode, at, item, line);
        // What is left to bill: 10 received and 4 billed gives 6. A Null sum counts as 0, so an
        // unbilled line gets its whole quantity.
        lines.SetText(pcol::kQty, at, NumberText(rs["quantity"].DoubleOr(0) - rs["invoicedqty"].DoubleOr(0)),
                      GridModel::Notify::No);
    }
    lines.SetAutoCalc(calc);
    return n;
}

// An empty quantity means that nothing was picked. The StockItemID goes along to FillItemDetails
// because the item code alone does not tell which received line is meant.
void PurchaseRules::ChallanItemChosen(int row, const std::array<std::string, 4>& picked) {
    if (picked[1].empty()) return;
    GridModel& lines = grids_.Lines();
    lines.SetText(pcol::kStockItemId, row, picked[3], GridModel::Notify::No);
    lines.SetText(pcol::kItemCode, row, picked[0], GridModel::Notify::No);
    lines.SetText(pcol::kQty, row, NumberText(GridLeadingNumber(picked[1]) - GridLeadingNumber(picked[2])));
    FillItemDetails(pcol::kItemCode, row, picked[0], picked[3]);
}

// Completes a line from the item master and, for the narration, from the received stock line. Code
// and StockItemId must match together, so an existing item that is not on that stock line is
// refused too. An empty code returns true and writes nothing.
bool PurchaseRules::FillItemDetails(int col, int row, std::string_view itemCode, std::string_view stockItemId) {
    if (itemCode.empty()) return true;
    GridModel& lines = grids_.Lines();
    auto put = [&](int c, const std::string& v) { lines.SetText(c, row, v, GridModel::Notify::No); };
    put(col, ToUpperAscii(itemCode));
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT m.\"ItemCode\", m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"PurchasePricePerUOM\","
        " m.\"UOM\", m.\"PurchasePrice\", i.\"Narration\" FROM \"ItemMaster\" m"
        " INNER JOIN \"StockItem\" i ON i.\"ItemCode\" = m.\"ItemCode\""
        " WHERE m.\"ItemCode\" = ? AND i.\"StockItemId\" = ?",
        {ToUpperAscii(itemCode), std::string(stockItemId)});
    // Challan, StockItemId, quantity and discount stay in the line. Per becomes 0, and a line with
    // a Per of 0 gets no valuation rates.
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        for (int c : {pcol::kItemCode, pcol::kName, pcol::kNarration, pcol::kBasicSpecs, pcol::kAddlSpecs,
                      pcol::kUnit})
            put(c, "");
        put(pcol::kPer, "0");
        put(pcol::kRate, "0");
        return false;
    }
    auto text = [&](const char* f) { return rs[f].TextOr(""); };
    put(pcol::kItemCode, text("ItemCode"));
    put(pcol::kName, text("ItemDesc"));
    put(pcol::kNarration, text("Narration"));
    put(pcol::kBasicSpecs, text("BasicSpecs"));
    put(pcol::kAddlSpecs, text("AddlSpecs"));
    // Per and rate are proposed from the item master, not from the challan; a Null becomes 0.
    put(pcol::kPer, NumberText(rs["PurchasePricePerUOM"].DoubleOr(0)));
    put(pcol::kUnit, text("UOM"));
    put(pcol::kRate, NumberText(rs["PurchasePrice"].DoubleOr(0)));
    return true;
}

std::string PurchaseRules::PaymentDetails() const {
    return BillPaymentDetails(g_, header.voucherNo, header.invoiceNo, header.invoiceDate);
}

// An empty text means there is nothing to show, so no board opens.
void PurchaseRules::ShowPaymentDetails() const {
    const std::string text = PaymentDetails();
    if (!text.empty()) CurrentPrompt().Board("", text);
}

}  // namespace veltrano
