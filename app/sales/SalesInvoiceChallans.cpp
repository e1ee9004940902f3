// The sales invoice's challan picks: the despatches with lines still to be
// invoiced, their pending lines, filling rows from a pick (inserted, never
// written over other lines), the item columns from the item master, and the
// challan's commercial details, each line's matched to its row by the
// challan line's id.
#include <algorithm>
#include <string>
#include <utility>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

// What is left to invoice of a challan line: its quantity less every stored
// invoice line that bills it.
constexpr const char* kPendingGroups =
    " GROUP BY si.\"StockId\", si.\"StockItemId\", si.\"Quantity\""
    " HAVING SUM(d.\"Quantity\") < si.\"Quantity\" OR SUM(d.\"Quantity\") IS NULL";

// The lookups' form of the same rule: no invoice line yet, or their total
// below the challan line's own quantity.
LookupCondition StillToInvoice() {
    // A line of 10 with invoice lines of 4 and 3 passes, as 7 is below 10; one billed 4 and 6 does
    // not. The comparison is with another column, not a fixed value, so the condition's own value
    // stays empty and `against` names the field.
    LookupCondition below{"InvoiceDetail", "Quantity", LookupOp::Lt, Value(), LookupAggregate::Sum};
    below.against = LookupField{"StockItem", "Quantity"};
    // A challan line without invoice lines has a null sum, and null compared with a quantity is
    // not true, so this case needs a test of its own.
    LookupCondition none{"InvoiceDetail", "Quantity", LookupOp::IsNull, Value(), LookupAggregate::Sum};
    LookupCondition either;
    either.anyOf = {below, none};
    return either;
}

// Ties invoice lines to the challan line they bill, for the sums in both lookups. Challan lines
// without an invoice line must survive this join, or the IsNull half of StillToInvoice would have
// nothing to match.
LookupJoin InvoicedLines() { return LookupJoin{"InvoiceDetail", "StockItemId", "StockItem", "StockItemId", {}, "", true}; }

}  // namespace

// Builds the text and its parameters without running them; PendingChallans runs the pair. The
// inner SELECT groups by challan line, so a challan qualifies as soon as one of its lines is open:
// with lines of 10 and 5, the 10 fully billed, the 5 still brings the challan in. ChallanLookup
// states the same rule in the lookup's terms, so a change to either belongs in both.
std::pair<std::string, Params> SalesInvoiceRules::PendingChallansStatement() const {
    // Despatches of the open year; returns to vendor, material transfers out
    // and discrepancy memos are never invoiced. With a party shown only its
    // own despatches are grouped, found through the index of the buyers'
    // despatches by code, kind and day: a test of the party outside the
    // groups left every despatch of the year to be summed against its
    // invoice lines at each pick, and a pick cost the whole year's books.
    std::string sql =
        "SELECT s.\"DocDate\", s.\"DocNo\", p.\"PartyName\", s.\"StockID\", p.\"AccountCode\""
        " FROM \"Stock\" s INNER JOIN \"PartyMaster\" p ON s.\"Consignee\" = p.\"PartyCode\""
        " WHERE s.\"StockID\" IN (SELECT si.\"StockId\" FROM (\"StockItem\" si"
        " INNER JOIN \"Stock\" s2 ON si.\"StockId\" = s2.\"StockID\")"
        " LEFT JOIN \"InvoiceDetail\" d ON d.\"StockItemId\" = si.\"StockItemId\""
        " WHERE s2.\"DocDate\" >= ? AND s2.\"DocDate\" < ? AND s2.\"DocType\" LIKE '3%'"
        " AND s2.\"DocType\" NOT IN ('33', '36', '37')";
    // The upper bound is the day after the year's last day and is exclusive: for a year ending 31
    // March the test is "before 1 April", which keeps a document stored with a time of day on the
    // 31st.
    Params params{DateValue(g_.gFYFrom.DateOnly()), DateValue(g_.gFYTo.DateOnly().AddDays(1))};
    // Kind "41" lists the despatches of all parties even when a party is shown; the other kinds
    // narrow to the header's party once there is one.
    if (!header.party.empty() && dnsInvoiceID_ != "41") {
        sql += " AND lower(s2.\"Consignee\") IN (SELECT lower(\"PartyCode\") FROM \"PartyMaster\" WHERE \"AccountCode\" = ?)"
               " AND substr(CAST(s2.\"DocType\" AS TEXT), 1, 1) = '3'";
        // Parameters bind by position: the party's placeholder comes after the two dates in the
        // text, so its value is appended after theirs.
        params.emplace_back(header.party);
    }
    // The grouping belongs inside the IN list, and the bracket closes that list. Only then can the
    // outer query sort whole challans by day and number.
    sql += std::string(kPendingGroups) + ") ORDER BY s.\"DocDate\", s.\"DocNo\"";
    return {std::move(sql), std::move(params)};
}

// Null text columns come back as empty strings, so a caller can test a field such as docNo with
// empty().
std::vector<PendingChallan> SalesInvoiceRules::PendingChallans() const {
    const auto [sql, params] = PendingChallansStatement();
    std::vector<PendingChallan> out;
    Recordset rs = CompanyDbOf(g_).Query(sql, params);
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back({ReadDate(rs["DocDate"]), ReadTextOr(rs["DocNo"], ""), ReadTextOr(rs["PartyName"], ""),
                       ReadTextOr(rs["StockID"], ""), ReadTextOr(rs["AccountCode"], "")});
    return out;
}

// The open lines of one challan, in the order of their ids. A line not yet invoiced has a null
// sum, which is read as 0; a line of 10 billed 4 and 3 comes back with 10 and 7. The inner join
// leaves out lines whose item code is not in the item master.
std::vector<PendingChallanLine> SalesInvoiceRules::PendingLines(std::string_view stockId) const {
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT si.\"ItemCode\", si.\"Quantity\", SUM(d.\"Quantity\") AS \"InvoicedQty\", si.\"StockItemId\""
        " FROM (\"StockItem\" si INNER JOIN \"ItemMaster\" im ON im.\"ItemCode\" = si.\"ItemCode\")"
        " LEFT JOIN \"InvoiceDetail\" d ON d.\"StockItemId\" = si.\"StockItemId\""
        " WHERE si.\"StockId\" = ?" +
            std::string(kPendingGroups) + " ORDER BY si.\"StockItemId\"",
        {std::string(stockId)});
    std::vector<PendingChallanLine> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back({ReadTextOr(rs["ItemCode"], ""), rs["Quantity"].DoubleOr(0), rs["InvoicedQty"].DoubleOr(0),
                       ReadTextOr(rs["StockItemId"], "")});
    return out;
}

// Describes the challan pick for the lookup window, under the same rule as
// PendingChallansStatement: the open year, the kinds starting with 3 less three of them, the party
// when it applies, and at least one open line.
ExtLookupRequest SalesInvoiceRules::ChallanLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "StockItem";
    q.joins = {InvoicedLines(), LookupJoin{"Stock", "StockID", "StockItem", "StockId"},
               LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignee"}};
    q.columns = {LookupColumn::Of("Stock", "DocDate"), LookupColumn::Of("Stock", "DocNo"),
                 LookupColumn::Of("PartyMaster", "PartyName"), LookupColumn::Of("Stock", "StockID"),
                 LookupColumn::Of("PartyMaster", "AccountCode")};
    // One row per challan, though each of its open lines makes a group.
    q.distinct = true;
    q.where = {LookupCondition{"Stock", "DocDate", LookupOp::Ge, DateValue(g_.gFYFrom.DateOnly())},
               LookupCondition{"Stock", "DocDate", LookupOp::Lt, DateValue(g_.gFYTo.DateOnly().AddDays(1))},
               LookupCondition{"Stock", "DocType", LookupOp::StartsWith, Value("3")}};
    // Each excluded kind adds a condition of its own, and a despatch has to differ from all three.
    for (const char* never : {"33", "36", "37"})
        q.where.push_back(LookupCondition{"Stock", "DocType", LookupOp::Ne, Value(never)});
    if (!header.party.empty() && dnsInvoiceID_ != "41")
        q.where.push_back(LookupCondition{"PartyMaster", "AccountCode", LookupOp::Eq, Value(header.party)});
    // The challan line's id and quantity are grouped although they are not shown: the sum has to
    // be per line to be compared with that line's quantity. Without them a challan's lines would
    // be summed together.
    q.groupBy = {{"Stock", "DocDate"},          {"Stock", "DocNo"},         {"PartyMaster", "PartyName"},
                 {"Stock", "StockID"},          {"PartyMaster", "AccountCode"}, {"StockItem", "StockItemId"},
                 {"StockItem", "Quantity"}};
    q.having = {StillToInvoice()};
    // Positions in q.columns, counted from 0: the document's date, then its number. Reordering the
    // columns means changing these and the filter kinds below, which follow the same order.
    q.sortColumns = {0, 1};
    r.filterKinds = {ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text,
                     ExtFilterKind::Text};
    return r;
}

// Describes the pick of one open line of the given challan, with the quantity invoiced so far
// beside the line's own. It applies the per-line rule that PendingLines applies in SQL.
ExtLookupRequest SalesInvoiceRules::ChallanLineLookup(std::string_view stockId) const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "StockItem";
    q.joins = {InvoicedLines(), LookupJoin{"ItemMaster", "ItemCode", "StockItem", "ItemCode"}};
    LookupColumn invoiced = LookupColumn::Of("InvoiceDetail", "Quantity");
    // Both columns of quantities are named Quantity in their tables; the alias keeps the invoiced
    // sum apart from the challan line's quantity.
    invoiced.alias = invoiced.caption = "InvoicedQty";
    invoiced.aggregate = LookupAggregate::Sum;
    LookupColumn line = LookupColumn::Of("StockItem", "StockItemId");
    line.alias = line.caption = "StockItemID";
    q.columns = {LookupColumn::Of("ItemMaster", "ItemCode"), LookupColumn::Of("StockItem", "Quantity"), invoiced, line};
    q.where = {LookupCondition{"StockItem", "StockId", LookupOp::Eq, Value(std::string(stockId))}};
    q.groupBy = {{"StockItem", "StockItemId"}, {"ItemMaster", "ItemCode"}, {"StockItem", "Quantity"}};
    q.having = {StillToInvoice()};
    // Item code first, then the line's id, so that several lines of one item stay in a fixed
    // order.
    q.sortColumns = {0, 3};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Number, ExtFilterKind::Text};
    return r;
}

// An empty document number counts as no pick and leaves the grid alone. Otherwise the challan is
// placed first, because PlaceChallan returns the row actually used, which can differ from the one
// asked for.
void SalesInvoiceRules::PickChallan(int row, const PendingChallan& challan, bool takeAll) {
    if (challan.docNo.empty()) return;
    TakeChallanLines(PlaceChallan(row, challan), challan, takeAll);
}

// Writes the challan's id and number into a row and returns that row. Rows outside the grid are
// brought to the nearest one: 0 becomes 1, and 9 in a grid of 5 becomes 5.
int SalesInvoiceRules::PlaceChallan(int row, const PendingChallan& challan) {
    row = std::clamp(row, 1, lines_.MaxRows());
    lines_.SetText(sicol::kStockID, row, challan.stockId);
    lines_.SetText(sicol::kChallanNo, row, challan.docNo);
    // The first challan picked decides the party of an invoice that has none; a party already
    // entered is kept. PartyLeft then runs as it would after typing the code.
    if (dnsInvoiceID_ != "41" && header.party.empty()) {
        header.party = challan.accountCode;
        PartyLeft();
    }
    // A pick on the entry row keeps an entry row after it.
    if (row >= lines_.MaxRows()) {
        // With 5 rows and a pick on row 5, the challan stays on row 5 and the new row 6 becomes
        // the entry row.
        row = lines_.MaxRows();
        lines_.SetMaxRows(row + 1);
    }
    return row;
}

// Either brings in every open line of the challan, or leaves the item for the user to pick on the
// placed row. Both ways end with the challan's commercial details and then the totals.
void SalesInvoiceRules::TakeChallanLines(int row, const PendingChallan& challan, bool takeAll) {
    if (takeAll) {
        // Many cells are written one after another, so calculation is held off until the rows are
        // complete. The earlier setting is put back afterwards, since the caller may have switched
        // it off already.
        const bool was = lines_.AutoCalc();
        lines_.SetAutoCalc(false);
        const auto pending = PendingLines(challan.stockId);
        // The first line uses the placed row itself. Three lines taken at row 2 fill rows 2 to 4,
        // and what stood on row 3 ends up on row 5.
        for (std::size_t k = 0; k < pending.size(); ++k) {
            const int r = row + static_cast<int>(k);
            if (k > 0) {
                // Further lines go in below the picked row; rows under it move down.
                lines_.SetMaxRows(lines_.MaxRows() + 1);
                lines_.InsertRows(r, 1);
            }
            lines_.SetText(sicol::kStockID, r, challan.stockId);
            lines_.SetText(sicol::kChallanNo, r, challan.docNo);
            // The line's id must be in the row before FillChallanComDtls runs, as that is how it
            // finds the row for each stored detail.
            lines_.SetText(sicol::kStockItemID, r, pending[k].stockItemId);
            lines_.SetText(sicol::kItemCode, r, pending[k].itemCode);
            FillChallanItem(r, pending[k].itemCode, pending[k].stockItemId);
            // FillChallanItem does not write a quantity, so the open part of the challan line is
            // entered here.
            lines_.SetText(sicol::kQty, r, NumberText(pending[k].Pending()));
        }
        lines_.SetAutoCalc(was);
        // The cursor goes to the row below the last one taken, ready for the next challan.
        lines_.SetActiveCell(sicol::kChallanNo, row + static_cast<int>(pending.size()));
    } else {
        lines_.SetActiveCell(sicol::kItemCode, row);
    }
    // This comes after the rows are filled: the rates and percentages stored with the challan
    // replace the item master's price set by FillChallanItem. CalculateTotals follows so that it
    // works on the final figures.
    FillChallanComDtls(challan.stockId);
    CalculateTotals();
}

// Completes a row from one picked challan line. The entry row is refused; a row prepared by
// PlaceChallan qualifies, because an entry row follows it.
void SalesInvoiceRules::PickChallanLine(int row, const PendingChallanLine& line) {
    if (row < 1 || row > LastLineRow()) return;
    lines_.SetText(sicol::kStockItemID, row, line.stockItemId);
    lines_.SetText(sicol::kItemCode, row, line.itemCode);
    lines_.SetText(sicol::kQty, row, NumberText(line.Pending()));
    FillChallanItem(row, line.itemCode, line.stockItemId);
    CalculateTotals();
}

// Fills the row's item columns from the item master. The code and the challan line are looked up
// together, so a code that exists but belongs to another line is refused as well. An empty code
// returns true and changes nothing.
bool SalesInvoiceRules::FillChallanItem(int row, std::string_view itemCode, std::string_view stockItemId) {
    if (itemCode.empty()) return true;
    lines_.SetText(sicol::kItemCode, row, ToUpperAscii(itemCode));
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT im.*, si.\"Narration\" FROM \"ItemMaster\" im INNER JOIN \"StockItem\" si"
        " ON im.\"ItemCode\" = si.\"ItemCode\" WHERE im.\"ItemCode\" = ? AND si.\"StockItemId\" = ?",
        {std::string(itemCode), std::string(stockItemId)});
    // After a failed lookup the item's texts are emptied and its rates set to 0, so nothing of an
    // earlier item remains. The quantity and the challan's own columns are not touched.
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        for (int c : {sicol::kItemCode, sicol::kName, sicol::kNarration, sicol::kBasicSpecs, sicol::kAddlSpecs,
                      sicol::kUnit})
            lines_.SetText(c, row, "");
        for (int c : {sicol::kPer, sicol::kGrossRate, sicol::kGrossDisc, sicol::kRate}) lines_.SetText(c, row, "0");
        return false;
    }
    // The code as the item master spells it replaces the upper-case form written before the query.
    lines_.SetText(sicol::kItemCode, row, ReadTextOr(rs["ItemCode"], ""));
    lines_.SetText(sicol::kName, row, ReadTextOr(rs["ItemDesc"], ""));
    lines_.SetText(sicol::kNarration, row, ReadTextOr(rs["Narration"], ""));
    lines_.SetText(sicol::kBasicSpecs, row, ReadTextOr(rs["BasicSpecs"], ""));
    lines_.SetText(sicol::kAddlSpecs, row, ReadTextOr(rs["AddlSpecs"], ""));
    lines_.SetText(sicol::kPer, row, ReadTextOr(rs["PerUOM"], ""));
    lines_.SetText(sicol::kUnit, row, ReadTextOr(rs["UOM"], ""));
    // The price goes into both the gross rate and the rate, so a row starts with the two equal;
    // FillChallanComDtls may later overwrite both.
    lines_.SetText(sicol::kGrossRate, row, ReadTextOr(rs["Price"], ""));
    lines_.SetText(sicol::kRate, row, ReadTextOr(rs["Price"], ""));
    return true;
}

// Copies the commercial terms stored with a challan into the header, the charges and discount
// grids, and the matching lines. Values already on the invoice are overwritten, so with several
// challans the last one picked decides the header and charges.
void SalesInvoiceRules::FillChallanComDtls(std::string_view stockId) {
    Connection& db = CompanyDbOf(g_);
    Recordset rs = db.Query(
        "SELECT so.*, st.\"SalesTax\" AS \"SalesTaxName\", st.\"Form\", br.\"PartyName\" AS \"BrokerName\","
        " sm.\"PartyName\" AS \"SalesManName\" FROM \"StockOutward\" so"
        " LEFT JOIN \"SalesTaxMaster\" st ON so.\"SalesTaxId\" = st.\"TaxID\""
        " LEFT JOIN \"PartyMaster\" br ON so.\"BrokerCode\" = br.\"PartyCode\""
        " LEFT JOIN \"PartyMaster\" sm ON so.\"SalesManCode\" = sm.\"PartyCode\""
        " WHERE so.\"StockID\" = ?",
        {std::string(stockId)});
    // Leaves before anything is changed when the challan has no outward record or is marked as
    // having no commercial details. A null mark counts as having them.
    if (rs.Eof() || (!rs["HasComDtls"].IsNull() && !ReadBool(rs["HasComDtls"]))) return;
    // The charges depend on one another, so both grids hold their calculation until every value is
    // in; otherwise they would work on a mixture of old and new figures.
    totals_.SetAutoCalc(false);
    discounts_.SetAutoCalc(false);
    header.credit = ReadTextOr(rs["Credit"], "");
    CreditLeft();
    ShowGeneralFields(rs);
    // The column comes before the row, as in SetText. The sicol, sitot and sidisc names are all
    // plain integers, so the compiler will not notice a swap.
    auto put = [&](int col, int row, const std::string& text) { totals_.SetText(col, row, text); };
    put(sitot::kDesc, sitot::kForward, ReadTextOr(rs["ForwardChargesDesc"], ""));
    put(sitot::kDesc, sitot::kPreTax, ReadTextOr(rs["PreTaxDesc1"], ""));
    put(sitot::kDesc, sitot::kSalesTax, ReadTextOr(rs["SalesTaxName"], ""));
    put(sitot::kDesc, sitot::kOther, ReadTextOr(rs["OtherChargesDesc"], ""));
    put(sitot::kPercent, sitot::kOctroi, NumberText(rs["OctroiPercent"].DoubleOr(0)));
    put(sitot::kPercent, sitot::kSalesTax, NumberText(rs["SalesTax"].DoubleOr(0)));
    put(sitot::kPercent, sitot::kSurcharge, NumberText(rs["SurchargePercent"].DoubleOr(0)));
    put(sitot::kPercent, sitot::kTurnover, NumberText(rs["TotaxPercent"].DoubleOr(0)));
    put(sitot::kAmount, sitot::kForward, NumberText(rs["ForwardCharges"].DoubleOr(0)));
    put(sitot::kAmount, sitot::kPreTax, NumberText(rs["PreTaxAmt1"].DoubleOr(0)));
    put(sitot::kAmount, sitot::kOctroi, NumberText(rs["Octroi"].DoubleOr(0)));
    put(sitot::kAmount, sitot::kOther, NumberText(rs["OtherCharges"].DoubleOr(0)));
    header.stForm = ReadTextOr(rs["Form"], "");
    // The challan's head without its current rates: the challan's own
    // percentages above stand. An empty or unknown id leaves the head as it was.
    const std::string taxId = ReadTextOr(rs["SalesTaxId"], "");
    clsTaxs heads(g_);
    // Item counts from 1, so Item(1) is the first head read. The tax id kept beside it is taken
    // from that head, which keeps the two in step.
    if (!TrimBlanks(taxId).empty() && heads.ReadAll(taxId, 0) > 0 && heads.Count() > 0) {
        currentTax_ = std::make_unique<clsTax>(heads.Item(1));
        currentTaxID_ = currentTax_->TaxID;
    }
    // Reads the discounts from the same record, so it has to run before the record is closed.
    ShowDiscounts(rs, GridModel::Notify::Yes);
    rs.Close();

    Recordset ds = db.Query(
        "SELECT c.* FROM \"StockOutItemComDtl\" c INNER JOIN \"StockItem\" si ON si.\"StockItemId\" = c.\"StockItemId\""
        " WHERE si.\"StockId\" = ? ORDER BY c.\"StockItemId\"",
        {std::string(stockId)});
    const bool was = lines_.AutoCalc();
    lines_.SetAutoCalc(false);
    for (; !ds.Eof(); ds.MoveNext()) {
        const std::string lineId = ReadTextOr(ds["StockItemId"], "");
        // The search goes on after a match, so a challan line that appears in two rows gives both
        // its details. Rows of other challans have other ids and keep their figures.
        for (int r = 1; r <= LastLineRow(); ++r) {
            if (lines_.Text(sicol::kStockItemID, r) != lineId) continue;
            lines_.SetText(sicol::kPer, r, NumberText(ds["PerUnitOfMeasure"].DoubleOr(0)));
            // With a master price of 120 and a challan rate of 110, both rate columns end at 110.
            lines_.SetText(sicol::kGrossRate, r, NumberText(ds["Rate"].DoubleOr(0)));
            lines_.SetText(sicol::kRate, r, NumberText(ds["Rate"].DoubleOr(0)));
            lines_.SetText(sicol::kDiscPct, r, NumberText(ds["DiscPercent"].DoubleOr(0)));
            lines_.SetText(sicol::kSC, r, NumberText(ds["Surcharge"].DoubleOr(0)));
            lines_.SetText(sicol::kED, r, NumberText(ds["ED"].DoubleOr(0)));
        }
    }
    lines_.SetAutoCalc(was);
    discounts_.SetAutoCalc(true);
    totals_.SetAutoCalc(true);
}

// Inserting at the entry row is allowed: the empty line then goes in above it and the entry row
// moves down. The grid is enlarged first to give the last row somewhere to move.
void SalesInvoiceRules::InsertRowAt(int row) {
    if (row < 1 || row > lines_.MaxRows()) return;
    lines_.SetMaxRows(lines_.MaxRows() + 1);
    lines_.InsertRows(row, 1);
    lines_.SetActiveCell(sicol::kChallanNo, row);
}

// The totals are worked out again only when RemoveInvoiceLine reports that it removed something.
void SalesInvoiceRules::DeleteRowAt(int row) {
    if (RemoveInvoiceLine(lines_, row, sicol::kChallanNo)) CalculateTotals();
}

}  // namespace veltrano
