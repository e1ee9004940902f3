// The company the voucher benchmarks save into: categories, a bank account,
// 50 parties, an expense account and one open sales invoice of 500.00 per
// voucher (I0, I1, ...), spread over the year, then the session's year
// 2007-08 from Par.
// Read next: CashBankRules_bench.cpp, JournalRules_bench.cpp.
#pragma once

#include <string>

#include "app/core/CoreSql.h"
#include "app/core/ZRGBL.h"
#include "bench/support/TimedSaves.h"
#include "common/Date.h"
#include "common/Error.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"

namespace veltrano::bench {

inline constexpr int kParties = 50;

// Voucher v of a year of `count` falls on the day of invoice v, the one it
// settles.
inline Date VoucherDay(int v, int count) { return DayOfYear(*Date::FromParts(2007, 4, 1), v, count); }

// Categories, the bank account, the parties, an expense account and one open
// invoice per receipt, then the session's year from Par.
inline void FillCompany(ZRGBL& g, int receipts) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    const char* category =
        "INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Categoryname\", \"Subcategorycode\","
        " \"Subcategoryname\", \"Crdr\", \"Accounttype\", \"Onemany\", \"CategoryOrder\", \"SubCategoryOrder\","
        " \"Lastaccountno\") VALUES (?, 'Cat', ?, 'Sub', ?, ?, ?, '01', '00', 0)";
    db.Execute(category, {"BA", "BK", -1, 0, false});
    db.Execute(category, {"SD", "DB", -1, 3, false});
    db.Execute(category, {"EX", "EP", 1, 2, false});
    const char* account =
        "INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Accounttitle\","
        " \"Openingbal\", \"Obcrdr\", \"Closingbal\", \"Cbcrdr\") VALUES (?, ?, ?, ?, 0, ?, 0, ?)";
    db.Execute(account, {"BA", "BK", "BK1", "Bank", false, false});
    db.Execute(account, {"EX", "EP", "EX1", "Expenses", false, false});
    for (int p = 0; p < kParties; ++p)
        db.Execute(account, {"SD", "DB", "P" + std::to_string(p), "Party " + std::to_string(p), false, false});
    TransactionGuard tx(db);
    for (int v = 0; v < receipts; ++v)
        db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceDate\","
                   " \"PartyCode\", \"Total\", \"AmountReceived\") VALUES (?, 708, ?, ?, ?, 500, 0)",
                   {"I" + std::to_string(v), "I" + std::to_string(v), core::ToSqlDate(VoucherDay(v, receipts)),
                    "P" + std::to_string(v % kParties)});
    tx.Commit();
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

}  // namespace veltrano::bench
