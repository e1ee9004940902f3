// Item and stock business objects on a fresh company database of each engine.
//
// Class file import: AddItemClass of a file of 10,000 items in 100 classes
// under one stored root (10 categories, 5 units, 20 makes), in one
// transaction. Counter "items/s" (goal on the file kind: 2,000 a second).
// Class file export: GenerateExportClassXml over the same 10,000 items
// (goal: under 2 s).
// Hostile files: a file nested 100,000 levels deep, one with a DOCTYPE of
// expanding entities, and one of 70 MB, each refused by ImportClassXML
// (goal: under 1 s each).
//
// Receipts: boStock.Add of 10-line receipts, each in a transaction of its
// own. Counter "docs/s" (goal: 200 a second), with the pace of the first and
// the last tenth beside it to show it stays flat as the tables grow.
// Transfer file: GenerateGrnXml of a 50-line receipt with two lots a line,
// and ImportGRNFXml of the file written (goal: under 0.25 s each).
//
// Receipt lines with documents: a 100-line receipt whose every line carries
// two manufacturer's documents of two lots each, saved line by line through
// boStockItem.Add in one transaction (counter "rows/s", every row written
// counted; goal 20,000 a second), and read back by boStockItems.ReadAll
// (goal: at most 0.3 s).
//
// The file kind flushes the write-ahead log at every commit, as the program
// does; on a busy disk the flush, not the code, sets the pace of the saves.
// The NoFlush variants show the code's own cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bench/support/BenchDatabase.h"
#include "business/items/boItem.h"
#include "business/items/boItemClassImportExport.h"
#include "business/lots/boStockItemMfgDoc.h"
#include "business/lots/boStockItemMfgDocLot.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/parties/boParty.h"
#include "business/stock/boStock.h"
#include "business/stock/boStockInward.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItems.h"
#include "business/stock/boStocks.h"
#include "common/RecordingPrompt.h"
#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;
using Clock = std::chrono::steady_clock;

using Body = std::function<void(const std::shared_ptr<daCommon>& holder, const std::filesystem::path& folder)>;

// A company on the engine, with stock numbering set and one stored root
// class, and a scratch folder for files; failures shown by the business
// objects are caught by a recording prompt.
void OnEngine(benchmark::State& state, bool server, const Body& body) {
    // Built before the scoped object that takes it, so it is destroyed after it. Both live until
    // the end of the function, which lets the message check near the bottom see what was recorded
    // during the whole run.
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    // mkdtemp overwrites the six X characters in place, so this must be a writable string;
    // afterwards it holds the real name of the folder that was made.
    std::string folder = "/tmp/veltrano-items-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    // Fills the database, then hands it to the body. All of this runs before the body reaches its
    // loop over the benchmark state, so neither the schema nor the seed rows count in the measured
    // time.
    auto run = [&](const std::string& cs) {
        auto holder = std::make_shared<daCommon>();
        holder->SetConnectionString(cs);
        holder->OpenConnection();
        Connection& db = *holder->Connection();
        // Only the file kind starts empty and needs its tables made here; the server run asks for
        // its content through DbContent::Company below.
        if (!server) schema::CreateCompanyDatabase(db);
        // An UPDATE adds no row, so the settings take hold only if the table already has one. The
        // financial year set here, 1 April 2007 to 31 March 2008, contains the receipt date
        // 15/04/2007 used further down.
        db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"PCAutoNumbering\" = ?, "
                   "\"PCNumberStyle\" = ?, \"PCNumberFormat\" = ?",
                   {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value("GRF/FY/"),
                    Value("00000")});
        // The description 'Goods' is the same as that of the outermost class written by ClassFile,
        // so the imported file names a root that is already stored. Change the two together.
        db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"ParentICNo\", \"Description\", \"TreeID\") "
                   "VALUES (1, 0, 'Goods', '01')");
        // Gives the codes STK0 to STK99. Receipt and DocumentedLine take their item codes modulo
        // 100, so however many lines they build, each code has a row here.
        for (int i = 0; i < 100; ++i) {
            db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"UOM\") VALUES (?, ?, 'Nos')",
                       {"STK" + std::to_string(i), "Stock item " + std::to_string(i)});
        }
        // These codes are used by name later: S1 as consignor, C1 as consignee and T1 as
        // transporter in Receipt, and M1 as manufacturer in DocumentedLine.
        for (auto [code, type, name] : {std::tuple{"S1", "S", "Supplier"}, std::tuple{"C1", "C", "Buyer"},
                                        std::tuple{"M1", "MF", "Maker"}, std::tuple{"T1", "TR", "Roadways"}}) {
            db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyType\", \"PartyName\") VALUES (?, ?, ?)",
                       {code, type, name});
        }
        // The holder is open and outside a transaction at this point; each body begins and commits
        // its own. The connection is closed only after the body returns, and before the folder
        // holding the file is deleted.
        body(holder, folder);
        holder->CloseConnection();
    };
    if (server) {
        bench::WithServerDatabase(state, "itemsbench", run, test::DbContent::Company);
    } else {
        // The database lies inside the scratch folder, so the one remove_all at the end takes away
        // the database, whatever files lie beside it and the XML files written by the bodies.
        const std::string path = folder + "/company.db";
        Connection::CreateFileDatabase(path);
        run("Provider=Veltrano.File;Data Source=" + path);
    }
    // A business object may report trouble through the prompt without the body noticing. Any
    // recorded message therefore marks the run as failed, with the last message as the reason.
    if (prompt.Count(RecordingPrompt::Kind::Message) > 0) state.SkipWithError(prompt.LastMessage().c_str());
    // With an error code passed in, a failed removal does not throw, so leftover files cannot end
    // the benchmark program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// ---- the item-class file ---------------------------------------------------

std::filesystem::path ClassFile(const std::filesystem::path& folder, int items) {
    std::string x = "<Classifications>\r\n<Classification value='Goods' Excise='' Lot='N'>\r\n";
    const int perClass = 100;
    // Runs until every item has a class. 10,000 items give classes 0 to 99; 250 items would give
    // three classes, the min below cutting the last one to 50 items.
    for (int c = 0; c * perClass < items; ++c) {
        x += "<Classification value='Class " + std::to_string(c) + "' Excise='84" + std::to_string(c % 7) +
             "' Lot='N'>\r\n";
        for (int i = c * perClass; i < std::min(items, (c + 1) * perClass); ++i) {
            const std::string n = std::to_string(i);
            // The text is uneven on purpose of the test data: an escaped ampersand in each
            // description, spaces around some equals signs, line breaks inside the tag and empty
            // prices. Prices repeat every 900 items, so item 905 gets 5.5.
            x += "<item code='IT" + n + "' Description ='Item " + n + " &amp; co'\r\n Category='Cat " +
                 std::to_string(i % 10) + "' BasicSpecs = 'Size " + n + "' UOM='U" + std::to_string(i % 5) +
                 "'\r\n Price='" + std::to_string(i % 900) + ".5' PurchasePrice='' Make='Make " +
                 std::to_string(i % 20) + "' ListPrice=''></item>\r\n";
        }
        x += "</Classification>\r\n";
    }
    x += "</Classification>\r\n</Classifications>\r\n";
    const auto path = folder / "classes.xml";
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before its path is returned to a reader.
    std::ofstream(path, std::ios::binary) << x;
    return path;
}

bool ImportClasses(const std::shared_ptr<daCommon>& holder, const std::filesystem::path& file) {
    holder->BeginTrans();
    boItemClassImportExport import;
    import.Initial(holder);
    import.FilePath = file.string();
    const bool done = import.AddItemClass();
    holder->CommitTrans();
    return done;
}

void ClassImport(benchmark::State& state, bool server) {
    const int items = static_cast<int>(state.range(0));
    OnEngine(state, server, [&](const std::shared_ptr<daCommon>& holder, const std::filesystem::path& folder) {
        const auto file = ClassFile(folder, items);
        for (auto _ : state) {
            if (!ImportClasses(holder, file)) state.SkipWithError("the import failed");
        }
    });
    // A rate counter is divided by the elapsed time, so the value given is the total over all
    // iterations: 10,000 items times one iteration as registered.
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(items) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void ClassExport(benchmark::State& state, bool server) {
    const int items = static_cast<int>(state.range(0));
    OnEngine(state, server, [&](const std::shared_ptr<daCommon>& holder, const std::filesystem::path& folder) {
        // The import only supplies the rows to export. It runs before the loop and stays out of
        // the measured time.
        if (!ImportClasses(holder, ClassFile(folder, items))) state.SkipWithError("the import failed");
        boItemClassImportExport file;
        file.Initial(holder);
        for (auto _ : state) {
            if (!file.GenerateExportClassXml()) state.SkipWithError("the export failed");
        }
        // Read after the loop, so it is the size of the text left by the last export. It is a
        // plain number, not a rate, and lets runs be compared by output size.
        state.counters["bytes"] = static_cast<double>(file.GetXml.size());
    });
}

void BM_ClassImport_File(benchmark::State& state) { ClassImport(state, false); }
void BM_ClassImport_Server(benchmark::State& state) { ClassImport(state, true); }
void BM_ClassExport_File(benchmark::State& state) { ClassExport(state, false); }
void BM_ClassExport_Server(benchmark::State& state) { ClassExport(state, true); }

// Arg 0: 100,000 levels; 1: a DOCTYPE whose entities expand a billionfold;
// 2: 70 MB.
void BM_ClassFileRefused(benchmark::State& state) {
    // Unlike in OnEngine, the recorded messages are not turned into a failure here; only the
    // return value of the import decides.
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    const auto path = std::filesystem::temp_directory_path() / "veltrano-hostile-class-file.xml";
    {
        // The stream has a block of its own so that it is flushed and closed before the first
        // import opens the path.
        std::ofstream out(path, std::ios::binary);
        if (state.range(0) == 0) {
            // As many closing tags as opening ones, so the tags balance and the nesting depth is
            // what sets this file apart.
            for (int i = 0; i < 100000; ++i) out << "<Classification value='x' Excise='' Lot=''>";
            for (int i = 0; i < 100000; ++i) out << "</Classification>";
        } else if (state.range(0) == 1) {
            out << "<!DOCTYPE Classifications [<!ENTITY a0 'aaaaaaaaaa'>";
            // Each entity is ten references to the one before it. a0 is 10 characters, a1 is 100,
            // and so on up to a9, which would be 10,000,000,000 characters if fully expanded, from
            // a file of well under a few kilobytes.
            for (int i = 1; i < 10; ++i) {
                const std::string e = "&a" + std::to_string(i - 1) + ";";
                out << "<!ENTITY a" << i << " '" << e << e << e << e << e << e << e << e << e << e << "'>";
            }
            out << "]><Classifications>&a9;</Classifications>";
        } else {
            // 70 shifted left by 20 is 73,400,320 spaces inside a single element, so the file is
            // plain in structure and large only in bytes.
            out << "<Classifications>" << std::string(70u << 20, ' ') << "</Classifications>";
        }
    }
    for (auto _ : state) {
        // No holder is given, so the refusal has to come from the file alone, without a database.
        // A new object each time keeps one attempt from affecting the next.
        boItemClassImportExport file;
        file.FilePath = path.string();
        // The check is the reverse of the other benchmarks: a true result is the failure.
        if (file.ImportClassXML()) state.SkipWithError("the file was taken");
    }
    std::filesystem::remove(path);
}

// ---- receipts and the transfer file ----------------------------------------

std::unique_ptr<boStock> Receipt(const std::shared_ptr<daCommon>& holder, int lines, int lotsPerLine) {
    // Builds the receipt in memory only; the caller opens the transaction and calls Add. The lines
    // are keyed by their index and the lots by lot number, such as L3-1 for the second lot of the
    // fourth line, so keys stay distinct within a receipt.
    auto doc = std::make_unique<boStock>();
    doc->Initial(holder);
    doc->SetDocType("11");
    doc->DocDate = "15/04/2007";
    doc->Consignor()->PartyCode = "S1";
    doc->Consignee()->PartyCode = "C1";
    doc->StockInward()->Transporter()->PartyCode = "T1";
    for (int l = 0; l < lines; ++l) {
        auto line = std::make_shared<boStockItem>();
        line->itemcode()->itemcode = "STK" + std::to_string(l % 100);
        // Two lots of 5 add up to this 10, so a caller asking for two lots a line gets quantities
        // that agree. StockAdd asks for none. A change to one figure needs the other changed too.
        line->Quantity = 10;
        for (int n = 0; n < lotsPerLine; ++n) {
            auto lot = std::make_shared<boStockItemLot>();
            lot->LotNo = "L" + std::to_string(l) + "-" + std::to_string(n);
            lot->Quantity = "5";
            line->StockItemLots()->Add(lot, lot->LotNo);
        }
        doc->StockItems()->Add(line, std::to_string(l));
    }
    return doc;
}

void StockAdd(benchmark::State& state, bool server, bool flushEachCommit = true) {
    const int docs = static_cast<int>(state.range(0));
    const int tenth = docs / 10;
    double first = 0, last = 0;
    OnEngine(state, server, [&](const std::shared_ptr<daCommon>& holder, const std::filesystem::path&) {
        // Sent before the first BeginTrans, because SQLite does not allow this setting to change
        // inside a transaction. It is a file-kind statement, and the only caller passing false
        // runs on the file kind.
        if (!flushEachCommit) holder->Connection()->ExecuteScript("PRAGMA synchronous=NORMAL");
        for (auto _ : state) {
            auto started = Clock::now();
            for (int n = 0; n < docs; ++n) {
                // With 2,000 receipts a tenth is 200. At n = 200 exactly 200 receipts, numbers 0
                // to 199, are committed, so their count over the time so far is the opening pace.
                if (n == tenth) first = tenth / Seconds(started);
                // The clock restarts at n = 1,800, before that receipt is begun, so the figure
                // taken after the loop covers the last 200 receipts alone.
                if (n == docs - tenth) started = Clock::now();
                holder->BeginTrans();
                // The receipt is built inside the transaction and the timed loop, so its
                // construction is part of the measured cost.
                if (!Receipt(holder, 10, 0)->Add()) {
                    // The open transaction is undone before leaving, since OnEngine closes the
                    // connection next. The return also ends the loop, and the last-tenth figure
                    // then stays at zero.
                    holder->RollbackTrans();
                    state.SkipWithError("a receipt was refused");
                    return;
                }
                holder->CommitTrans();
            }
            last = tenth / Seconds(started);
        }
    });
    state.counters["docs/s"] =
        benchmark::Counter(static_cast<double>(docs) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["first tenth docs/s"] = first;
    state.counters["last tenth docs/s"] = last;
}

void BM_StockAdd_File(benchmark::State& state) { StockAdd(state, false); }
void BM_StockAdd_Server(benchmark::State& state) { StockAdd(state, true); }
void BM_StockAdd_File_NoFlush(benchmark::State& state) { StockAdd(state, false, false); }

// Arg 0: writing the file; 1: reading it back into receipts.
void TransferFile(benchmark::State& state, bool server) {
    OnEngine(state, server, [&](const std::shared_ptr<daCommon>& holder, const std::filesystem::path& folder) {
        holder->BeginTrans();
        auto doc = Receipt(holder, 50, 2);
        if (!doc->Add()) state.SkipWithError("the receipt was refused");
        holder->CommitTrans();
        boStocks docs;
        docs.Initial(holder);
        // Written once before the loop so that the reading case has a file to work on. The writing
        // case goes through this too, untimed, before its own measured passes.
        if (!docs.GenerateGrnXml(doc->DocNo)) state.SkipWithError("the file was not written");
        const auto file = folder / "transfer.xml";
        std::ofstream(file, std::ios::binary) << docs.GetGrnXml;
        for (auto _ : state) {
            if (state.range(0) == 0) {
                // A new collection for each pass, as with the reader below, so nothing gathered in
                // one pass is carried into the next.
                boStocks writer;
                writer.Initial(holder);
                if (!writer.GenerateGrnXml(doc->DocNo)) state.SkipWithError("the file was not written");
            } else {
                boStocks reader;
                reader.Initial(holder);
                reader.ImportGRNFXml(file);
                // The import's outcome is judged by the collection: the file holds one receipt, so
                // a fresh reader must end up with exactly one.
                if (reader.Count() != 1) state.SkipWithError("the receipt was not read");
            }
        }
    });
}

void BM_TransferFile_File(benchmark::State& state) { TransferFile(state, false); }
void BM_TransferFile_Server(benchmark::State& state) { TransferFile(state, true); }

// ---- receipt lines with manufacturer's documents ---------------------------

std::shared_ptr<boStockItem> DocumentedLine(const std::string& stockId, int l) {
    auto line = std::make_shared<boStockItem>();
    line->StockId = stockId;
    // Pads the line number to three digits: l = 0 gives -01001, l = 9 gives -01010 and l = 99
    // gives -01100. The padding tests l while l + 1 is printed, hence the limits 9 and 99. Equal
    // lengths keep the text order the same as the line order.
    line->StockItemID = stockId + "-01" + (l < 9 ? "00" : l < 99 ? "0" : "") + std::to_string(l + 1);
    line->itemcode()->itemcode = "STK" + std::to_string(l % 100);
    // Agrees with the parts built below: two documents of 10 make 20, and two lots of 5 make each
    // document's 10.
    line->Quantity = 20;
    for (int d = 0; d < 2; ++d) {
        auto doc = std::make_shared<boStockItemMfgDoc>();
        doc->RG23DNo = "R/" + std::to_string(l);
        doc->MfgrCode()->PartyCode = "M1";
        doc->MfgrExInvNo = "EX" + std::to_string(l) + "-" + std::to_string(d);
        doc->MfgrExInvDate = "10/04/2007";
        doc->SuppQty = 10;
        doc->UnitAssVal = 100;
        doc->ExDutyPercent = 16;
        for (int n = 0; n < 2; ++n) {
            auto lot = std::make_shared<boStockItemMfgDocLot>();
            lot->StockLotNo = "L" + std::to_string(l) + "-" + std::to_string(d) + "-" + std::to_string(n);
            lot->Quantity = 5;
            doc->StockItemMfgDocLots()->Add(lot, lot->StockLotNo);
        }
        line->StockItemMfgDocs()->Add(doc, std::to_string(d));
    }
    return line;
}

// Counts whole tables, not one receipt, so a caller that wants the rows of a single save must take
// the difference between two calls.
long StoredRows(Connection& db) {
    long rows = 0;
    for (const char* table : {"StockItem", "StockItemValue", "StockItemLot", "StockItemMfgDoc", "StockItemMfgDocLot"}) {
        rows += db.Scalar(std::string("SELECT COUNT(*) FROM \"") + table + "\"", {}).DoubleOr(0);
    }
    return static_cast<long>(rows);
}

// Arg 0: saving the lines; 1: reading them back.
void DocumentedLines(benchmark::State& state, bool server, bool flushEachCommit = true) {
    OnEngine(state, server, [&](const std::shared_ptr<daCommon>& holder, const std::filesystem::path&) {
        Connection& db = *holder->Connection();
        if (!flushEachCommit) db.ExecuteScript("PRAGMA synchronous=NORMAL");
        int round = 0;
        // Saves 100 lines under one stock id in a single transaction. No receipt header is written
        // here; the lines go straight through their own Add.
        auto save = [&](const std::string& stockId) {
            holder->BeginTrans();
            // Declared outside the loop, so all 100 Add calls of one save work with the same two
            // variables, which start from zero for each receipt.
            std::int32_t lotKey = 0, docKey = 0;
            for (int l = 0; l < 100; ++l) {
                auto line = DocumentedLine(stockId, l);
                line->Initial(holder);
                if (!line->Add(lotKey, docKey)) state.SkipWithError("a line was refused");
            }
            holder->CommitTrans();
        };
        // The reading case needs its lines stored first; this one save lies outside the timed
        // loop.
        if (state.range(0) == 1) save("110704001");
        long rows = 0;
        for (auto _ : state) {
            if (state.range(0) == 0) {
                // Counting rows scans five tables that grow with each pass, so the clock is
                // stopped around both counts and only the save is measured.
                state.PauseTiming();
                const long before = StoredRows(db);
                state.ResumeTiming();
                // The counter goes up before use, giving 110710001, 110710002 and so on. Each pass
                // thus stores under a new id in the same database, and none equals the 110704001
                // of the reading case.
                save("1107" + std::to_string(10000 + ++round));
                state.PauseTiming();
                rows += StoredRows(db) - before;
                state.ResumeTiming();
            } else {
                boStockItems lines;
                lines.Initial(holder);
                if (!lines.ReadAll("110704001") || lines.Count() != 100) state.SkipWithError("the lines were not read");
            }
        }
        // The rows are already summed over the passes, so they are not multiplied by the iteration
        // count as in the other counters. The reading case writes nothing while timed and shows no
        // such counter.
        if (state.range(0) == 0) state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows),
                                                                               benchmark::Counter::kIsRate);
    });
}

void BM_DocumentedLines_File(benchmark::State& state) { DocumentedLines(state, false); }
void BM_DocumentedLines_Server(benchmark::State& state) { DocumentedLines(state, true); }
void BM_DocumentedLines_File_NoFlush(benchmark::State& state) { DocumentedLines(state, false, false); }

}  // namespace

BENCHMARK(BM_ClassImport_File)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClassImport_Server)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClassExport_File)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClassExport_Server)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// DenseRange includes both ends, so this makes three runs, one for each kind of file, and each
// file is offered three times.
BENCHMARK(BM_ClassFileRefused)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockAdd_File)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockAdd_File_NoFlush)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockAdd_Server)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransferFile_File)->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransferFile_Server)->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DocumentedLines_File)->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
// Only the saving case is registered, since the flush setting bears on commits and the timed
// reading loop makes none.
BENCHMARK(BM_DocumentedLines_File_NoFlush)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DocumentedLines_Server)->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
