#include "app/core/ZRGBL_CreditCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/core/CompanyDbAccess.h"
#include "app/core/CoreSql.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

const std::string kRule(71, '=');
constexpr const char* kBreak = "\r\n";
constexpr const char* kCreditChangedSinceCheck =
    "The party's outstanding bills changed after its credit check was shown, and the check no longer lets "
    "this document through. Nothing was saved.";

struct AgeGroup {
    explicit AgeGroup(const char* text) : label(text) {}
    const char* label;
    bool any = false;           // a row with a balance fell into the group
    std::int64_t balance = 0;  // in paise
    std::optional<Date> earliest, latest;

    void Add(std::int64_t open, const std::optional<Date>& date) {
        any = true;
        balance += open;
        if (date) {
            if (!earliest || *date < *earliest) earliest = date;
            if (!latest || *date > *latest) latest = date;
        }
    }
};

std::optional<Date> DateOf(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    const SqlDate d = v.AsDate();
    return Date::FromParts(d.year, d.month, d.day);
}

// Ageing by whole days from the invoice date to today: 0 overdue, 1 due
// (within the grace days), 2 outstanding; an invoice without credit days or
// date is overdue.
int AgeGroupOf(const ZRGBL& g, const std::optional<Date>& date, const Value& creditDays, const Date& today) {
    if (!date || creditDays.IsNull()) return 0;
    const std::int64_t age = DaysBetween(*date, today);
    const std::int64_t credit = creditDays.AsInt();
    if (age <= credit) return 2;
    if (age <= credit + g.gGraceCreditDays) return 1;
    return 0;
}

std::string DateText(const std::optional<Date>& d) { return d ? FormatDate(*d, "dd/MM/yyyy") : ""; }

// Whole part and fraction of a level as the account shows it (1.2 is 1 and
// 0.2 although its binary value is a hair below).
std::pair<double, double> SplitLevel(double level) {
    double shown = RoundHalfAway(level, 6);
    double whole = std::floor(shown);
    return {whole, RoundHalfAway(shown - whole, 6)};
}

}  // namespace

double NextCreditLockLevel(double level) {
    auto [whole, fraction] = SplitLevel(level);
    if (fraction >= 0.2) return whole + 1;
    return RoundHalfAway(level + 0.1, 6);
}

namespace {

// The document's own invoice as the database holds it: its pair's date and
// credit terms and what it holds open.
struct StoredOwn {
    bool found = false;
    Value date, credit;
    std::int64_t openPaise = 0;
};

// The first day whose bills the check ages one by one: today less the
// longest credit terms the party's bills carry and the grace days. Every bill
// dated before it is overdue whatever its own terms. A party whose bills
// carry no terms has every bill overdue; days beyond what dates reach are
// held to the first or the last date there is.
Date AgedAloneFrom(const Value& longestCredit, std::int64_t graceDays, const Date& today) {
    static const Date first = *Date::FromParts(1, 1, 1), last = *Date::FromParts(9999, 12, 31);
    if (longestCredit.IsNull()) return last;
    const std::int64_t back = longestCredit.AsInt() + std::max<std::int64_t>(graceDays, 0);
    if (back > today.DayNumber() - first.DayNumber()) return first;
    if (back < today.DayNumber() - last.DayNumber()) return last;
    return Date::FromDayNumber(today.DayNumber() - back);
}

// On the file kind the party's invoices are kept summed per pair as they are
// written (PartyOpenBills), with the party's total and its longest credit
// terms (PartyOpenTotals). Only the pairs from `alone` on (AgedAloneFrom) go
// to `addPair(date, credit, open paise, bills)` one by one, so a save costs
// the same at the party's three-hundredth bill day as at its first. Of the
// pairs before it only the first and the last date are read, into `overdue`
// (leaving out a pair that holds the own invoice alone); what they hold is
// the party's total less what the pairs added one by one hold. Pairs without
// a date sort after every dated one, so they are among those added.
template <typename AddPair>
void AddFilePairs(Connection& db, std::string_view accountCode, const Date& alone,
                  const StoredOwn& stored, AgeGroup& overdue, AddPair addPair) {
    // The pairs added come first: the columns take their kinds (a date) from
    // the first part.
    static const std::string kPairs = R"(
        SELECT 1 AS "Kind", "InvoiceDate", "Credit", "OpenPaise", "Bills" FROM "PartyOpenBills"
          WHERE "PartyCode" = ?1 AND "PairKey" >= ?2 AND "Bills" > 0
        UNION ALL
        SELECT * FROM (SELECT 2, "InvoiceDate", "Credit", 0, "Bills" FROM "PartyOpenBills"
          WHERE "PartyCode" = ?1 AND "PairKey" < ?2 AND "InvoiceDate" IS NOT NULL AND "Bills" > 0
            AND NOT (?3 AND "Bills" <= 1 AND "InvoiceDate" IS ?4 AND "Credit" IS ?5)
          ORDER BY "PairKey" LIMIT 1)
        UNION ALL
        SELECT * FROM (SELECT 2, "InvoiceDate", "Credit", 0, "Bills" FROM "PartyOpenBills"
          WHERE "PartyCode" = ?1 AND "PairKey" < ?2 AND "InvoiceDate" IS NOT NULL AND "Bills" > 0
            AND NOT (?3 AND "Bills" <= 1 AND "InvoiceDate" IS ?4 AND "Credit" IS ?5)
          ORDER BY "PairKey" DESC LIMIT 1))";
    Recordset pairs = db.OpenRecordset(
        kPairs,
        {Value(accountCode), Value(core::ToSqlDate(alone).Iso()), Value(stored.found), stored.date, stored.credit},
        RecordsetType::Snapshot);
    for (; !pairs.Eof(); pairs.MoveNext()) {
        if (pairs.Field(0).IntOr(0) == 1)
            addPair(pairs.Field(1), pairs.Field(2), pairs.Field(3).IntOr(0), pairs.Field(4).IntOr(0));
        else
            overdue.Add(0, DateOf(pairs.Field(1)));
    }
}

// The check on `db`. Without `shown`, the document's own stored invoice is
// read and kept in the result; with it, that invoice counts as `shown` found
// it, whatever the database holds for it now.
CreditCheckResult Check(const ZRGBL& g, Connection& db, std::string_view accountCode, double amount,
                        std::string_view documentNo, const Date& today, const CreditCheckResult* shown) {
    CreditCheckResult result;
    if (g.gCreditLockOption == 0 || accountCode.empty()) return result;
    const Dialect dialect(db);
    const std::string open = dialect.SumPaise(R"("Total" - COALESCE("AmountReceived", 0))");
    const Value number(documentNo), year(g.gYearCode);

    // The document's own invoice as the database holds it now: it is taken
    // out of the party's sums below, which then read the party's index alone
    // (excluding it by number in SQL made the engine fetch every one of the
    // party's invoices from the table, at two checks a save).
    StoredOwn stored;
    // A document not yet numbered has nothing stored under its number.
    const bool numbered = !TrimBlanks(documentNo).empty();
    if (numbered) {
        Recordset bill = db.OpenRecordset(
            R"(SELECT "InvoiceDate", "Credit", )" + open + R"( AS "Open" FROM "InvoiceHeader"
                WHERE "InvoiceNo" = ? AND "Year" = ? AND "PartyCode" = ? AND "Total" IS NOT NULL
                GROUP BY "InvoiceDate", "Credit")",
            {number, year, Value(accountCode)}, RecordsetType::Snapshot);
        if (!bill.Eof()) {
            stored.found = true;
            stored.date = bill["InvoiceDate"];
            stored.credit = bill["Credit"];
            stored.openPaise = bill["Open"].IntOr(0);
        }
    }
    CreditCheckResult::OwnBill own;
    if (shown) {
        own = shown->own;
    } else {
        if (numbered)
            own.storedTotal =
                db.Scalar(R"(SELECT "Total" FROM "InvoiceHeader" WHERE "InvoiceNo" = ? AND "Year" = ?)", {number, year})
                    .DoubleOr(0.0);
        if (stored.found) {
            own.aged = true;
            own.date = DateOf(stored.date);
            own.group = AgeGroupOf(g, own.date, stored.credit, today);
            own.openPaise = stored.openPaise;
        }
    }
    result.own = own;
    const std::int64_t difference = ToPaise(amount) - ToPaise(own.storedTotal);

    const bool file = db.Kind() == DbKind::File;
    // The party's longest credit terms come with its account; on the file
    // kind, kept with its total.
    Recordset account = db.OpenRecordset(
        file ? R"(SELECT a."Accountcode", a."Accounttitle", a."Closingbal", a."CreditLimit", a."CreditDays",
                         a."CreditLock", a."CreditLockLevel", t."OpenPaise", t."LongestCredit"
                  FROM "AccountMaster" a LEFT JOIN "PartyOpenTotals" t ON t."PartyCode" = ?1
                  WHERE a."Accountcode" = ?1)"
             : R"(SELECT "Accountcode", "Accounttitle", "Closingbal", "CreditLimit", "CreditDays", "CreditLock",
                         "CreditLockLevel", (SELECT MAX("Credit") FROM "InvoiceHeader"
                           WHERE "PartyCode" = ? AND "Total" IS NOT NULL) AS "LongestCredit"
                  FROM "AccountMaster" WHERE "Accountcode" = ?)",
        file ? Params{Value(accountCode)} : Params{Value(accountCode), Value(accountCode)}, RecordsetType::Snapshot);
    if (account.Eof()) return result;
    result.ran = true;

    AgeGroup groups[3] = {AgeGroup("Overdue Balance: "), AgeGroup("Due Balance       : "), AgeGroup("O/S Balance       : ")};
    // A party's invoices share few dates and credit terms, so they are summed
    // per pair. Paid invoices still count for the group's bill dates.
    // The document's own invoice is aged apart from the others: see OwnBill.
    // A pair that holds only the own invoice is no pair of the others.
    bool ownPairAdded = false;
    std::int64_t addedPaise = 0;  // what the pairs added hold, own invoice included
    auto addPair = [&](const Value& invoiceDate, const Value& credit, std::int64_t openPaise, std::int64_t bills) {
        addedPaise += openPaise;
        if (stored.found && invoiceDate == stored.date && credit == stored.credit) {
            ownPairAdded = true;
            if (bills <= 1) return;
            openPaise -= stored.openPaise;
        }
        const std::optional<Date> date = DateOf(invoiceDate);
        groups[AgeGroupOf(g, date, credit, today)].Add(openPaise, date);
    };
    const Date alone = AgedAloneFrom(account["LongestCredit"], g.gGraceCreditDays, today);
    if (file) {
        AddFilePairs(db, accountCode, alone, stored, groups[0], addPair);
        groups[0].Add(account["OpenPaise"].IntOr(0) - addedPaise - (stored.found && !ownPairAdded ? stored.openPaise : 0),
                      std::nullopt);
    } else {
        // The server keeps no sums (see PartyOpenBills in the company schema):
        // it sums the party's bills from `alone` on per pair, and those before
        // it in one, without the own invoice (whose pair's others share its
        // date).
        const std::string bills = R"( FROM "InvoiceHeader" WHERE "PartyCode" = ? AND "Total" IS NOT NULL)";
        Recordset invoices = db.OpenRecordset(
            R"(SELECT 1 AS "Kind", "InvoiceDate", "Credit", )" + open + R"( AS "Open", COUNT(*) AS "Bills",
                      NULL AS "Latest")" + bills + R"( AND ("InvoiceDate" >= ? OR "InvoiceDate" IS NULL)
                 GROUP BY "InvoiceDate", "Credit"
               UNION ALL
               SELECT 2, MIN("InvoiceDate"), NULL, )" + open + R"(, NULL, MAX("InvoiceDate"))" + bills +
                R"( AND "InvoiceDate" < ? AND NOT (? AND "InvoiceNo" = ? AND "Year" = ?))",
            {Value(accountCode), Value(core::ToSqlDate(alone)), Value(accountCode), Value(core::ToSqlDate(alone)),
             Value(stored.found), number, year},
            RecordsetType::Snapshot);
        for (; !invoices.Eof(); invoices.MoveNext()) {
            if (invoices["Kind"].IntOr(0) == 1) {
                addPair(invoices["InvoiceDate"], invoices["Credit"], invoices["Open"].IntOr(0),
                        invoices["Bills"].IntOr(0));
            } else {
                groups[0].Add(invoices["Open"].IntOr(0), DateOf(invoices["InvoiceDate"]));
                groups[0].Add(0, DateOf(invoices["Latest"]));
            }
        }
    }
    if (own.aged) groups[own.group].Add(own.openPaise, own.date);

    std::string lines;
    std::int64_t outstandingPaise = 0;
    bool overdue = false;
    for (int i = 0; i < 3; ++i) {
        AgeGroup& group = groups[i];
        if (!group.any || group.balance == 0) continue;
        lines += std::string(group.label) + FormatNumber(FromPaise(group.balance), "0.00") +
                 "    [Oldest Bill Date: " + DateText(group.earliest) + "    Latest Bill Date: " +
                 DateText(group.latest) + "]" + kBreak;
        outstandingPaise += group.balance;
        if (i == 0) overdue = true;
    }
    const double outstanding = FromPaise(outstandingPaise);

    const double closing = account["Closingbal"].DoubleOr(0.0);
    const double limit = account["CreditLimit"].DoubleOr(0.0);
    const std::string heading =
        "Party: " + account["Accounttitle"].TextOr("") + " [" + account["Accountcode"].TextOr("") + "]" + kBreak +
        "Ledger Balance: " + FormatNumber(std::fabs(closing), "0.00") + " " + (closing < 0 ? "Dr" : "Cr") +
        kBreak + "Credit Limit: " + FormatNumber(limit, "0.00") + "    Credit Days: " +
        FormatNumber(account["CreditDays"].DoubleOr(0.0), "0") + kBreak + kRule + kBreak + kBreak;

    const double total = FromPaise(outstandingPaise + difference);
    std::string report;
    if (outstanding > 0) {
        report = heading + lines + kBreak + kBreak + kRule + kBreak + "Total Outstanding: " +
                 FormatNumber(outstanding, "0.00") + kBreak + "This Invoice Diff: " +
                 FormatNumber(FromPaise(difference), "0.00") + kBreak + "Total            : " + FormatNumber(total, "0.00") +
                 kBreak + kBreak;
    } else {
        report = lines;
    }

    bool exceeded = total > RoundHalfAway(limit, 0);
    if (exceeded) {
        if (report.empty()) report = heading;
        report += "CREDIT LIMIT FOR THE PARTY EXCEEDS!!!";
    }
    result.flagged = overdue || exceeded;
    result.overdue = overdue;
    result.exceeded = exceeded;

    const double level = account["CreditLockLevel"].DoubleOr(0.0);
    const double whole = SplitLevel(level).first;
    const bool lockOpen = !account["CreditLock"].BoolOr(false) || g.gUserLevel >= whole;
    report += std::string(kBreak) + kRule + kBreak;
    if (lockOpen) {
        report += "LOCK OPENED. YOU ARE ALLOWED TO SAVE THIS DOCUMENT!";
        result.maySave = true;
        if (result.flagged) result.raisedLockLevel = NextCreditLockLevel(level);
    } else {
        report += "LOCKED. YOU ARE REQUIRED TO TAKE LEVEL  " + NumberText(whole) +
                  "  PERMISSION TO SAVE THIS DOCUMENT!";
        result.maySave = false;
    }
    result.report = std::move(report);
    return result;
}

}  // namespace

void RefillPartyOpenBills(Connection& db) {
    if (db.Kind() != DbKind::File) return;
    const Dialect dialect(db);
    const std::string pair =
        R"(COALESCE(CAST("InvoiceDate" AS TEXT), '') || '|' || COALESCE(CAST("Credit" AS TEXT), ''))";
    db.Execute(R"(DELETE FROM "PartyOpenBills")");
    db.Execute(R"(INSERT INTO "PartyOpenBills" ("PartyCode", "PairKey", "InvoiceDate", "Credit", "Bills", "OpenPaise")
                  SELECT MIN("PartyCode"), )" + pair + R"(, MIN("InvoiceDate"), MIN("Credit"), COUNT(*), )" +
               dialect.SumPaise(R"("Total" - COALESCE("AmountReceived", 0))") +
               R"( FROM "InvoiceHeader" WHERE "PartyCode" IS NOT NULL AND "Total" IS NOT NULL
                  GROUP BY "PartyCode" COLLATE NOCASE, )" + pair);
    db.Execute(R"(DELETE FROM "PartyOpenTotals")");
    db.Execute(R"(INSERT INTO "PartyOpenTotals" ("PartyCode", "OpenPaise", "LongestCredit")
                  SELECT MIN("PartyCode"), SUM("OpenPaise"), MAX("Credit") FROM "PartyOpenBills"
                  GROUP BY "PartyCode")");
}

CreditCheckResult CheckCreditLimit(const ZRGBL& g, std::string_view accountCode, double amount,
                                   std::string_view documentNo, const Date& today) {
    if (g.gCreditLockOption == 0 || accountCode.empty()) return {};
    return Check(g, CompanyDbOf(g), accountCode, amount, documentNo, today, nullptr);
}

CreditRecheck RecheckCreditLimit(const ZRGBL& g, Connection& db, std::string_view accountCode, double amount,
                                 std::string_view documentNo, const CreditCheckResult& asked, const Date& today) {
    CreditRecheck out;
    if (g.gCreditLockOption == 0 || accountCode.empty()) return out;
    // The party's row is locked on the server, so that two saves for him
    // are checked one after the other; a file's writer holds the whole file
    // from its transaction's start, and the read would lock nothing more.
    if (db.Kind() == DbKind::Server)
        db.Query(R"(SELECT "Accountcode" FROM "AccountMaster" WHERE "Accountcode" = ?)" +
                     std::string(Dialect(db).ForUpdate()),
                 {Value(accountCode)});
    CreditCheckResult now = Check(g, db, accountCode, amount, documentNo, today, &asked);
    if (!now.ran || !now.flagged) return out;
    const bool unseen = (now.overdue && !asked.overdue) || (now.exceeded && !asked.exceeded);
    if (!now.maySave || unseen) {
        out.refusal = std::string(kCreditChangedSinceCheck) + kBreak + kBreak + now.report;
        return out;
    }
    out.raisedLockLevel = now.raisedLockLevel;
    return out;
}

bool ApplyCreditLockLevel(Connection& db, std::string_view accountCode, std::optional<double> level,
                          int userLevel) {
    if (!level || RoundHalfEven(*level) == 0 || userLevel >= 99) return false;
    ExecuteOneRow(db, R"(UPDATE "AccountMaster" SET "CreditLock" = ?, "CreditLockLevel" = ? WHERE "Accountcode" = ?)",
                  {Value(true), Value(*level), Value(accountCode)});
    return true;
}

}  // namespace veltrano
