// Where a company-year's database is reached: a server company's name alone
// is taken from what a row holds, and only a name of the form the program
// gives, the server, port and role from the desk's own configuration; and
// before the administrator acts on a server database it must show that it
// is a company of this installation.
#include "data/system/CompanyAddress.h"

#include <gtest/gtest.h>

#include <string>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "tests/support/DesksServer.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

class CompanyAddressTest : public testing::Test {
protected:
    ScopedHome home_;
};

TEST_F(CompanyAddressTest, OnlyTheNamesTheProgramGivesCompanyDatabasesAreTaken) {
    WriteProfileString(IniFilePath(), "GLOBAL", kSystemDatabaseSetting, "office_sys");
    const struct {
        std::string name;
        bool company;
    } cases[] = {
        {"ACME0708", true},          {"acme_0809", true},        {std::string(63, 'a'), true},
        {std::string(64, 'a'), false}, {"", false},              {"acme-0708", false},
        {"acme;Host=x", false},      {"ACME 0708", false},       {"acme'0708", false},
        {"postgres", false},         {"Template1", false},       {"template0", false},
        {"veltrano_system", false},  {"OFFICE_SYS", false},      {"\xC3\xA1" "cme", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCompanyDatabaseName(c.name), c.company);
    }
}

// The setting was compared through a view into the value read, which was
// gone by then: what the name was held against was whatever lay there.
TEST_F(CompanyAddressTest, TheSystemDatabaseTheConfigurationNamesIsNoCompanyWhateverItsNamesLength) {
    const std::string longName = "office_system_database_of_the_head_office_at_pune";
    for (const std::string& system : {std::string("office_sys"), longName}) {
        SCOPED_TRACE(system);
        WriteProfileString(IniFilePath(), "GLOBAL", kSystemDatabaseSetting, "  " + system + "  ");
        EXPECT_FALSE(IsCompanyDatabaseName(system));
        EXPECT_FALSE(IsCompanyDatabaseName(ToUpperAscii(system)));
        EXPECT_TRUE(IsCompanyDatabaseName(system + "1"));
    }
}

TEST_F(CompanyAddressTest, AServerRowGivesItsNameAloneAndTheDeskGivesTheServerAndTheRole) {
    const std::string ini = IniFilePath().string();
    WriteProfileString(ini, "GLOBAL", "SERVER", "db.office");
    WriteProfileString(ini, "GLOBAL", "ServerPort", "5433");
    WriteProfileString(ini, "GLOBAL", "ServerLogin", "qv_desk3");
    WriteProfileString(ini, "GLOBAL", kServerDesksRoleSetting, "qv");
    const std::string desk = ServerConnectionString({"db.office", "5433"}, "ACME0708", "qv");
    for (const char* row : {"Provider=PostgreSQL;Host=evil.example;Port=1;Database=ACME0708;User ID=mallory",
                            "Provider=PostgreSQL;Host=/x,127.0.0.1;Database=ACME0708",
                            "Provider=PostgreSQL;Database=ACME0708"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(CompanyConnectionString(row), desk);
    }
    EXPECT_EQ(RegisteredServerCompany("ACME0708"), "Provider=PostgreSQL;Database=ACME0708");
    EXPECT_EQ(CompanyConnectionString(RegisteredServerCompany("ACME0708")), desk);
    // A file company's path is its own.
    EXPECT_EQ(CompanyConnectionString("Provider=Veltrano.File;Data Source=/data/acme.db"),
              "Provider=Veltrano.File;Data Source=/data/acme.db");
    for (const char* row : {"Provider=PostgreSQL;Host=db.office;Database=veltrano_system;User ID=qv",
                            "Provider=PostgreSQL;Database=postgres", "Provider=PostgreSQL;Database=acme-0708"}) {
        SCOPED_TRACE(row);
        try {
            CompanyConnectionString(row);
            ADD_FAILURE() << "taken";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrNotCompanyDatabase);
            EXPECT_NE(e.Description().find("is not a company database of this installation"), std::string::npos);
        }
    }
}

// A company database of this installation: its version and parameter tables
// made by the database's owner, none of the system database's, on the
// desk's own server. A desk cannot forge one in a database it does not own.
TEST_F(CompanyAddressTest, OnlyACompanyDatabaseOfThisInstallationPassesBeforeTheAdministratorActs) {
    PgTestCluster& cluster = SharedPgCluster();
    NameDesksServer(cluster);
    const std::string company = cluster.UniqueName("addrco");
    const std::string system = cluster.UniqueName("addrsys");
    const std::string empty = cluster.UniqueName("addrempty");
    const std::string forged = cluster.UniqueName("addrforged");
    cluster.CreateDatabase(company, DbContent::Company);
    cluster.CreateDatabase(system, DbContent::System);
    cluster.CreateDatabase(empty, DbContent::Empty);
    cluster.CreateDatabase(forged, DbContent::Empty);
    const std::string forger = cluster.UniqueName("forger");
    {
        Connection db(cluster.ConnectionString(forged));
        db.Open();
        db.Execute("CREATE ROLE " + forger + " LOGIN");
        db.Execute("GRANT CREATE ON SCHEMA public TO " + forger);
        db.Execute("SET ROLE " + forger);
        db.Execute("CREATE TABLE \"SchemaVersion\" (\"Id\" int, \"Version\" int)");
        db.Execute("CREATE TABLE \"Par\" (\"City\" text)");
        db.Execute("RESET ROLE");
    }
    const auto passes = [&](const std::string& connectionString) {
        Connection db(connectionString);
        db.Open();
        try {
            RequireCompanyDatabaseOfInstallation(db);
            return true;
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrNotCompanyDatabase);
            return false;
        }
    };
    EXPECT_TRUE(passes(CompanyConnectionString(RegisteredServerCompany(company))));
    EXPECT_FALSE(passes(CompanyConnectionString(RegisteredServerCompany(system))));
    EXPECT_FALSE(passes(CompanyConnectionString(RegisteredServerCompany(empty))));
    EXPECT_FALSE(passes(CompanyConnectionString(RegisteredServerCompany(forged))));
    // The same company reached through a server the desk does not name.
    const DatabaseAddress at = AddressOf(cluster.ConnectionString(company));
    EXPECT_FALSE(passes(ServerConnectionString({at.host + "/.", at.port}, company, cluster.SuperUser())));
    for (const std::string& name : {company, system, empty}) cluster.DropDatabase(name);
    // The forger's tables go with their database before the forger does.
    cluster.DropDatabaseAndWait(forged);
    Connection admin(cluster.ConnectionString());
    admin.Open();
    admin.Execute("DROP ROLE IF EXISTS " + forger);
}

}  // namespace
}  // namespace veltrano::test
