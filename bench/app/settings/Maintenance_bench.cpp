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
#include <stdexcept>
#include <string>

#include "app/settings/MaintenanceRules.h"
#include "bench/app/stock/BatchInsert.h"
#include "bench/support/BenchDatabase.h"
#include "common/Numbers.h"
#include "data/stock/StockFigures.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace {

using namespace veltrano;

// Times maintenance work on company data: counting records, rebuilding valuations with their
// rates, and checking stored stock figures against the stock history. Each benchmark pairs a fill
// function with a work function, and OnFile or OnServer passes the pair to Run with a connection
// string. Run creates the schema and fills it once, then times the work alone. Repeated iterations
// therefore share one filled database, and work that writes has to clear its own earlier output.
void FillPostings(Connection& db) {
    const std::string txn = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    // substr counts from 1, hence the + 1: n = 0 gives B, n = 5 gives D, and n = 6 starts again at
    // B.
    const std::string types = "substr('BSPJCD', (n % 6) + 1, 1)";
    for (const auto& [year, count] : {std::pair{708, 500000L}, std::pair{809, 50000L}}) {
        // Three entries make a voucher: n = 7 gives voucher number 2, entry 2. The voucher numbers
        // of the smaller year also occur in the larger one, so only Year tells them apart.
        db.Execute("INSERT INTO " + txn + " (\"Voucherno\", \"Year\", \"Entryno\", \"Accountno\", \"Amount\", \"Type\")"
                   " SELECT " + bench::NumberedText(db, "V", "n / 3") + ", " + std::to_string(year) + ", (n % 3) + 1, 'AC1', 10, " +
                   types + " FROM " + bench::Series(db, count));
    }
}

// Header and lines are made to agree. A line is 10 x 120 / 12 = 100, less 10 % = 90, and ten lines
// give the SubTotal of 900; 900 - 50 + 100 + 0 + 120 is the Total of 1070. The bill date lies
// inside the range RebuildAndRate passes to the rate update.
void FillBills(Connection& db) {
    db.Execute("INSERT INTO \"PurchaseHeader\" (\"PNumber\", \"Year\", \"PInvID\", \"PNumberDate\", \"SalesTaxId\","
               " \"SubTotal\", \"Discount\", \"ForwardCharges\", \"Octroi\", \"SalesTaxRate\", \"Total\") SELECT " +
               bench::NumberedText(db, "P", "n") + ", 708, " + bench::NumberedText(db, "I", "n") + ", ?, 'VAT', 900, 50, 100, 0, 120, 1070 FROM " +
               bench::Series(db, 10000),
               {SqlDate::Ymd(2007, 6, 1)});
    // Integer division groups the lines by ten: n = 57 becomes entry 8 of bill number 5.
    db.Execute("INSERT INTO \"PurchaseDetail\" (\"PNumber\", \"Year\", \"EntryNo\", \"PInvItemID\", \"StockItemID\","
               " \"Quantity\", \"Rate\", \"PerUnitOfMeasure\", \"DiscPercent\") SELECT " +
               bench::NumberedText(db, "P", "n / 10") + ", 708, (n % 10) + 1, " + bench::NumberedText(db, "L", "n") + ", " + bench::NumberedText(db, "S", "n") +
               ", 10, 120, 12, 10 FROM " + bench::Series(db, 100000));
}

// Every receipt and every despatch has two lines, so this makes 200,000 stock lines, 200,000 lots
// and 100,000 links between outgoing and incoming lines.
constexpr int kStockDocuments = 50000;  // of each kind

// Codes are built in several places and must come out identical, so a code needs the same picture
// wherever it is formed, as the godown codes do in the party rows and in the documents.
std::string Serial(int n, const char* picture) { return FormatNumber(n, picture); }

// Receipts into five godowns and despatches to one customer across the
// year, then every figure set from the history as the upgrade sets it.
void FillStock(Connection& db) {
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES ('S1', 'Supplier', 'SU')");
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES ('C1', 'Customer', 'CU')");
    for (int gd = 1; gd <= 5; ++gd)
        db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES (?, ?, 'GD')",
                   {"GD" + Serial(gd, "0000"), "Godown " + std::to_string(gd)});
    db.BeginTrans();
    {
        // The number at the end is the count of columns, and each Add must pass that many values.
        // The enclosing block destroys the batches before CommitTrans, so anything they still
        // write at that point falls inside the transaction.
        bench::BatchInsert stock(db, "INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"DocDate\","
                                     " \"Consignor\", \"Consignee\")", 6);
        bench::BatchInsert lines(db, "INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\")", 4);
        bench::BatchInsert lots(db, "INSERT INTO \"StockItemLot\" (\"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\")", 4);
        bench::BatchInsert links(db, "INSERT INTO \"StockOut2In\" (\"StockItemOutId\", \"StockItemInId\", \"Quantity\")", 3);
        bench::BatchInsert drawn(db, "INSERT INTO \"StockOutItemLot\" (\"StockItemOutId\", \"StockLotID\","
                                     " \"StockItemInId\", \"Quantity\")", 4);
        for (int r = 0; r < kStockDocuments; ++r) {
            // Month index 3 is April, and r * 12 / kStockDocuments moves it on by 0 to 11. r = 0
            // gives April 2007; r = 37500 gives 3 + 9 = 12, so January 2008; the last r gives 14,
            // March 2008. Days stay within 1 to 28, which every month has.
            const SqlDate date = SqlDate::Ymd(2007 + (3 + r * 12 / kStockDocuments) / 12,
                                              (3 + r * 12 / kStockDocuments) % 12 + 1, 1 + r % 28);
            const std::string godown = "GD" + Serial(1 + r % 5, "0000");
            const std::string in = "11" + Serial(r, "000000");
            const std::string out = "31" + Serial(r, "000000");
            stock.Add({in, "GRF/" + std::to_string(r), "11", date, "S1", godown});
            // The despatch leaves the godown its receipt went into, on the same date.
            stock.Add({out, "DC/" + std::to_string(r), "31", date, godown, "C1"});
            for (int l = 1; l <= 2; ++l) {
                const std::string line = in + "-01" + Serial(l, "000");
                // There are 2,000 item codes, repeating every 1,000 receipts: r = 0 uses 1 and 2,
                // r = 999 uses 1999 and 0. As 1,000 is a multiple of five, an item stays in one
                // godown, with 50 receipts.
                const std::string item = "IT" + Serial((r * 2 + l) % 2000, "0000");
                lines.Add({line, in, item, 20.0});
                for (int n = 1; n <= 2; ++n)
                    lots.Add({in + "-02" + Serial(l * 2 + n, "000"), line, "L" + std::to_string(n), 10.0});
                const std::string outLine = out + "-01" + Serial(l, "000");
                lines.Add({outLine, out, item, 3.0});
                links.Add({outLine, line, 3.0});
                // l * 2 + 1 is the id of the line's first lot. The same 3 must stand in the
                // outgoing line, the link and the lot drawn; it leaves 7 in that lot and 17 on the
                // receipt line.
                drawn.Add({outLine, in + "-02" + Serial(l * 2 + 1, "000"), line, 3.0});
            }
        }
    }
    db.CommitTrans();
    BringStockFiguresUpToDate(db);
    // A server gathers its statistics after a bulk load; the check is timed
    // with them, as a company that grew over a year has them.
    if (db.Kind() == DbKind::Server) db.Execute("ANALYZE");
}

// A difference throws with the text of the first one found, so no time is reported for figures
// that disagree.
void CheckStock(Connection& db) {
    const auto found = CheckStockFigures(db);
    if (!found.empty()) throw std::runtime_error(StockFigureDifferenceText(found.front()));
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
    bench::WithServerDatabase(state, "maintbench", [&](const std::string& cs) { Run(state, cs, fill, work); });
}

// DoNotOptimize keeps the compiler from dropping a result nobody reads. 708 is the larger year of
// FillPostings; the 809 rows are there to be told apart from it.
void Count(Connection& db) { benchmark::DoNotOptimize(CountRecords(db, 708)); }

void RebuildAndRate(Connection& db) {
    // Clearing the table is part of the timed work and lets the rebuild start from nothing, even
    // after an earlier pass.
    db.Execute("DELETE FROM \"StockItemValue\"");
    RebuildStockItemValues(db, 708, DocumentSide::Purchase);
    UpdateStockItemRates(db, DocumentSide::Purchase, *Date::FromParts(2007, 4, 1), *Date::FromParts(2008, 3, 31));
}

void BM_RecordCounts_File(benchmark::State& state) { OnFile(state, FillPostings, Count); }
void BM_RecordCounts_Server(benchmark::State& state) { OnServer(state, FillPostings, Count); }
void BM_RebuildAndRates_File(benchmark::State& state) { OnFile(state, FillBills, RebuildAndRate); }
void BM_RebuildAndRates_Server(benchmark::State& state) { OnServer(state, FillBills, RebuildAndRate); }

void BM_StockFiguresCheck_File(benchmark::State& state) { OnFile(state, FillStock, CheckStock); }
void BM_StockFiguresCheck_Server(benchmark::State& state) { OnServer(state, FillStock, CheckStock); }

// The counts and the stock check run three times over the same data and report the average; the
// rebuild, which writes, runs once.
BENCHMARK(BM_RecordCounts_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordCounts_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RebuildAndRates_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RebuildAndRates_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockFiguresCheck_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockFiguresCheck_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
