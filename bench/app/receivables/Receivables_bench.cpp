// The customer profile on a fresh company database of each engine, holding
// 200,000 sales invoices of 5,000 debtors (40 each, spread over the year,
// some partly paid): one iteration confirms a debtor the way the screen does
// (the code check, the header, the ageing summary with the short payment)
// and then lists all his open bills. The time per iteration is the figure
// (goal on the file kind: under 100 ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/receivables/CustomerProfile.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kDebtors = 5000;
// The row check in ConfirmDebtor rests on this count, on kDebtors and on the payment pattern in
// MakeCompany, so a change to one of them changes the expected 28.
constexpr int kInvoices = 200000;

// Adding 100000 and cutting off the leading 1 pads the number to five digits: 2471 becomes
// "102471", then "02471", giving "SD02471". Codes stay distinct only while d is below 100000.
std::string DebtorCode(int d) { return "SD" + std::to_string(100000 + d).substr(1); }

void MakeCompany(Connection& db) {
    TransactionGuard tx(db);
    db.Execute(R"(INSERT INTO "CategoryMaster" ("Categorycode", "Subcategorycode", "Accounttype", "Crdr")
                  VALUES ('SU', 'SD', 3, -1))");
    for (int d = 0; d < kDebtors; ++d) {
        db.Execute(R"(INSERT INTO "AccountMaster" ("Accountcode", "Accounttitle", "Categorycode", "Subcategorycode",
                      "CreditLimit", "CreditDays") VALUES (?, ?, 'SU', 'SD', 50000, 30))",
                   {DebtorCode(d), "Debtor " + std::to_string(d)});
        db.Execute(R"(INSERT INTO "CustomerMaster" ("accountcode", "address1", "telephone") VALUES (?, ?, ?))",
                   {DebtorCode(d), "Street " + std::to_string(d), "020-" + std::to_string(d)});
    }
    // Invoice i belongs to debtor i % 5000, so one debtor's invoices lie 5000 apart. As 5000 is a
    // multiple of 4, they all carry the same credit days: 60 for debtor 2471, since 2471 % 4 is 3.
    for (int i = 0; i < kInvoices; ++i) {
        // The offsets 0 to 359 run from 1 April 2007 to 25 March 2008, so no invoice falls after
        // the fixed today of ConfirmDebtor.
        const Date date = Date::FromParts(2007, 4, 1)->AddDays(i % 360).At(10 + i % 8, 0);
        const double total = 1000.0 + i % 977;
        // By i % 3 an invoice is received in full, by half or not at all.
        db.Execute(R"(INSERT INTO "InvoiceHeader" ("InvoiceNo", "Year", "SInvID", "PartyCode", "InvoiceDate",
                      "Credit", "Total", "AmountReceived") VALUES (?, 708, ?, ?, ?, ?, ?, ?))",
                   {"S/" + std::to_string(i + 1), "SI" + std::to_string(i), DebtorCode(i % kDebtors),
                    Value(SqlDate::YmdHms(date.Year(), date.Month(), date.Day(), date.Hour(), 0, 0)), 15 + i % 4 * 15,
                    total, i % 3 == 0 ? total : (i % 3 == 1 ? total / 2 : 0.0)});
    }
    tx.Commit();
}

// The company is filled before the timed loop, so the inserts stay out of the figure. createSchema
// is false when the database already comes with its tables.
void ConfirmDebtor(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    Connection db(connectionString);
    db.Open();
    if (createSchema) schema::CreateCompanyDatabase(db);
    MakeCompany(db);
    // A fixed clock keeps the ageing the same whatever day the bench runs.
    const Date today = *Date::FromParts(2008, 3, 31, 12, 0);
    CustomerProfile profile(db, 5, *Date::FromParts(2007, 4, 1), *Date::FromParts(2008, 3, 31), [today] { return today; });
    // This debtor's invoices are 2471 + 5000k for k from 0 to 39. Those with k = 2, 5, ... 38
    // divide by 3 and are settled, 13 in all, which leaves 27 open bills and the totals row.
    const std::string code = DebtorCode(2471);
    int rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.DebtorTitle(code));
        benchmark::DoNotOptimize(profile.Header(code));
        benchmark::DoNotOptimize(profile.Summary(code));
        profile.ShowNode("Total", code);
        rows = profile.Grid().MaxRows();
    }
    // 40 invoices, a third settled, and the totals row.
    if (rows != 28) state.SkipWithError(("the list held " + std::to_string(rows) + " rows").c_str());
    db.Close();
}

using Body = std::function<void(benchmark::State&, const std::string&, bool)>;

void OnFile(benchmark::State& state, const Body& body) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char folder[] = "/tmp/veltrano-recv-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string path = std::string(folder) + "/company.db";
    Connection::CreateFileDatabase(path);
    body(state, "Provider=Veltrano.File;Data Source=" + path, true);
    std::filesystem::remove_all(folder);
}

void OnServer(benchmark::State& state, const Body& body) {
    // The static cluster is started at the first call and kept for later ones; the unique name
    // gives each call its own database.
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string name = cluster.UniqueName("recvbench");
    body(state, cluster.CreateDatabase(name, test::DbContent::Company), false);
    cluster.DropDatabase(name);
}

void BM_ConfirmDebtorAndListBills_File(benchmark::State& state) { OnFile(state, ConfirmDebtor); }
void BM_ConfirmDebtorAndListBills_Server(benchmark::State& state) { OnServer(state, ConfirmDebtor); }

// The fixed count spares the library its trial runs, each of which would fill the company again.
BENCHMARK(BM_ConfirmDebtorAndListBills_File)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConfirmDebtorAndListBills_Server)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
