// Stock document throughput: 10,000 receipts of ten lines with two lots a
// line, then 10,000 despatches of ten lines each drawing on one receipt line,
// all in one fresh company database, each document saved by clsStock::Add as
// the screens' OK would: numbered, its id drawn, every row written, the stock
// re-check run and the commit flushed. The counters "receipts/s" and
// "despatches/s" are the figures to watch (goal on the file kind: 200 a
// second or more each); "first 1000" and "last 1000" show whether the rate
// holds as the tables grow. Documents are dated across the twelve months of
// the year, as a year's work is.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/stock/clsStock.h"
#include "bench/support/BenchDatabase.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 10;

void FillCompany(ZRGBL& g) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"PCAutoNumbering\" = ?,"
               " \"PCNumberStyle\" = 'GRF/FY/', \"PCNumberFormat\" = '0000', \"SCAutoNumbering\" = ?,"
               " \"SCNumberStyle\" = 'DC/SrNo/F-Y', \"SCNumberFormat\" = '0000'",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31), true, true});
    for (const char* party : {"S1", "GD1", "C1"})
        db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES (?, ?, 'SU')",
                   {party, party});
    db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"LotwiseStkMgmt\") VALUES (1, 'B')");
    for (int i = 0; i < kLines; ++i)
        db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"UOM\") VALUES (?, ?, 1, 'Nos')",
                   {"IT" + std::to_string(i), "Item " + std::to_string(i)});
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

// "dd/MM/yyyy" of the `n`th document: the months of the year in turn.
std::string DateOf(int n) {
    const int month = (n % 12 + 3) % 12 + 1;  // April first
    return "15/" + FormatNumber(month, "00") + (month >= 4 ? "/2007" : "/2008");
}

void Report(benchmark::State& state, const char* name, double seconds, double first, double last, int count) {
    state.counters[std::string(name) + "/s"] = count / seconds;
    state.counters[std::string(name) + " first 1000/s"] = 1000 / first;
    state.counters[std::string(name) + " last 1000/s"] = 1000 / last;
}

void SaveDocuments(benchmark::State& state, const std::string& connectionString) {
    const int documents = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    FillCompany(g);

    std::vector<std::string> receiptLines;
    receiptLines.reserve(static_cast<std::size_t>(documents) * kLines);
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool receipts = pass == 0;
            const auto start = Clock::now();
            auto mark = start;
            double first = 0, last = 0;
            for (int n = 0; n < documents; ++n) {
                clsStocks docs(g);
                clsStock& h = docs.Add("");
                h.SetDocType(receipts ? "11" : "31");
                h.DocDate = DateOf(n);
                h.Consignor = receipts ? "S1" : "GD1";
                h.Consignee = receipts ? "GD1" : "C1";
                for (int l = 0; l < kLines; ++l) {
                    clsStockItem& line = h.clsStockItems().Add("");
                    line.ItemCode = "IT" + std::to_string(l);
                    line.Quantity = 10;
                    if (receipts) {
                        for (const char* lotNo : {"A", "B"}) {
                            auto& lot = line.clsStockItemLots().Add("");
                            lot.LotNo = lotNo;
                            lot.Quantity = 5;
                        }
                    } else {
                        line.Quantity = 4;
                        auto& link = line.clsStockOut2Ins().Add("");
                        link.StockItemInId = receiptLines[static_cast<std::size_t>(n) * kLines + l];
                        link.Quantity = 4;
                    }
                }
                if (!h.Add()) {
                    state.SkipWithError(("document refused: " + prompt.LastMessage()).c_str());
                    return;
                }
                if (receipts)
                    for (auto& line : h.clsStockItems()) receiptLines.push_back(line.StockItemID);
                if (n == 999) first = std::chrono::duration<double>(Clock::now() - start).count();
                if (n == documents - 1001) mark = Clock::now();
            }
            const auto end = Clock::now();
            last = std::chrono::duration<double>(end - mark).count();
            Report(state, receipts ? "receipts" : "despatches", std::chrono::duration<double>(end - start).count(),
                   first, last, documents);
        }
    }
    g.CloseCompany();
}

void BM_SaveStockDocuments_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "stock-bench", [&](const std::string& cs) { SaveDocuments(state, cs); });
}

void BM_SaveStockDocuments_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "stockbench", [&](const std::string& cs) { SaveDocuments(state, cs); });
}

BENCHMARK(BM_SaveStockDocuments_File)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveStockDocuments_Server)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
