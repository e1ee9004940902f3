// The New FY run over a year of 100,000 documents, half of them settled: 40,000
// sales invoices and 20,000 purchase bills (half paid), 20,000 stock receipts
// of one line with a lot (half drawn in full) and 20,000 despatches drawing
// on them. Goal on the file kind: under 10 s; the server kind is reported.
// The data is made by one set-based statement per table, outside the timing;
// each iteration makes the next year afresh (the made one is removed
// outside the timing).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/yearend/NewYearRun.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/CompanyFile.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace {

using namespace veltrano;

void FillYear(Connection& db) {
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Crdr\") VALUES "
               "('01', '01', 0), ('02', '01', -1), ('03', '01', 2)");
    db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Closingbal\") "
               "VALUES ('01', '01', 'NP1', 1000), ('02', '01', 'CA1', -21000), ('03', '01', 'SA1', 20000)");
    db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"PartyCode\", \"Total\","
               " \"AmountReceived\") SELECT " + bench::NumberedText(db, "", "n") + ", 708, " + bench::NumberedText(db, "S", "n") + ", " +
               bench::NumberedText(db, "P", "n % 500") + ", 100, CASE WHEN n % 2 = 0 THEN 100 ELSE 40 END FROM " + bench::Series(db, 40000));
    db.Execute("INSERT INTO \"PurchaseHeader\" (\"PNumber\", \"Year\", \"PInvID\", \"PartyCode\", \"Total\","
               " \"AmountPaid\") SELECT " + bench::NumberedText(db, "", "n") + ", 708, " + bench::NumberedText(db, "B", "n") + ", " +
               bench::NumberedText(db, "P", "n % 500") + ", 100, CASE WHEN n % 2 = 0 THEN 100 ELSE 40 END FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"Consignee\") SELECT " + bench::NumberedText(db, "R", "n") +
               ", " + bench::NumberedText(db, "R", "n") + ", '11', 'GD1' FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockInward\" (\"StockID\") SELECT " + bench::NumberedText(db, "R", "n") + " FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "R1-", "n") + ", " + bench::NumberedText(db, "R", "n") + ", " + bench::NumberedText(db, "IT", "n % 100") + ", 10 FROM " +
               bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockItemLot\" (\"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "L", "n") + ", " + bench::NumberedText(db, "R1-", "n") + ", 'L', 10 FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"Consignor\") SELECT " + bench::NumberedText(db, "D", "n") +
               ", " + bench::NumberedText(db, "D", "n") + ", '31', 'GD1' FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockOutward\" (\"StockID\") SELECT " + bench::NumberedText(db, "D", "n") + " FROM " + bench::Series(db, 20000));
    // Even receipts are drawn in full, odd ones by half.
    const std::string drawn = "CASE WHEN n % 2 = 0 THEN 10 ELSE 5 END";
    db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "D1-", "n") + ", " + bench::NumberedText(db, "D", "n") + ", " + bench::NumberedText(db, "IT", "n % 100") + ", " + drawn +
               " FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockOut2In\" (\"StockItemOutId\", \"StockItemInId\", \"Quantity\") SELECT " +
               bench::NumberedText(db, "D1-", "n") + ", " + bench::NumberedText(db, "R1-", "n") + ", " + drawn + " FROM " + bench::Series(db, 20000));
    db.Execute("INSERT INTO \"StockOutItemLot\" (\"StockItemOutId\", \"StockLotID\", \"StockItemInId\", \"Quantity\")"
               " SELECT " + bench::NumberedText(db, "D1-", "n") + ", " + bench::NumberedText(db, "L", "n") + ", " + bench::NumberedText(db, "R1-", "n") + ", " +
               drawn + " FROM " + bench::Series(db, 20000));
}

void Register(Connection& system, const std::string& companyString, DbKind kind) {
    system.Execute("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"FYFromDate\", \"FYToDate\", \"Status\") VALUES "
                   "('F200708001', '2007-2008', ?, ?, 'A')",
                   {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    system.Execute("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
                   " \"DBType\") VALUES ('CF0001', 'C2007001', 'F200708001', ?, 'A', ?)",
                   {companyString, std::string(KindCode(kind))});
}

// Times the run; `remove` takes the made year away again, untimed.
void Measure(benchmark::State& state, const std::string& company, const std::string& system,
             const std::string& target, const std::string& admin, const std::function<void()>& remove) {
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(company);
    g.gCompanyDb->Open();
    schema::CreateCompanyDatabase(*g.gCompanyDb);
    FillYear(*g.gCompanyDb);
    g.gSystemDb = std::make_shared<Connection>(system);
    g.gSystemDb->Open();
    schema::CreateSystemDatabase(*g.gSystemDb, schema::DefaultSystemDatabasePassword());
    Register(*g.gSystemDb, company, g.gCompanyDb->Kind());
    g.gConnectionString = company;
    g.gComp2FYId = "CF0001";
    g.gDBType = std::string(KindCode(g.gCompanyDb->Kind()));
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gYearCode = 708;

    yearend::NewYearRequest request;
    request.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
    request.target = target;
    request.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
    request.adminConnectionString = admin;
    for (auto _ : state) {
        const yearend::RunOutcome outcome = yearend::RunNewYear(g, request);
        state.PauseTiming();
        if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
        remove();
        g.gSystemDb->Execute("DELETE FROM \"Comp2FY\" WHERE \"Comp2FYId\" <> 'CF0001'");
        state.ResumeTiming();
    }
    g.gCompanyDb->Close();
    g.gSystemDb->Close();
}

void BM_NewYear_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "newyear-bench", [&](const std::string& company) {
        bench::WithFileDatabase(state, "newyear-system", [&](const std::string& system) {
            char folder[] = "/tmp/veltrano-newyear-XXXXXX";
            if (!mkdtemp(folder)) return;
            const std::string target = std::string(folder) + "/next.mdb";
            Measure(state, company, system, target, "", [&] { schema::RemoveDatabaseFile(target); });
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    });
}

void BM_NewYear_Server(benchmark::State& state) {
    bench::WithServerDatabase("nyco", [&](const std::string& company) {
        bench::WithServerDatabase("nysys", [&](const std::string& system) {
            test::PgTestCluster& cluster = bench::BenchCluster();
            const std::string target = cluster.UniqueName("nynext");
            Measure(state, company, system, target, cluster.ConnectionString(), [&] { cluster.DropDatabase(target); });
        });
    });
}

BENCHMARK(BM_NewYear_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewYear_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
