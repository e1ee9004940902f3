// Purchase voucher throughput: 10,000 goods vouchers of five lines each,
// dated across the twelve months of 2007-08, each saved by
// PurchaseRules::SaveNewVoucher as the screen's OK would, without a window:
// the monthly number and the internal id drawn, the header, five bill lines
// with their value rows, the check that no received line is over-billed,
// three postings and the event log row in one transaction. Each voucher
// bills one unit of each line of its own goods-received challan (2,000
// challans of five lines of five units, so every line is billed five times
// by the end). On a fresh company database of each engine, every commit
// flushed on the file kind as the program runs. Counters: "vouchers/s" over
// the whole run, and the rates of the first and the last thousand (goal on
// the file kind: 500 a second or more, the last thousand at least 80 % of
// the first's rate). The NoFlush variant shows the code's own cost without
// the flush of each commit.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/purchase/PurchaseRules.h"
#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kChallans = 2000;
constexpr int kLines = 5;

void FillCompany(ZRGBL& g) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    const char* category =
        "INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Categoryname\", \"Subcategorycode\","
        " \"Subcategoryname\", \"Crdr\", \"Accounttype\", \"Onemany\", \"CategoryOrder\", \"SubCategoryOrder\","
        " \"Lastaccountno\") VALUES (?, 'Cat', ?, 'Sub', ?, ?, ?, '01', '00', 0)";
    db.Execute(category, {"SC", "CR", 0, 3, false});
    db.Execute(category, {"PA", "PU", 1, 5, false});
    db.Execute(category, {"EX", "EP", 1, 2, false});
    const char* account =
        "INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Accounttitle\","
        " \"Openingbal\", \"Obcrdr\", \"Closingbal\", \"Cbcrdr\") VALUES (?, ?, ?, ?, 0, ?, 0, ?)";
    db.Execute(account, {"SC", "CR", "S1", "Supplier", false, false});
    db.Execute(account, {"PA", "PU", "PU1", "Purchases", false, false});
    db.Execute(account, {"EX", "EP", "TX1", "Input tax", false, false});
    db.Execute("INSERT INTO \"SalesTaxMaster\" (\"TaxID\", \"SalesTax\", \"Rate\", \"Status\", \"PostTxn\","
               " \"PostTxnAccCode\") VALUES ('VAT18', 'VAT 18%', 18, 'Y', 'Y', 'TX1')");
    for (int i = 0; i < kLines; ++i)
        db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\") VALUES (?, ?)",
                   {"IT" + std::to_string(i), "Item " + std::to_string(i)});
    TransactionGuard tx(db);
    for (int c = 0; c < kChallans; ++c) {
        const std::string stock = "11" + std::to_string(100000 + c);
        db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocDate\", \"DocType\") VALUES (?, ?, ?, '11')",
                   {stock, "GRN/" + std::to_string(c), SqlDate::Ymd(2007, 4, 1)});
        for (int i = 0; i < kLines; ++i)
            db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\")"
                       " VALUES (?, ?, ?, 5)",
                       {stock + "-0100" + std::to_string(i + 1), stock, "IT" + std::to_string(i)});
    }
    tx.Commit();
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

void SaveVouchers(benchmark::State& state, const std::string& connectionString, bool flushEachCommit = true) {
    const int vouchers = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    // The program itself always runs with every commit flushed.
    if (!flushEachCommit) g.gCompanyDb->ExecuteScript("PRAGMA synchronous=NORMAL");
    FillCompany(g);

    PurchaseRules rules(g, "21");
    rules.Load();
    rules.mode = FormMode::New;
    rules.SelectPurchaseAccount("PU1");
    rules.TaxHeadChosen("VAT18");
    rules.header.party = "S1";
    rules.header.invoiceNo = "INV";
    using Clock = std::chrono::steady_clock;
    double firstThousand = 0, lastThousand = 0;
    for (auto _ : state) {
        Clock::time_point mark = Clock::now();
        for (int v = 0; v < vouchers; ++v) {
            if (v == 1000) firstThousand = std::chrono::duration<double>(Clock::now() - mark).count();
            if (v == vouchers - 1000) mark = Clock::now();
            const Date date = Date::FromParts(2007, 4, 1)->AddMonths(v * 12 / vouchers).AddDays(v % 28);
            rules.header.date = date;
            rules.header.invoiceDate = date;
            GridModel& m = rules.Grids().Lines();
            m.SetMaxRows(kLines + 1);
            const std::string stock = "11" + std::to_string(100000 + v % kChallans);
            for (int i = 1; i <= kLines; ++i) {
                m.SetText(pcol::kChallanNo, i, "GRN");
                m.SetText(pcol::kStockItemId, i, stock + "-0100" + std::to_string(i));
                m.SetText(pcol::kItemCode, i, "IT" + std::to_string(i - 1));
                m.SetText(pcol::kQty, i, "1");
                m.SetText(pcol::kPer, i, "1");
                m.SetText(pcol::kRate, i, std::to_string(100 + i));
            }
            rules.Grids().ComputeTotals();
            rules.Grids().ComputeValuationRates();
            if (!rules.SaveNewVoucher()) {
                state.SkipWithError(("voucher refused: " + prompt.LastMessage()).c_str());
                return;
            }
        }
        lastThousand = std::chrono::duration<double>(Clock::now() - mark).count();
    }
    state.counters["vouchers/s"] =
        benchmark::Counter(static_cast<double>(vouchers) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["first1000/s"] = firstThousand > 0 ? 1000 / firstThousand : 0;
    state.counters["last1000/s"] = lastThousand > 0 ? 1000 / lastThousand : 0;
    g.CloseCompany();
}

void SaveVouchersOnFile(benchmark::State& state, bool flushEachCommit) {
    char folder[] = "/tmp/veltrano-purchase-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string path = std::string(folder) + "/company.db";
    Connection::CreateFileDatabase(path);
    SaveVouchers(state, "Provider=Veltrano.File;Data Source=" + path, flushEachCommit);
    std::filesystem::remove_all(folder);
}

void BM_SavePurchaseVouchers_File(benchmark::State& state) { SaveVouchersOnFile(state, true); }
void BM_SavePurchaseVouchers_File_NoFlush(benchmark::State& state) { SaveVouchersOnFile(state, false); }

void BM_SavePurchaseVouchers_Server(benchmark::State& state) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string name = cluster.UniqueName("purchasebench");
    SaveVouchers(state, cluster.CreateDatabase(name));
    cluster.DropDatabase(name);
}

BENCHMARK(BM_SavePurchaseVouchers_File)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePurchaseVouchers_File_NoFlush)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePurchaseVouchers_Server)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
