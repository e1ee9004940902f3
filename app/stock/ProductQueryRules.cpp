/*
 * Finds items by the start of their code and works out the current one's stock in each godown from
 * the receipt lines and what was drawn on them. LoadGodowns has to build the rows first; Search
 * then fills found_ and sets position_, Navigate moves it, and both show a found item through
 * ShowProduct, which blanks the figures and has FillGodownBreakup put in new ones. The rows
 * outlive a search, while their figures belong to the current item.
 */
#include "app/stock/ProductQueryRules.h"

#include <map>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {
// SUM over no draws is null, so an undrawn receipt line counts as 0 drawn.
double Number(const Value& v) { return v.IsNull() ? 0.0 : ReadDouble(v); }
}  // namespace

ProductQueryRules::ProductQueryRules(const ZRGBL& g) : g_(g), db_(CompanyDbOf(g)) {}

void ProductQueryRules::LoadGodowns() {
    rows_.clear();
    Recordset rs = db_.Query(
        "SELECT \"PartyCode\", \"PartyName\", \"PartyAbbr\" FROM \"PartyMaster\""
        " WHERE \"PartyType\" = 'GD' AND \"PartyCode\" <> 'GD0000' ORDER BY \"PartyCode\"");
    std::vector<ProductGodownRow> godowns;
    for (; !rs.Eof(); rs.MoveNext()) {
        ProductGodownRow row;
        row.code = ReadTextOr(rs.Field(0), "");
        // Only a null abbreviation falls back to the party's name; an empty one is shown as it is.
        row.name = rs.Field(2).IsNull() ? ReadTextOr(rs.Field(1), "") : ReadTextOr(rs.Field(2), "");
        godowns.push_back(std::move(row));
    }
    if (godowns.empty()) {
        ShowMessage("No Godowns Created", Icon::Information);
        return;
    }
    // One godown gives one row and two give three, so a size above one tells RowColour and
    // FillGodownBreakup that row 0 is "Overall".
    if (godowns.size() > 1) rows_.push_back({"", "Overall", {}, {}, {}, {}, {}});
    rows_.insert(rows_.end(), godowns.begin(), godowns.end());
}

ProductRowColour ProductQueryRules::RowColour(std::size_t row) const {
    const bool overall = rows_.size() > 1;
    if (overall && row == 0) return ProductRowColour::OverallYellow;
    // The first godown row is white under an "Overall" row, grey otherwise.
    const std::size_t godownIndex = overall ? row - 1 : row;
    // Under "Overall", rows 1, 2 and 3 have indexes 0, 1 and 2 and come out White, Silver, White;
    // a lone godown has index 0 and is Silver.
    return (godownIndex % 2 == 0) == overall ? ProductRowColour::White : ProductRowColour::Silver;
}

// The previous results and figures go before the query runs, so a search that finds nothing leaves
// position 0 and blank rows. The item's own class is joined inner: an item without a class row is
// not found.
bool ProductQueryRules::Search(const std::string& codeStart) {
    found_.clear();
    position_ = 0;
    ClearProduct();
    // The parent class is joined outer, so an item whose class has no parent
    // row is still found.
    Recordset rs = db_.Query(
        "SELECT i.\"ItemCode\", i.\"ItemDesc\", i.\"UOM\", c.\"Description\", p.\"ICNo\", p.\"Description\""
        " FROM \"ItemMaster\" i JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = i.\"ICNo\""
        " LEFT JOIN \"ItemMasterClass\" p ON p.\"ICNo\" = c.\"ParentICNo\""
        " WHERE i.\"ItemCode\" LIKE ? ESCAPE '\\' ORDER BY i.\"ItemCode\"",
        {Value(Dialect::LikeStartsWith(codeStart))});
    for (; !rs.Eof(); rs.MoveNext()) {
        FoundProduct p;
        p.itemCode = ReadTextOr(rs.Field(0), "");
        p.itemDesc = ReadTextOr(rs.Field(1), "");
        p.uom = ReadTextOr(rs.Field(2), "");
        const std::string own = ReadTextOr(rs.Field(3), "");
        const bool underRoot = rs.Field(4).IsNull() || Number(rs.Field(4)) == 1;
        p.classText = underRoot ? own : ReadTextOr(rs.Field(5), "") + " \\ " + own;
        found_.push_back(std::move(p));
    }
    if (found_.empty()) return false;
    position_ = 1;
    ShowProduct();
    return true;
}

// Takes the navigator's new value as a direction, except at the ends. At position 3 of 10, a value
// of 7 goes to 4 and 2 goes to 2, while 1 and 10 jump to the first and last item. An unchanged
// value reads the same item's figures again.
void ProductQueryRules::Navigate(int value) {
    if (found_.empty()) return;
    if (value <= 1) {
        position_ = 1;
    } else if (value >= Count()) {
        position_ = Count();
    } else if (value > position_) {
        ++position_;
    } else if (value < position_) {
        --position_;
    }
    ShowProduct();
}

std::string ProductQueryRules::RecordsFetched() const {
    if (found_.empty()) return "No Records";
    return std::to_string(position_) + " of " + std::to_string(found_.size());
}

// Positions count from 1, the vector from 0. The pointer goes into found_ and must not be kept
// past the next Search.
const FoundProduct* ProductQueryRules::Current() const {
    return position_ >= 1 && position_ <= Count() ? &found_[position_ - 1] : nullptr;
}

std::string ProductQueryRules::ProductText() const {
    const FoundProduct* p = Current();
    return p ? p->itemCode + " - " + p->itemDesc : std::string();
}

void ProductQueryRules::ClearProduct() {
    totalled_ = false;
    // The figures become empty rather than zero, so a godown that never received the item stays
    // apart from one whose stock is used up.
    for (auto& row : rows_) row.rg = row.nonRg = row.opening = row.inward = row.outward = std::nullopt;
}

void ProductQueryRules::ShowProduct() {
    ClearProduct();
    if (const FoundProduct* p = Current()) FillGodownBreakup(p->itemCode);
}

// Expects rows cleared by ClearProduct, since godowns without receipt lines are not written here.
// The year's start is bound twice, first for the draws before the year and then for the inward
// test, ahead of the item code.
void ProductQueryRules::FillGodownBreakup(const std::string& itemCode) {
    // One read per item: each receipt line with its kind, all it was drawn
    // and what outward documents dated before the year drew on it.
    Recordset rs = db_.Query(
        "SELECT st.\"Consignee\", st.\"DocDate\", si.\"Quantity\","
        " CASE WHEN EXISTS (SELECT 1 FROM \"StockItemMfgDoc\" m WHERE m.\"StockItemId\" = si.\"StockItemId\")"
        " THEN 1 ELSE 0 END,"
        " (SELECT SUM(o.\"Quantity\") FROM \"StockOut2In\" o WHERE o.\"StockItemInId\" = si.\"StockItemId\"),"
        " (SELECT SUM(o.\"Quantity\") FROM \"StockOut2In\" o"
        "  JOIN \"StockItem\" so ON so.\"StockItemId\" = o.\"StockItemOutId\""
        "  JOIN \"Stock\" sd ON sd.\"StockID\" = so.\"StockId\""
        "  WHERE o.\"StockItemInId\" = si.\"StockItemId\" AND sd.\"DocDate\" < ?),"
        " CASE WHEN st.\"DocDate\" >= ? THEN 1 ELSE 0 END"
        " FROM \"StockItem\" si JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\""
        " WHERE si.\"ItemCode\" = ? AND substr(CAST(st.\"DocType\" AS TEXT), 1, 1) = '1'"
        " AND upper(substr(CAST(st.\"Consignee\" AS TEXT), 1, 2)) = 'GD'"
        " ORDER BY st.\"Consignee\", si.\"StockItemId\"",
        {DateValue(g_.gFYFrom), DateValue(g_.gFYFrom), Value(itemCode)});
    struct Sums {
        double rg = 0, nonRg = 0, opening = 0, inward = 0, outward = 0;
    };
    std::map<std::string, Sums> byGodown;
    std::vector<std::string> order;
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string godown = ReadTextOr(rs.Field(0), "");
        if (!byGodown.count(godown)) order.push_back(godown);
        Sums& s = byGodown[godown];
        const double received = Number(rs.Field(2));
        const double drawn = Number(rs.Field(4));
        const double before = Number(rs.Field(5));
        // A receipt of 100 from before the year, with 70 drawn of which 30 before the year, gives
        // opening 70, outward 40 and balance 30. One of 50 within the year with 20 drawn gives
        // inward 50, outward 20 and balance 30.
        const double balance = received - drawn;
        if (Number(rs.Field(6)) == 1)
            s.inward += received;
        else
            s.opening += received - before;
        s.outward += drawn - before;
        (Number(rs.Field(3)) == 1 ? s.rg : s.nonRg) += balance;
    }
    // PostGodownFigures
    for (const std::string& godown : order) {
        const Sums& s = byGodown[godown];
        bool posted = false;
        for (auto& row : rows_) {
            if (row.code.empty() || row.code != godown) continue;
            row.rg = s.rg;
            row.nonRg = s.nonRg;
            row.opening = s.opening;
            row.inward = s.inward;
            row.outward = s.outward;
            posted = true;
        }
        // Quantities of a godown without a row, such as GD0000, which LoadGodowns leaves out, are
        // reported here and do not enter "Overall".
        if (!posted) ShowMessage("Godown does not exist: " + godown, Icon::Information);
    }
    totalled_ = !order.empty();
    // The "Overall" row sums the godown rows, as the grid's formulas did.
    if (rows_.size() > 1 && !order.empty()) {
        ProductGodownRow& total = rows_[0];
        // The sums need a value before the loop dereferences them, as ClearProduct left them
        // empty. The loop starts at 1 so that the total does not add itself.
        total.rg = total.nonRg = total.opening = total.inward = total.outward = 0.0;
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            *total.rg += rows_[i].rg.value_or(0);
            *total.nonRg += rows_[i].nonRg.value_or(0);
            *total.opening += rows_[i].opening.value_or(0);
            *total.inward += rows_[i].inward.value_or(0);
            *total.outward += rows_[i].outward.value_or(0);
        }
    }
}

}  // namespace veltrano
