// A voucher of another kind typed under the number of the document a test
// changes or deletes, as a clerk who types numbers from printed books makes
// one: three postings of its own type on accounts of its own (Dr OTHER1
// 1,180.00; Cr OTHER2 1,000.00; Cr OTHER3 180.00, the shape of a bill that
// posts its tax apart, so that a rewrite past entry 0, 1 or 2 would each
// reach it), and what a test reads to tell that nothing of it moved: its
// postings and every account's balance and turnovers.
// Read next: data/accounts/LedgerPosting.h.
#pragma once

#include <cstdint>
#include <string>

#include "common/Date.h"
#include "common/Numbers.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::test {

// Posts the other voucher, its accounts made first, in one transaction.
inline void PostOtherKindVoucher(Connection& db, std::int32_t year, const std::string& number, const char* type,
                                 const Date& date) {
    TransactionGuard tx(db);
    struct Entry {
        const char* account;
        double amount;
        bool credit;
    };
    const Entry entries[] = {{"OTHER1", 1180, false}, {"OTHER2", 1000, true}, {"OTHER3", 180, true}};
    int entry = 0;
    for (const Entry& e : entries) {
        db.Execute("INSERT INTO \"AccountMaster\" (\"Accountcode\", \"Accounttitle\") SELECT ?, ? WHERE NOT EXISTS"
                   " (SELECT 1 FROM \"AccountMaster\" WHERE \"Accountcode\" = ?)",
                   {std::string(e.account), "Other kind's " + std::string(e.account), std::string(e.account)});
        ++entry;
        ledger::PostToLedger(db, year, number, date, entry, entry - 1, e.amount, e.account, type, e.credit, "-");
    }
    tx.Commit();
}

// "entry account Dr|Cr amount; " for every posting of the voucher.
inline std::string VoucherPostingsText(Connection& db, std::int32_t year, const std::string& number,
                                       const char* type) {
    std::string out;
    Recordset rs = db.Query("SELECT \"Entryno\", \"Accountno\", \"Crdr\", \"Amount\" FROM " +
                                Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
                                " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Type\" = ? ORDER BY \"Entryno\"",
                            {number, year, std::string(type)});
    for (; !rs.Eof(); rs.MoveNext())
        out += rs.Field(0).AsText() + " " + rs.Field(1).AsText() + (rs.Field(2).AsBool() ? " Cr " : " Dr ") +
               FormatNumber(rs.Field(3).AsDouble(), "0.00") + "; ";
    return out;
}

// Every account's closing balance and turnovers, at full precision. The side
// is left out: it follows the balance wherever a posting moved it, and a
// fixture's account of balance 0 may have been stored on either side.
inline std::string AccountBalancesText(Connection& db) {
    std::string out;
    for (Recordset rs = db.Query("SELECT \"Accountcode\", \"Closingbal\", \"Turnovercr\", \"Turnoverdr\""
                                 " FROM \"AccountMaster\" ORDER BY \"Accountcode\"");
         !rs.Eof(); rs.MoveNext())
        out += rs.Field(0).AsText() + " " + NumberText(rs.Field(1).AsDouble()) + " " +
               NumberText(rs.Field(2).AsDouble()) + " " + NumberText(rs.Field(3).AsDouble()) + "; ";
    return out;
}

}  // namespace veltrano::test
