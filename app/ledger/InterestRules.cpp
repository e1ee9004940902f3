/*
 * Computes interest by daily products and the tax on it for a list of accounts, and reads and
 * saves the marks that exempt an account from that tax. CalculateInterest checks the typed date
 * and divisor, then works account by account: opening balance, postings, net, tax, and the sums
 * already journalled, ending in one InterestDetail row. Those rows carry the caller's session key,
 * which a new calculation and ClearInterest use to delete them. ReadExemptions hands out rows with
 * a change counter that SaveExemptions needs back unaltered.
 */
#include "app/ledger/InterestRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

SqlDate DayOf(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

// An entry without a tab is a bare code: find gives npos, and substr then returns the whole text.
std::string CodeOf(const std::string& entry) { return entry.substr(0, entry.find('\t')); }

// Distinct codes in list order.
std::vector<std::string> Codes(const std::vector<std::string>& entries) {
    // The set only filters repeats while the vector keeps the order. An account listed twice would
    // otherwise get two InterestDetail rows and print twice.
    std::vector<std::string> codes;
    std::set<std::string> seen;
    for (const auto& e : entries)
        if (seen.insert(CodeOf(e)).second) codes.push_back(CodeOf(e));
    return codes;
}

// Both fields hold sums as posted to their side; the sign comes in only when the caller subtracts
// debit from credit.
struct Sides {
    double credit = 0;
    double debit = 0;
};

}  // namespace

// The 1 counts the first day as well: 01/04/2007 to 31/03/2008 lie 365 days apart and give 366, as
// that year holds 29 February.
long YearDays(const ZRGBL& g) { return static_cast<long>(DaysBetween(g.gFYFrom, g.gFYTo)) + 1; }

bool CalculateInterest(const ZRGBL& g, const InterestRequest& request,
                       const std::function<void(const std::string&)>& status, const std::function<void()>& busy) {
    const std::optional<Date> upto = ParseDate(TrimBlanks(request.upto), "dd/MM/yyyy");
    if (!upto) {
        ShowMessage("Please Give A Valid 'Interest Upto' Date.", Icon::None);
        return false;
    }
    // Opening balances are those of the year's start and days are counted from there, so a date
    // outside the year has no meaning here. Both end days are accepted.
    if (*upto < g.gFYFrom.DateOnly() || *upto > g.gFYTo.DateOnly()) {
        ShowMessage("The Financial Year is From " + g.FYFromText() + " To " + g.FYToText(), Icon::Information);
        return false;
    }
    // The divisor of every amount: refused before anything changes rather
    // than dividing by nothing or by a fraction of a day.
    const std::optional<std::int64_t> days = ParseWholeNumber(TrimBlanks(request.totalDays));
    if (!days || *days <= 0) {
        ShowMessage("Total Days must be a whole number above 0.", Icon::Information);
        return false;
    }
    const double totalDays = static_cast<double>(*days);
    if (busy) busy();

    Connection& db = CompanyDbOf(g);
    const std::string postings = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    // The interest rows live only as long as the connection: a report that
    // only reads writes nothing the disk must keep.
    schema::UseConnectionWorkTable(db, "InterestDetail");
    // The delete and the inserts share this transaction, committed after the last account, so a
    // run that fails midway does not commit a partial set of rows.
    TransactionGuard guard(db);
    Recordset par = db.OpenRecordset(R"(SELECT "interestonloan", "tds", "tdsamount" FROM "Par")", {},
                                     RecordsetType::Snapshot);
    // Par holds percentages and the formulas use fractions: 12 becomes 0.12. Without a Par row the
    // rates and the threshold are 0, so no tax results.
    const double defaultRate = par.Eof() ? 0.0 : par["interestonloan"].DoubleOr(0.0) / 100.0;
    const double threshold = par.Eof() ? 0.0 : RoundHalfAway(par["tdsamount"].DoubleOr(0.0), 2);
    const double tdsRate = par.Eof() ? 0.0 : RoundHalfAway(par["tds"].DoubleOr(0.0) / 100.0, 4);
    par.Close();

    const Value session(request.sessionKey);
    db.Execute(R"(DELETE FROM "InterestDetail" WHERE "SessionKey" = ?)", {session});
    // The opening balance counts from the first day of the year, both ends included: an upto of
    // 30/04/2007 in a year from 01/04/2007 gives 30 days.
    const long openingDays = static_cast<long>(DaysBetween(g.gFYFrom, *upto)) + 1;
    const SqlDate after = DayOf(upto->AddDays(1));

    // The panel names each account as its list shows it.
    std::map<std::string, std::string> entryOf;
    // When a code occurs twice, emplace keeps the first entry, the same one whose place Codes
    // keeps.
    for (const auto& e : request.accounts) entryOf.emplace(CodeOf(e), e);
    for (const auto& code : Codes(request.accounts)) {
        if (status) status(entryOf[code]);
        Recordset a = db.OpenRecordset(
            R"(SELECT a."Accountcode", a."Categorycode", a."Subcategorycode", a."Openingbal", a."Obcrdr",
                      a."15H", a."NoTDS", c."InterestRate" AS "CustomerRate"
                 FROM "AccountMaster" a LEFT JOIN "CustomerMaster" c ON c."accountcode" = a."Accountcode"
                WHERE a."Accountcode" = ?)",
            {Value(code)}, RecordsetType::Snapshot);
        // A code without an account row is passed over and gets no InterestDetail row; the run
        // goes on.
        if (a.Eof()) continue;
        double rate = a["CustomerRate"].DoubleOr(0.0) / 100.0;
        // A missing customer row, a Null rate and a rate of 0 look alike here. Each takes the
        // default if the request allows it, and otherwise the account earns nothing.
        if (rate == 0 && request.useDefaultRate) rate = defaultRate;
        // Four places of the fraction are two places of the percentage: 8.256 percent is used, and
        // stored, as 0.0826.
        rate = RoundHalfAway(rate, 4);
        const double opening = a["Openingbal"].DoubleOr(0.0);
        const bool openingCredit = a["Obcrdr"].BoolOr(false);
        // The amount is unsigned and openingCredit tells its side. For example 10000 at 0.12 for
        // 30 days with a divisor of 365 gives 36000 / 365, rounded to 98.63.
        const double onOpening = RoundHalfAway(rate * opening * openingDays / totalDays, 2);

        // Postings up to the end of the upto day; a Null sub-type is an
        // ordinary posting and earns interest.
        Sides products;
        Recordset p = db.OpenRecordset(
            "SELECT \"Date\", \"Amount\", \"Crdr\" FROM " + postings +
                R"( WHERE "Accountno" = ? AND "Date" < ?
                      AND ("TrnSubType" IS NULL OR "TrnSubType" NOT IN ('I', 'T', 'M')))",
            {Value(code), Value(after)}, RecordsetType::ForwardOnly);
        for (; !p.Eof(); p.MoveNext()) {
            const Value when = p["Date"];
            std::optional<Date> day;
            // The day is rebuilt from year, month and day alone, so that the time of a posting
            // cannot shift the day count below. A date that arrives as text is parsed instead.
            if (when.GetType() == Value::Type::Date) {
                const SqlDate d = when.AsDate();
                day = Date::FromParts(d.year, d.month, d.day);
            } else if (!when.IsNull()) {
                day = ParseIsoText(when.AsText());
            }
            // A posting whose day cannot be read adds nothing to either side.
            if (!day) continue;
            // The 1 counts the posting's own day, so a posting on the upto day itself earns one
            // day. The result stays unrounded here; the two sums are rounded once after the loop,
            // which keeps small fractions from adding up to an error.
            const double earned =
                p["Amount"].DoubleOr(0.0) * rate * static_cast<double>(DaysBetween(*day, *upto) + 1) / totalDays;
            (p["Crdr"].BoolOr(false) ? products.credit : products.debit) += earned;
        }
        p.Close();
        products.credit = RoundHalfAway(products.credit, 2);
        products.debit = RoundHalfAway(products.debit, 2);
        // Credit counts as positive. With credit products 50.00, debit products 80.00 and 20.00 on
        // a debit opening balance, net is 50 - 20 - 80 = -50.00, which is stored as 50.00
        // receivable.
        const double net = RoundHalfAway(
            openingCredit ? products.credit + onOpening - products.debit : products.credit - onOpening - products.debit,
            2);
        const bool payable = net >= 0;
        const double size = std::fabs(net);
        const bool exempt = a["15H"].BoolOr(false) || a["NoTDS"].BoolOr(false);
        // An amount equal to the threshold is taxed already. Either mark on the account, 15H or
        // NoTDS, is enough to exempt it.
        const bool taxed = size >= threshold && !exempt;
        // Tax is rounded to whole units and taken from the net to two places, not from the
        // whole-unit total stored below: 5250.40 at 0.1 gives 525.04, stored as 525.
        const double tax = taxed ? RoundHalfAway(tdsRate * size, 0) : 0.0;

        Sides interestPaid, tdsPaid;
        Recordset j = db.OpenRecordset(
            "SELECT \"TrnSubType\", \"Crdr\", " + Dialect(db).SumAmount("\"Amount\"") + " AS \"SumOfamount\" FROM " +
                postings +
                R"( WHERE "Accountno" = ? AND "Type" = 'J' AND "TrnSubType" IN ('I', 'T')
                    GROUP BY "TrnSubType", "Crdr")",
            {Value(code)}, RecordsetType::ForwardOnly);
        for (; !j.Eof(); j.MoveNext()) {
            Sides& s = EqualsNoCase(j["TrnSubType"].TextOr(""), "I") ? interestPaid : tdsPaid;
            (j["Crdr"].BoolOr(false) ? s.credit : s.debit) += j["SumOfamount"].DoubleOr(0.0);
        }
        j.Close();
        const double paid = interestPaid.credit - interestPaid.debit;
        const double tdsNet = tdsPaid.credit - tdsPaid.debit;

        // Amounts go in without a sign, each with a CrDr flag beside it that is true for credit or
        // nil. TotalTDSCrDr follows the side of the interest when tax applies and is true
        // otherwise. The values must stay in the order of the column list, since the placeholders
        // bind by position.
        db.Execute(
            R"(INSERT INTO "InterestDetail" ("SessionKey", "AccountCode", "CategoryCode", "SubCategoryCode",
                   "RateOfInterest", "RateOfTDS", "InterestFrom", "InterestUpto", "OpeningBalance", "OBCrDr",
                   "TotalCr", "TotalDr", "InterestOnOB", "TotalInterest", "TotalInterestCrDr", "TotalTDS",
                   "TotalTDSCrDr", "InterestPaid", "InterestPaidCrDr", "TDSPaid", "TDSPaidCrDr")
               VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
            {session, Value(code), a["Categorycode"], a["Subcategorycode"], Value(rate), Value(tdsRate),
             Value(DayOf(g.gFYFrom)), Value(DayOf(*upto)), Value(opening), Value(openingCredit),
             Value(products.credit), Value(products.debit), Value(onOpening), Value(RoundHalfAway(size, 0)),
             Value(payable), Value(tax), Value(taxed ? payable : true), Value(RoundHalfAway(std::fabs(paid), 2)),
             Value(paid >= 0), Value(RoundHalfAway(std::fabs(tdsNet), 2)), Value(tdsNet >= 0)});
    }
    guard.Commit();
    if (status) status("");
    return true;
}

// The key limits the delete to this session's rows, so rows under another key in the same table
// stay.
void ClearInterest(const ZRGBL& g, const std::string& sessionKey) {
    Connection& db = CompanyDbOf(g);
    schema::UseConnectionWorkTable(db, "InterestDetail");
    TransactionGuard guard(db);
    db.Execute(R"(DELETE FROM "InterestDetail" WHERE "SessionKey" = ?)", {Value(sessionKey)});
    guard.Commit();
}

std::vector<ExemptionRow> ReadExemptions(Connection& db, const std::vector<std::string>& accounts) {
    std::vector<ExemptionRow> rows;
    for (const auto& code : Codes(accounts)) {
        Recordset rs = db.OpenRecordset(
            R"(SELECT "Categorycode", "Subcategorycode", "Accountcode", "Accounttitle", "15H", "NoTDS",
                      "ChangeCount" FROM "AccountMaster" WHERE "Accountcode" = ?)",
            {Value(code)}, RecordsetType::Snapshot);
        if (rs.Eof()) continue;
        rows.push_back({rs["Categorycode"].TextOr(""), rs["Subcategorycode"].TextOr(""), rs["Accountcode"].TextOr(""),
                        rs["Accounttitle"].TextOr(""), rs["15H"].BoolOr(false), rs["NoTDS"].BoolOr(false),
                        rs["ChangeCount"].IntOr(0)});
    }
    // Title decides only within the same category and sub-category. The stable sort leaves rows
    // equal in all three in the order the accounts were chosen.
    std::stable_sort(rows.begin(), rows.end(), [](const ExemptionRow& x, const ExemptionRow& y) {
        return std::tie(x.category, x.subCategory, x.title) < std::tie(y.category, y.subCategory, y.title);
    });
    return rows;
}

bool SaveExemptions(Connection& db, std::vector<ExemptionRow>& rows) {
    // Holds pointers into rows, which stay valid because the vector is not resized in this
    // function. Rows for which StepChangeCount returns false are left out and keep their counter.
    std::vector<ExemptionRow*> stepped;
    try {
        TransactionGuard guard(db);
        for (auto& r : rows)
            if (StepChangeCount(db, "AccountMaster", {{"Accountcode", Value(r.code)}}, r.changeCount,
                                {{"15H", Value(r.form15H)}, {"NoTDS", Value(r.noTds)}}))
                stepped.push_back(&r);
        guard.Commit();
    } catch (const Error& e) {
        // Just the changed-since-display error becomes a message and false; other errors go on to
        // the caller.
        if (e.Number() != kErrChangedSinceDisplay) throw;
        ShowMessage(kTextChangedSinceDisplay, Icon::Exclamation);
        return false;
    }
    // The counters step after the commit, so a failed save leaves them as read. A row read at 4
    // and saved stands at 5, and the same panel can save it again without a new read.
    for (ExemptionRow* r : stepped) ++r->changeCount;
    return true;
}

}  // namespace veltrano
