// Sales invoice throughput: 50,000 invoices (20,000 on the server kind) of five challan lines each,
// saved by SalesInvoiceRules::AddInvoice as the screen's OK would (the
// checks, the party's credit check, the number and internal id drawn, the
// header, five lines with their valuation rows each re-checked against what
// is left of its challan line, three postings and the event log row in one
// transaction), every commit flushed. Counters: "saves/s" over the run
// (goal: 500 a second or more) and "last1000/first1000", the speed of the
// last thousand saves against the first (goal: 0.8 or more).
// "cpu last1000/first1000" is the same ratio over this program's own
// processor time (user and system). A flush waits for the whole disk, so on
// a machine where other programs write, the clock ratio follows their load
// minute by minute; the processor ratio shows whether the saves themselves
// grow dearer as the file grows. On the server kind it leaves out the
// server's own work. "cpu ms/save" (goal on the file kind: 2 or less) and
// its first and last thousand are that processor time per invoice. The
// EmptyAndFullYear variant saves the first thousand of an empty year and the
// last thousand of a full one by turns, which takes the machine's drift
// over the run out of the ratio. The AgainstFloor variant saves by turns
// with the disk's bare flushed commits (bench/support/CommitFloor.h): goal
// "saves/floor" 0.5 or more.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/core/CoreSql.h"
#include "app/core/ZRGBL.h"
#include "app/sales/SalesInvoiceRules.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/CommitFloor.h"
#include "bench/support/TimedSaves.h"
#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kParties = 50;
constexpr int kLines = 5;

std::string Challan(int v) { return "31" + std::to_string(100000000 + v).substr(1); }

// Invoice v of a year of `count` and its challan fall on one day of the year.
Date DayOf(int v, int count) { return bench::DayOfYear(*Date::FromParts(2008, 4, 1), v, count); }

// Debtors with customer profiles and room on their credit, the sales and
// tax accounts, one item, a tax head posting 18 % apart, the invoice series
// numbered automatically, and one despatch of five lines for each invoice.
void FillCompany(ZRGBL& g, int invoices) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"INAutoNumbering\" = ?,"
               " \"INNumberStyle\" = 'SI/', \"INNumberFormat\" = '00000', \"CreditLockOption\" = 1",
               {SqlDate::Ymd(2008, 4, 1), SqlDate::Ymd(2009, 3, 31), true});
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accounttype\", \"Crdr\")"
               " VALUES ('SD', '01', 3, 1), ('SL', '01', 6, 0)");
    const char* account = "INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                          " \"Accounttitle\", \"CreditLimit\", \"CreditDays\") VALUES (?, '01', ?, ?, 1e12, 365)";
    db.Execute(account, {"SL", "SALES", "Sales"});
    db.Execute(account, {"SL", "STAX", "Sales tax"});
    for (int p = 0; p < kParties; ++p) {
        const std::string code = "CU" + std::to_string(p);
        db.Execute(account, {"SD", code, "Customer " + std::to_string(p)});
        db.Execute("INSERT INTO \"CustomerMaster\" (\"accountcode\", \"address1\") VALUES (?, 'Road')", {code});
        db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\", \"AccountCode\")"
                   " VALUES (?, ?, 'CU', ?)",
                   {"C" + std::to_string(p), "Customer " + std::to_string(p), code});
    }
    db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"UOM\", \"Price\", \"PerUOM\")"
               " VALUES ('IT1', 'Item', 'Nos', 100, 1)");
    db.Execute("INSERT INTO \"SalesTaxMaster\" (\"TaxID\", \"SalesTax\", \"Rate\", \"PostTxn\", \"PostTxnAccCode\")"
               " VALUES ('TXY', 'VAT 18', 18, 'Y', 'STAX')");
    TransactionGuard tx(db);
    for (int v = 0; v < invoices; ++v) {
        const std::string id = Challan(v);
        const Date day = DayOf(v, invoices);
        db.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocDate\", \"DocType\", \"Consignee\")"
                   " VALUES (?, ?, ?, '31', ?)",
                   {id, "DC/" + std::to_string(v), core::ToSqlDate(day), "C" + std::to_string(v % kParties)});
        for (int l = 1; l <= kLines; ++l)
            db.Execute("INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\")"
                       " VALUES (?, ?, 'IT1', 10)",
                       {id + "-0100" + std::to_string(l), id});
    }
    tx.Commit();
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

// A company filled for `invoices` invoices and the invoice screen's rules
// over it.
class InvoiceYear {
public:
    InvoiceYear(const std::string& connectionString, int invoices) : invoices_(invoices) {
        g_.gCompanyDb = std::make_shared<Connection>(connectionString);
        g_.gCompanyDb->Open();
        FillCompany(g_, invoices);
        rules_.emplace(g_);
        rules_->defaultSalesAccount = "SALES";
        rules_->defaultTaxId = "TXY";
        rules_->SetMode(FormMode::New);
    }
    ~InvoiceYear() {
        rules_.reset();
        g_.CloseCompany();
    }

    // Invoice v, over challan v's five lines, typed, then saved as OK saves it.
    bool Save(int v) { return Type(v) && SaveTyped(); }

    // Invoice v typed: its party left, its lines written and worked out.
    bool Type(int v) {
        SalesInvoiceRules& rules = *rules_;
        const Date day = DayOf(v, invoices_);
        rules.header.invoiceDate = day.At(11, 0);
        rules.header.party = "CU" + std::to_string(v % kParties);
        rules.PartyLeft();
        GridModel& lines = rules.Lines();
        const std::string id = Challan(v);
        lines.SetMaxRows(kLines + 1);
        for (int r = 1; r <= kLines; ++r) {
            lines.SetText(sicol::kStockID, r, id, GridModel::Notify::No);
            lines.SetText(sicol::kChallanNo, r, "DC/" + std::to_string(v), GridModel::Notify::No);
            lines.SetText(sicol::kStockItemID, r, id + "-0100" + std::to_string(r), GridModel::Notify::No);
            lines.SetText(sicol::kItemCode, r, "IT1", GridModel::Notify::No);
            lines.SetText(sicol::kQty, r, "10", GridModel::Notify::No);
            lines.SetText(sicol::kPer, r, "1", GridModel::Notify::No);
            lines.SetText(sicol::kRate, r, std::to_string(100 + r), GridModel::Notify::No);
        }
        lines.Recalc();
        return true;
    }

    // OK on the invoice typed: its totals and rates worked out, the checks,
    // the transaction to its commit, and the screen cleared for the next.
    bool SaveTyped() { return rules_->Ok(); }

private:
    int invoices_;
    ZRGBL g_;
    std::optional<SalesInvoiceRules> rules_;
};

void SaveInvoices(benchmark::State& state, const std::string& connectionString) {
    const int invoices = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    InvoiceYear year(connectionString, invoices);
    using Clock = std::chrono::steady_clock;
    double first = 0, last = 0;
    bench::CpuPerSave cpu(invoices);
    for (auto _ : state) {
        Clock::time_point mark = Clock::now();
        for (int v = 0; v < invoices; ++v) {
            cpu.Mark(v);
            if (v == 1000) first = std::chrono::duration<double>(Clock::now() - mark).count();
            if (v == invoices - 1000) mark = Clock::now();
            if (!year.Save(v)) {
                state.SkipWithError(("invoice refused: " + prompt.LastMessage()).c_str());
                return;
            }
        }
        last = std::chrono::duration<double>(Clock::now() - mark).count();
        cpu.Done();
    }
    state.counters["saves/s"] =
        benchmark::Counter(static_cast<double>(invoices) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["last1000/first1000"] = last > 0 ? first / last : 0;
    cpu.Report(state);
}

void BM_SaveInvoices_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "invoice-bench", [&](const std::string& cs) { SaveInvoices(state, cs); });
}

// The first thousand invoices of an empty year against the last thousand of
// a full one, saved by turns (bench::CompareEmptyAndFullYear).
void BM_SaveInvoices_File_EmptyAndFullYear(benchmark::State& state) {
    const int invoices = static_cast<int>(state.range(0));
    bench::CompareEmptyAndFullYearOnFiles(state, "invoice-bench", invoices, [&](const std::string& file) {
        return std::make_unique<InvoiceYear>(file, invoices);
    });
}

// The invoices against the disk's floor, by turns
// (bench::TimeSavesAgainstFloor): each typed, then saved by OK.
void BM_SaveInvoices_File_AgainstFloor(benchmark::State& state) {
    const int invoices = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    bench::WithFileDatabase(state, "invoice-bench", [&](const std::string& file) {
        InvoiceYear year(file, invoices);
        bench::TimeSavesAgainstFloor(
            state, invoices, [&](int v) { return year.Type(v); }, [&](int) { return year.SaveTyped(); });
    });
}

void BM_SaveInvoices_Server(benchmark::State& state) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string name = cluster.UniqueName("invoicebench");
    SaveInvoices(state, cluster.CreateDatabase(name));
    cluster.DropDatabase(name);
}

BENCHMARK(BM_SaveInvoices_File)->Arg(2000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveInvoices_File_EmptyAndFullYear)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveInvoices_File_AgainstFloor)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveInvoices_Server)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
