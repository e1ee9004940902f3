#include "app/reports/LedgerNotes.h"

#include <cstdlib>

#include "app/reports/AccountsFrame.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {

namespace {

using Paise = std::int64_t;

std::string Q(std::string_view name) { return Dialect::QuoteIdentifier(name); }

Paise PaiseOf(const Value& v) { return v.IsNull() ? 0 : v.AsInt(); }

SqlDate DayAfter(const Date& day) {
    const Date next = day.DateOnly().AddDays(1);
    return SqlDate::Ymd(next.Year(), next.Month(), next.Day());
}

// A set of accounts as a sub-select with its values, for "x IN (...)".
struct AccountSet {
    std::string sql;
    Params params;

    std::string In(std::string_view column, Params& into) const {
        into.insert(into.end(), params.begin(), params.end());
        return std::string(column) + " IN (" + sql + ")";
    }
};

// The accounts a bills report over its view lists: those of its side of
// the chart (debit categories for the receivables, credit for the
// payables) but cash, as the criteria narrow them, that are parties (type
// 3) or have an open bill.
AccountSet PartiesOf(const PartiesNoteCriteria& c, std::string_view view) {
    AccountSet s;
    s.sql = "SELECT a." + Q("Accountcode") + " FROM " + Q("AccountMaster") + " a JOIN " + Q("CategoryMaster") +
            " cm ON cm." + Q("Categorycode") + " = a." + Q("Categorycode") + " AND cm." + Q("Subcategorycode") +
            " = a." + Q("Subcategorycode") + " LEFT JOIN " + Q("CustomerMaster") + " cu ON cu." + Q("accountcode") +
            " = a." + Q("Accountcode") + " WHERE cm." + Q("Accounttype") + " <> 4 AND cm." + Q("Crdr") +
            (c.payables ? " = 0" : " <> 0") + " AND (cm." + Q("Accounttype") + " = 3 OR EXISTS (SELECT 1 FROM " +
            Q(view) + " v WHERE v." + Q("AccountCode") + " = a." + Q("Accountcode") + "))";
    if (!c.account.empty()) {
        s.sql += " AND a." + Q("Accountcode") + " = ?";
        s.params.push_back(Value(c.account));
    }
    if (c.group) {
        s.sql += " AND cu." + Q("Group") + " = ?";
        s.params.emplace_back(*c.group);
    }
    if (!c.regions.empty()) {
        s.sql += " AND cu." + Q("Region") + " IN (";
        for (std::size_t i = 0; i < c.regions.size(); ++i) {
            s.sql += i ? ", ?" : "?";
            s.params.emplace_back(c.regions[i]);
        }
        s.sql += ")";
    }
    return s;
}

// The same set narrowed to accounts that are not parties (type 3).
AccountSet NotParties(const AccountSet& all) {
    AccountSet s = all;
    s.sql = "SELECT n." + Q("Accountcode") + " FROM " + Q("AccountMaster") + " n JOIN " + Q("CategoryMaster") +
            " ncm ON ncm." + Q("Categorycode") + " = n." + Q("Categorycode") + " AND ncm." + Q("Subcategorycode") +
            " = n." + Q("Subcategorycode") + " WHERE ncm." + Q("Accounttype") + " <> 3 AND n." + Q("Accountcode") +
            " IN (" + all.sql + ")";
    return s;
}

Paise Sum(Connection& db, const std::string& sql, const Params& params) { return PaiseOf(db.Scalar(sql, params)); }

// Debit positive: a credit row's amount negated.
std::string Signed(std::string_view creditFlag, std::string_view amount) {
    return "CASE WHEN " + std::string(creditFlag) + " THEN -" + std::string(amount) + " ELSE " + std::string(amount) +
           " END";
}

Paise OpeningOf(Connection& db, const AccountSet& accounts) {
    Params p;
    return Sum(db,
               "SELECT " + Dialect(db).SumPaise(Signed("a.\"Obcrdr\"", "a.\"Openingbal\"")) + " FROM " +
                   Q("AccountMaster") + " a WHERE " + accounts.In("a.\"Accountcode\"", p),
               p);
}

Paise PostedOn(Connection& db, const AccountSet& accounts) {
    const Dialect d(db);
    Params p;
    return Sum(db,
               "SELECT " + d.SumPaise(Signed("t.\"Crdr\"", "t.\"Amount\"")) + " FROM " + Q(d.PostingTable()) +
                   " t WHERE " + accounts.In("t.\"Accountno\"", p),
               p);
}

// The voucher lines on the accounts that settle a bill (`settling`) or
// none, debit positive; with `priorBills` only those settling a bill of an
// earlier year.
Paise VoucherLines(Connection& db, const AccountSet& accounts, bool settling, int yearCode, bool priorBills) {
    const Dialect d(db);
    Paise sum = 0;
    const char* const kinds = "('S', 'P', 'C', 'D')";
    struct Lines {
        const char *table, *account, *credit, *kind, *billYear;
    };
    for (const Lines& l : {Lines{"CashDetail", "AccountNo", "CrDr", "TransType", "PVoucherYear"},
                           Lines{"JournalDetail", "accountNo", "Crdr", "TrnType", "PVYear"}}) {
        Params p;
        std::string sql = "SELECT " + d.SumPaise(Signed("x." + Q(l.credit), "x.\"Amount\"")) + " FROM " + Q(l.table) +
                          " x WHERE " + accounts.In("x." + Q(l.account), p) + " AND COALESCE(x." + Q(l.kind) +
                          ", '') " + (settling ? "IN " : "NOT IN ") + kinds;
        if (priorBills) {
            sql += " AND x." + Q(l.billYear) + " < ?";
            p.push_back(Value(yearCode));
        }
        sum += Sum(db, sql, p);
    }
    if (settling) {
        // A note's rows that settle a sales invoice or a purchase bill, on
        // the note's side.
        Params p;
        std::string sql = "SELECT " + d.SumPaise(Signed("n.\"CrDr\"", "r.\"Amount\"")) + " FROM " + Q("CrDrNoteDtl") +
                          " r JOIN " + Q("CrDrNoteHdr") +
                          " n ON n.\"VoucherNo\" = r.\"VoucherNo\" AND n.\"Year\" = r.\"Year\" WHERE " +
                          accounts.In("n.\"AccountCode\"", p) + " AND COALESCE(r.\"SorP\", '') IN ('S', 'P')";
        if (priorBills) {
            sql += " AND r.\"PVYear\" < ?";
            p.push_back(Value(yearCode));
        }
        sum += Sum(db, sql, p);
    }
    return sum;
}

// What the year's bills of the accounts came to as bills, debit positive:
// sales invoices, purchase bills negative, and what each note left open to
// settle (its rows on account).
Paise YearBills(Connection& db, const AccountSet& accounts, int yearCode) {
    const Dialect d(db);
    Paise sum = 0;
    const auto of = [&](const char* table, const char* party, const std::string& amount) {
        Params p;
        const std::string sql = "SELECT " + d.SumPaise(amount) + " FROM " + Q(table) + " x WHERE " +
                                accounts.In("x." + Q(party), p) + " AND x.\"Year\" = ?";
        p.push_back(Value(yearCode));
        return Sum(db, sql, p);
    };
    sum += of("InvoiceHeader", "PartyCode", "COALESCE(x.\"Total\", 0)");
    sum -= of("PurchaseHeader", "PartyCode", "COALESCE(x.\"Total\", 0)");
    sum += of("CrDrNoteHdr", "AccountCode", Signed("x.\"CrDr\"", "x.\"AdjustableAmt\""));
    return sum;
}

std::string ShownDay(const Date& day) { return FormatDate(day, "dd/MM/yyyy"); }

}  // namespace

std::string LedgerAmountText(std::int64_t paise) {
    if (paise == 0) return "0.00";
    const std::int64_t whole = paise < 0 ? -paise : paise;
    return FormatNumber(static_cast<double>(whole) / 100, "#,##0.00") + (paise > 0 ? " Dr" : " Cr");
}

void AddLedgerNote(std::vector<FormulaSlot>& formulas, const LedgerNote& note) {
    LedgerNote lines = note;
    if (lines.size() > static_cast<std::size_t>(kLedgerNoteLines)) {
        const std::string last = lines.back();
        lines.resize(kLedgerNoteLines - 1);
        lines.push_back(last);
    }
    for (int i = 0; i < kLedgerNoteLines; ++i) {
        const std::string text = i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : "";
        formulas.push_back({"note" + std::to_string(i + 1), kLedgerNoteFirstSlot + i, FormulaString(text)});
    }
}

LedgerNote PartiesLedgerNote(Connection& db, const PartiesNoteCriteria& c) {
    if (c.billsOnly)
        return {"Only some bills of each party are listed (a broker, sales man, period or amount was chosen): "
                "the ledger is not compared."};
    const std::string view = c.payables ? "AccPybl" : "AccRcbl";
    const AccountSet accounts = PartiesOf(c, view);
    const Dialect d(db);
    // The view's items of those accounts, debit positive: those the report
    // lists, those it leaves out for their date, and the bills of earlier
    // years.
    const std::string pending = c.payables ? "-v.\"PendingAmount\"" : "v.\"PendingAmount\"";
    const std::string dated = std::string("v.") + Q(c.dueBasis ? "DueDate" : "InvoiceDate") + " < ?";
    Params p{Value(DayAfter(c.upto)), Value(c.yearCode)};
    const std::string sql = "SELECT CASE WHEN " + dated + " THEN 1 ELSE 0 END AS listed, CASE WHEN v.\"Year\" < ? AND "
                            "v.\"RowKind\" IN ('B', 'D', 'P', 'C') THEN 1 ELSE 0 END AS prior, " +
                            d.SumPaise(pending) + " AS amount FROM " + Q(view) + " v WHERE " +
                            accounts.In("v.\"AccountCode\"", p) + " GROUP BY 1, 2";
    Recordset items = db.Query(sql, p);
    Paise listed = 0, later = 0, prior = 0;
    for (; !items.Eof(); items.MoveNext()) {
        const Paise amount = PaiseOf(items["amount"]);
        (items["listed"].IntOr(0) ? listed : later) += amount;
        if (items["prior"].IntOr(0)) prior += amount;
    }

    const Paise opening = OpeningOf(db, accounts);
    const Paise posted = PostedOn(db, accounts);
    const Paise ledger = opening + posted;
    const Paise settlingPrior = VoucherLines(db, accounts, true, c.yearCode, true);
    const Paise settling = VoucherLines(db, accounts, true, c.yearCode, false);
    const Paise unsettled = VoucherLines(db, accounts, false, c.yearCode, false);
    const AccountSet others = NotParties(accounts);
    const Paise othersUnsettled = VoucherLines(db, others, false, c.yearCode, false);
    // An opening balance stands for the earlier years' bills as they were
    // when the year began: the bills still open now, and what this year's
    // vouchers set against them since.
    const Paise unbilledOpening = opening - prior + settlingPrior;
    const Paise unmatched = posted - YearBills(db, accounts, c.yearCode) - settling - unsettled;
    const Paise unaccounted = ledger - listed - later - unbilledOpening - othersUnsettled - unmatched;

    LedgerNote note{"Ledger balance of the accounts listed: " + LedgerAmountText(ledger)};
    const auto leftOut = [&](const std::string& what, Paise amount) {
        if (amount != 0) note.push_back("Not listed above: " + what + ": " + LedgerAmountText(amount));
    };
    leftOut(std::string(c.dueBasis ? "items falling due after " : "items dated after ") + ShownDay(c.upto), later);
    leftOut("opening balances not entered bill by bill", unbilledOpening);
    leftOut("voucher lines set against no bill on accounts that are not parties", othersUnsettled);
    leftOut("postings that match no bill or voucher line", unmatched);
    if (unaccounted != 0)
        note.push_back("Not accounted for by any bill or entry: " + LedgerAmountText(unaccounted));
    return note;
}

}  // namespace veltrano
