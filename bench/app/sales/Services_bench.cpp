// Services invoice throughput: 20,000 invoices of five free-text lines
// each, saved by ServicesRules::AddInvoice as the screen's OK would (the
// checks, the number and internal id drawn, the header, five service lines,
// three postings and the event log row in one transaction), every commit
// flushed. Counters: "saves/s" over the run (goal: 500 a second or more)
// and "last1000/first1000", the speed of the last thousand saves against
// the first.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/sales/ServicesRules.h"
#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

// Measures how fast invoices go through one rules object and whether saving slows as the tables
// fill. Each entry function makes a new database and hands its connection string to SaveInvoices,
// which has FillCompany create the schema and master rows before the timed loop starts. Every pass
// then types an invoice, saves it and clears the screen for the next. A refused invoice ends the
// run with the message the prompt recorded.
constexpr int kParties = 50;
constexpr int kLines = 5;

// Debtors with customer profiles, the sales and tax accounts, a tax head
// posting 18 % apart, a unit, and the invoice series numbered automatically.
void FillCompany(ZRGBL& g) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    // An UPDATE adds no row, so this relies on the schema step having left one in Par. It must
    // also come before LoadCompanyParameters below, which reads the settings into g.
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"INAutoNumbering\" = ?,"
               " \"INNumberStyle\" = 'SV/', \"INNumberFormat\" = '00000'",
               {SqlDate::Ymd(2008, 4, 1), SqlDate::Ymd(2009, 3, 31), true});
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accounttype\", \"Crdr\")"
               " VALUES ('SD', '01', 3, 1), ('SL', '01', 6, 0)");
    // The subcategory is fixed at '01', so these accounts hang on the two category rows inserted
    // just before.
    const char* account = "INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                          " \"Accounttitle\") VALUES (?, '01', ?, ?)";
    db.Execute(account, {"SL", "SALES", "Sales"});
    db.Execute(account, {"SL", "STAX", "Sales tax"});
    for (int p = 0; p < kParties; ++p) {
        const std::string code = "CU" + std::to_string(p);
        db.Execute(account, {"SD", code, "Customer " + std::to_string(p)});
        db.Execute("INSERT INTO \"CustomerMaster\" (\"accountcode\", \"address1\") VALUES (?, 'Road')", {code});
    }
    // The unit text has to match the "Hrs" that SaveInvoices types into each line.
    db.Execute("INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeType\", \"AttributeValue\")"
               " VALUES (1, 'UM', 'Hrs')");
    db.Execute("INSERT INTO \"SalesTaxMaster\" (\"TaxID\", \"SalesTax\", \"Rate\", \"PostTxn\", \"PostTxnAccCode\")"
               " VALUES ('TXY', 'Service tax 18', 18, 'Y', 'STAX')");
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

void SaveInvoices(benchmark::State& state, const std::string& connectionString) {
    const int invoices = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    // The prompt is declared before the scope that refers to it, so it is destroyed after it.
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    FillCompany(g);

    ServicesRules rules(g, "45");
    // Both defaults name rows that FillCompany inserted; a change of code there has to be made
    // here too.
    rules.defaultSalesAccount = "SALES";
    rules.defaultTaxId = "TXY";
    rules.SetMode(FormMode::New);
    using Clock = std::chrono::steady_clock;
    double first = 0, last = 0;
    for (auto _ : state) {
        Clock::time_point mark = Clock::now();
        for (int v = 0; v < invoices; ++v) {
            // The first thousand must be read before the next line moves the mark: with 2,000
            // invoices both conditions hold at v = 1000. With 20,000, first covers invoices 0 to
            // 999 and last covers 19,000 to 19,999. The count has to exceed 1,000, or first stays
            // 0 and so does the ratio.
            if (v == 1000) first = std::chrono::duration<double>(Clock::now() - mark).count();
            if (v == invoices - 1000) mark = Clock::now();
            // One fixed day, inside the financial year written to Par.
            rules.header.invoiceDate = Date::FromParts(2008, 5, 5, 11, 0);
            rules.header.party = "CU" + std::to_string(v % kParties);
            rules.PartyLeft();
            GridModel& lines = rules.Lines();
            // Lines are written to rows 1 to 5, so the grid is given one row more than kLines.
            lines.SetMaxRows(kLines + 1);
            for (int r = 1; r <= kLines; ++r) {
                lines.SetText(svcol::kParticulars, r, "Service " + std::to_string(r), GridModel::Notify::No);
                lines.SetText(svcol::kQty, r, "2", GridModel::Notify::No);
                lines.SetText(svcol::kUOM, r, "Hrs", GridModel::Notify::No);
                lines.SetText(svcol::kRate, r, std::to_string(100 + r), GridModel::Notify::No);
            }
            // The cells were set with notification off, so the lines are worked out here in one
            // go, before the totals that build on them. Quantities and rates come to 2 x (101 +
            // 102 + 103 + 104 + 105) = 1030 before tax.
            lines.Recalc();
            rules.CalculateTotals();
            if (!rules.AddInvoice()) {
                state.SkipWithError(("invoice refused: " + prompt.LastMessage()).c_str());
                return;
            }
            rules.ClearScreen();
        }
        last = std::chrono::duration<double>(Clock::now() - mark).count();
    }
    state.counters["saves/s"] =
        benchmark::Counter(static_cast<double>(invoices) * state.iterations(), benchmark::Counter::kIsRate);
    // Time of the first thousand over time of the last: 2 s against 2.5 s gives 0.8, so a value
    // below 1 means the later saves were slower.
    state.counters["last1000/first1000"] = last > 0 ? first / last : 0;
    g.CloseCompany();
}

void BM_SaveServices_File(benchmark::State& state) {
    // mkdtemp writes the generated name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/veltrano-services-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string path = std::string(folder) + "/company.db";
    Connection::CreateFileDatabase(path);
    SaveInvoices(state, "Provider=Veltrano.File;Data Source=" + path);
    std::filesystem::remove_all(folder);
}

void BM_SaveServices_Server(benchmark::State& state) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string name = cluster.UniqueName("servicesbench");
    // No content is asked for, because FillCompany creates the schema itself on both engines.
    SaveInvoices(state, cluster.CreateDatabase(name));
    cluster.DropDatabase(name);
}

// Arg is the invoice count read through state.range(0). Real time is used so that waiting for
// commits counts in the rate.
BENCHMARK(BM_SaveServices_File)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveServices_Server)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
