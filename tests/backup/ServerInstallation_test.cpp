// The backup program on a desk of a server installation, as its main opens
// it: the system database the desks share, reached as the product role with
// the password the installation keeps (the cluster asks for passwords, and
// the user has no libpq password file of his own). The server's tools get
// that password through their environment, never on their command line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "backup/BackupRun.h"
#include "backup/ProgramRunner.h"
#include "data/system/SystemDatabaseOpen.h"
#include "tests/backup/BackupFixture.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/ServerInstallationDesk.h"

namespace veltrano::test {
namespace {

class ServerInstallationBackup : public testing::Test {
protected:
    static void SetUpTestSuite() {
        cluster_ = std::make_unique<PgTestCluster>(PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password);
    }
    static void TearDownTestSuite() { cluster_.reset(); }

    void SetUp() override {
        if (const char* old = std::getenv("PGPASSFILE")) oldPgpass_ = old;
        ::setenv("PGPASSFILE", (home_.Folder() / "none.pgpass").c_str(), 1);
    }
    void TearDown() override {
        if (oldPgpass_) ::setenv("PGPASSFILE", oldPgpass_->c_str(), 1);
        else ::unsetenv("PGPASSFILE");
    }

    static std::unique_ptr<PgTestCluster> cluster_;

private:
    ScopedHome home_;
    std::optional<std::string> oldPgpass_;

protected:
    const std::filesystem::path& Home() const { return home_.Folder(); }
};

std::unique_ptr<PgTestCluster> ServerInstallationBackup::cluster_;

TEST_F(ServerInstallationBackup, TheSharedSystemDatabaseIsBackedUpAndRestoredAsTheProductRole) {
    ServerInstallationDesk desk(*cluster_, "backupdesk");
    std::shared_ptr<Connection> system = OpenSystemDatabase();
    ASSERT_EQ(system->ConnectionString(), desk.ConnectionString());
    const auto backups = Home() / "backups";
    std::filesystem::create_directory(backups);

    BackupRegister reg(*system, system->ConnectionString(), Home());
    reg.EnsureSystemRow();
    const DatabaseEntry entry = reg.SystemEntry();
    reg.SaveTarget(entry, backups.string(), "");
    BackupContext context;
    context.reg = &reg;
    context.logFile = Home() / "QVBackupLog.txt";
    context.systemPassword = schema::DefaultSystemDatabasePassword();
    std::vector<ToolCall> calls;
    context.tools.run = [&calls](const ToolCall& call) {
        calls.push_back(call);
        return RunProgram(call);
    };
    context.releaseSystem = [&] { system->Close(); };
    context.reopenSystem = [&] { OpenProtected(*system, schema::DefaultSystemDatabasePassword()); };

    const BackupOutcome outcome = RunBackup(context, {entry}, BackupTarget::Local);
    ASSERT_TRUE(outcome.completed) << outcome.message;
    system->Execute("INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES ('LATE', '', 1, 'A')");
    ASSERT_EQ(RestoreRefusal(context, entry, outcome.written.at(0)), "");
    RestoreBackup(context, entry, outcome.written.at(0));
    ASSERT_TRUE(system->IsOpen());
    EXPECT_EQ(system->Scalar("SELECT COUNT(*) FROM \"MstUser\" WHERE \"sUserID\" = 'LATE'").AsInt(), 0);

    // Dump and restore ran as the role; its password only ever in their environment.
    ASSERT_TRUE(std::any_of(calls.begin(), calls.end(), [](const ToolCall& c) {
        return std::find(c.arguments.begin(), c.arguments.end(), "--single-transaction") != c.arguments.end();
    }));
    for (const ToolCall& call : calls) {
        for (const std::string& argument : call.arguments)
            EXPECT_EQ(argument.find(desk.Password()), std::string::npos) << call.program;
        const bool connects = std::any_of(call.arguments.begin(), call.arguments.end(),
                                          [](const std::string& a) { return a.rfind("--dbname=", 0) == 0; });
        if (connects)
            EXPECT_NE(std::find(call.environment.begin(), call.environment.end(), "PGPASSWORD=" + desk.Password()),
                      call.environment.end())
                << call.program;
    }
    EXPECT_EQ(cluster_->ServerLog().find(desk.Password()), std::string::npos);
}

}  // namespace
}  // namespace veltrano::test
