/*
 * Turns a StockViewChoice into list rows or a report request, reading through the Connection it is
 * handed and keeping no state between calls. BuildStockQuery makes the SQL with its parameters,
 * and FillStockList runs it and reads the fields by position, so the column order of the one binds
 * the other. The cells it fills must in turn line up with StockListHeadings and StockListWidths.
 * The report takes a separate path: AtAGlanceSelection writes the same choice as a selection
 * formula and PrepareAtAGlance loads it into the request. A new filter has to go into both paths,
 * or list and report will disagree.
 */
#include "app/stock/StockViewRules.h"

#include <algorithm>
#include <set>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Numbers.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

// Numbers show as their plain text; Null as nothing.
std::string Shown(const Value& v) { return v.IsNull() ? std::string() : NumberText(ReadDouble(v)); }
// For sums, where Null has to count as zero; Shown leaves the same Null blank in the cell.
double Number(const Value& v) { return v.IsNull() ? 0.0 : ReadDouble(v); }
std::string DateShown(const Value& v) { return v.IsNull() ? std::string() : FormatDate(ReadDate(v), kDatePattern); }

// Indexed by lotWise as 0 or 1. Either view serves all three domains, since the selection narrows
// it by RGType, whereas the balance query picks a different view for each domain.
const char* const kBreakupViews[] = {"OverallStockWithRGNonRGBrkup", "OverallStockLotWithRGNonRGBrkup"};

}  // namespace

std::vector<ClassNode> ReadStockClassTree(Connection& db) {
    std::vector<ClassNode> nodes;
    std::set<std::string> placed;
    Recordset rs = db.Query(
        "SELECT \"ICNo\", \"ParentICNo\", \"Description\", \"TreeID\" FROM \"ItemMasterClass\""
        " WHERE \"TreeID\" IS NOT NULL ORDER BY \"TreeID\"");
    for (; !rs.Eof(); rs.MoveNext()) {
        ClassNode n;
        n.key = "IC" + ReadTextOr(rs.Field(0), "");
        const std::string parent = "IC" + ReadTextOr(rs.Field(1), "");
        // A parent counts only if its row came earlier, so a node never names a parent that is not
        // yet in the list and the tree can be built in one pass. The class's own key is placed
        // after this test, so a class that names itself as parent becomes a top-level node.
        if (!nodes.empty() && placed.count(parent)) n.parentKey = parent;
        n.text = ReadTextOr(rs.Field(2), "");
        n.tag = ReadTextOr(rs.Field(3), "");
        placed.insert(n.key);
        nodes.push_back(std::move(n));
    }
    return nodes;
}

// The rows of the table follow the numeric values of StockDomain and the second index is lotWise,
// so RG23D (1) lot-wise gives "RG23DStockLot". Reordering the enum, or adding a value without a
// row here, would pick the wrong name or read past the table.
std::string StockViewName(StockDomain domain, bool lotWise) {
    static const char* const kViews[3][2] = {
        {"OverallStock", "OverallStockLot"}, {"RG23DStock", "RG23DStockLot"}, {"NonRG23DStock", "NonRG23DStockLot"}};
    return kViews[static_cast<int>(domain)][lotWise ? 1 : 0];
}

std::vector<GodownEntry> ReadGodowns(Connection& db) {
    std::vector<GodownEntry> out;
    Recordset rs = db.Query(
        "SELECT \"PartyCode\", \"PartyAbbr\", \"PartyName\" FROM \"PartyMaster\""
        " WHERE \"PartyType\" = 'GD' AND \"PartyCode\" <> 'GD0000' ORDER BY \"PartyName\", \"PartyCode\"");
    for (; !rs.Eof(); rs.MoveNext()) {
        // Trimmed only to decide whether the abbreviation is blank; the entry shows it as stored.
        // Rows are sorted by PartyName even where the abbreviation is shown, so the visible texts
        // need not look alphabetical.
        const std::string abbr(TrimBlanks(ReadTextOr(rs.Field(1), "")));
        out.push_back(
            {ReadTextOr(rs.Field(0), ""), abbr.empty() ? ReadTextOr(rs.Field(2), "") : ReadTextOr(rs.Field(1), "")});
    }
    return out;
}

StockQuery BuildStockQuery(const StockViewChoice& choice) {
    const std::string v = Dialect::QuoteIdentifier(StockViewName(choice.domain, choice.lotWise));
    // This text goes into both the SELECT list and the GROUP BY, which keeps the two in step as
    // grouping requires. The plain layout has these four as fields 0 to 3 and BalQty as field 4;
    // the lot-wise columns push BalQty to field 10. FillStockList depends on those positions.
    std::string columns = v + ".\"ItemCode\", i.\"ItemDesc\", i.\"UOM\", i.\"Price\"";
    if (choice.lotWise)
        columns += ", " + v + ".\"PartyName\", " + v + ".\"ChallanNo\", " + v + ".\"ChallanDate\", " + v +
                   ".\"StockLotId\", " + v + ".\"LotNo\", " + v + ".\"QtyRcd\"";
    StockQuery q;
    // A Null QtySold counts as nothing sold; without COALESCE the whole difference would be Null
    // and SUM would skip that row's receipt.
    q.sql = "SELECT " + columns + ", SUM(" + v + ".\"QtyRcd\" - COALESCE(" + v + ".\"QtySold\", 0)) AS \"BalQty\"" +
            " FROM \"ItemMasterClass\" c JOIN \"ItemMaster\" i ON c.\"ICNo\" = i.\"ICNo\" JOIN " + v + " ON " + v +
            ".\"ItemCode\" = i.\"ItemCode\"";
    // Exactly one branch runs and each writes the WHERE, so the godown test below can simply add
    // an AND. An item pattern wins over includeSubClasses. Parameters are appended in the order
    // their question marks appear in the text.
    if (choice.specific) {
        q.sql += " WHERE " + v + ".\"ItemCode\" LIKE ? ESCAPE '\\'";
        q.params.emplace_back(Dialect::LikePattern(choice.pattern));
    } else if (choice.includeSubClasses) {
        // Works because a sub-class's TreeID begins with its parent's: a tag of "01" finds "01"
        // itself as well as "0102".
        q.sql += " WHERE c.\"TreeID\" LIKE ? ESCAPE '\\'";
        q.params.emplace_back(Dialect::LikeStartsWith(choice.tag));
    } else {
        q.sql += " WHERE c.\"TreeID\" = ?";
        q.params.emplace_back(choice.tag);
    }
    if (!choice.godown.empty()) {
        q.sql += " AND " + v + ".\"Consignee\" = ?";
        q.params.emplace_back(choice.godown);
    }
    q.sql += " GROUP BY " + columns + " ORDER BY " + v + ".\"ItemCode\"";
    if (choice.lotWise) q.sql += ", " + v + ".\"ChallanDate\", " + v + ".\"StockLotId\"";
    return q;
}

// Five columns plain, twelve lot-wise. The position of a heading is the cell index FillStockList
// writes, so moving one means changing the cells and the widths too.
std::vector<std::string> StockListHeadings(bool lotWise) {
    if (!lotWise) return {"Item Code", "Item Description", "UOM", "Bal. Qty.", "List Price"};
    return {"Item Code", "Item Description", "UOM",         "Lot No.",     "Inv. Qty.",    "Con. Qty.",
            "Bal. Qty.", "Total Qty.",       "Vendor",      "Challan No.", "Challan Date", "List Price"};
}

std::vector<int> StockListWidths(bool lotWise) {
    if (!lotWise) return {2400, 2400, 600, 800, 1000};
    return {2400, 2400, 600, -1, 800, 800, 800, 1000, 2400, 2400, 2400, 1000};
}

std::string AtAGlanceFailureText(const ReportOutcome& outcome) {
    if (outcome.ok || outcome.number == 20) return {};
    return outcome.number != 0 ? outcome.message + " : " + std::to_string(outcome.number) : outcome.message;
}

// The plain layout ends in a TOTAL row even when the query finds nothing, while the lot-wise
// layout then returns no rows at all. Lot-wise totals stand on the first row of each item instead.
std::vector<StockListRow> FillStockList(Connection& db, const StockViewChoice& choice) {
    const StockQuery q = BuildStockQuery(choice);
    Recordset rs = db.Query(q.sql, q.params);
    std::vector<StockListRow> rows;
    if (!choice.lotWise) {
        // Kilograms and litres do not add up: one total per unit, in the
        // order the units first appear.
        std::vector<std::pair<std::string, double>> totals;
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string unit = ReadTextOr(rs.Field(2), "");
            // Balance is field 4 and price field 3, but the list shows the balance first, so the
            // two are swapped here.
            rows.push_back({"",
                            {ReadTextOr(rs.Field(0), ""), ReadTextOr(rs.Field(1), ""), unit, Shown(rs.Field(4)),
                             Shown(rs.Field(3))}});
            auto at = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == unit; });
            // The insert may move the vector's storage, so the iterator it returns replaces the
            // old one before the balance is added.
            if (at == totals.end()) at = totals.insert(totals.end(), {unit, 0.0});
            at->second += Number(rs.Field(4));
        }
        std::string total;
        // With one unit, or no rows, the total is a bare number. With more, each sum carries its
        // unit: 10 KG, 5 LTR and 2 KG give "12 KG, 5 LTR".
        if (totals.size() <= 1) {
            total = NumberText(totals.empty() ? 0.0 : totals.front().second);
        } else {
            for (const auto& [unit, quantity] : totals)
                total += (total.empty() ? "" : ", ") + NumberText(quantity) + (unit.empty() ? "" : " " + unit);
        }
        rows.push_back({"TOTAL", {"Total", "", "", total, ""}, true});
        return rows;
    }
    // Lot-wise: fields 0-3 item, 4 PartyName, 5 ChallanNo, 6 ChallanDate,
    // 7 StockLotId, 8 LotNo, 9 QtyRcd, 10 BalQty.
    std::size_t first = 0;
    double itemTotal = 0;
    std::string previous;
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string item = ReadTextOr(rs.Field(0), "");
        StockListRow row;
        row.cells.assign(12, "");
        // Rows arrive in item-code order, so a changed code means the previous item is finished
        // and its total can go back into its first row. The flag is needed because an item with an
        // empty code would otherwise look the same as the initial value of previous. Lots of 4 and
        // 6 for one item, then 3 for the next, put 10 on row 0 and 3 on row 2.
        if (!any || item != previous) {
            if (any) rows[first].cells[7] = NumberText(itemTotal);
            first = rows.size();
            itemTotal = 0;
            row.cells[0] = item;
            row.cells[1] = ReadTextOr(rs.Field(1), "");
            row.cells[2] = ReadTextOr(rs.Field(2), "");
        }
        const double received = Number(rs.Field(9));
        const double balance = Number(rs.Field(10));
        itemTotal += balance;
        row.cells[3] = ReadTextOr(rs.Field(8), "");
        row.cells[4] = Shown(rs.Field(9));
        // What has left the lot: 100 received with a balance of 30 shows 70.
        row.cells[5] = NumberText(received - balance);
        row.cells[6] = Shown(rs.Field(10));
        row.cells[8] = ReadTextOr(rs.Field(4), "");
        row.cells[9] = ReadTextOr(rs.Field(5), "");
        row.cells[10] = DateShown(rs.Field(6));
        row.cells[11] = Shown(rs.Field(3));
        rows.push_back(std::move(row));
        previous = item;
        any = true;
    }
    // The last item has no following item to trigger the write in the loop.
    if (any) rows[first].cells[7] = NumberText(itemTotal);
    return rows;
}

std::string ReceiptDetails(Connection& db, StockDomain domain, const std::string& itemCode,
                           const std::string& godown) {
    // The plain view is read even when the screen is lot-wise, since the text is laid out by
    // receipt line and not by lot.
    const std::string v = Dialect::QuoteIdentifier(StockViewName(domain, false));
    std::string sql =
        "SELECT " + v + ".\"Consignee\", d.\"InwardQty\", d.\"OutwardQty\", " + v + ".\"QtyRcd\" - COALESCE(" + v +
        ".\"QtySold\", 0), d.\"ConsignorName\", d.\"InwardChallanNo\", d.\"InwardChallanDate\", d.\"ConsigneeName\","
        " d.\"OutwardNo\", d.\"OutwardDate\", " + v + ".\"StockItemId\""
        " FROM " + v + " JOIN \"StockIn2OutDocuments\" d ON d.\"StockItemId\" = " + v + ".\"StockItemId\""
        " WHERE " + v + ".\"ItemCode\" = ?";
    Params params{Value(itemCode)};
    if (!godown.empty()) {
        sql += " AND " + v + ".\"Consignee\" = ?";
        params.emplace_back(godown);
    }
    // The StockItemId in the order keeps all despatches of one receipt together, which the loop
    // needs to write each receipt's heading and balance once.
    sql += " ORDER BY d.\"InwardDate\", d.\"InwardNo\", " + v + ".\"StockItemId\", d.\"OutwardDate\"";
    Recordset rs = db.Query(sql, params);
    std::string text, line, balance;
    auto close = [&] { text += "=========\r\n" + balance + "\r\n\r\n"; };
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string id = ReadTextOr(rs.Field(10), "");
        // The balance repeats on each despatch row of a receipt, so it is kept from the first and
        // written by close when the next receipt starts or the rows end. A receipt of 100 with one
        // despatch of 30 reads 100, then -30, the rule, then 70.
        if (id != line) {
            if (!line.empty()) close();
            line = id;
            balance = Shown(rs.Field(3));
            // The last three characters of the id, read as a number to drop leading zeros: an id
            // ending in "012" shows {12}. A shorter id is used whole.
            const std::string serial = id.size() >= 3 ? id.substr(id.size() - 3) : id;
            text += Shown(rs.Field(1)) + "\t" + ReadTextOr(rs.Field(5), "") + " {" + NumberText(Val(serial)) + "}, " +
                    DateShown(rs.Field(6)) + ", " + ReadTextOr(rs.Field(0), "") + ", \t" + ReadTextOr(rs.Field(4), "") +
                    "\r\n";
        }
        // A row without an OutwardNo has no despatch to show, so that receipt gets just its
        // heading and balance.
        if (!ReadTextOr(rs.Field(8), "").empty())
            text += NumberText(-Number(rs.Field(2))) + "\t" + ReadTextOr(rs.Field(8), "") + ", " +
                    DateShown(rs.Field(9)) + ", \t" + ReadTextOr(rs.Field(7), "") + "\r\n";
    }
    if (!line.empty()) close();
    return text;
}

GlanceSelection AtAGlanceSelection(const StockViewChoice& choice, const std::string& nodeText) {
    const std::string b = kBreakupViews[choice.lotWise ? 1 : 0];
    GlanceSelection s;
    // While the node still carries its initial text no pattern has been typed, so the class
    // branches below decide from the tag. The pattern goes in with its own wildcards, unlike the
    // balance query, which has to translate them for SQL.
    if (choice.specific && nodeText != kSelectiveItems) {
        s.selection = "{" + b + ".ItemCode} Like " + FormulaString(choice.pattern);
        s.criteria = "Item : " + choice.pattern + " ";
    } else if (choice.includeSubClasses) {
        s.selection = "{ItemMasterClass.TreeID} Like " + FormulaString(choice.tag + "*");
        s.criteria = "Class: " + nodeText + " & its sub classes";
    } else {
        s.selection = "{ItemMasterClass.TreeID} = " + FormulaString(choice.tag);
        s.criteria = "Class: " + nodeText;
    }
    if (choice.domain == StockDomain::RG23D) {
        s.selection += " AND {" + b + ".RGType} = 'RG'";
        s.criteria += "; RG23D Stock Only";
    } else if (choice.domain == StockDomain::NonRG23D) {
        s.selection += " AND {" + b + ".RGType} = 'NonRG'";
        s.criteria += "; Non RG23D Stock Only";
    }
    // The selection compares the code, while the criteria line shows the reader the godown's text.
    if (!choice.godown.empty()) {
        s.selection += " AND {" + b + ".Consignee} = " + FormulaString(choice.godown);
        s.criteria += "; Godown : " + choice.godownText;
    }
    return s;
}

void PrepareAtAGlance(const ZRGBL& g, const StockViewChoice& choice, const std::string& nodeText,
                      ReportRequest& report) {
    const std::string title = choice.lotWise ? "Stock at a Glance (Lotwise)" : "Stock at a Glance";
    const GlanceSelection s = AtAGlanceSelection(choice, nodeText);
    // Reset comes first so that nothing set for an earlier report stays in the request; anything
    // set before it would be lost.
    report.Reset();
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName(choice.lotWise ? "StkLotAtAGlance.rpt" : "StkAtAGlance.rpt");
    report.SetWindowTitle(title);
    report.SetFormula(0, "title=" + FormulaString(title));
    report.SetFormula(1, "header=" + FormulaString(g.gCompanyNameSpaced));
    // Passed as a formula for the report to evaluate, so it is not quoted through FormulaString as
    // the other three values are.
    report.SetFormula(2, "printdate='Date : ' + ToText(PrintDate)");
    report.SetFormula(3, "Criteria=" + FormulaString(s.criteria));
    report.SetSelectionFormula(s.selection);
    BindReportControl(g, 4, report);
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
    report.SetWindowMaximized(true);
    report.SetDestination(ReportDestination::Window);
}

int ClampTreeWidth(int x, int outerWidth) {
    x = std::max(x, 1500);
    // The order of the two bounds matters: with an outer width of 8000 and x at 3000 the result is
    // 1000, below the first bound. std::clamp would not do here, as its lower bound must not
    // exceed the upper.
    return std::min(x, outerWidth - 7000);
}

// The inner max keeps the upper bound from falling below 500, which std::clamp requires: an outer
// width of 800 gives 500 for any x.
int ClampSplitterBar(int x, int outerWidth) { return std::clamp(x, 500, std::max(500, outerWidth - 500)); }

std::string CheckStateText(bool ticked) { return ticked ? "1" : "0"; }

}  // namespace veltrano
