// Stock receipt throughput: 2,000 purchase invoices cum challan of ten lines
// each, one lot a line, dated across the twelve months of 2007-08, each
// entered and saved by StockInwardRules::Ok as the screen's OK would, without
// a window. Entering is the lines typed into the grid (each item read and its
// stock in hand shown); the save is Ok: the checks, then in one transaction
// the receipt with its lines and lots and the stock re-check, the bill with
// its lines and value rows, its three postings and the event log row. On a
// fresh company database of each engine, every commit flushed on the file
// kind as the program runs. Counters: "saves/s" over the whole run and the
// rates of the first and the last hundred saves, "last/first" their ratio
// (goal on the file kind: 200 a second or more, the last hundred at least
// 80 % of the first's rate) and "cpu last/first" the same ratio over this
// program's processor time; "receipts/s" and "entering s" for the run with
// the typing included.
//
// Two companies: ten items, each gaining a line in every receipt (2,000
// lines by the end), and a thousand items, each gaining twenty. The stock in
// hand shown as a line is typed reads the item's stored balance, so the ten
// items should run as fast as the thousand (goal: 0.9 of its "receipts/s" or
// more on each engine). A hundred saves take a fraction of a second, so a
// single run's rate moves with the machine's other load: the file kind runs
// five times and reports the median. The two rates of runs minutes apart
// still move apart with that load, so the side-by-side benchmark enters and
// saves each receipt in both companies in turn and reports "ten/thousand",
// the ratio of the rates over the same minutes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/stock/StockInwardRules.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/TimedSaves.h"
#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace {

using namespace veltrano;

constexpr int kLines = 10;

std::string ItemCode(int n) { return "IT" + std::to_string(n); }

void FillCompany(ZRGBL& g, int items) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"PVAutoNumbering\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31), false});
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
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES ('GD1', 'Godown', 'GD')");
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES ('SP1', 'Supplier', 'SP')");
    db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"LotwiseStkMgmt\") VALUES (1, 'B')");
    for (int i = 0; i < items; ++i)
        db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"PurchasePrice\") VALUES (?, ?, 1, ?)",
                   {ItemCode(i), "Item " + std::to_string(i), 100 + i % 100});
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

// One company's receipts, entered and saved one at a time.
class ReceiptCompany {
public:
    ReceiptCompany(const std::string& connectionString, int items, int receipts)
        : items_(items), receipts_(receipts) {
        g_.gCompanyDb = std::make_shared<Connection>(connectionString);
        g_.gCompanyDb->Open();
        FillCompany(g_, items);
        rules_.emplace(g_, "Purchase Invoice cum Challan");
        rules_->Load();
        rules_->SetMode(FormMode::New);
        rules_->SelectPurchaseAccount("PU1");
    }
    ~ReceiptCompany() {
        rules_.reset();
        g_.CloseCompany();
    }

    // Types receipt v into the screen's fields and grid.
    void Enter(int v) {
        const Date day = Date::FromParts(2007, 4, 1)->AddMonths(v * 12 / receipts_).AddDays(v % 28);
        ReceiptFields& f = rules_->fields;
        f.docNo = "PV" + std::to_string(v + 1);
        f.docDate = Date::FromParts(day.Year(), day.Month(), day.Day(), 11, 0);
        f.consigneeCode = "GD1";
        rules_->ConsigneeLeft();
        rules_->SelectConsignorType("SP");
        f.consignorCode = "SP1";
        rules_->ConsignorLeft();
        f.challanNo = "CH" + std::to_string(v + 1);
        f.challanDate = day;
        f.invoiceNo = "INV" + std::to_string(v + 1);
        f.invoiceDate = day;
        f.account = "S1";
        rules_->TaxHeadChosen("VAT18");
        GridModel& m = rules_->Grid().Lines();
        for (int i = 1; i <= kLines; ++i) {
            m.SetText(ircol::kItemCode, i, ItemCode((v * kLines + i - 1) % items_));
            m.SetText(ircol::kQty, i, "2");
            m.SetText(ircol::kPer, i, "1");
            m.SetText(ircol::kLotType, i, "One");
            m.SetText(ircol::kLotNo, i, "L" + std::to_string(v) + "-" + std::to_string(i));
        }
    }
    bool Save() { return rules_->Ok(); }

private:
    int items_;
    int receipts_;
    ZRGBL g_;
    std::optional<StockInwardRules> rules_;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void SaveReceipts(benchmark::State& state, const std::string& connectionString) {
    const int receipts = static_cast<int>(state.range(0));
    const int items = static_cast<int>(state.range(1));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ReceiptCompany company(connectionString, items, receipts);
    double entering = 0, saving = 0, firstHundred = 0, lastHundred = 0;
    double savingCpu = 0, firstHundredCpu = 0, lastHundredCpu = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int v = 0; v < receipts; ++v) {
            if (v == 100) {
                firstHundred = saving;
                firstHundredCpu = savingCpu;
            }
            if (v == receipts - 100) {
                lastHundred = -saving;
                lastHundredCpu = -savingCpu;
            }
            const Clock::time_point t0 = Clock::now();
            company.Enter(v);
            const Clock::time_point t1 = Clock::now();
            const double cpu1 = bench::ProcessCpuSeconds();
            if (!company.Save()) {
                state.SkipWithError(("receipt refused: " + prompt.LastMessage()).c_str());
                return;
            }
            const Clock::time_point t2 = Clock::now();
            savingCpu += bench::ProcessCpuSeconds() - cpu1;
            entering += Seconds(t0, t1);
            saving += Seconds(t1, t2);
        }
        lastHundred += saving;
        lastHundredCpu += savingCpu;
        state.counters["receipts/s"] = receipts / Seconds(start, Clock::now());
    }
    state.counters["saves/s"] = saving > 0 ? receipts / saving : 0;
    state.counters["first100/s"] = firstHundred > 0 ? 100 / firstHundred : 0;
    state.counters["last100/s"] = lastHundred > 0 ? 100 / lastHundred : 0;
    state.counters["last/first"] = lastHundred > 0 ? firstHundred / lastHundred : 0;
    state.counters["cpu last/first"] = lastHundredCpu > 0 ? firstHundredCpu / lastHundredCpu : 0;
    state.counters["entering s"] = entering;
}

// The ten items against the thousand in one run: each receipt is entered and
// saved in both companies, one after the other, the company that goes first
// taking turns, so that both meet the machine's load at the same moments and
// "ten/thousand" compares the two and not the minutes they ran in.
void SaveReceiptsSideBySide(benchmark::State& state, const std::string& tenItems, const std::string& thousandItems) {
    const int receipts = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ReceiptCompany ten(tenItems, 10, receipts), thousand(thousandItems, 1000, receipts);
    double tenSeconds = 0, thousandSeconds = 0;
    for (auto _ : state) {
        for (int v = 0; v < receipts; ++v) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool isTen = (v + turn) % 2 == 0;
                ReceiptCompany& company = isTen ? ten : thousand;
                const Clock::time_point t0 = Clock::now();
                company.Enter(v);
                if (!company.Save()) {
                    state.SkipWithError(("receipt refused: " + prompt.LastMessage()).c_str());
                    return;
                }
                (isTen ? tenSeconds : thousandSeconds) += Seconds(t0, Clock::now());
            }
        }
    }
    state.counters["ten items receipts/s"] = receipts / tenSeconds;
    state.counters["thousand items receipts/s"] = receipts / thousandSeconds;
    state.counters["ten/thousand"] = thousandSeconds / tenSeconds;
}

void BM_SaveStockReceipts_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "receipt-bench", [&](const std::string& db) { SaveReceipts(state, db); });
}

void BM_SaveStockReceipts_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "receiptbench", [&](const std::string& db) { SaveReceipts(state, db); });
}

void BM_StockReceiptsTenAgainstThousand_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "receipt-bench-ten", [&](const std::string& ten) {
        bench::WithFileDatabase(state, "receipt-bench-thousand", [&](const std::string& thousand) {
            SaveReceiptsSideBySide(state, ten, thousand);
        });
    });
}

void BM_StockReceiptsTenAgainstThousand_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "receiptbenchten", [&](const std::string& ten) {
        bench::WithServerDatabase(state, "receiptbenchthousand", [&](const std::string& thousand) {
            SaveReceiptsSideBySide(state, ten, thousand);
        });
    });
}

BENCHMARK(BM_SaveStockReceipts_File)
    ->ArgNames({"receipts", "items"})
    ->Args({2000, 10})
    ->Args({2000, 1000})
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SaveStockReceipts_Server)
    ->ArgNames({"receipts", "items"})
    ->Args({2000, 10})
    ->Args({2000, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StockReceiptsTenAgainstThousand_File)
    ->ArgName("receipts")
    ->Arg(2000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StockReceiptsTenAgainstThousand_Server)
    ->ArgName("receipts")
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
