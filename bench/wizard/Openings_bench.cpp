// The opening steps' saves on a company the wizard made, per engine: one
// challan of 500 lines (every other one of a batch-wise item with its lot),
// and 200 parties each with a ledger account and two opening bills. Goals on
// the file kind: the challan under 0.5 s, the parties in under a second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"
#include "wizard/CompanyCreation.h"
#include "wizard/OpeningStockRules.h"
#include "wizard/PartyStepRules.h"
#include "wizard/TradingRules.h"
#include "wizard/WizardAccounts.h"

namespace {

using namespace veltrano;

// Odd rows take the plain item and even rows the batch-wise one, so a challan holds 250 lines of
// each.
constexpr int kChallanLines = 500;
constexpr int kParties = 200;

// A proprietary company past the trading step, with a FIFO and a batch-wise
// item and the default supplier and godown.
struct OpeningBed {
    std::filesystem::path folder;
    std::shared_ptr<daCommon> system = std::make_shared<daCommon>();
    // Null until the company has been made and opened; Challans and Parties test it before they
    // touch anything else in the bed.
    std::shared_ptr<daCommon> company;
    wizard::CreatedCompany made;
    // Counts up over all iterations that use this bed, so challan numbers and party names do not
    // repeat within its company.
    int serial = 0;

    // Builds in order of dependence: the system database, the company registered through it, the
    // trading step, the items, then the default parties. The benchmarks construct the bed ahead of
    // their timing loop, so none of this is measured.
    OpeningBed(DbKind kind, const std::string& adminConnection, const std::string& alias) {
        char pattern[] = "/tmp/veltrano-openings-bench-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
        const auto path = folder / "vossys.db";
        Connection::CreateFileDatabase(path.string());
        const std::string text = "Provider=Veltrano.File;Data Source=" + path.string();
        {
            // The inner block ends this connection before the system holder opens the same file.
            Connection db(text);
            db.Open();
            schema::CreateSystemDatabase(db, schema::DefaultSystemDatabasePassword());
            db.Close();
        }
        system->SetConnectionString(text);
        system->OpenConnection();
        wizard::NewCompanyRequest request;
        request.particulars.CompanyName = "Bench Traders";
        request.companyTypeIndex = 0;
        // Both dates are valid literals, so the optionals are dereferenced without a test.
        request.from = *Date::FromParts(2007, 4, 1);
        request.to = *Date::FromParts(2008, 3, 31);
        request.kind = kind;
        request.yearCode = "0708";
        request.alias = alias;
        request.location = (folder / (alias + ".mdb")).string();
        request.templatesFolder = VELTRANO_TEMPLATES_DIR;
        request.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
        request.server.adminConnectionString = adminConnection;
        request.server.productRole = "qvbench";
        request.server.productPassword = test::RandomPassword();
        const auto created = wizard::CreateCompany(request, system);
        // A constructor has no result to return, so a failed creation leaves company null and the
        // benchmark reports it through SkipWithError.
        if (!created) return;
        made = *created;
        company = wizard::OpenCompanyHolder(made, request.server);
        wizard::TradingEntries entries;
        entries.closingStock = 0;
        entries.sales = {"Sales A/C"};
        entries.purchases = {"Purchase A/C"};
        wizard::OpeningStockEntry stock;
        wizard::SaveStep(company, [&] { return wizard::CreateTrading(company, made, entries, stock); });
        // Classes go in before the items that name them by ICNo: BOLT10 belongs to class 1 ('N'),
        // PAINT1L to class 2 ('B'). Attribute 900 is the region that Parties gives each buyer.
        for (const char* sql :
             {"INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"Description\", \"TreeID\", \"LotwiseStkMgmt\") "
              "VALUES (1, 'Hardware', '1', 'N')",
              "INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"Description\", \"TreeID\", \"LotwiseStkMgmt\") "
              "VALUES (2, 'Paints', '2', 'B')",
              "INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ICNo\", \"ItemDesc\") VALUES ('BOLT10', 1, 'Bolt')",
              "INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ICNo\", \"ItemDesc\") VALUES ('PAINT1L', 2, 'Paint')",
              "INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeType\", \"AttributeValue\") "
              "VALUES (900, 'RG', 'Others')"}) {
            company->GetRecordset(sql);
        }
        // Challans names GD0001 and SP0001 without inserting any party itself, so the default
        // parties have to be stored by now.
        wizard::CreateDefaultParties(company, true, true);
    }
    // The holders are closed before their files are removed. The company may be null here, while
    // the system holder always exists. Passing an error_code keeps a failed removal from throwing
    // out of the destructor.
    ~OpeningBed() {
        if (company) company->CloseConnection();
        system->CloseConnection();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Times the save of one challan per iteration. Filling the grids happens while the clock is
// paused, so a change to the setup does not alter the measured figure.
void Challans(benchmark::State& state, OpeningBed& bed) {
    if (!bed.company) {
        state.SkipWithError("no company");
        return;
    }
    namespace ic = wizard::itemcol;
    for (auto _ : state) {
        state.PauseTiming();
        // The opening date is the day before the company's year: from 1 April 2007 it gives 31
        // March 2007. A new object per iteration keeps rows of the last challan out of this one.
        wizard::OpeningStock stock(bed.company, bed.made.from.AddDays(-1));
        GridModel& party = stock.Party();
        party.SetText(wizard::partycol::kConsignee, 1, "GD0001", GridModel::Notify::No);
        party.SetText(wizard::partycol::kConsignor, 1, "SP0001", GridModel::Notify::No);
        // The serial is raised before use, so the first challan is OB/1 and the next OB/2.
        party.SetText(wizard::partycol::kChallan, 1, "OB/" + std::to_string(++bed.serial), GridModel::Notify::No);
        GridModel& items = stock.Items();
        // One more than the number of lines, because the lines are addressed from 1 and the last
        // one is row 500.
        items.SetMaxRows(kChallanLines + 1);
        for (int row = 1; row <= kChallanLines; ++row) {
            // Row 1 becomes BOLT10 with lot "NA" and a blank lot quantity; row 2 becomes PAINT1L
            // with lot "L2" and lot quantity 3, equal to the line's whole quantity.
            const bool lot = row % 2 == 0;
            items.SetText(ic::kItem, row, lot ? "PAINT1L" : "BOLT10", GridModel::Notify::No);
            items.SetText(ic::kQty, row, "3", GridModel::Notify::No);
            items.SetText(ic::kLotNo, row, lot ? "L" + std::to_string(row) : "NA", GridModel::Notify::No);
            items.SetText(ic::kLotQty, row, lot ? "3" : "", GridModel::Notify::No);
            items.SetText(ic::kRate, row, "12.5", GridModel::Notify::No);
        }
        state.ResumeTiming();
        if (!stock.Save()) state.SkipWithError("the challan was not saved");
    }
}

// One iteration saves 200 parties, so the reported time is for the whole batch and not for one
// party. The clock is paused while each party's entries are built and runs only around SaveParty.
void Parties(benchmark::State& state, OpeningBed& bed) {
    if (!bed.company) {
        state.SkipWithError("no company");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kParties; ++i) {
            state.PauseTiming();
            // The serial is not reset between iterations: the first makes Buyer 1 to Buyer 200,
            // the second starts at Buyer 201.
            const std::string n = std::to_string(++bed.serial);
            wizard::PartyBills bills(bed.made.from.AddDays(-1));
            GridModel& grid = bills.Grid();
            grid.SetMaxRows(3);
            for (int row = 1; row <= 2; ++row) {
                // The serial keeps bill numbers distinct across parties: party 7 gets B7/1 and
                // B7/2.
                const std::string cells[] = {"B" + n + "/" + std::to_string(row), "10/03/2007", "SA1", "3000", "500",
                                             "30"};
                // Grid columns count from 1 and the array from 0, so column 1 takes cells[0] and
                // column 6 takes cells[5].
                for (int col = 1; col <= 6; ++col) grid.SetText(col, row, cells[col - 1], GridModel::Notify::No);
            }
            wizard::PartyEntries e;
            e.kind = wizard::kBuyer;
            e.kindText = "Buyer";
            e.name = "Buyer " + n;
            e.region = 900;
            e.addAccount = e.billsShown = true;
            // Equals the two bill rows of 3000 together; a change to the number of rows or to that
            // amount has to be carried over here.
            e.openingBalance = "6000";
            e.credit = false;
            wizard::SavedParty saved;
            std::optional<wizard::PartyProblem> problem;
            state.ResumeTiming();
            if (!wizard::SaveParty(bed.company, e, bills, saved, problem)) state.SkipWithError("a party was refused");
        }
    }
}

// The static is built on the first call and shared by both server benchmarks, so a run limited to
// the file kind starts no cluster. The two beds use different aliases, OBS and OPS, on that one
// cluster.
test::PgTestCluster& Cluster() {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    return cluster;
}

void BM_File_Challan500(benchmark::State& state) {
    OpeningBed bed(DbKind::File, {}, "OBF");
    Challans(state, bed);
}
void BM_Server_Challan500(benchmark::State& state) {
    OpeningBed bed(DbKind::Server, Cluster().ConnectionString("postgres"), "OBS");
    Challans(state, bed);
}
void BM_File_Parties200(benchmark::State& state) {
    OpeningBed bed(DbKind::File, {}, "OPF");
    Parties(state, bed);
}
void BM_Server_Parties200(benchmark::State& state) {
    OpeningBed bed(DbKind::Server, Cluster().ConnectionString("postgres"), "OPS");
    Parties(state, bed);
}

}  // namespace

// Iteration counts are fixed, so the amount of data is known: five challans make 2,500 lines, and
// three rounds of parties make 600. Later iterations save into a company that already holds the
// earlier ones.
BENCHMARK(BM_File_Challan500)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Server_Challan500)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_Parties200)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Server_Parties200)->Iterations(3)->Unit(benchmark::kMillisecond);
