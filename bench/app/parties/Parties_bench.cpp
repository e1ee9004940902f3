// Party masters on a company of 20,000 stored buyers and 20,000 suppliers:
// - ListBuyers: the explorer's list of the Buyer node (goal under 1 s);
// - AddSuppliers: 1,000 suppliers added as the master's OK would, each with
//   the next automatic code (style "PSN", "0000"), a new ledger account, its
//   customer row and the EventLog row in one transaction; the counter
//   "saves/s" is the figure to watch (goal at least 200 on the file kind).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "app/core/ZRGBL.h"
#include "app/parties/PartyExplorerRules.h"
#include "app/parties/PartyRules.h"
#include "bench/support/BenchDatabase.h"
#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"

namespace {

using namespace veltrano;

// Stored per party type, so the master holds twice this many rows. The codes below pad to six
// digits by subtracting lengths, so the count must stay under 1,000,000: a seven-digit number
// would wrap the unsigned subtraction.
constexpr int kStored = 20000;

// Expects `gCompanyDb` to be open already and lays down the schema itself. Both benches call it
// ahead of their timed loop, so its cost stays out of the figures.
void FillCompany(ZRGBL& g) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Categoryname\", \"Subcategorycode\","
               " \"Subcategoryname\", \"Crdr\", \"Accounttype\", \"Lastaccountno\") VALUES ('LB', 'L', 'SC', 'C', 1, 3, 0)");
    // Attribute 1 is the city that each party inserted below refers to by its literal 1.
    db.Execute("INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeValue\", \"AttributeType\") VALUES (1, 'Pune', 'CI')");
    // One transaction around all 40,000 inserts; without it each would be a commit of its own and
    // the set-up would take far longer.
    TransactionGuard tx(db);
    for (int i = 1; i <= kStored; ++i) {
        const std::string n = std::to_string(i);
        for (const char* type : {"BY", "SP"}) {
            // The code is the type, then the number padded to six digits: for i = 42, four zeros
            // go before "42", giving BY000042 and SP000042.
            db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\", \"City\", \"Telephone\")"
                       " VALUES (?, ?, ?, 1, '555')",
                       {std::string(type) + std::string(6 - n.size(), '0') + n, "Party " + n, type});
        }
    }
    tx.Commit();
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

template <typename Body>
void OnFile(benchmark::State& state, Body&& body) {
    bench::WithFileDatabase(state, "party-bench", [&](const std::string& cs) { body(cs); });
}

template <typename Body>
void OnServer(benchmark::State& state, const char* stem, Body&& body) {
    bench::WithServerDatabase(state, stem, [&](const std::string& cs) { body(cs); });
}

void ListBuyers(benchmark::State& state, const std::string& connectionString) {
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    FillCompany(g);
    for (auto _ : state) {
        const auto rows = ListParties(*g.gCompanyDb, "BY", "");
        // Of the 40,000 parties only the BY half may come back, so a filter that let suppliers
        // through would fail here instead of passing as a slow list.
        if (rows.size() != kStored) state.SkipWithError("wrong count");
    }
    g.CloseCompany();
}

void AddSuppliers(benchmark::State& state, const std::string& connectionString) {
    const int saves = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    // Set before any save, so that the reason for a refusal can be read back from `prompt` in the
    // error below.
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    FillCompany(g);
    const PartyNumbering numbering{true, "PSN", "000000"};
    for (auto _ : state) {
        for (int i = 0; i < saves; ++i) {
            PartyEntry e;
            e.party.PartyType = "SP";
            e.party.PartyName = "New " + std::to_string(i);
            e.addAccount = true;
            if (!AddParty(g, numbering, e)) {
                state.SkipWithError(("save refused: " + prompt.LastMessage()).c_str());
                return;
            }
        }
    }
    // kIsRate divides the total by the elapsed time, which is wall time under UseRealTime: 1,000
    // saves in 4 s show as 250.
    state.counters["saves/s"] =
        benchmark::Counter(static_cast<double>(saves) * state.iterations(), benchmark::Counter::kIsRate);
    g.CloseCompany();
}

void BM_ListBuyers_File(benchmark::State& s) { OnFile(s, [&](const std::string& c) { ListBuyers(s, c); }); }
void BM_ListBuyers_Server(benchmark::State& s) { OnServer(s, "partylist", [&](const std::string& c) { ListBuyers(s, c); }); }
void BM_AddSuppliers_File(benchmark::State& s) { OnFile(s, [&](const std::string& c) { AddSuppliers(s, c); }); }
void BM_AddSuppliers_Server(benchmark::State& s) {
    OnServer(s, "partyadd", [&](const std::string& c) { AddSuppliers(s, c); });
}

// Wall time, because the server works in a process of its own and this one's CPU time would miss
// it.
BENCHMARK(BM_ListBuyers_File)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListBuyers_Server)->Unit(benchmark::kMillisecond)->UseRealTime();
// The argument is the number of saves in a pass. One iteration keeps the names "New 0" to "New
// 999" from repeating and the master from growing beyond those 1,000 additions.
BENCHMARK(BM_AddSuppliers_File)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddSuppliers_Server)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
