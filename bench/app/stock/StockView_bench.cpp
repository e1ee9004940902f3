// The stock viewer on a large company: 2,000 items in four sub-classes of
// one root class, 5 godowns, 100,000 receipt lines (a fifth of them excise,
// one lot each) and 150,000 draws, each recorded on the line and on its lot.
// Figures to watch (file kind): a plain Refresh of the root class with its
// sub-classes at most 1 s, a lot-wise one at most 3 s (query and list rows),
// one item's receipt details at most 0.1 s. The counter "rows" shows the
// list rows built.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/stock/StockViewRules.h"
#include "bench/app/stock/BatchInsert.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;
using bench::BatchInsert;

constexpr int kItems = 2000;
constexpr int kGodowns = 5;
// Receipts times lines gives 100,000 receipt lines, 50 for each of the 2,000 items. The modulo
// picks in FillCompany rely on these numbers, so changing one also changes which items are excise,
// drawn twice or share a godown.
constexpr int kReceipts = 5000;
constexpr int kLinesPerReceipt = 20;

std::string Serial(int n, const char* picture) { return FormatNumber(n, picture); }

// Fills a new company straight through SQL, with every id built from counters, so each run gets
// the same rows. The masters come first because the stock rows name their codes. Items and stock
// go in under one transaction, and the inner blocks end each batch's lifetime before CommitTrans,
// so whatever a batch writes on its way out still belongs to that transaction.
void FillCompany(Connection& db) {
    schema::CreateCompanyDatabase(db);
    db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"ParentICNo\", \"Description\", \"TreeID\") VALUES (10, 1, 'Root', '01')");
    // Sub-class 3 becomes ICNo 13 with TreeID "0103": the root's "01" is the prefix of all four.
    for (int c = 1; c <= 4; ++c)
        db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"ParentICNo\", \"Description\", \"TreeID\") VALUES (?, 10, ?, ?)",
                   {10 + c, "Sub " + std::to_string(c), "010" + std::to_string(c)});
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES ('S1', 'Supplier', 'SU')");
    for (int gd = 1; gd <= kGodowns; ++gd)
        db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES (?, ?, 'GD')",
                   {"GD" + Serial(gd, "0000"), "Godown " + std::to_string(gd)});
    db.BeginTrans();
    {
        BatchInsert items(db, "INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"UOM\")", 4);
        // Items go round ICNo 11 to 14, 500 in each, and none sits on the root class 10 itself.
        // Item 7 gets 11 + 3 = 14.
        for (int i = 0; i < kItems; ++i) items.Add({"IT" + Serial(i, "0000"), "Item " + std::to_string(i), 11 + i % 4, "Nos"});
    }
    {
        BatchInsert stock(db, "INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\", \"DocDate\", \"Consignor\", "
                              "\"Consignee\")", 6);
        BatchInsert inward(db, "INSERT INTO \"StockInward\" (\"StockID\", \"ChallanNo\", \"ChallanDate\")", 3);
        BatchInsert lines(db, "INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\")", 4);
        BatchInsert lots(db, "INSERT INTO \"StockItemLot\" (\"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\")", 4);
        BatchInsert docs(db, "INSERT INTO \"StockItemMfgDoc\" (\"StockMfgDocId\", \"StockItemId\", \"SuppQty\")", 3);
        BatchInsert links(db, "INSERT INTO \"StockOut2In\" (\"StockItemOutId\", \"StockItemInId\", \"Quantity\")", 3);
        BatchInsert drawnLots(db, "INSERT INTO \"StockOutItemLot\" (\"StockItemOutId\", \"StockLotID\", \"StockItemInId\", "
                                  "\"Quantity\")", 4);
        int draw = 0;
        // Records one draw of 2 units twice, against the receipt line and against its lot, so the
        // two tables agree in total. The running counter keeps the out ids unique, a hundred lines
        // to a document: draw 12345 becomes "310400123-01045".
        auto drawOn = [&](const std::string& line, const std::string& lot) {
            const std::string out = "3104" + Serial(draw / 100, "00000") + "-01" + Serial(draw % 100, "000");
            ++draw;
            links.Add({out, line, 2.0});
            drawnLots.Add({out, lot, line, 2.0});
        };
        // Counts lines over all receipts while l restarts at 1 on each; receipt 2 begins at n =
        // 20.
        int n = 0;
        for (int r = 1; r <= kReceipts; ++r) {
            const std::string id = "1104" + Serial(r, "00000");
            // An item comes round every 100 receipts, a multiple of the five godowns, so all its
            // lines lie in one godown. IT0007 is on receipts 1, 101, 201 and so on, each time in
            // GD0002.
            stock.Add({id, "GRF/" + Serial(r, "0000"), "11", SqlDate::Ymd(2007, 4, 5), "S1",
                       "GD" + Serial(1 + r % kGodowns, "0000")});
            inward.Add({id, "CH-" + std::to_string(r), SqlDate::Ymd(2007, 4, 5)});
            for (int l = 1; l <= kLinesPerReceipt; ++l, ++n) {
                const std::string line = id + "-01" + Serial(l, "000");
                const std::string lot = id + "-02" + Serial(l, "000");
                lines.Add({line, id, "IT" + Serial(n % kItems, "0000"), 10.0});
                lots.Add({lot, line, "L1", 10.0});
                // 2,000 divides by 5, so the excise lines always fall on the same items, those
                // whose number ends in 0 or 5.
                if (n % 5 == 0) docs.Add({id + "-03" + Serial(l, "000"), line, 10.0});
                drawOn(line, lot);
                // Even-numbered items are drawn twice, leaving 6 of each line's 10 units; odd ones
                // once, leaving 8. No line is ever overdrawn.
                if (n % 2 == 0) drawOn(line, lot);
            }
        }
    }
    db.CommitTrans();
}

// The prompt must be declared before scoped, which is initialised from it and destroyed ahead of
// it.
struct Company {
    ZRGBL g;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    explicit Company(const std::string& connectionString) {
        g.gCompanyDb = std::make_shared<Connection>(connectionString);
        g.gCompanyDb->Open();
        FillCompany(*g.gCompanyDb);
    }
};

// The value of what picks the work: 0 the plain list, 1 the lot-wise list, 2 one item's receipt
// details, which ignores choice. Counters are assigned, not summed, so they show the last
// iteration.
void Run(benchmark::State& state, Connection& db, int what) {
    StockViewChoice choice;
    choice.tag = "01";
    choice.includeSubClasses = true;
    choice.lotWise = what == 1;
    for (auto _ : state) {
        if (what == 2) {
            const std::string text = ReceiptDetails(db, StockDomain::Overall, "IT0007", "");
            state.counters["chars"] = static_cast<double>(text.size());
        } else {
            state.counters["rows"] = static_cast<double>(FillStockList(db, choice).size());
        }
    }
}

// The path is kept in a static once made; mkdtemp needs a writable array because it replaces the
// X's in place.
std::string FileCompany() {
    static std::string path;
    if (path.empty()) {
        char folder[] = "/tmp/veltrano-viewer-bench-XXXXXX";
        if (!mkdtemp(folder)) return {};
        path = std::string(folder) + "/company.db";
        Connection::CreateFileDatabase(path);
    }
    return "Provider=Veltrano.File;Data Source=" + path;
}

// Built on the first call and shared by the three file benchmarks, so a benchmark that changed
// rows would alter what the later ones measure.
Company& File() {
    static Company company(FileCompany());
    return company;
}

Company& Server() {
    // Declared before company, so at exit the connection is destroyed before the cluster it talks
    // to.
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    static Company company(cluster.CreateDatabase(cluster.UniqueName("viewerbench")));
    return company;
}

// File() runs while Run's arguments are evaluated, so the filling stays outside the timed loop.
void BM_PlainRefresh_File(benchmark::State& s) { Run(s, *File().g.gCompanyDb, 0); }
void BM_LotwiseRefresh_File(benchmark::State& s) { Run(s, *File().g.gCompanyDb, 1); }
void BM_ReceiptDetails_File(benchmark::State& s) { Run(s, *File().g.gCompanyDb, 2); }
void BM_PlainRefresh_Server(benchmark::State& s) { Run(s, *Server().g.gCompanyDb, 0); }
void BM_LotwiseRefresh_Server(benchmark::State& s) { Run(s, *Server().g.gCompanyDb, 1); }
void BM_ReceiptDetails_Server(benchmark::State& s) { Run(s, *Server().g.gCompanyDb, 2); }

// Iterations fixes the number of rounds instead of letting the library choose; real time also
// counts waiting on the disk or the server, which this process's CPU time would miss.
BENCHMARK(BM_PlainRefresh_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LotwiseRefresh_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiptDetails_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRefresh_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LotwiseRefresh_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiptDetails_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
