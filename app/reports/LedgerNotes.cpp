#include "app/reports/LedgerNotes.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "app/reports/AccountsFrame.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {

namespace {

using Paise = std::int64_t;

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

// The rows of an older on-account layout: the bills and notes, as a
// condition on the open item "v"; its voucher lines are shown apart.
constexpr const char* kBillRows = "v.\"RowKind\" IN ('B', 'D', 'P', 'C')";

// The accounts a bills report over its view lists: those of its side of
// the chart (debit categories for the receivables, credit for the
// payables) but cash, as the criteria narrow them, that are parties (type
// 3) or have an open bill.
AccountSet PartiesOf(const PartiesNoteCriteria& c, std::string_view view) {
    AccountSet s;
    s.sql = "SELECT a." + Dialect::QuoteIdentifier("Accountcode") + " FROM " +
            Dialect::QuoteIdentifier("AccountMaster") + " a JOIN " + Dialect::QuoteIdentifier("CategoryMaster") +
            " cm ON cm." + Dialect::QuoteIdentifier("Categorycode") + " = a." +
            Dialect::QuoteIdentifier("Categorycode") + " AND cm." + Dialect::QuoteIdentifier("Subcategorycode") +
            " = a." + Dialect::QuoteIdentifier("Subcategorycode") + " LEFT JOIN " +
            Dialect::QuoteIdentifier("CustomerMaster") + " cu ON cu." + Dialect::QuoteIdentifier("accountcode") +
            " = a." + Dialect::QuoteIdentifier("Accountcode") + " WHERE cm." + Dialect::QuoteIdentifier("Accounttype") +
            " <> 4";
    s.sql += " AND cm." + Dialect::QuoteIdentifier("Crdr") + (c.payables ? " = 0" : " <> 0") + " AND (cm." +
             Dialect::QuoteIdentifier("Accounttype") + " = 3 OR EXISTS (SELECT 1 FROM " +
             Dialect::QuoteIdentifier(view) + " v WHERE v." + Dialect::QuoteIdentifier("AccountCode") + " = a." +
             Dialect::QuoteIdentifier("Accountcode") + "))";
    if (!c.account.empty()) {
        s.sql += " AND a." + Dialect::QuoteIdentifier("Accountcode") + " = ?";
        s.params.push_back(Value(c.account));
    }
    if (c.group) {
        s.sql += " AND cu." + Dialect::QuoteIdentifier("Group") + " = ?";
        s.params.emplace_back(*c.group);
    }
    if (!c.regions.empty()) {
        s.sql += " AND cu." + Dialect::QuoteIdentifier("Region") + " IN (";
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
    s.sql = "SELECT n." + Dialect::QuoteIdentifier("Accountcode") + " FROM " +
            Dialect::QuoteIdentifier("AccountMaster") + " n JOIN " + Dialect::QuoteIdentifier("CategoryMaster") +
            " ncm ON ncm." + Dialect::QuoteIdentifier("Categorycode") + " = n." +
            Dialect::QuoteIdentifier("Categorycode") + " AND ncm." + Dialect::QuoteIdentifier("Subcategorycode") +
            " = n." + Dialect::QuoteIdentifier("Subcategorycode") + " WHERE ncm." +
            Dialect::QuoteIdentifier("Accounttype") + " <> 3 AND n." + Dialect::QuoteIdentifier("Accountcode") +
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
                   Dialect::QuoteIdentifier("AccountMaster") + " a WHERE " + accounts.In("a.\"Accountcode\"", p),
               p);
}

Paise PostedOn(Connection& db, const AccountSet& accounts) {
    const Dialect d(db);
    Params p;
    return Sum(db,
               "SELECT " + d.SumPaise(Signed("t.\"Crdr\"", "t.\"Amount\"")) + " FROM " +
                   Dialect::QuoteIdentifier(d.PostingTable()) + " t WHERE " + accounts.In("t.\"Accountno\"", p),
               p);
}

// The voucher lines on the accounts that settle a bill (`settling`) or
// none, debit positive; with `priorBills` only those settling a bill of an
// earlier year. A bank line of an earlier year, dated before the year's
// first day, stands here only to be reconciled: it posted nothing here, and
// the open items leave it out as well.
Paise VoucherLines(Connection& db, const AccountSet& accounts, bool settling, int yearCode, bool priorBills) {
    const Dialect d(db);
    const Value yearStart = db.Scalar("SELECT MIN(\"financialyearfrom\") FROM " + Dialect::QuoteIdentifier("Par"));
    Paise sum = 0;
    const char* const kinds = "('S', 'P', 'C', 'D')";
    struct Lines {
        const char *table, *account, *credit, *kind, *billYear;
    };
    for (const Lines& l : {Lines{"CashDetail", "AccountNo", "CrDr", "TransType", "PVoucherYear"},
                           Lines{"JournalDetail", "accountNo", "Crdr", "TrnType", "PVYear"}}) {
        Params p;
        std::string sql = "SELECT " + d.SumPaise(Signed("x." + Dialect::QuoteIdentifier(l.credit), "x.\"Amount\"")) +
                          " FROM " + Dialect::QuoteIdentifier(l.table) + " x WHERE " +
                          accounts.In("x." + Dialect::QuoteIdentifier(l.account), p) + " AND COALESCE(x." +
                          Dialect::QuoteIdentifier(l.kind) + ", '') " + (settling ? "IN " : "NOT IN ") + kinds;
        if (priorBills) {
            sql += " AND x." + Dialect::QuoteIdentifier(l.billYear) + " < ?";
            p.push_back(Value(yearCode));
        }
        if (std::string_view(l.table) == "CashDetail" && !yearStart.IsNull()) {
            sql += " AND (x.\"VoucherDate\" IS NULL OR x.\"VoucherDate\" >= ?)";
            p.push_back(yearStart);
        }
        sum += Sum(db, sql, p);
    }
    if (settling) {
        // A note's rows that settle a sales invoice or a purchase bill, on
        // the note's side.
        Params p;
        std::string sql = "SELECT " + d.SumPaise(Signed("n.\"CrDr\"", "r.\"Amount\"")) + " FROM " +
                          Dialect::QuoteIdentifier("CrDrNoteDtl") + " r JOIN " +
                          Dialect::QuoteIdentifier("CrDrNoteHdr") +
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

// What this year's returns of the accounts took off bills of earlier years,
// debit positive (taken off an invoice as a receipt would be, off a
// purchase bill as a payment): no posting, but the bill was open for it when
// the year began, as it was for a voucher line set against it since.
Paise ReturnsOnPriorBills(Connection& db, const AccountSet& accounts, int yearCode) {
    Paise sum = 0;
    for (const auto& [kind, table, number, sign] :
         {std::tuple{"S", "InvoiceHeader", "InvoiceNo", "-"}, std::tuple{"P", "PurchaseHeader", "PNumber", ""}}) {
        Params p{Value(std::string(kind)), Value(yearCode)};
        const std::string sql = "SELECT " + Dialect(db).SumPaise(std::string(sign) + "r.\"Amount\"") + " FROM " +
                                Dialect::QuoteIdentifier("ReturnSetOff") + " r JOIN " +
                                Dialect::QuoteIdentifier(table) + " b ON b." + Dialect::QuoteIdentifier(number) +
                                " = r.\"BillNo\" AND b.\"Year\" = r.\"BillYear\" WHERE r.\"BillKind\" = ? AND"
                                " r.\"BillYear\" < ? AND " +
                                accounts.In("b.\"PartyCode\"", p);
        sum += Sum(db, sql, p);
    }
    return sum;
}

// What the earlier years' advances of the accounts have since been set
// against this year's bills, debit positive: the opening carried them as
// advances, the bills now count them as received.
Paise AdvancesOnYearBills(Connection& db, const AccountSet& accounts, int yearCode) {
    Params p;
    const std::string sql = "SELECT " + Dialect(db).SumPaise(Signed("x.\"CrDr\"", "x.\"Amount\"")) + " FROM " +
                            Dialect::QuoteIdentifier("Advances") + " x WHERE " + accounts.In("x.\"AccountNo\"", p) +
                            " AND COALESCE(x.\"TransType\", '') IN ('S', 'P', 'C', 'D') AND x.\"PVoucherYear\" >= ?";
    p.push_back(Value(yearCode));
    return Sum(db, sql, p);
}

// What the year's bills of the accounts came to as bills, debit positive:
// sales invoices, purchase bills negative, and what each note left open to
// settle (its rows on account).
Paise YearBills(Connection& db, const AccountSet& accounts, int yearCode) {
    const Dialect d(db);
    Paise sum = 0;
    const auto of = [&](const char* table, const char* party, const std::string& amount) {
        Params p;
        const std::string sql = "SELECT " + d.SumPaise(amount) + " FROM " + Dialect::QuoteIdentifier(table) +
                                " x WHERE " + accounts.In("x." + Dialect::QuoteIdentifier(party), p) +
                                " AND x.\"Year\" = ?";
        p.push_back(Value(yearCode));
        return Sum(db, sql, p);
    };
    sum += of("InvoiceHeader", "PartyCode", "COALESCE(x.\"Total\", 0)");
    sum -= of("PurchaseHeader", "PartyCode", "COALESCE(x.\"Total\", 0)");
    sum += of("CrDrNoteHdr", "AccountCode", Signed("x.\"CrDr\"", "x.\"AdjustableAmt\""));
    return sum;
}

std::string ShownDay(const Date& day) { return FormatDate(day, "dd/MM/yyyy"); }

// An amount rounded to paise on either engine: the server rounds to places
// only a numeric, not a double.
std::string RoundedToPaise(const Dialect& d, const std::string& amount) {
    return d.Kind() == DbKind::Server ? "round((" + amount + ")::numeric, 2)::double precision"
                                      : "ROUND(" + amount + ", 2)";
}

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
    // The items of those accounts, debit positive: those the report lists,
    // those it leaves out for their date, those an older on-account layout
    // shows apart, and the bills and advances of earlier years (which the
    // opening balance carries).
    const std::string pending = c.payables ? "-v.\"PendingAmount\"" : std::string("v.\"PendingAmount\"");
    const std::string dated =
        std::string("v.") + Dialect::QuoteIdentifier(c.dueBasis ? "DueDate" : "InvoiceDate") + " < ?";
    const std::string shown = c.linesApart ? std::string(kBillRows) : std::string("1 = 1");
    Params p{Value(DayAfter(c.upto)), Value(c.yearCode)};
    const std::string sql = "SELECT CASE WHEN NOT (" + shown + ") THEN 2 WHEN " + dated +
                            " THEN 1 ELSE 0 END AS listed, CASE WHEN v.\"Year\" < ? AND "
                            "v.\"RowKind\" IN ('B', 'D', 'P', 'C', 'A') THEN 1 ELSE 0 END AS prior, " +
                            d.SumPaise(pending) + " AS amount FROM " + Dialect::QuoteIdentifier(view) + " v WHERE " +
                            accounts.In("v.\"AccountCode\"", p) + " GROUP BY 1, 2";
    Recordset items = db.Query(sql, p);
    Paise listed = 0, later = 0, elsewhere = 0, prior = 0;
    for (; !items.Eof(); items.MoveNext()) {
        const Paise amount = PaiseOf(items["amount"]);
        const std::int64_t where = items["listed"].IntOr(0);
        (where == 2 ? elsewhere : where == 1 ? listed : later) += amount;
        if (items["prior"].IntOr(0)) prior += amount;
    }

    const Paise opening = OpeningOf(db, accounts);
    const Paise posted = PostedOn(db, accounts);
    const Paise ledger = opening + posted;
    const Paise settlingPrior =
        VoucherLines(db, accounts, true, c.yearCode, true) + ReturnsOnPriorBills(db, accounts, c.yearCode);
    const Paise settling = VoucherLines(db, accounts, true, c.yearCode, false);
    const Paise unsettled = VoucherLines(db, accounts, false, c.yearCode, false);
    // The lines the views leave out: those of accounts that are not parties.
    const Paise othersUnsettled = VoucherLines(db, NotParties(accounts), false, c.yearCode, false);
    // An opening balance stands for the earlier years' bills and advances
    // as they were when the year began: those still open now, what this
    // year's vouchers set against the bills since, and what the advances
    // were set against of this year's bills.
    const Paise unbilledOpening = opening - prior + settlingPrior - AdvancesOnYearBills(db, accounts, c.yearCode);
    const Paise unmatched = posted - YearBills(db, accounts, c.yearCode) - settling - unsettled;
    const Paise unaccounted = ledger - listed - later - elsewhere - unbilledOpening - othersUnsettled - unmatched;

    LedgerNote note{"Ledger balance of the accounts listed: " + LedgerAmountText(ledger)};
    const auto leftOut = [&](const std::string& what, Paise amount) {
        if (amount != 0) note.push_back("Not listed above: " + what + ": " + LedgerAmountText(amount));
    };
    leftOut(std::string(c.dueBasis ? "items falling due after " : "items dated after ") + ShownDay(c.upto), later);
    leftOut("opening balances not entered bill by bill", unbilledOpening);
    leftOut("voucher lines set against no bill on accounts that are not parties", othersUnsettled);
    leftOut(std::string("voucher lines set against no bill, listed in Bills ") +
                (c.payables ? "Payable" : "Receivable") + " On Account",
            elsewhere);
    leftOut("postings that match no bill or voucher line", unmatched);
    if (unaccounted != 0)
        note.push_back("Not accounted for by any bill or entry: " + LedgerAmountText(unaccounted));
    return note;
}

namespace {

// The kinds of posting by their type letter, as a note names them: each
// side's documents with their own returns (a purchase return posts as "U",
// a sales return as "T").
std::string PostingKind(const std::string& type) {
    if (type == "S" || type == "T") return "sales invoices and returns not listed";
    if (type == "P" || type == "U") return "purchase bills and returns not listed";
    if (type == "B") return "cash and bank vouchers";
    if (type == "J") return "journal vouchers";
    if (type == "C" || type == "D") return "credit and debit notes not listed";
    return "other entries (" + type + ")";
}

// The postings on a set of accounts in a period, credit positive: all of
// them, and by kind those the listed documents did not make.
struct PostingSplit {
    Paise total = 0;
    std::vector<std::pair<std::string, Paise>> others;
};

// The codes of a sub-select of accounts with its values, each once, in order.
std::vector<Value> CodesIn(Connection& db, const std::string& accounts, const Params& params) {
    std::vector<Value> codes;
    for (Recordset rs = db.Query("SELECT DISTINCT x.code FROM (" + accounts + ") x ORDER BY 1", params); !rs.Eof();
         rs.MoveNext())
        codes.push_back(rs.Field(0));
    return codes;
}

// `accounts` is a sub-select of account codes with its values; `listed` a
// sub-select of the postings' keys the listed documents made ("No", "Yr",
// "Kind": voucher number, year and posting type) with its values.
PostingSplit SplitPostings(Connection& db, const std::string& accounts, const Params& accountParams,
                           const Value& first, const Value& end, const std::string& listed,
                           const Params& listedParams) {
    // The few accounts are read first and named by value, so that their
    // postings are reached through the account's index: left a sub-select,
    // the server walked the whole index for the period, every account's.
    Params codes;
    for (const Value& code : CodesIn(db, accounts, accountParams))
        if (!code.IsNull()) codes.push_back(code);
    PostingSplit out;
    if (codes.empty()) return out;
    const Dialect d(db);
    std::string marks;
    for (size_t i = 0; i < codes.size(); ++i) marks += i ? ", ?" : "?";
    const std::string amount = d.SumPaise(Signed("NOT t.\"Crdr\"", "t.\"Amount\"")) + " AS amount";
    const std::string posted =
        "t.\"Accountno\" IN (" + marks + ") AND t.\"Date\" >= ? AND t.\"Date\" < ? GROUP BY t.\"Type\" ORDER BY 1";
    Params period = codes;
    period.push_back(first);
    period.push_back(end);
    // What the listed documents posted to the accounts is read from their
    // keys, each key once, each posting by the postings' own key: the
    // documents lead and the postings follow, whatever the engine guesses of
    // their sizes. A test of each posting against the keys had the server
    // cost the documents once for every posting, and a join of the keys to
    // every posting had the file engine, once it held figures of the books,
    // read every key for every posting: both grow with the square of the
    // books.
    // The file engine's planner, without figures of the books (the program
    // keeps none), would reach each key's postings through the accounts'
    // index, every posting of the period again for every key: a leading "+"
    // keeps it to the postings' key, the column's collation kept.
    const std::string notByIndex = d.Kind() == DbKind::File ? "+" : "";
    const std::string postedOfKeys = notByIndex + "t.\"Accountno\" IN (" + marks + ") AND " + notByIndex +
                                     "t.\"Date\" >= ? AND " + notByIndex +
                                     "t.\"Date\" < ? GROUP BY t.\"Type\" ORDER BY 1";
    std::map<std::string, Paise> listedByKind;
    Params p = listedParams;
    p.insert(p.end(), period.begin(), period.end());
    for (Recordset rs = db.Query(
             "SELECT t.\"Type\" AS kind, " + amount + " FROM (SELECT DISTINCT k.\"No\", k.\"Yr\", k.\"Kind\" FROM (" +
                 listed + ") k) l CROSS JOIN " + Dialect::QuoteIdentifier(d.PostingTable()) +
                 " t WHERE t.\"Voucherno\" = l.\"No\" AND t.\"Year\" = l.\"Yr\" AND t.\"Type\" = l.\"Kind\" AND " +
                 postedOfKeys,
             p);
         !rs.Eof(); rs.MoveNext())
        listedByKind[rs["kind"].TextOr("")] += PaiseOf(rs["amount"]);
    // Every posting of the accounts in the period, from the accounts' index
    // alone; what the listed documents did not post is the rest.
    for (Recordset rs = db.Query("SELECT t.\"Type\" AS kind, " + amount + " FROM " +
                                     Dialect::QuoteIdentifier(d.PostingTable()) + " t WHERE " + posted,
                                 period);
         !rs.Eof(); rs.MoveNext()) {
        const std::string type = rs["kind"].TextOr("");
        const auto listedOfKind = listedByKind.find(type);
        const Paise all = PaiseOf(rs["amount"]);
        out.total += all;
        const Paise rest = all - (listedOfKind == listedByKind.end() ? 0 : listedOfKind->second);
        const std::string kind = PostingKind(type);
        auto same = std::find_if(out.others.begin(), out.others.end(), [&](const auto& o) { return o.first == kind; });
        if (same == out.others.end()) out.others.emplace_back(kind, rest);
        else same->second += rest;
    }
    return out;
}

// The accounts of a sub-select, as "(A1, A2)" for a note's first line.
std::string CodesOf(Connection& db, const std::string& accounts, const Params& params) {
    std::string named;
    for (const Value& code : CodesIn(db, accounts, params)) named += (named.empty() ? "" : ", ") + code.TextOr("");
    return named;
}

// The postings of other documents, a line for each kind; their sum, credit
// positive.
Paise AddOtherKinds(LedgerNote& note, const PostingSplit& split) {
    Paise sum = 0;
    for (const auto& [kind, amount] : split.others) {
        sum += amount;
        if (amount != 0) note.push_back("Not listed above: " + kind + ": " + LedgerAmountText(-amount));
    }
    return sum;
}

struct Period {
    Value first, end;
};

std::optional<Period> PeriodOf(const std::string& from, const std::string& to) {
    const std::optional<Date> a = ParseDate(from, "yyyy,MM,dd"), b = ParseDate(to, "yyyy,MM,dd");
    if (!a || !b) return std::nullopt;
    return Period{Value(SqlDate::Ymd(a->Year(), a->Month(), a->Day())), Value(DayAfter(*b))};
}

}  // namespace

LedgerNote TaxLedgerNote(Connection& db, const TaxNoteCriteria& c) {
    const Dialect d(db);
    const std::optional<Period> period = PeriodOf(c.from, c.to);
    if (!period) return {};

    // The documents the register lists, as a condition on "doc" joined to
    // its head "head", with its values; each side's own returns among them,
    // negative, the other side's not at all (the views keep them so). The
    // purchase bills take the period on our voucher's date or the
    // supplier's invoice date, and are posted on our voucher's date
    // ("Posted"); "DocKind" is the type letter of a purchase's postings.
    std::string documents;
    if (c.purchases) {
        const std::string all = "p.\"TaxAmount\" + p.\"Surcharge\" + p.\"TurnoverTax\"";
        const std::string tax = RoundedToPaise(d, "p.\"TaxAmount\"");
        documents =
            "(SELECT p.\"PNumber\" AS \"InvoiceNo\", p.\"Year\" AS \"Year\", p.\"PostedAs\" AS \"DocKind\", "
            "p.\"InvoiceType\" AS \"InvoiceType\", p." +
            Dialect::QuoteIdentifier(c.voucherDate ? "VDate" : "InvoiceDate") +
            " AS \"InvoiceDate\", p.\"VDate\" AS "
            "\"Posted\", p.\"TaxID\" AS \"SalesTaxId\", " +
            tax + " AS \"Tax\", " + RoundedToPaise(d, all) + " - " + tax + " AS \"OtherTax\" FROM " +
            Dialect::QuoteIdentifier("PurchaseTaxSummary") + " p)";
    } else {
        documents = Dialect::QuoteIdentifier("SalesTaxDocuments");
    }
    documents +=
        " doc LEFT JOIN " + Dialect::QuoteIdentifier("SalesTaxMaster") + " head ON head.\"TaxID\" = doc.\"SalesTaxId\"";
    std::string listedSql = "doc.\"InvoiceDate\" >= ? AND doc.\"InvoiceDate\" < ?";
    Params listedParams{period->first, period->end};
    if (c.taxGroup) {
        listedSql += " AND head.\"CST\" = ?";
        listedParams.emplace_back(static_cast<long long>(*c.taxGroup));
    }
    if (!c.notes && !c.purchases) listedSql += " AND doc.\"DocKind\" IN ('I', 'T')";
    const std::string posts = "head.\"PostTxn\" = 'Y'";

    std::string shownSql = "SELECT " + d.SumPaise("doc.\"Tax\"") + " AS tax, " +
                           d.SumPaise("CASE WHEN " + posts + " THEN 0 ELSE doc.\"Tax\" END") + " AS apart, " +
                           d.SumPaise("CASE WHEN " + posts + " THEN doc.\"OtherTax\" ELSE 0 END") + " AS other";
    Params shownParams;
    const bool mayPostOutside = c.purchases && !c.voucherDate;
    if (mayPostOutside) {
        shownSql += ", " + d.SumPaise("CASE WHEN " + posts + " AND NOT (doc.\"Posted\" >= ? AND doc.\"Posted\" < ?) "
                                      "THEN doc.\"Tax\" + doc.\"OtherTax\" ELSE 0 END") + " AS outside";
        shownParams = {period->first, period->end};
    }
    shownParams.insert(shownParams.end(), listedParams.begin(), listedParams.end());
    Recordset shown = db.Query(shownSql + " FROM " + documents + " WHERE " + listedSql, shownParams);
    // As the register counts tax: credit positive on the sales side, debit
    // positive on the purchase side.
    const Paise listed = PaiseOf(shown["tax"]), apart = PaiseOf(shown["apart"]), added = PaiseOf(shown["other"]);
    const Paise outside = mayPostOutside ? PaiseOf(shown["outside"]) : 0;
    const Paise toCredit = c.purchases ? -1 : 1;

    // The heads' tax accounts.
    std::string accounts = "SELECT h." + Dialect::QuoteIdentifier("PostTxnAccCode") + " AS code FROM " +
                           Dialect::QuoteIdentifier("SalesTaxMaster") + " h WHERE h." +
                           Dialect::QuoteIdentifier("PostTxn") + " = 'Y' AND COALESCE(h." +
                           Dialect::QuoteIdentifier("PostTxnAccCode") + ", '') <> ''";
    Params accountParams;
    if (c.taxGroup) {
        accounts += " AND h.\"CST\" = ?";
        accountParams.emplace_back(static_cast<long long>(*c.taxGroup));
    }
    // A document's postings carry its kind: an invoice posts as "S", a
    // sales return as "T", a note as its letter, a purchase bill as "P" and
    // a purchase return as "U" (the sales documents name an invoice "I").
    std::string listedKeys = "SELECT doc.\"InvoiceNo\" AS \"No\", doc.\"Year\" AS \"Yr\", doc.\"DocKind\" AS \"Kind\" FROM " +
                             documents + " WHERE " + listedSql;
    Params listedKeyParams = listedParams;
    if (!c.purchases) {
        listedKeys += " UNION ALL SELECT doc.\"InvoiceNo\", doc.\"Year\", 'S' FROM " + documents + " WHERE " +
                      listedSql + " AND doc.\"DocKind\" = 'I'";
        listedKeyParams.insert(listedKeyParams.end(), listedParams.begin(), listedParams.end());
    }
    const PostingSplit split =
        SplitPostings(db, accounts, accountParams, period->first, period->end, listedKeys, listedKeyParams);

    const std::string named = CodesOf(db, accounts, accountParams);
    // Debit positive in the lines, as every note writes amounts.
    LedgerNote note{"Ledger movement of the tax accounts in the period" +
                    (named.empty() ? std::string(" (no head posts its tax)") : " (" + named + ")") + ": " +
                    LedgerAmountText(-split.total)};
    if (apart != 0)
        note.push_back(std::string("Listed above but booked into the ") +
                       (c.purchases ? "purchase account" : "sales or note's own accounts") +
                       " (heads that post no tax of their own): " + LedgerAmountText(-toCredit * apart));
    if (added != 0)
        note.push_back("Not listed above: surcharge and turnover tax of the documents listed: " +
                       LedgerAmountText(-toCredit * added));
    if (outside != 0)
        note.push_back("Listed above but posted outside the period (bills dated by the supplier's invoice, posted on "
                       "our voucher's date): " + LedgerAmountText(-toCredit * outside));
    const Paise others = AddOtherKinds(note, split);
    const Paise unaccounted = split.total - (toCredit * (listed - apart + added - outside) + others);
    if (unaccounted != 0) note.push_back("Not accounted for by any document: " + LedgerAmountText(-unaccounted));
    return note;
}

LedgerNote BookLedgerNote(Connection& db, const BookNoteCriteria& c) {
    const char* const side = c.purchases ? "purchase" : "sales";
    if (c.partyChosen)
        return {std::string("A party was chosen: its ") + side + " accounts hold other parties' documents too; the "
                "ledger is not compared."};
    const Dialect d(db);
    const std::optional<Period> period = PeriodOf(c.from, c.to);
    if (!period) return {};

    // The documents the book lists, as a condition on "doc" (and its head
    // "head"), with its values: the rows of the side's tax-summary view, its
    // own returns among them, negative, dated as the book dates them (a
    // purchase by the supplier's invoice or our voucher, "VDate").
    const char* const view = c.purchases ? "PurchaseTaxSummary" : "SalesTaxSummary";
    const char* const number = c.purchases ? "PNumber" : "InvoiceNo";
    const char* const account = c.purchases ? "PurchaseAccount" : "SalesAccount";
    const char* const dated = c.purchases && !c.voucherDate ? "InvoiceDate" : "VDate";
    std::string listedSql =
        "doc." + Dialect::QuoteIdentifier(dated) + " >= ? AND doc." + Dialect::QuoteIdentifier(dated) + " < ?";
    Params listedParams{period->first, period->end};
    if (!c.account.empty()) {
        listedSql += " AND doc." + Dialect::QuoteIdentifier(account) + " = ?";
        listedParams.emplace_back(c.account);
    }
    const std::string documents = Dialect::QuoteIdentifier(view) + " doc LEFT JOIN " +
                                  Dialect::QuoteIdentifier("SalesTaxMaster") +
                                  " head ON head.\"TaxID\" = doc.\"TaxID\"";
    const std::string tax = "doc.\"TaxAmount\" + doc.\"Surcharge\" + doc.\"TurnoverTax\"";
    // What each listed document put on its own account: its total less the
    // tax its head posts apart, at paise as the posting rounds it.
    const std::string own =
        "doc.\"Total\" - CASE WHEN head.\"PostTxn\" = 'Y' THEN " + RoundedToPaise(d, tax) + " ELSE 0 END";
    Params shownParams = listedParams;
    std::string shownSql = "SELECT " + d.SumPaise(own) + " AS own";
    if (c.purchases && !c.voucherDate) {
        // Dated by the supplier's invoice, a bill may be posted on our
        // voucher's date outside the period.
        shownSql += ", " + d.SumPaise("CASE WHEN doc.\"VDate\" >= ? AND doc.\"VDate\" < ? THEN 0 ELSE " +
                                      own + " END") + " AS outside";
        shownParams.insert(shownParams.begin(), {period->first, period->end});
    }
    Recordset shown = db.Query(shownSql + " FROM " + documents + " WHERE " + listedSql, shownParams);
    // Credit positive on the sales side, debit positive on the purchase side.
    const Paise listed = PaiseOf(shown["own"]);
    const Paise outside = c.purchases && !c.voucherDate ? PaiseOf(shown["outside"]) : 0;

    // The accounts: the one chosen, else every account of the side's
    // category type and every account a listed document names.
    std::string accounts;
    Params accountParams;
    if (!c.account.empty()) {
        accounts = "SELECT a.\"Accountcode\" AS code FROM " + Dialect::QuoteIdentifier("AccountMaster") +
                   " a WHERE a.\"Accountcode\" = ?";
        accountParams.emplace_back(c.account);
    } else {
        accounts = "SELECT a.\"Accountcode\" AS code FROM " + Dialect::QuoteIdentifier("AccountMaster") + " a JOIN " +
                   Dialect::QuoteIdentifier("CategoryMaster") +
                   " cm ON cm.\"Categorycode\" = a.\"Categorycode\" AND cm.\"Subcategorycode\" = a.\"Subcategorycode\""
                   " WHERE cm.\"Accounttype\" = ? UNION SELECT doc." +
                   Dialect::QuoteIdentifier(account) + " FROM " + documents + " WHERE " + listedSql;
        accountParams.emplace_back(static_cast<long long>(c.purchases ? 5 : 6));
        accountParams.insert(accountParams.end(), listedParams.begin(), listedParams.end());
    }
    const std::string listedKeys = "SELECT doc." + Dialect::QuoteIdentifier(number) +
                                   " AS \"No\", doc.\"Year\" AS \"Yr\", doc.\"PostedAs\" "
                                   "AS \"Kind\" FROM " +
                                   documents + " WHERE " + listedSql;
    const PostingSplit split =
        SplitPostings(db, accounts, accountParams, period->first, period->end, listedKeys, listedParams);

    // Debit positive in the lines, as every note writes amounts.
    const Paise ledger = -split.total;
    const Paise listedDebit = c.purchases ? listed : -listed;
    LedgerNote note{std::string("Ledger movement of the ") + side + " accounts in the period (" +
                    CodesOf(db, accounts, accountParams) + "): " + LedgerAmountText(ledger)};
    if (outside != 0)
        note.push_back("Listed above but posted outside the period (the voucher's own date): " +
                       LedgerAmountText(outside));
    const Paise others = -AddOtherKinds(note, split);
    const Paise unaccounted = ledger - (listedDebit - outside + others);
    if (unaccounted != 0) note.push_back("Not accounted for by any document: " + LedgerAmountText(unaccounted));
    return note;
}

}  // namespace veltrano
