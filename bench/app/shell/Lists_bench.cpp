// The lists a clerk opens, each over 1,000 rows and over 100,000 of a company
// of each engine, timed by turns (bench/support/RowScaling.h; goal: a row of
// the large list costs at most 1.3 times a row of the small one):
// - PartyList: the party explorer's list of the Buyer node, a supplier
//   beside every buyer;
// - ItemLookup: the item lookup as it opens (no classes, by code);
// - AccountLookup: the code and name lookup of a journal line's account,
//   listed whole;
// - OutstandingBills: the bill adjustment dialog listing one debtor's open
//   sales invoices.
// The day book is in bench/app/reports (DayBook_bench.cpp).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/accounts/VoucherGrid.h"
#include "app/parties/PartyExplorerRules.h"
#include "app/shell/BillAdjustment.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ItemLookup.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/RowScaling.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/config/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace {

using namespace veltrano;
using bench::NumberedText;
using bench::Series;

using Fill = std::function<void(Connection&, long rows)>;
// Lists once over the company open on the connection and gives the rows listed.
using List = std::function<long(ZRGBL&)>;

void FillParties(Connection& db, long rows) {
    db.Execute("INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeValue\", \"AttributeType\") VALUES (1, 'Pune', 'CI')");
    for (const char* type : {"BY", "SP"})
        db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\", \"City\", \"Telephone\")"
                   " SELECT " + NumberedText(db, type, "n") + ", " + NumberedText(db, "Party ", "n") + ", '" + type +
                   "', 1, '555' FROM " + Series(db, rows));
}

void FillItems(Connection& db, long rows) {
    db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"UOM\") SELECT " + NumberedText(db, "IT", "n") +
               ", " + NumberedText(db, "Item ", "n") + ", 'Nos' FROM " + Series(db, rows));
}

void FillAccounts(Connection& db, long rows) {
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Categoryname\", \"Subcategorycode\","
               " \"Subcategoryname\", \"Crdr\", \"Accounttype\") VALUES ('SU', 'Debtors', 'SD', 'Sundry', -1, 3)");
    db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Accounttitle\")"
               " SELECT 'SU', 'SD', " + NumberedText(db, "AC", "n") + ", " + NumberedText(db, "Account ", "n") +
               " FROM " + Series(db, rows));
}

void FillBills(Connection& db, long rows) {
    db.Execute("INSERT INTO \"AccountMaster\" (\"Accountcode\", \"Accounttitle\") VALUES ('SD1', 'Debtor One')");
    const std::string day = db.Kind() == DbKind::Server ? "(DATE '2007-04-01' + (n % 360)::int)"
                                                        : "date('2007-04-01', '+' || (n % 360) || ' days')";
    db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"PartyCode\", \"InvoiceDate\","
               " \"Total\", \"AmountReceived\") SELECT " + NumberedText(db, "S/", "n") + ", 708, " +
               NumberedText(db, "SI", "n") + ", 'SD1', " + day + ", 1000 + n % 977, n % 3 * 100 FROM " +
               Series(db, rows));
}

long PartyList(ZRGBL& g) { return static_cast<long>(ListParties(*g.gCompanyDb, "BY", "").size()); }

long ItemList(ZRGBL& g) {
    static Registry registry(std::filesystem::temp_directory_path() / ("lists-bench-registry-" + std::to_string(::getpid())));
    ItemLookup lookup(*g.gCompanyDb, registry);
    return static_cast<long>(lookup.Items(false, std::nullopt, ItemLookIn::Code, std::nullopt)->size());
}

long AccountList(ZRGBL& g) {
    CodeNameLookup lookup(voucher::RowAccountLookup("", voucher::RowAccounts::NotCashOrBank), *g.gCompanyDb);
    return lookup.Search("", false);
}

long BillList(ZRGBL& g) {
    g.gBillLookupKind = "S";
    g.gBillLookupAccount = "SD1";
    g.gBillLookupVoucherNo = "";
    g.gBillLookupVoucherType = "1";
    BillAdjustment bills;
    bills.Load(g);
    return bills.BillCount();
}

// A company of `rows` rows on `connection`, open for `g`.
void Open(ZRGBL& g, const std::string& connection, bool createSchema, const Fill& fill, long rows) {
    g.gCompanyDb = std::make_shared<Connection>(connection);
    g.gCompanyDb->Open();
    if (createSchema) schema::CreateCompanyDatabase(*g.gCompanyDb);
    g.gCompanyDb->Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                          {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    const bool server = g.gCompanyDb->Kind() == DbKind::Server;
    // The bench's cluster commits without waiting for the disk, and a row
    // whose commit is not yet on disk is not yet visible to all; the fill's
    // commit waits, so that the vacuum below finds it there.
    if (server) g.gCompanyDb->Execute("SET synchronous_commit = on");
    {
        TransactionGuard t(*g.gCompanyDb);
        fill(*g.gCompanyDb, rows);
        t.Commit();
    }
    // The planner's figures as a server's own upkeep keeps them for books
    // that grew by inserts: the statistics, and which pages hold only rows
    // every session sees (an index then answers a list alone, without the
    // table).
    g.gCompanyDb->Execute(server ? "VACUUM ANALYZE" : "ANALYZE");
    g.gYearCode = 708;
    g.gUserId = "BENCH";
    g.gUserLevel = 99;
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gDBType = g.gCompanyDb->Kind() == DbKind::Server ? "SQL" : "ACC";
}

// The small and the large company made on `smallCs` and `largeCs`, then
// listed by turns.
void ByTurns(benchmark::State& state, const std::string& smallCs, const std::string& largeCs, bool createSchema,
             const Fill& fill, const List& list) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL small, large;
    Open(small, smallCs, createSchema, fill, bench::kSmallRows);
    Open(large, largeCs, createSchema, fill, bench::kLargeRows);
    bench::ListByTurns(state, [&] { return list(small); }, [&] { return list(large); });
    if (state.error_occurred()) std::fprintf(stderr, "%s\n", prompt.LastMessage().c_str());
    small.CloseCompany();
    large.CloseCompany();
}

void OnFile(benchmark::State& state, const Fill& fill, const List& list) {
    bench::WithFileDatabase(state, "lists-small", [&](const std::string& small) {
        bench::WithFileDatabase(state, "lists-large",
                                [&](const std::string& large) { ByTurns(state, small, large, true, fill, list); });
    });
}

void OnServer(benchmark::State& state, const Fill& fill, const List& list) {
    bench::WithServerDatabase(state, "listsmall", [&](const std::string& small) {
        bench::WithServerDatabase(state, "listlarge",
                                  [&](const std::string& large) { ByTurns(state, small, large, false, fill, list); },
                                  test::DbContent::Company);
    }, test::DbContent::Company);
}

void BM_PartyList_File(benchmark::State& s) { OnFile(s, FillParties, PartyList); }
void BM_PartyList_Server(benchmark::State& s) { OnServer(s, FillParties, PartyList); }
void BM_ItemLookup_File(benchmark::State& s) { OnFile(s, FillItems, ItemList); }
void BM_ItemLookup_Server(benchmark::State& s) { OnServer(s, FillItems, ItemList); }
void BM_AccountLookup_File(benchmark::State& s) { OnFile(s, FillAccounts, AccountList); }
void BM_AccountLookup_Server(benchmark::State& s) { OnServer(s, FillAccounts, AccountList); }
void BM_OutstandingBills_File(benchmark::State& s) { OnFile(s, FillBills, BillList); }
void BM_OutstandingBills_Server(benchmark::State& s) { OnServer(s, FillBills, BillList); }

}  // namespace

BENCHMARK(BM_PartyList_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartyList_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ItemLookup_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ItemLookup_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AccountLookup_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AccountLookup_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OutstandingBills_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OutstandingBills_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
