/*
 * Recomputes from the open year what the new one should hold, reads what the target really holds,
 * and turns each difference into a line of text. The open bills, orders and stock go through
 * ReadFigures, which makes one keyed map per side, and CompareFigures, which matches the two maps;
 * accounts, row counts and dates are checked directly. Nothing here writes to either database or
 * stops at a first difference: all checks append to one list. The target must be read through the
 * connection that filled it, after the stock is pruned, because the fill is not yet committed.
 */
#include "app/yearend/NewYearProof.h"

#include <cmath>
#include <map>
#include <utility>

#include "common/Numbers.h"
#include "platform/db/Dialect.h"

namespace veltrano::yearend {

namespace {

std::string Amount(double value) { return FormatNumber(value, "0.00"); }
std::string Quantity(double value) { return FormatNumber(value, "0.000000"); }

void Fail(std::vector<std::string>& out, const std::string& what, const std::string& key, const std::string& before,
          const std::string& after) {
    out.push_back("Check failed: " + what + " " + key + ": " + before + " / " + after);
}

// Rows of (key, one or two figures).
using Figures = std::map<std::string, std::pair<double, double>>;

// The last two columns of the query are the figures and whatever stands before them is joined with
// "/" into the key, so a query with one figure must select a constant 0 as its second. A NULL key
// part reads as empty text. A key that comes twice keeps only its last row, so the key columns
// must identify a row.
Figures ReadFigures(const Side& side, const std::string& sql) {
    Figures out;
    Recordset rs = side.db->Query(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string key;
        const int keys = rs.FieldCount() - 2;
        for (int i = 0; i < keys; ++i) key += (i ? "/" : "") + rs.Field(i).TextOr("");
        out[key] = {rs.Field(keys).DoubleOr(0), rs.Field(keys + 1).DoubleOr(0)};
    }
    return out;
}

// Compares two maps; `same` decides on one key's figures.
template <typename Same, typename Show>
void CompareFigures(std::vector<std::string>& out, const std::string& what, const Figures& before,
                    const Figures& after, Same same, Show show) {
    // The first pass reports keys that are missing or differ, the second only keys the new year
    // has in excess, so no key is reported twice.
    for (const auto& [key, figures] : before) {
        auto found = after.find(key);
        if (found == after.end()) {
            Fail(out, what, key, show(figures), "missing");
        } else if (!same(figures, found->second)) {
            Fail(out, what, key, show(figures), show(found->second));
        }
    }
    for (const auto& [key, figures] : after) {
        if (!before.count(key)) Fail(out, what, key, "missing", show(figures));
    }
}

void ProveAccounts(const Sides& sides, std::vector<std::string>& out) {
    const Openings openings = OpeningsOf(sides.source);
    Recordset rs = sides.target.db->Query(
        "SELECT " + Dialect::QuoteIdentifier("Accountcode") + ", " + Dialect::QuoteIdentifier("Openingbal") + ", " +
        Dialect::QuoteIdentifier("Obcrdr") + ", " + Dialect::QuoteIdentifier("Closingbal") + ", " +
        Dialect::QuoteIdentifier("Cbcrdr") + ", " + Dialect::QuoteIdentifier("Turnovercr") + ", " +
        Dialect::QuoteIdentifier("Turnoverdr") + " FROM " + sides.target.Table("AccountMaster"));
    std::map<std::string, bool> seen;
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string code = rs.Field(0).TextOr("");
        seen[code] = true;
        // The opening is stored as an amount with a credit flag, while the rule's figure is signed
        // with credit positive: 250 with the flag false becomes -250. A NULL flag counts as
        // credit.
        const double opening = (rs.Field(2).BoolOr(true) ? 1 : -1) * rs.Field(1).DoubleOr(0);
        const double closing = rs.Field(3).DoubleOr(0);
        auto rule = openings.byAccount.find(code);
        // An account the rule does not know has no figure to compare with, so its other checks are
        // skipped.
        if (rule == openings.byAccount.end()) {
            Fail(out, "account", code, "missing", Amount(opening));
            continue;
        }
        if (CompareAmounts(opening, rule->second) != 0) Fail(out, "account opening", code, Amount(rule->second), Amount(opening));
        // The closing is read with its own sign, and its flag must agree with that sign: -250
        // needs the flag false. At nil either flag passes, since zero has no side.
        if (CompareAmounts(closing, opening) != 0 || (closing != 0 && rs.Field(4).BoolOr(true) != (closing > 0))) {
            Fail(out, "account closing", code, Amount(opening), Amount(closing));
        }
        if (rs.Field(5).DoubleOr(0) != 0 || rs.Field(6).DoubleOr(0) != 0) {
            Fail(out, "account turnover", code, "0.00", Amount(rs.Field(5).DoubleOr(0) + rs.Field(6).DoubleOr(0)));
        }
    }
    // The loop above sees only accounts present in the target; this one finds those the rule opens
    // but the target lacks.
    for (const auto& [code, figure] : openings.byAccount) {
        if (!seen.count(code)) Fail(out, "account", code, Amount(figure), "missing");
    }
}

// Per party: how many open documents and what they still owe.
void ProveOpenDocuments(const Sides& sides, const char* table, const char* paid, const std::string& openCondition,
                        const std::string& what, std::vector<std::string>& out) {
    // Only the source is filtered: the target should hold nothing but open documents, so a settled
    // one carried over shows up as a wrong count. A document of 1000 with 400 paid adds 600. The
    // condition passed in must be built for the alias d used here.
    auto sql = [&](const Side& side, bool onlyOpen) {
        return "SELECT COALESCE(d." + Dialect::QuoteIdentifier("PartyCode") + ", ''), COUNT(*), " +
               Dialect(*side.db).SumAmount("COALESCE(d." + Dialect::QuoteIdentifier("Total") + ", 0) - COALESCE(d." +
                                           Dialect::QuoteIdentifier(paid) + ", 0)") +
               " FROM " + side.Table(table) + " d" + (onlyOpen ? " WHERE " + openCondition : std::string()) +
               " GROUP BY COALESCE(d." + Dialect::QuoteIdentifier("PartyCode") + ", '')";
    };
    CompareFigures(
        out, what, ReadFigures(sides.source, sql(sides.source, true)), ReadFigures(sides.target, sql(sides.target, false)),
        [](auto a, auto b) { return a.first == b.first && CompareAmounts(a.second, b.second) == 0; },
        [](auto f) { return NumberText(f.first) + " for " + Amount(f.second); });
}

bool SameQuantity(double a, double b) { return std::fabs(a - b) < kQuantityTolerance; }

void ProvePendingOrders(const Sides& sides, std::vector<std::string>& out) {
    // Here too the target is read unfiltered, so a line of an order no longer pending is reported
    // as an extra key.
    auto sql = [&](const Side& side, bool onlyPending) {
        std::string where;
        if (onlyPending) where = " WHERE i." + Dialect::QuoteIdentifier("POId") + " IN (" + PendingOrderIds(side) + ")";
        return "SELECT i." + Dialect::QuoteIdentifier("POId") + ", i." + Dialect::QuoteIdentifier("POItemId") +
               ", COALESCE(i." + Dialect::QuoteIdentifier("Quantity") + ", 0), 0 FROM " + side.Table("POItem") + " i" +
               where;
    };
    CompareFigures(
        out, "order line", ReadFigures(sides.source, sql(sides.source, true)),
        ReadFigures(sides.target, sql(sides.target, false)),
        [](auto a, auto b) { return SameQuantity(a.first, b.first); }, [](auto f) { return Quantity(f.first); });
}

void ProveStock(const Sides& sides, std::vector<std::string>& out) {
    // Balances within the tolerance of zero are left out on both sides, so a nil row in one year
    // matches no row at all in the other.
    auto byKind = [&](const Side& side) {
        return ReadFigures(side, "SELECT " + Dialect::QuoteIdentifier("ItemCode") + ", " +
                                     Dialect::QuoteIdentifier("Consignee") + ", " + Dialect::QuoteIdentifier("RGType") +
                                     ", " + Dialect::QuoteIdentifier("BalanceQty") + ", 0 FROM " +
                                     side.Table("OverallStockWithRGNonRGBrkup") + " WHERE ABS(" +
                                     Dialect::QuoteIdentifier("BalanceQty") + ") >= " + kQuantityToleranceText);
    };
    // What is compared is the quantity left in the lot, not its two parts: 10 received with 4 sold
    // matches 6 received with none sold.
    auto byLot = [&](const Side& side) {
        return ReadFigures(
            side, "SELECT " + Dialect::QuoteIdentifier("StockLotId") + ", " + Dialect::QuoteIdentifier("QtyRcd") +
                      " - COALESCE(" + Dialect::QuoteIdentifier("QtySold") + ", 0), 0 FROM " +
                      side.Table("OverallStockLot") + " WHERE ABS(" + Dialect::QuoteIdentifier("QtyRcd") +
                      " - COALESCE(" + Dialect::QuoteIdentifier("QtySold") + ", 0)) >= " + kQuantityToleranceText);
    };
    auto same = [](auto a, auto b) { return SameQuantity(a.first, b.first); };
    auto show = [](auto f) { return Quantity(f.first); };
    CompareFigures(out, "stock", byKind(sides.source), byKind(sides.target), same, show);
    CompareFigures(out, "lot", byLot(sides.source), byLot(sides.target), same, show);
}

// Only the number of rows is compared; a changed value inside a row does not show here.
void ProveCounts(const Sides& sides, std::vector<std::string>& out) {
    for (const std::string& table : WholeTables()) {
        const std::string sql = "SELECT COUNT(*) FROM ";
        const std::int64_t before = sides.source.db->Scalar(sql + sides.source.Table(table)).AsInt();
        const std::int64_t after = sides.target.db->Scalar(sql + sides.target.Table(table)).AsInt();
        if (before != after) Fail(out, "rows of", table, std::to_string(before), std::to_string(after));
    }
}

void ProveDates(const Sides& sides, const Date& from, const Date& to, std::vector<std::string>& out) {
    Recordset rs =
        sides.target.db->Query("SELECT " + Dialect::QuoteIdentifier("financialyearfrom") + ", " +
                               Dialect::QuoteIdentifier("financialyearto") + " FROM " + sides.target.Table("Par"));
    const SqlDate wantFrom = SqlDate::Ymd(from.Year(), from.Month(), from.Day());
    const SqlDate wantTo = SqlDate::Ymd(to.Year(), to.Month(), to.Day());
    // An empty table would pass the loop below without a single comparison, so it is reported on
    // its own.
    if (rs.Eof()) Fail(out, "parameters", "Par", "1 row", "none");
    for (; !rs.Eof(); rs.MoveNext()) {
        const SqlDate a = rs.Field(0).IsNull() ? SqlDate{} : rs.Field(0).AsDate();
        const SqlDate b = rs.Field(1).IsNull() ? SqlDate{} : rs.Field(1).AsDate();
        if (!(a.year == wantFrom.year && a.month == wantFrom.month && a.day == wantFrom.day &&
              b.year == wantTo.year && b.month == wantTo.month && b.day == wantTo.day)) {
            Fail(out, "year", "Par", wantFrom.Iso() + " - " + wantTo.Iso(), a.Iso() + " - " + b.Iso());
        }
    }
}

}  // namespace

// An empty result means the new year passed; the caller throws on anything else, before its
// commit.
std::vector<std::string> ProveNewYear(const Sides& sides, const Date& from, const Date& to) {
    std::vector<std::string> out;
    ProveAccounts(sides, out);
    ProveOpenDocuments(sides, "InvoiceHeader", "AmountReceived", OpenInvoiceCondition(sides.source, "d"), "invoices of party", out);
    ProveOpenDocuments(sides, "PurchaseHeader", "AmountPaid", OpenBillCondition(sides.source, "d"), "bills of party", out);
    ProvePendingOrders(sides, out);
    ProveStock(sides, out);
    ProveCounts(sides, out);
    ProveDates(sides, from, to, out);
    return out;
}

}  // namespace veltrano::yearend
