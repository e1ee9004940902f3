// The maintenance tools over a year of data, on a fresh company database of
// each engine:
// - BM_RecordCounts: the seventeen counts of the record-count check over
//   500,000 postings of the year and 50,000 of another (goal on the file
//   kind: under 2 s);
// - BM_RebuildAndRates: the valuation rebuild of 100,000 bill lines (10,000
//   bills of 10 lines) followed by the rate update over the whole year (goal:
//   under 10 s).
// The data is made by one set-based statement per table, outside the timing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/settings/MaintenanceRules.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace {

using namespace veltrano;

void FillPostings(Connection& db) {
    const std::string txn = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    const std::string types = "substr('BSPJCD', (n % 6) + 1, 1)";
    for (const auto& [year, count] : {std::pair{708, 500000L}, std::pair{809, 50000L}}) {
        db.Execute("INSERT INTO " + txn + " (\"Voucherno\", \"Year\", \"Entryno\", \"Accountno\", \"Amount\", \"Type\")"
                   " SELECT " + bench::NumberedText(db, "V", "n / 3") + ", " + std::to_string(year) + ", (n % 3) + 1, 'AC1', 10, " +
                   types + " FROM " + bench::Series(db, count));
    }
}

void FillBills(Connection& db) {
    db.Execute("INSERT INTO \"PurchaseHeader\" (\"PNumber\", \"Year\", \"PInvID\", \"PNumberDate\", \"SalesTaxId\","
               " \"SubTotal\", \"Discount\", \"ForwardCharges\", \"Octroi\", \"SalesTaxRate\", \"Total\") SELECT " +
               bench::NumberedText(db, "P", "n") + ", 708, " + bench::NumberedText(db, "I", "n") + ", ?, 'VAT', 900, 50, 100, 0, 120, 1070 FROM " +
               bench::Series(db, 10000),
               {SqlDate::Ymd(2007, 6, 1)});
    db.Execute("INSERT INTO \"PurchaseDetail\" (\"PNumber\", \"Year\", \"EntryNo\", \"PInvItemID\", \"StockItemID\","
               " \"Quantity\", \"Rate\", \"PerUnitOfMeasure\", \"DiscPercent\") SELECT " +
               bench::NumberedText(db, "P", "n / 10") + ", 708, (n % 10) + 1, " + bench::NumberedText(db, "L", "n") + ", " + bench::NumberedText(db, "S", "n") +
               ", 10, 120, 12, 10 FROM " + bench::Series(db, 100000));
}

void Run(benchmark::State& state, const std::string& connectionString,
         const std::function<void(Connection&)>& fill, const std::function<void(Connection&)>& work) {
    Connection db(connectionString);
    db.Open();
    schema::CreateCompanyDatabase(db);
    fill(db);
    for (auto _ : state) work(db);
    db.Close();
}

void OnFile(benchmark::State& state, const std::function<void(Connection&)>& fill,
            const std::function<void(Connection&)>& work) {
    bench::WithFileDatabase(state, "maint-bench", [&](const std::string& cs) { Run(state, cs, fill, work); });
}

void OnServer(benchmark::State& state, const std::function<void(Connection&)>& fill,
              const std::function<void(Connection&)>& work) {
    bench::WithServerDatabase("maintbench", [&](const std::string& cs) { Run(state, cs, fill, work); });
}

void Count(Connection& db) { benchmark::DoNotOptimize(CountRecords(db, 708)); }

void RebuildAndRate(Connection& db) {
    db.Execute("DELETE FROM \"StockItemValue\"");
    RebuildStockItemValues(db, 708, DocumentSide::Purchase);
    UpdateStockItemRates(db, DocumentSide::Purchase, *Date::FromParts(2007, 4, 1), *Date::FromParts(2008, 3, 31));
}

void BM_RecordCounts_File(benchmark::State& state) { OnFile(state, FillPostings, Count); }
void BM_RecordCounts_Server(benchmark::State& state) { OnServer(state, FillPostings, Count); }
void BM_RebuildAndRates_File(benchmark::State& state) { OnFile(state, FillBills, RebuildAndRate); }
void BM_RebuildAndRates_Server(benchmark::State& state) { OnServer(state, FillBills, RebuildAndRate); }

BENCHMARK(BM_RecordCounts_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordCounts_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RebuildAndRates_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RebuildAndRates_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
