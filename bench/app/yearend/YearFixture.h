// The year the year-end benchmarks work on: 2007-08 of 100,000 documents,
// half of them settled (40,000 sales invoices and 20,000 purchase bills,
// half paid; 20,000 stock receipts of one line with a lot, half drawn in
// full, and 20,000 despatches drawing on them), made by one set-based
// statement per table, and its registration as company C2007001's year.
// Read next: NewYear_bench.cpp.
#pragma once

#include <string>

#include "app/core/ZRGBL.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace veltrano::bench {

inline void FillYear(Connection& db) {
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Crdr\") VALUES "
               "('01', '01', 0), ('02', '01', -1), ('03', '01', 2)");
    db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Closingbal\") "
               "VALUES ('01', '01', 'NP1', 1000), ('02', '01', 'CA1', -21000), ('03', '01', 'SA1', 20000)");
    db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"PartyCode\", \"Total\","
               " \"AmountReceived\") SELECT " + NumberedText(db, "", "n") + ", 708, " + NumberedText(db, "S", "n") + ", " +
               NumberedText(db, "P", "n % 500") + ", 100, CASE WHEN n % 2 = 0 THEN 100 ELSE 40 END FROM " + Series(db, 40000));
    db.Execute("INSERT INTO \"PurchaseHeader\" (\"PNumber\", \"Year\", \"PInvID\", \"PartyCode\", \"Total\","
               " \"AmountPaid\") SELECT " + NumberedText(db, "", "n") + ", 708, " + NumberedText(db, "B", "n") + ", " +
               NumberedText(db, "P", "n % 500") + ", 100, CASE WHEN n % 2 = 0 THEN 100 ELSE 40 END FROM " + Series(db, 20000));
    db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"Consignee\") SELECT " + NumberedText(db, "R", "n") +
               ", " + NumberedText(db, "R", "n") + ", '11', 'GD1' FROM " + Series(db, 20000));
    db.Execute("INSERT INTO \"StockInward\" (\"StockID\") SELECT " + NumberedText(db, "R", "n") + " FROM " + Series(db, 20000));
    db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\") SELECT " +
               NumberedText(db, "R1-", "n") + ", " + NumberedText(db, "R", "n") + ", " + NumberedText(db, "IT", "n % 100") + ", 10 FROM " +
               Series(db, 20000));
    db.Execute("INSERT INTO \"StockItemLot\" (\"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\") SELECT " +
               NumberedText(db, "L", "n") + ", " + NumberedText(db, "R1-", "n") + ", 'L', 10 FROM " + Series(db, 20000));
    db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"Consignor\") SELECT " + NumberedText(db, "D", "n") +
               ", " + NumberedText(db, "D", "n") + ", '31', 'GD1' FROM " + Series(db, 20000));
    db.Execute("INSERT INTO \"StockOutward\" (\"StockID\") SELECT " + NumberedText(db, "D", "n") + " FROM " + Series(db, 20000));
    // Even receipts are drawn in full, odd ones by half.
    const std::string drawn = "CASE WHEN n % 2 = 0 THEN 10 ELSE 5 END";
    db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\") SELECT " +
               NumberedText(db, "D1-", "n") + ", " + NumberedText(db, "D", "n") + ", " + NumberedText(db, "IT", "n % 100") + ", " + drawn +
               " FROM " + Series(db, 20000));
    db.Execute("INSERT INTO \"StockOut2In\" (\"StockItemOutId\", \"StockItemInId\", \"Quantity\") SELECT " +
               NumberedText(db, "D1-", "n") + ", " + NumberedText(db, "R1-", "n") + ", " + drawn + " FROM " + Series(db, 20000));
    db.Execute("INSERT INTO \"StockOutItemLot\" (\"StockItemOutId\", \"StockLotID\", \"StockItemInId\", \"Quantity\")"
               " SELECT " + NumberedText(db, "D1-", "n") + ", " + NumberedText(db, "L", "n") + ", " + NumberedText(db, "R1-", "n") + ", " +
               drawn + " FROM " + Series(db, 20000));
}

inline void RegisterOpenYear(Connection& system, const std::string& companyString, DbKind kind) {
    system.Execute("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"FYFromDate\", \"FYToDate\", \"Status\") VALUES "
                   "('F200708001', '2007-2008', ?, ?, 'A')",
                   {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    system.Execute("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
                   " \"DBType\") VALUES ('CF0001', 'C2007001', 'F200708001', ?, 'A', ?)",
                   {companyString, std::string(KindCode(kind))});
}

// A session on that year: `company` and `system` made, filled and
// registered, the context pointing at them.
inline void OpenYear(ZRGBL& g, const std::string& company, const std::string& system) {
    g.gCompanyDb = std::make_shared<Connection>(company);
    g.gCompanyDb->Open();
    schema::CreateCompanyDatabase(*g.gCompanyDb);
    FillYear(*g.gCompanyDb);
    g.gSystemDb = std::make_shared<Connection>(system);
    g.gSystemDb->Open();
    schema::CreateSystemDatabase(*g.gSystemDb, schema::DefaultSystemDatabasePassword());
    RegisterOpenYear(*g.gSystemDb, company, g.gCompanyDb->Kind());
    g.gConnectionString = company;
    g.gComp2FYId = "CF0001";
    g.gDBType = std::string(KindCode(g.gCompanyDb->Kind()));
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gYearCode = 708;
}

}  // namespace veltrano::bench
