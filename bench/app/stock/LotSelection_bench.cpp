// The lot dialog's issue mode on a large company: one item with 20,000 open
// lots among 100,000 lots of three items, 50,000 of them drawn (30,000 of the
// item's own lots drawn in full, 20,000 of the other items'), all received
// into one godown. The figure to watch is the time LotRules::Load takes to
// run the offering query and lay the open lots out in the grid (goal on the
// file kind: 0.3 s at most); the counter "rows" shows the lots offered. The
// open lots are read through their stored figures, so the 30,000 spent lots
// of the item and the draws of the others cost nothing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/ZRGBL.h"
#include "app/stock/LotRules.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "data/stock/StockFigures.h"
#include "platform/db/Connection.h"
#include "bench/app/stock/BatchInsert.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;
using bench::BatchInsert;

constexpr int kReceipts = 1000;
constexpr int kLinesPerReceipt = 4;  // two of IT0, one each of IT1 and IT2
constexpr int kLotsPerLine = 25;

std::string Serial(int n, const char* picture) { return FormatNumber(n, picture); }

void FillCompany(ZRGBL& g) {
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
               {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    for (const char* party : {"S1", "GD1"})
        db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES (?, ?, 'SU')",
                   {party, party});
    db.BeginTrans();
    {
        BatchInsert stock(db, "INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"DocDate\", \"Consignor\", "
                              "\"Consignee\")", 6);
        BatchInsert inward(db, "INSERT INTO \"StockInward\" (\"StockID\", \"ChallanNo\", \"ChallanDate\")", 3);
        BatchInsert lines(db, "INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\")",
                          4);
        BatchInsert lots(db, "INSERT INTO \"StockItemLot\" (\"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\")",
                         4);
        BatchInsert draws(db, "INSERT INTO \"StockOutItemLot\" (\"StockItemOutId\", \"StockLotID\", \"StockItemInId\", "
                              "\"Quantity\")", 4);
        int ownDrawn = 0, otherDrawn = 0, drawLine = 0;
        for (int r = 1; r <= kReceipts; ++r) {
            const std::string id = "1104" + Serial(r, "00000");
            stock.Add({id, "GRF/" + Serial(r, "0000"), "11", SqlDate::Ymd(2007, 4, 5), "S1", "GD1"});
            inward.Add({id, "CH-" + std::to_string(r), SqlDate::Ymd(2007, 4, 5)});
            for (int l = 1; l <= kLinesPerReceipt; ++l) {
                const std::string line = id + "-01" + Serial(l, "000");
                const char* item = l <= 2 ? "IT0" : (l == 3 ? "IT1" : "IT2");
                lines.Add({line, id, item, 10.0 * kLotsPerLine});
                for (int n = 1; n <= kLotsPerLine; ++n) {
                    const std::string lot = id + "-02" + Serial((l - 1) * kLotsPerLine + n, "000");
                    lots.Add({lot, line, "L" + Serial(n, "00"), 10.0});
                    // Of the item's 50,000 lots, 30,000 drawn in full; 20,000
                    // of the other items' lots drawn in part.
                    const bool own = l <= 2;
                    if ((own && ownDrawn < 30000 && n % 5 != 0) || (!own && otherDrawn < 20000 && n % 5 <= 1)) {
                        own ? ++ownDrawn : ++otherDrawn;
                        const std::string out = "3104" + Serial(++drawLine / 25 + 1, "00000") + "-01001";
                        draws.Add({out, lot, line, own ? 10.0 : 4.0});
                    }
                }
            }
        }
    }
    db.CommitTrans();
    // Written in bulk: the stored figures are brought up to date in one
    // pass, as an older company's are, and the server keeps its statistics.
    BringStockFiguresUpToDate(db);
    if (db.Kind() == DbKind::Server) db.Execute("ANALYZE");
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
}

void LoadIssueLots(benchmark::State& state, const std::string& connectionString) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    FillCompany(g);
    state.counters["lots"] = static_cast<double>(
        g.gCompanyDb->Scalar("SELECT COUNT(*) FROM \"StockItemLot\"").AsDouble());
    state.counters["draws"] = static_cast<double>(
        g.gCompanyDb->Scalar("SELECT COUNT(*) FROM \"StockOutItemLot\"").AsDouble());
    clsStockItem line;
    for (auto _ : state) {
        LotRules rules(g.gCompanyDb.get());
        rules.StockItemOrMfgrItem = kIssueLots;
        rules.LocalMode = 1;
        rules.xclsStockItem = &line;
        rules.ItemCode = "IT0";
        rules.Consignor = "GD1";
        rules.OutDocDate = "12/04/2007";
        rules.mStockDomain = 1;
        rules.txtTotal = "10.00";
        rules.Load();
        state.counters["rows"] = rules.Grid().MaxRows() - 1;
    }
    g.CloseCompany();
}

void BM_IssueLots_File(benchmark::State& state) {
    char folder[] = "/tmp/veltrano-lot-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string path = std::string(folder) + "/company.db";
    Connection::CreateFileDatabase(path);
    LoadIssueLots(state, "Provider=Veltrano.File;Data Source=" + path);
    std::filesystem::remove_all(folder);
}

void BM_IssueLots_Server(benchmark::State& state) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string name = cluster.UniqueName("lotbench");
    LoadIssueLots(state, cluster.CreateDatabase(name));
    cluster.DropDatabase(name);
}

BENCHMARK(BM_IssueLots_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssueLots_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
