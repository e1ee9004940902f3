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
#include "platform/config/ServerPasswordFile.h"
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

    // Dump ran as the role, its password only ever in a password file of
    // its own; the restore tool only read the archive, signed in nowhere:
    // the rows went in through the program's own session.
    ASSERT_TRUE(std::any_of(calls.begin(), calls.end(), [](const ToolCall& c) { return c.program == "pg_dump"; }));
    for (const ToolCall& call : calls) {
        if (call.program != "pg_restore") continue;
        EXPECT_TRUE(std::none_of(call.arguments.begin(), call.arguments.end(),
                                 [](const std::string& a) { return a.rfind("--dbname=", 0) == 0; }));
    }
    for (const ToolCall& call : calls) {
        for (const std::string& argument : call.arguments)
            EXPECT_EQ(argument.find(desk.Password()), std::string::npos) << call.program;
        const bool connects = std::any_of(call.arguments.begin(), call.arguments.end(),
                                          [](const std::string& a) { return a.rfind("--dbname=", 0) == 0; });
        for (const std::string& variable : call.environment)
            EXPECT_EQ(variable.find(desk.Password()), std::string::npos) << call.program;
        if (connects) {
            EXPECT_TRUE(std::any_of(call.environment.begin(), call.environment.end(),
                                    [](const std::string& v) { return v.rfind("PGPASSFILE=", 0) == 0; }))
                << call.program;
        }
    }
    EXPECT_EQ(cluster_->ServerLog().find(desk.Password()), std::string::npos);

    // The installation's password gone: the server refuses the tools, and the
    // person reads what to check, never the tools' or the server's words.
    std::filesystem::remove(ServerPasswordFilePath());
    const std::string check = "The database '" + desk.Database() + "' on the server " + cluster_->SocketDir() + ":" +
                              std::to_string(cluster_->Port());
    const BackupOutcome refused = RunBackup(context, {entry}, BackupTarget::Local);
    EXPECT_FALSE(refused.completed);
    EXPECT_EQ(refused.message.rfind(check + " could not be backed up. Check that the server is running", 0), 0u)
        << refused.message;
    try {
        RestoreBackup(context, entry, outcome.written.at(0));
        ADD_FAILURE() << "restored without the password";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(), check + " could not be restored from '" + outcome.written.at(0).string() +
                                       "'; it was left as it was.");
        EXPECT_FALSE(e.EngineText().empty()) << "the server's words stay with the error";
    }
    EXPECT_TRUE(system->IsOpen()) << "the program's own connection is back";
}

}  // namespace
}  // namespace veltrano::test
