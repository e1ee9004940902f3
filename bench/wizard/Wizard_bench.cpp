// Twenty new companies per engine made one after another the way the
// wizard's settings step makes them: the database (a copy of the empty
// template, or a server database built from the schema), the parameter
// record and the partnership's categories, and the registration in one
// system database. Goal: under 1 s per company on the file kind, 5 s on the
// server kind.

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

namespace {

using namespace veltrano;

constexpr int kCompanies = 20;

std::filesystem::path NewFolder() {
    char folder[] = "/tmp/veltrano-wizard-bench-XXXXXX";
    if (!mkdtemp(folder)) return {};
    return folder;
}

// A system database of its own and a folder for the company files.
struct Bed {
    std::filesystem::path folder = NewFolder();
    std::shared_ptr<daCommon> system = std::make_shared<daCommon>();
    int made = 0;

    Bed() {
        const auto path = folder / "vossys.db";
        Connection::CreateFileDatabase(path.string());
        const std::string text = "Provider=Veltrano.File;Data Source=" + path.string();
        {
            Connection db(text);
            db.Open();
            schema::CreateSystemDatabase(db, schema::DefaultSystemDatabasePassword());
            db.Close();
        }
        system->SetConnectionString(text);
        system->OpenConnection();
    }
    ~Bed() {
        system->CloseConnection();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void CreateCompanies(benchmark::State& state, DbKind kind, const std::string& adminConnection) {
    Bed bed;
    wizard::NewCompanyRequest request;
    request.particulars.CompanyName = "Bench Traders";
    request.companyTypeIndex = 1;
    request.from = *Date::FromParts(2007, 4, 1);
    request.to = *Date::FromParts(2008, 3, 31);
    request.kind = kind;
    request.yearCode = "0708";
    request.templatesFolder = VELTRANO_TEMPLATES_DIR;
    request.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
    request.server.adminConnectionString = adminConnection;
    request.server.productRole = "qvbench";
    request.server.productPassword = test::RandomPassword();
    for (auto _ : state) {
        const std::string serial = std::to_string(++bed.made);
        request.alias = "BN" + serial;
        request.location = (bed.folder / ("BN" + serial + ".mdb")).string();
        if (!wizard::CreateCompany(request, bed.system)) state.SkipWithError("a company was not made");
    }
}

void BM_File_CreateCompany(benchmark::State& state) { CreateCompanies(state, DbKind::File, {}); }

void BM_Server_CreateCompany(benchmark::State& state) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    CreateCompanies(state, DbKind::Server, cluster.ConnectionString("postgres"));
}

}  // namespace

BENCHMARK(BM_File_CreateCompany)->Iterations(kCompanies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Server_CreateCompany)->Iterations(kCompanies)->Unit(benchmark::kMillisecond);
