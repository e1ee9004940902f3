// The closing year every year-end benchmark starts from: 40,000 sales
// invoices and 20,000 purchase bills (half of each settled), 20,000 stock
// receipts of one line with a lot (half drawn in full) and 20,000 despatches
// drawing on them, made by one set-based statement per table; and its
// registration in the system database.
// Read next: NewYear_bench.cpp.
#pragma once

#include <string>

#include "bench/support/BenchDatabase.h"
#include "platform/db/Connection.h"

namespace veltrano::bench {

// Fills an empty company database with one closing year. Document numbers and keys come from the
// series number n, so receipt n, its item line, its lot and the despatch drawing on it find each
// other by number without any lookup.
inline void FillYear(Connection& db) {
    // An update adds no rows: the settings row must already exist in the database handed in, or
    // the year dates are stored nowhere.
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    // The three category pairs that the accounts below refer to.
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Crdr\") VALUES "
               "('01', '01', 0), ('02', '01', -1), ('03', '01', 2)");
    // The closing balances add up to zero: 1000 - 21000 + 20000.
    db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Closingbal\") "
               "VALUES ('01', '01', 'NP1', 1000), ('02', '01', 'CA1', -21000), ('03', '01', 'SA1', 20000)");
    // Even n is settled (100 of 100 received); odd n leaves 60 open. Taking n % 500 for the party
    // spreads the 40,000 invoices as 80 on each of 500 parties.
    db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"PartyCode\", \"Total\","
               " \"AmountReceived\") SELECT " + bench::NumberedText(db, "", "n") + ", 708, " + bench::NumberedText(db, "S", "n") + ", " +
               bench::NumberedText(db, "P", "n % 500") + ", 100, CASE WHEN n % 2 = 0 THEN 100 ELSE 40 END FROM " + bench::Series(db, 40000));
    // Uses the same 500 party codes as the invoices, so each party has both sides: 80 invoices and
    // 40 bills.
    db.Execute("INSERT INTO \"PurchaseHeader\" (\"PNumber\", \"Year\", \"PInvID\", \"PartyCode\", \"Total\","
               " \"AmountPaid\") SELECT " + bench::NumberedText(db, "", "n") + ", 708, " + bench::NumberedText(db, "B", "n") + ", " +
               bench::NumberedText(db, "P", "n % 500") + ", 100, CASE WHEN n % 2 = 0 THEN 100 ELSE 40 END FROM " + bench::Series(db, 20000));
    // Receipts and despatches share this table; the prefixes R and D keep their keys apart.
    db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"Consignee\") SELECT " + bench::NumberedText(db, "R", "n") +
               ", " + bench::NumberedText(db, "R", "n") + ", '11', 'GD1' FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockInward\" (\"StockID\") SELECT " + bench::NumberedText(db, "R", "n") + " FROM " + bench::Series(db, 20000));
    // One line of 10 per receipt, the item taken from n % 100, which gives 200 receipts to each of
    // 100 items.
    db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "R1-", "n") + ", " + bench::NumberedText(db, "R", "n") + ", " + bench::NumberedText(db, "IT", "n % 100") + ", 10 FROM " +
               bench::Series(db, 20000));
    // The single lot holds the whole quantity of its line, so lot and line totals agree.
    db.Execute("INSERT INTO \"StockItemLot\" (\"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "L", "n") + ", " + bench::NumberedText(db, "R1-", "n") + ", 'L', 10 FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"Consignor\") SELECT " + bench::NumberedText(db, "D", "n") +
               ", " + bench::NumberedText(db, "D", "n") + ", '31', 'GD1' FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockOutward\" (\"StockID\") SELECT " + bench::NumberedText(db, "D", "n") + " FROM " + bench::Series(db, 20000));
    // Even receipts are drawn in full, odd ones by half.
    const std::string drawn = "CASE WHEN n % 2 = 0 THEN 10 ELSE 5 END";
    // The item comes from n % 100 as on the receipts, so despatch n always ships the item that
    // receipt n brought in.
    db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "D1-", "n") + ", " + bench::NumberedText(db, "D", "n") + ", " + bench::NumberedText(db, "IT", "n % 100") + ", " + drawn +
               " FROM " + bench::Series(db, 20000));
    // Links despatch line n to receipt line n with the quantity of the despatch line itself.
    // Despatch 7 takes 5 of 10 and leaves 5 in stock; despatch 8 takes all 10.
    db.Execute("INSERT INTO \"StockOut2In\" (\"StockItemOutId\", \"StockItemInId\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "D1-", "n") + ", " + bench::NumberedText(db, "R1-", "n") + ", " + drawn + " FROM " + bench::Series(db, 20000));
    // The same draw again by lot. All three statements use the one drawn expression, so line, link
    // and lot quantities can't drift apart.
    db.Execute("INSERT INTO \"StockOutItemLot\" (\"StockItemOutId\", \"StockLotID\", \"StockItemInId\", \"Quantity\")"
               " SELECT " + bench::NumberedText(db, "D1-", "n") + ", " + bench::NumberedText(db, "L", "n") + ", " + bench::NumberedText(db, "R1-", "n") + ", " +
               drawn + " FROM " + bench::Series(db, 20000));
}

// Enters the year and its company database in the system database. The dates must match those
// FillYear writes to the company's own settings, and kind must describe the database that
// companyString opens.
inline void Register(Connection& system, const std::string& companyString, DbKind kind) {
    system.Execute("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"FYFromDate\", \"FYToDate\", \"Status\") VALUES "
                   "('F200708001', '2007-2008', ?, ?, 'A')",
                   {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    // NewYear_bench.cpp deletes every row but CF0001 after each run, so a change of this id has to
    // be made there too.
    system.Execute("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
                   " \"DBType\") VALUES ('CF0001', 'C2007001', 'F200708001', ?, 'A', ?)",
                   {companyString, std::string(KindCode(kind))});
}

}  // namespace veltrano::bench
