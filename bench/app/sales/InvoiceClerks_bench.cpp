// Eight clerks saving sales invoices at once, each on a connection of his
// own, through the rules the screens use (tests/app/sales/InvoiceClerks.h):
// 50 documents each, half challans cum invoice, half challans each followed
// by its sales invoice, every number drawn automatically. Counters:
// "refused" (saves that failed; goal 0), "series faults" (invoice numbers
// 1..400 and challan numbers 1..200 not each stored exactly once; goal 0),
// "saves" and "saves/s" over the whole run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/stock/clsStock.h"
#include "bench/support/BenchDatabase.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "tests/app/sales/InvoiceClerks.h"
#include "tests/support/SharedPrompt.h"

namespace {

using namespace veltrano;

// Measures concurrent saving and then proves from the stored rows that automatic numbering neither
// lost nor repeated a number. FillCompany writes the masters and receives stock through a session
// of its own, which it closes before the clerks start. SaveAtOnce then times the clerks alone,
// reads the numbers back over a new connection and lets SeriesFaults compare them with the
// expected series. A refused save or a fault in a series turns the whole benchmark into an error.
constexpr int kClerks = 8;
constexpr int kDocuments = 50;

// The company InvoiceClerks.h expects, in the year 2008-09, with 100,000
// units of F1 received into GD1.
void FillCompany(const std::string& connectionString) {
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    Connection& db = *g.gCompanyDb;
    schema::CreateCompanyDatabase(db);
    // The numbering settings have to agree with the prefixes and pictures that SaveAtOnce passes
    // to SeriesFaults; changing a style here without changing it there would make every number
    // count as a fault.
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?,"
               " \"INAutoNumbering\" = ?, \"INNumberStyle\" = '', \"INNumberFormat\" = '0000',"
               " \"SCAutoNumbering\" = ?, \"SCNumberStyle\" = 'DC/', \"SCNumberFormat\" = ''",
               {SqlDate::Ymd(2008, 4, 1), SqlDate::Ymd(2009, 3, 31), true, true});
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accounttype\", \"Crdr\")"
               " VALUES ('SD', '01', 3, 1), ('SL', '01', 6, 0)");
    // Naming pair in the first entry fixes the element type for the other two. STAX must exist
    // because the tax row below posts to it, and CU1 because customer C1 is linked to it.
    for (const auto& [code, category] : {std::pair{"CU1", "SD"}, {"SALES", "SL"}, {"STAX", "SL"}})
        db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                   " \"Accounttitle\") VALUES (?, '01', ?, ?)",
                   {category, code, std::string("Title ") + code});
    db.Execute("INSERT INTO \"CustomerMaster\" (\"accountcode\", \"address1\") VALUES ('CU1', 'Mill Road')");
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\", \"AccountCode\") VALUES"
               " ('S1', 'Supplier One', 'SU', NULL), ('GD1', 'Main Godown', 'GD', NULL),"
               " ('C1', 'Customer One', 'CU', 'CU1')");
    db.Execute("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"LotwiseStkMgmt\") VALUES (2, 'N')");
    db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"UOM\", \"PerUOM\", \"Price\")"
               " VALUES ('F1', 'Item F1', 2, 'Nos', 1, 100)");
    db.Execute("INSERT INTO \"SalesTaxMaster\" (\"TaxID\", \"SalesTax\", \"Rate\", \"CST\", \"PostTxn\","
               " \"PostTxnAccCode\") VALUES ('TXY', 'VAT 18 apart', 18, 1, 'Y', 'STAX')");
    g.gUserId = "BENCH";
    g.gUserLevel = 1;
    // The session loads its parameters only after Par and the masters are written, and the receipt
    // is saved through that session. A failure throws, since timing clerks on a half-filled
    // company would mean nothing.
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw Error(kErrCannotProceed, "bench", "Par not loaded");
    // The opening stock goes in through the document classes rather than by plain inserts, so the
    // receipt is saved by the application's own code.
    clsStocks docs(g);
    clsStock& receipt = docs.Add("");
    receipt.SetDocType("11");
    receipt.DocNo = "GRN/1";
    receipt.DocDate = "01/04/2008";
    receipt.Consignor = "S1";
    receipt.Consignee = "GD1";
    clsStockItem& line = receipt.clsStockItems().Add("1");
    line.ItemCode = "F1";
    line.Quantity = 100000;
    line.AEDStatus = kToAdd;
    if (!receipt.Add()) throw Error(kErrCannotProceed, "bench", "the receipt was refused");
    g.CloseCompany();
}

// Numbers 1..count after `prefix` in `picture` that are not stored exactly
// once, plus stored numbers outside them.
int SeriesFaults(Connection& db, const std::string& sql, int count, const char* prefix, const char* picture) {
    // A multiset keeps repeated numbers, which a set would hide.
    std::multiset<std::string> stored;
    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext()) stored.insert(rs.Field(0).AsText());
    int faults = 0;
    for (int n = 1; n <= count; ++n) {
        const auto times = stored.count(prefix + FormatNumber(n, picture));
        if (times != 1) ++faults;
        // Erasing by key removes all copies, so a repeated number counts as one fault and is not
        // counted again among the leftovers. With count 3 and the numbers 1, 1 and 4 stored, 1 is
        // repeated, 2 and 3 are missing and 4 is left over: four faults.
        stored.erase(prefix + FormatNumber(n, picture));
    }
    return faults + static_cast<int>(stored.size());
}

// The prompt is installed before the company is filled and outlives the clerks, so its messages
// can explain a failure at the end.
void SaveAtOnce(benchmark::State& state, const std::string& connectionString) {
    test::SharedPrompt prompt;
    ScopedPrompt scoped{prompt};
    FillCompany(connectionString);
    int refused = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The result and the time are overwritten, not added up, so they describe the last
        // iteration only.
        refused = test::RunInvoiceClerks(connectionString, kClerks, kDocuments);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Connection db(connectionString);
    db.Open();
    const int invoices = kClerks * kDocuments;
    // Eight clerks with 50 documents each must leave invoices 1 to 400 and, as half of the
    // documents have a separate challan, challans 1 to 200. That makes 600 saves.
    const int faults =
        SeriesFaults(db, "SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"Year\" = 809", invoices, "", "0000") +
        SeriesFaults(db, "SELECT \"DocNo\" FROM \"Stock\" WHERE \"DocType\" = '31'", invoices / 2, "DC/", "0");
    const int saves = invoices + invoices / 2;  // each challan and its invoice are two saves
    state.counters["refused"] = refused;
    state.counters["series faults"] = faults;
    state.counters["saves"] = saves;
    state.counters["saves/s"] = seconds > 0 ? saves / seconds : 0;
    if (refused > 0 || faults > 0) {
        // Messages about successful saves are left out so that the first real complaint leads the
        // text, cut to 300 characters.
        const std::string why = std::to_string(refused) + " refused, " + std::to_string(faults) +
                                " series faults; first: " + prompt.OthersThan("successfully created").substr(0, 300);
        state.SkipWithError(why.c_str());
    }
}

void BM_InvoiceClerks_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "invoice-clerks", [&](const std::string& cs) { SaveAtOnce(state, cs); });
}

void BM_InvoiceClerks_Server(benchmark::State& state) {
    // No company content is requested here, because FillCompany creates the schema on both
    // engines.
    bench::WithServerDatabase(state, "invoiceclerks", [&](const std::string& cs) { SaveAtOnce(state, cs); });
}

// One iteration only: a second would save into the same company while the expected series still
// ended at 400.
BENCHMARK(BM_InvoiceClerks_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoiceClerks_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
