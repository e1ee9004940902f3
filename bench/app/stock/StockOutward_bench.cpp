// Despatch throughput through the despatch screen's rules: one godown
// holding 20 items of 500 receipt lines each (10,000 lines of 200 units),
// then 1,000 challans of ten lines of 150 units, each line entered, drawn
// oldest first by its stock button (AllocateFIFO over the first-in-first-out
// view) and the challan saved by AddDespatch as OK would: the stock document
// with its draws and their re-check under lock, the delivery-note links and
// the audit row in one transaction, every commit flushed. Counters:
// "despatches/s" over the whole (goal on the file kind: 40 a second or more),
// the seconds spent entering, allocating and saving apart, and
// "last100/first100", the speed of the last hundred against the first (goal:
// 0.8 or more); "drawn+saved/s" and "drawn+saved last100/first100" leave
// the typing of the lines out (each item read and its stock in hand shown).
// A hundred despatches take under a second, so one run's first and last
// hundred each move with the machine's other load by a tenth or more: each
// kind runs five times, on a database of its own, and reports the medians.
// "cpu ms/save" is this program's processor time per challan, its lines'
// entry and drawing included (goal on the file kind: 3 or less). The year's
// run saves 50,000 challans over receipts enough for all of them and reports
// it for the first and the last thousand too (goal: their ratio 0.95 or
// more, the year's challans costing nothing to the next); the
// EmptyAndFullYear variant saves the first thousand of an empty year and the
// last thousand of a full one by turns, which takes the machine's drift
// over the run out of the ratio. The AgainstFloor variant saves by turns
// with the disk's bare flushed commits (bench/support/CommitFloor.h): goal
// "saves/floor" 0.5 or more.
// The receipts are written in bulk, then their stored figures are brought up
// to date in one pass, as an older company's are.
//
// Stock in hand and first in first out against one item's history: a
// company with 10,000 receipt lines of a hundred other items and the item's
// earlier lines (100, 1,000, 10,000 or 50,000: receipt lines of 10 units and
// the despatch lines that drew each of them whole, the last five receipt
// lines left open). "stock in hand ms" is one GetStockInHand of the item,
// "FIFO ms" one stock button press drawing 25 units over its open lines
// (the allocation undone before the next); both should stay flat whatever
// the history (goal: the 50,000 figure within 1.5 times the 100 figure).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/stock/StockOutwardRules.h"
#include "bench/app/stock/BatchInsert.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/CommitFloor.h"
#include "bench/support/TimedSaves.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "data/stock/StockFigures.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace {

using namespace veltrano;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 20;
constexpr int kReceiptsPerItem = 500;  // at least
constexpr int kLinesPerDespatch = 10;

std::string Item(int i) { return "I" + FormatNumber(i, "00"); }

// `receipts` receipts, each with a line of every item.
void FillCompany(ZRGBL& g, int receipts) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"SCAutoNumbering\" = ?,"
               " \"SCNumberStyle\" = 'DC/', \"SCNumberFormat\" = '00000'",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31), true});
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES"
               " ('GD0001', 'Godown', 'GD'), ('S1', 'Supplier', 'SU'), ('C1', 'Customer', 'CU')");
    db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"LotwiseStkMgmt\") VALUES (1, 'N')");
    for (int i = 0; i < kItems; ++i)
        db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"UOM\", \"PerUOM\")"
                   " VALUES (?, ?, 1, 'Nos', 1)",
                   {Item(i), "Item " + Item(i)});
    // The receipts in April, one line of each item on every receipt.
    TransactionGuard tx(db);
    {
        bench::BatchInsert stock(db, "INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocDate\", \"DocType\","
                                     " \"Consignor\", \"Consignee\")", 6);
        bench::BatchInsert inward(db, "INSERT INTO \"StockInward\" (\"StockID\")", 1);
        bench::BatchInsert lines(db, "INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\","
                                     " \"Quantity\")", 4);
        // The ids the receipt screen would have drawn: April's serials, past
        // "999" in the wide form.
        std::string serial = "001";
        for (int r = 1; r <= receipts; ++r, serial = NextDocumentSerial(serial)) {
            const std::string id = "110704" + serial;
            stock.Add({Value(id), Value("GRN/" + std::to_string(r)), SqlDate::Ymd(2007, 4, 1 + r * 25 / receipts),
                       Value("11"), Value("S1"), Value("GD0001")});
            inward.Add({Value(id)});
            for (int i = 0; i < kItems; ++i)
                lines.Add({Value(id + "-01" + FormatNumber(i + 1, "000")), Value(id), Value(Item(i)), Value(200.0)});
        }
    }
    tx.Commit();
    BringStockFiguresUpToDate(db);
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

// A company filled for `despatches` challans and the despatch screen's
// rules over it.
class DespatchYear {
public:
    DespatchYear(const std::string& connectionString, int despatches) : despatches_(despatches) {
        g_.gCompanyDb = std::make_shared<Connection>(connectionString);
        g_.gCompanyDb->Open();
        // Each challan draws 75 units of each item on average; a receipt holds 200.
        FillCompany(g_, std::max(kReceiptsPerItem, despatches / 2));
        rules_.emplace(g_, "31");
        rules_->reportSuccess = false;
        rules_->checkCredit = false;
        rules_->SetMode(FormMode::New);
    }
    ~DespatchYear() {
        rules_.reset();
        g_.CloseCompany();
    }

    // Challan d of the year (May to February), its ten lines typed and
    // drawn by their stock buttons, then saved as OK saves it.
    bool Save(int d) { return Type(d) && SaveTyped(); }

    // Challan d typed: its header, its ten lines entered and each drawn by
    // its stock button.
    bool Type(int d) {
        StockOutwardRules& rules = *rules_;
        const int month = 5 + d * 10 / despatches_;
        rules.header.docDate = "15/" + FormatNumber(month > 12 ? month - 12 : month, "00") +
                               (month > 12 ? "/2008" : "/2007");
        rules.header.consignorCode = "GD0001";
        rules.header.consigneeCode = "C1";
        const auto t0 = Clock::now();
        for (int l = 0; l < kLinesPerDespatch; ++l) {
            const int row = rules.Items().MaxRows();
            rules.EnterItem(row, Item((d + l) % kItems));
            rules.EnterQuantity(row, 150);
        }
        const auto t1 = Clock::now();
        for (int row = 1; row <= rules.LastLineRow(); ++row) rules.StockButton(row);
        const auto t2 = Clock::now();
        entering += std::chrono::duration<double>(t1 - t0).count();
        allocating += std::chrono::duration<double>(t2 - t1).count();
        return true;
    }

    // OK on the challan typed.
    bool SaveTyped() {
        const auto t0 = Clock::now();
        const bool saved = rules_->AddDespatch();
        saving += std::chrono::duration<double>(Clock::now() - t0).count();
        return saved;
    }

    // Seconds spent so far on each part.
    double entering = 0, allocating = 0, saving = 0;

private:
    int despatches_;
    ZRGBL g_;
    std::optional<StockOutwardRules> rules_;
};

void SaveDespatches(benchmark::State& state, const std::string& connectionString) {
    const int despatches = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    DespatchYear year(connectionString, despatches);
    double first = 0, last = 0, firstWork = 0, lastWork = 0;
    bench::CpuPerSave cpu(despatches);
    for (auto _ : state) {
        const auto start = Clock::now();
        auto mark = start;
        for (int d = 0; d < despatches; ++d) {
            cpu.Mark(d);
            if (d == 100) {
                first = std::chrono::duration<double>(Clock::now() - start).count();
                firstWork = year.allocating + year.saving;
            }
            if (d == despatches - 100) {
                mark = Clock::now();
                lastWork = -(year.allocating + year.saving);
            }
            if (!year.Save(d)) {
                state.SkipWithError(("despatch refused: " + prompt.LastMessage()).c_str());
                return;
            }
        }
        cpu.Done();
        const auto end = Clock::now();
        last = std::chrono::duration<double>(end - mark).count();
        lastWork += year.allocating + year.saving;
        state.counters["despatches/s"] = despatches / std::chrono::duration<double>(end - start).count();
    }
    state.counters["entering s"] = year.entering;
    state.counters["allocating s"] = year.allocating;
    state.counters["saving s"] = year.saving;
    state.counters["last100/first100"] = last > 0 ? first / last : 0;
    state.counters["drawn+saved/s"] = despatches / (year.allocating + year.saving);
    state.counters["drawn+saved last100/first100"] = lastWork > 0 ? firstWork / lastWork : 0;
    cpu.Report(state);
}

constexpr int kOtherItems = 100;
constexpr int kOtherLines = 10000;
constexpr int kLinesPerDocument = 500;

// The company of the history benchmark: `earlier` lines of item "X" (half
// receipt lines, half the despatch lines that drew them) among 10,000
// receipt lines of other items.
void FillHistory(ZRGBL& g, int earlier) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES"
               " ('GD0001', 'Godown', 'GD'), ('S1', 'Supplier', 'SU'), ('C1', 'Customer', 'CU')");
    db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"LotwiseStkMgmt\") VALUES (1, 'N')");
    db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"UOM\", \"PerUOM\")"
               " VALUES ('X', 'Item X', 1, 'Nos', 1)");
    for (int i = 0; i < kOtherItems; ++i)
        db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"UOM\", \"PerUOM\")"
                   " VALUES (?, ?, 1, 'Nos', 1)",
                   {"O" + FormatNumber(i, "000"), "Other " + std::to_string(i)});
    TransactionGuard tx(db);
    {
        bench::BatchInsert stock(db, "INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocDate\", \"DocType\","
                                     " \"Consignor\", \"Consignee\")", 6);
        bench::BatchInsert lines(db, "INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\","
                                     " \"Quantity\")", 4);
        bench::BatchInsert draws(db, "INSERT INTO \"StockOut2In\" (\"StockItemOutId\", \"StockItemInId\","
                                     " \"Quantity\")", 3);
        int receipts = 0, despatches = 0;
        auto document = [&](bool receipt, int day) {
            const int n = ++(receipt ? receipts : despatches);
            const std::string id = std::string(receipt ? "11" : "31") + "0704" + FormatNumber(n, "000");
            stock.Add({Value(id), Value(std::string(receipt ? "GRN/" : "DC/") + std::to_string(n)),
                       SqlDate::Ymd(2007, 4, 1 + day % 28), Value(receipt ? "11" : "31"),
                       Value(receipt ? "S1" : "GD0001"), Value(receipt ? "GD0001" : "C1")});
            return id;
        };
        auto lineId = [](const std::string& doc, int k) { return doc + "-01" + FormatNumber(k + 1, "000"); };
        std::string doc;
        for (int k = 0; k < kOtherLines; ++k) {
            if (k % kLinesPerDocument == 0) doc = document(true, k / kLinesPerDocument);
            lines.Add({Value(lineId(doc, k % kLinesPerDocument)), Value(doc),
                       Value("O" + FormatNumber(k % kOtherItems, "000")), Value(50.0)});
        }
        const int held = earlier / 2;
        std::string out;
        for (int k = 0; k < held; ++k) {
            if (k % kLinesPerDocument == 0) doc = document(true, 1 + k / kLinesPerDocument);
            const std::string in = lineId(doc, k % kLinesPerDocument);
            lines.Add({Value(in), Value(doc), Value("X"), Value(10.0)});
            if (k >= held - 5) continue;
            if (k % kLinesPerDocument == 0) out = document(false, 2 + k / kLinesPerDocument);
            const std::string outLine = lineId(out, k % kLinesPerDocument);
            lines.Add({Value(outLine), Value(out), Value("X"), Value(10.0)});
            draws.Add({Value(outLine), Value(in), Value(10.0)});
        }
    }
    tx.Commit();
    BringStockFiguresUpToDate(db);
    // The server's own statistics, as its autovacuum keeps them.
    if (db.Kind() == DbKind::Server) db.Execute("ANALYZE");
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

void ReadHistory(benchmark::State& state, const std::string& connectionString) {
    const int earlier = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    FillHistory(g, earlier);

    StockOutwardRules rules(g, "31");
    rules.checkCredit = false;
    rules.SetMode(FormMode::New);
    rules.header.docDate = "31/03/2008";
    rules.header.consignorCode = "GD0001";
    rules.header.consigneeCode = "C1";
    const int row = rules.Items().MaxRows();
    rules.EnterItem(row, "X");
    rules.EnterQuantity(row, 25);
    constexpr int kRounds = 3000;
    double inHand = 0, fifo = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i)
            if (GetStockInHand(g, "X", 1, "") != 50) {
                state.SkipWithError("stock in hand is not 50");
                return;
            }
        auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            rules.StockButton(row);
            rules.ClearLineAllocations(row);
        }
        auto t2 = Clock::now();
        inHand = std::chrono::duration<double, std::milli>(t1 - t0).count() / kRounds;
        fifo = std::chrono::duration<double, std::milli>(t2 - t1).count() / kRounds;
    }
    state.counters["stock in hand ms"] = inHand;
    state.counters["FIFO ms"] = fifo;
    g.CloseCompany();
}

void BM_StockHistory_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "history-bench", [&](const std::string& cs) { ReadHistory(state, cs); });
}

void BM_StockHistory_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "historybench", [&](const std::string& cs) { ReadHistory(state, cs); });
}

BENCHMARK(BM_StockHistory_File)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockHistory_Server)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Despatches_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "despatch-bench", [&](const std::string& cs) { SaveDespatches(state, cs); });
}

void BM_Despatches_File_Year(benchmark::State& state) { BM_Despatches_File(state); }

// The first thousand challans of an empty year against the last thousand of
// a full one, saved by turns (bench::CompareEmptyAndFullYear).
void BM_Despatches_File_EmptyAndFullYear(benchmark::State& state) {
    const int despatches = static_cast<int>(state.range(0));
    bench::CompareEmptyAndFullYearOnFiles(state, "despatch-bench", despatches, [&](const std::string& file) {
        return std::make_unique<DespatchYear>(file, despatches);
    });
}

// The challans against the disk's floor, by turns
// (bench::TimeSavesAgainstFloor): each challan's lines typed and drawn,
// then the challan saved by OK; "AddDespatch/floor" is the saves' time
// against the floor's over the run.
void BM_Despatches_File_AgainstFloor(benchmark::State& state) {
    const int despatches = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    bench::WithFileDatabase(state, "despatch-bench", [&](const std::string& file) {
        DespatchYear year(file, despatches);
        const bench::FloorTimes times =
            bench::TimeSavesAgainstFloor(
                state, despatches, [&](int d) { return year.Type(d); }, [&](int) { return year.SaveTyped(); });
        state.counters["AddDespatch/floor"] = year.saving > 0 ? times.floor / year.saving : 0;
    });
}

void BM_Despatches_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "despatchbench", [&](const std::string& cs) { SaveDespatches(state, cs); });
}

BENCHMARK(BM_Despatches_File)->Arg(1000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Despatches_File_Year)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Despatches_File_EmptyAndFullYear)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Despatches_File_AgainstFloor)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Despatches_Server)->Arg(1000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
