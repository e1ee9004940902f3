// What the bill-wise books hold, as the program itself reads them, for the
// agreement check (tests/support/LedgerAgreement.h): every open bill of
// every party as Bill Adjustment lists it (sales invoices and debit notes a
// party owes, purchase bills and credit notes owed to it), the tax accounts
// the heads post to, and the journal vouchers' postings.
// Read next: tests/support/LedgerAgreement.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/shell/BillAdjustment.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "tests/support/LedgerAgreement.h"

namespace veltrano::test {

// The open bills of every account of the year's database, a debit bill
// (what the party owes) positive.
inline std::vector<AgreementBooks::OpenBill> OpenBillsOf(Connection& db, int yearCode) {
    std::vector<AgreementBooks::OpenBill> out;
    std::vector<std::string> accounts;
    for (Recordset rs = db.Query("SELECT \"Accountcode\" FROM \"AccountMaster\" ORDER BY 1"); !rs.Eof(); rs.MoveNext())
        accounts.push_back(rs.Field(0).TextOr(""));
    for (const std::string& account : accounts)
        for (const char* kind : {"S", "D", "P", "C"})
            for (const PendingBill& b : ListPendingBills(db, kind, account, "", yearCode)) {
                const Paise pending = PaiseOfRupees(b.pending);
                out.push_back({account, b.billNo, b.supplierInvoiceNo,
                               (*kind == 'S' || *kind == 'D') ? pending : -pending, *kind, b.year});
            }
    return out;
}

// The accounts the tax heads post to; with `group`, those of that tax group
// only (2: service tax).
inline std::set<std::string> TaxAccountsOf(Connection& db, std::optional<int> group = std::nullopt) {
    std::set<std::string> out;
    std::string sql = "SELECT \"PostTxnAccCode\" FROM \"SalesTaxMaster\" WHERE \"PostTxn\" = 'Y'";
    Params p;
    if (group) {
        sql += " AND \"CST\" = ?";
        p.push_back(Value(static_cast<long long>(*group)));
    }
    for (Recordset rs = db.Query(sql, p); !rs.Eof(); rs.MoveNext())
        if (!rs.Field(0).TextOr("").empty()) out.insert(rs.Field(0).TextOr(""));
    return out;
}

// The debits and credits the journal vouchers posted.
inline std::pair<Paise, Paise> JournalPostingsOf(Connection& db) {
    const Dialect d(db);
    Recordset rs = db.Query("SELECT " + d.SumPaise("CASE WHEN t.\"Crdr\" THEN 0 ELSE t.\"Amount\" END") + ", " +
                            d.SumPaise("CASE WHEN t.\"Crdr\" THEN t.\"Amount\" ELSE 0 END") + " FROM " +
                            Dialect::QuoteIdentifier(d.PostingTable()) + " t WHERE t.\"Type\" = 'J'");
    return {rs.Field(0).IsNull() ? 0 : rs.Field(0).AsInt(), rs.Field(1).IsNull() ? 0 : rs.Field(1).AsInt()};
}

// What the documents of one kind of posting ("S" a sales invoice, "P" a
// purchase bill) posted to each account in the year, debit positive.
inline std::map<std::string, Paise> PostedByKindOf(Connection& db, const std::string& kind) {
    const Dialect d(db);
    std::map<std::string, Paise> out;
    for (Recordset rs = db.Query("SELECT t.\"Accountno\", " +
                                     d.SumPaise("CASE WHEN t.\"Crdr\" THEN -t.\"Amount\" ELSE t.\"Amount\" END") +
                                     " FROM " + Dialect::QuoteIdentifier(d.PostingTable()) +
                                     " t WHERE t.\"Type\" = ? GROUP BY t.\"Accountno\"",
                                 {Value(kind)});
         !rs.Eof(); rs.MoveNext())
        out[rs.Field(0).TextOr("")] = rs.Field(1).IsNull() ? 0 : rs.Field(1).AsInt();
    return out;
}

}  // namespace veltrano::test
