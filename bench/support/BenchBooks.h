// Books written in bulk for the benchmarks, by SQL in one transaction (not
// by the screens): postings of the year 2007-08 over a number of accounts,
// each with its journal line, in pairs of one amount on the two sides with
// paise and now and then a large amount, so that sums in doubles would
// drift; and the parameter row that lets the program open the company.
// Read next: BenchDatabase.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::bench {

// The n-th day of the year 2007-08, by engine.
inline std::string DayExpression(const Connection& db, const char* n) {
    if (db.Kind() == DbKind::Server) return std::string("(DATE '2007-04-01' + (") + n + ")::int)";
    return std::string("date('2007-04-01', '+' || (") + n + ") || ' days')";
}

// The amount of posting i in paise: the pair 2k-1, 2k shares one amount
// (credit and debit), about one pair in a thousand a large one, spread over
// the accounts so that no account's total passes what a double carries to
// the paisa.
inline constexpr const char* kPaiseOfPosting =
    "(CASE WHEN ((i + 1) / 2) % 1009 = 0 THEN 4999999999999"
    " ELSE CAST((i + 1) / 2 AS BIGINT) * 7919 % 100000007 END)";
inline std::int64_t PaiseOfPosting(std::int64_t i) {
    const std::int64_t pair = (i + 1) / 2;
    return pair % 1009 == 0 ? 4999999999999 : pair * 7919 % 100000007;
}

// `postings` postings over `accounts` accounts (account i % accounts, side
// and amount from i), each with its journal line, written in one
// transaction.
inline void FillBooks(Connection& db, int accounts, int postings) {
    TransactionGuard guard(db);
    for (int a = 0; a < accounts; ++a)
        db.Execute(R"(INSERT INTO "AccountMaster" ("Accountcode", "Accounttitle", "Openingbal", "Obcrdr")
                      VALUES (?, ?, ?, ?))",
                   {"AC" + std::to_string(1000 + a), "Account " + std::to_string(a), 100.0 * (a % 7), a % 2 == 0});
    const std::string table = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    const std::string series =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(postings) + ") ";
    const std::string account = "'AC' || CAST(1000 + i % " + std::to_string(accounts) + " AS text)";
    db.Execute(series + "INSERT INTO " + table +
               R"( ("Voucherno", "Year", "Entryno", "Detailentryno", "Date", "Accountno", "Amount", "Crdr", "Type")
                   SELECT 'V' || CAST(i AS text), 708, 1, 1, )" + DayExpression(db, "i % 365") + ", " + account +
               ", " + kPaiseOfPosting + " / 100.0, (i % 2 = 0), 'J' FROM n");
    db.Execute(series +
               R"(INSERT INTO "JournalDetail" ("VoucherNo", "Year", "EntryNo", "accountNo", "Amount", "Crdr", "Narration")
                  SELECT 'V' || CAST(i AS text), 708, 1, )" + account +
               ", " + kPaiseOfPosting + " / 100.0, (i % 2 = 0), 'Narration of voucher ' || CAST(i AS text) FROM n");
    guard.Commit();
}

// The company's name and the year 2007-08 in its parameter row, which the
// program reads when it opens the company.
inline void NameCompany(Connection& db) {
    db.Execute("UPDATE \"Par\" SET \"name\" = 'Bench Traders', \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
}

}  // namespace veltrano::bench
