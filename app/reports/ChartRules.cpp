/*
 * Builds one aggregate SQL statement for the chosen kind of sales or purchase chart, reads its
 * rows, scales the values and lays them out as chart points and a datasheet. DisplayChart wraps
 * Refresh, which takes the text and bound days from Statement, then replaces points_ and total_
 * and hands over to FillDatasheet. The datasheet is written from those two members, so they must
 * be complete before it is filled. Percentages are worked out last, from the scaled figures and
 * not from the database values.
 */
#include "app/reports/ChartRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/db/Dialect.h"

namespace veltrano {
namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by the scale number, so the order must match the scales list that ChooseKind fills:
// Unit, Thousands, Lakhs, Crores.
constexpr std::array<double, 4> kDivisors{1, 1000, 100000, 10000000};

SqlDate DayOf(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

// The period as two bound days: from the From day to before the day after To.
std::string Period(std::string_view column, const Date& from, const Date& to, Params& params) {
    // The two days are pushed in the order of the two question marks below. For 1 April to 30
    // April the test is >= 1 April and < 1 May, so an entry stamped during 30 April still counts.
    // The text opens with WHERE, so callers add further conditions after it with AND.
    params.push_back(Value(DayOf(from)));
    params.push_back(Value(DayOf(to.DateOnly().AddDays(1))));
    return " WHERE " + std::string(column) + " >= ? AND " + std::string(column) + " < ?";
}

// Sales (type 6) count credits positive, purchases (type 5) debits.
std::string PostingSum(const Dialect& d, bool sales) {
    return d.SumAmount(sales ? R"(CASE WHEN t."Crdr" THEN t."Amount" ELSE -t."Amount" END)"
                             : R"(CASE WHEN t."Crdr" THEN -t."Amount" ELSE t."Amount" END)");
}

// The aliases t, a and c are relied on by PostingSum and by the conditions in Statement. The
// category is joined on both code and subcode; on the category alone a posting would repeat for
// each subcategory and be summed several times.
std::string PostingSource(const Dialect& d) {
    return " FROM " + Dialect::QuoteIdentifier(d.PostingTable()) +
           R"( t JOIN "AccountMaster" a ON a."Accountcode" = t."Accountno")"
           R"( JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode" AND c."Subcategorycode" = a."Subcategorycode")";
}

// Walks from document line to stock value, stock item, item and class, under the same aliases for
// both sides, so kClassLabel and the quantity sums serve either. The joins are inner: a line whose
// class has no parent row drops out of the figures.
std::string ClassSource(bool sales) {
    const std::string lines =
        sales ? R"( FROM "InvoiceHeader" h JOIN "InvoiceDetail" d ON d."Year" = h."Year" AND d."InvoiceNo" = h."InvoiceNo")"
                R"( JOIN "StockItemValue" v ON v."InvItemID" = d."SInvItemID")"
              : R"( FROM "PurchaseHeader" h JOIN "PurchaseDetail" d ON d."Year" = h."Year" AND d."PNumber" = h."PNumber")"
                R"( JOIN "StockItemValue" v ON v."InvItemID" = d."PInvItemID")";
    return lines + R"( JOIN "StockItem" s ON s."StockItemId" = v."StockItemId")"
                   R"( JOIN "ItemMaster" i ON i."ItemCode" = s."ItemCode")"
                   R"( JOIN "ItemMasterClass" ic ON ic."ICNo" = i."ICNo")"
                   R"( JOIN "ItemMasterClass" ip ON ip."ICNo" = ic."ParentICNo")";
}

// A class directly under the root stands for itself, a deeper one for its parent.
constexpr const char* kClassLabel = R"(CASE WHEN ip."ICNo" = 1 THEN ic."Description" ELSE ip."Description" END)";

}  // namespace

// A month outside 1 to 12 gives an empty label instead of reading past the table.
std::string MonthName(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : ""; }

// A scale outside 1 to 3 returns the value unrounded, which also keeps the index inside kDivisors.
// In Lakhs 250000 becomes 2.5 and then 2, while 350000 becomes 3.5 and then 4.
double ScaledValue(double value, int scale) {
    if (scale <= 0 || scale > 3) return value;
    // nearbyint under the default rounding mode takes halves to the even neighbour.
    return std::nearbyint(value / kDivisors[static_cast<size_t>(scale)]);
}

ChartRules::ChartRules(int chartType) : type_(chartType) {
    datasheet_.SetMode(GridMode::ComputedFigures);  // the figures the chart is drawn from
    if (type_ == kSalesChart)
        kinds = {"Sales Value",          "Class-wise Sale Qty", "Class-wise Sales Value",
                 "Broker-wise Sales",    "Salesperson-wise Sales", "Top 10 Customers",
                 "Top 10 Group",         "Industry Segment-wise Sales", "Category-wise Sales"};
    else if (type_ == kPurchaseChart)
        kinds = {"Purchase Value", "Class-wise Purchase Qty", "Class-wise Purchase Value"};
    // With any other chart type the lists stay empty and kind stays -1; Statement then returns no
    // SQL and Refresh reports no rows.
    if (!kinds.empty()) ChooseKind(0);
}

std::string ChartRules::Caption() const {
    if (type_ == kSalesChart) return "Chart - Sales";
    if (type_ == kPurchaseChart) return "Chart - Purchase";
    return "Chart";
}

// Changes only the choices. The points and the datasheet keep showing the previous kind until the
// next Refresh.
void ChartRules::ChooseKind(int index) {
    kind = index;
    const bool sales = type_ == kSalesChart;
    basis = {sales && index != 0 ? "Period" : "Month"};
    if (!sales || index <= 5) {
        scales = {"Unit", "Thousands", "Lakhs", "Crores"};
        scale = 0;
    }
}

ChartStatement ChartRules::Statement(int chartType, int kind, DbKind dbKind, const Date& from, const Date& to) {
    const Dialect d(dbKind);
    const bool sales = chartType == kSalesChart;
    ChartStatement s;
    auto& p = s.params;
    if (kind == 0) {
        s.monthly = true;
        s.ordered = true;
        // Ordering by year before month keeps a period across New Year in sequence: April to March
        // ends with Jan, Feb, Mar. The label carries no year, so a period longer than twelve
        // months shows the same month name more than once.
        s.sql = "SELECT " + d.YearOf(R"(t."Date")") + R"( AS "Yr", )" + d.MonthOf(R"(t."Date")") + R"( AS "Mo", )" +
                PostingSum(d, sales) + R"( AS "YAxis")" + PostingSource(d) + Period(R"(t."Date")", from, to, p) +
                R"( AND c."Accounttype" = )" + (sales ? "6" : "5") + " GROUP BY 1, 2 ORDER BY 1, 2";
        return s;
    }
    if (kind == 1 || kind == 2) {
        // Groups by the label expression itself, so classes with the same description merge into
        // one point. The statement sets no order, which leaves the sorting to Refresh.
        s.sql = std::string("SELECT ") + kClassLabel + R"( AS "XAxis", )" +
                (kind == 1 ? R"(SUM(v."Quantity"))" : R"(SUM(v."Quantity" * v."NetRate"))") + R"( AS "YAxis")" +
                ClassSource(sales) + Period(sales ? R"(h."InvoiceDate")" : R"(h."PNumberDate")", from, to, p) +
                " GROUP BY 1";
        return s;
    }
    // Purchase charts have no kinds beyond 2; the empty SQL returned here makes Refresh answer
    // false.
    if (!sales) return s;
    const auto invoicePeriod = [&] { return Period(R"(h."InvoiceDate")", from, to, p); };
    switch (kind) {
        case 3:
        case 4:
            // The left join keeps invoices without a broker or salesperson. They gather under a
            // null name, which Refresh labels "NA".
            s.sql = R"(SELECT pm."PartyName" AS "XAxis", )" + d.SumAmount(R"(h."Total")") +
                    R"( AS "YAxis" FROM "InvoiceHeader" h)" +
                    R"( LEFT JOIN "PartyMaster" pm ON pm."PartyCode" = h.)" +
                    (kind == 3 ? R"("BrokerCode")" : R"("SalesManCode")") + invoicePeriod() + R"( GROUP BY pm."PartyName")";
            break;
        case 5:
            s.ordered = true;
            s.sql = R"(SELECT a."Accounttitle" AS "XAxis", )" + d.SumAmount(R"(h."Total")") +
                    R"( AS "YAxis" FROM "InvoiceHeader" h)"
                    R"( LEFT JOIN "AccountMaster" a ON a."Accountcode" = h."PartyCode")" +
                    invoicePeriod() + R"( GROUP BY a."Accounttitle" ORDER BY 2 DESC, 1 LIMIT 10)";
            break;
        case 6:
        case 7:
            s.ordered = true;
            // A customer without a group stands under its own account title, one without a segment
            // under 'NA'. Both kinds are cut to the ten largest, so the Total row and the
            // percentages cover those ten and not all sales.
            s.sql = std::string("SELECT ") +
                    (kind == 6 ? R"(COALESCE(ad."AttributeValue", a."Accounttitle"))"
                               : R"(COALESCE(ad."AttributeValue", 'NA'))") +
                    R"( AS "XAxis", )" + d.SumAmount(R"(h."Total")") + R"( AS "YAxis" FROM "InvoiceHeader" h)"
                    R"( JOIN "AccountMaster" a ON a."Accountcode" = h."PartyCode")"
                    R"( JOIN "CustomerMaster" cm ON cm."accountcode" = a."Accountcode")"
                    R"( LEFT JOIN "AttributeDtls" ad ON ad."AttributeNo" = cm.)" +
                    (kind == 6 ? R"("Group")" : R"("Customer Segment")") + invoicePeriod() +
                    " GROUP BY 1 ORDER BY 2 DESC, 1 LIMIT 10";
            break;
        case 8:
            s.ordered = true;
            // Reads the ledger postings and not the invoices, so the figures are credits less
            // debits for each account title of type 6, without a limit on the rows.
            s.sql = R"(SELECT a."Accounttitle" AS "XAxis", )" + PostingSum(d, true) + R"( AS "YAxis")" + PostingSource(d) +
                    Period(R"(t."Date")", from, to, p) + R"( AND c."Accounttype" = 6 GROUP BY a."Accounttitle")" +
                    " ORDER BY 2 DESC, 1";
            break;
        default: break;
    }
    return s;
}

bool ChartRules::Refresh(Connection& db) {
    const ChartStatement s = Statement(type_, kind, db.Kind(), from, to);
    if (s.sql.empty()) return false;
    // Rows are collected in a local list first, so a query that throws halfway leaves the points
    // and total of the last chart in place.
    std::vector<std::pair<std::string, double>> rows;
    for (Recordset rs = db.Query(s.sql, s.params); !rs.Eof(); rs.MoveNext()) {
        std::string label = s.monthly ? MonthName(static_cast<int>(rs["Mo"].IntOr(0))) : rs["XAxis"].TextOr("NA");
        rows.emplace_back(std::move(label), rs["YAxis"].DoubleOr(0));
    }
    if (rows.empty()) return false;
    if (!s.ordered)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return CompareNoCase(a.first, b.first) < 0; });
    points_.clear();
    total_ = 0;
    // The chart and the datasheet hold the value as its two-decimal text, and
    // the total adds those texts' values, so it sums to what the rows show.
    DecimalSum total;
    for (auto& [label, value] : rows) {
        const double shown = Val(FormatNumber(ScaledValue(value, scale), "0.00"));
        points_.push_back({std::move(label), shown});
        // The total adds rounded values: two rows of 1400 in Thousands show 1 and 1 and total 2,
        // although 2800 by itself would round to 3.
        total.Add(shown);
    }
    total_ = total.Total();
    FillDatasheet();
    return true;
}

bool ChartRules::DisplayChart(Connection& db) {
    try {
        if (Refresh(db)) return true;
        ShowMessage("Data not found", Icon::Exclamation);
    } catch (const Error& e) {
        ShowMessage(" " + std::to_string(e.Number()) + " - " + FailureText(e), Icon::Critical);
    } catch (const std::exception& e) {
        ShowMessage(" 0 - " + std::string(e.what()), Icon::Critical);
    }
    return false;
}

void ChartRules::FillDatasheet() {
    const int n = static_cast<int>(points_.size());
    datasheet_.SetMaxCols(2);
    // One row more than there are points, for the Total. Grid rows count from 1 and points_ from
    // 0, hence the i + 1 below.
    datasheet_.SetMaxRows(n + 1);
    GridCellKind value = GridCellKind::Text(12);
    value.alignRight = true;
    datasheet_.SetCellKind(2, kGridAll, value);
    for (int i = 0; i < n; ++i) {
        datasheet_.SetText(1, i + 1, points_[static_cast<size_t>(i)].label, GridModel::Notify::No);
        datasheet_.SetText(2, i + 1, FormatNumber(points_[static_cast<size_t>(i)].value, "0.00"), GridModel::Notify::No);
    }
    datasheet_.SetText(1, n + 1, "Total", GridModel::Notify::No);
    datasheet_.SetText(2, n + 1, FormatNumber(total_, "0.00"), GridModel::Notify::No);
    // The shares depend on the new values and row count, so a refresh has to work them out again.
    if (showPercentage) ShowPercentage(true);
}

// Does not change the showPercentage member, which FillDatasheet reads after a refresh; a caller
// who wants the column to last must set that too. Cutting back to two columns first removes the
// old column, and with on false the work ends there.
void ChartRules::ShowPercentage(bool on) {
    const int rows = datasheet_.MaxRows();
    datasheet_.SetMaxCols(2);
    if (!on || rows == 0) return;
    datasheet_.SetMaxCols(3);
    datasheet_.SetCellKind(3, kGridAll, GridCellKind::Number(2, -1e15, 1e15));
    // A zero total has no shares to show. Zero by zero passes silently;
    // anything else by zero is said as the failure it is.
    if (total_ == 0) {
        if (!points_.empty() && points_.front().value != 0) ShowMessage(" 11 - Division by zero", Icon::Critical);
        return;
    }
    // Stops before the last row, so the Total gets no percentage. A value of 1 in a total of 3
    // gives 3333.33, rounded to 3333 and shown as 33.33; three such rows add up to 99.99, not 100.
    for (int r = 1; r < rows; ++r) {
        const double share = std::nearbyint(points_[static_cast<size_t>(r - 1)].value / total_ * 10000) / 100;
        datasheet_.SetText(3, r, FormatNumber(share, "0.00"), GridModel::Notify::No);
    }
}

}  // namespace veltrano
