// The first-run set-up of a server installation against a cluster that asks
// every role but its superuser for a password and logs every statement, with
// no libpq password file to fall back on: a new installation made by an
// administrator role that is no superuser, a second desk joining it, and the
// failures that must leave nothing behind.
#include "app/main/Installation.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/Password.h"
#include "common/RecordingPrompt.h"
#include "data/system/ServerAdministration.h"
#include "data/system/ServerLogin.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/config/ServerPasswordFile.h"
#include "platform/db/Connection.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/db/Recordset.h"
#include "tests/app/shell/LoginFixture.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

// The cluster is built on the first call and shared by every test in this file, so roles and
// databases outlive the test that made them. That is why the fixture takes its names from
// `UniqueName`, and why a search of the server log also covers what earlier tests in the same run
// sent.
PgTestCluster& Cluster() {
    static PgTestCluster cluster(PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password);
    return cluster;
}

Connection Superuser() { return Connection(Cluster().ConnectionString("postgres")); }

// A role made as the superuser with libpq's verifier, so its password never
// reaches the log either.
void MakeRole(const std::string& role, const std::string& password, const std::string& rights) {
    Connection su = Superuser();
    CreateLoginRole(su, role, password);
    // With empty `rights` no ALTER ROLE is sent from here. The last test depends on that: it
    // searches the log for an ALTER ROLE on the desks' role to show that set-up left an existing
    // role alone.
    if (!rights.empty()) su.Execute("ALTER ROLE \"" + role + "\" " + rights);
}

// Asks as the superuser, so the answer does not depend on what the roles under test may see.
// `catalog` and `column` are spliced into the statement and must be literals from this file; only
// `name` is bound as a parameter.
bool Exists(const char* catalog, const char* column, const std::string& name) {
    Connection su = Superuser();
    return !su.Query(std::string("SELECT 1 FROM ") + catalog + " WHERE " + column + " = ?", {Value(name)}).Eof();
}

// One desk: a configuration and a data folder of its own.
class Desk {
public:
    Desk()
        : home_("VELTRANO_HOME", (folder_.Path() / "config").string()),
          data_("XDG_DATA_HOME", (folder_.Path() / "data").string()) {}

    fs::path PrivateFile(const std::string& name, const std::string& content) {
        const fs::path file = folder_.Path() / name;
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the mode is changed.
        std::ofstream(file) << content << "\n";
        ::chmod(file.c_str(), 0600);
        return file;
    }
    // Empties both streams first, so that `err.str()` can be compared with one run's exact message
    // even when the same desk installs twice. The member hides the free function of the same name,
    // hence the qualified call.
    int Install(InstallOptions options) {
        out.str({});
        err.str({});
        return veltrano::Install(options, out, err);
    }

    std::ostringstream out;
    std::ostringstream err;

private:
    // Must stay the first of the three: the constructor builds both environment values from its
    // path, and members are initialised in the order they are declared. The environment belongs to
    // the whole process, so calls that take no desk, such as `IsInstalled()`, speak of the desk
    // now alive; a test lets one desk go out of scope before it makes the next.
    TempFolder folder_;
    ScopedEnv home_;
    ScopedEnv data_;
};

class ServerInstallationTest : public ::testing::Test {
protected:
    // Only the administrator role is really made here, with the two rights and not as a superuser.
    // `role` and `database` are just unused names, which a new installation has to create and a
    // failed one must leave absent.
    void SetUp() override {
        previous_ = InstallPrompt(&prompt);
        adminRole = Cluster().UniqueName("adm");
        role = Cluster().UniqueName("desks");
        database = Cluster().UniqueName("vsys");
        MakeRole(adminRole, adminPassword, "CREATEDB CREATEROLE");
    }
    // Puts the earlier prompt back while the fixture still exists; otherwise the installed pointer
    // would outlive `prompt`, the member it points to.
    void TearDown() override { InstallPrompt(previous_); }

    // Answers everything but the server's passwords, so a test using it queues secrets only: three
    // for a new installation (the administrator's, then the new desks' role's twice) and two for a
    // join. ADMIN's password goes in by file for a new installation and is left out of a join.
    InstallOptions ServerOptions(Desk& desk, SetupKind kind) {
        InstallOptions options;
        options.kind = kind;
        options.serverHost = Cluster().SocketDir();
        options.serverPort = std::to_string(Cluster().Port());
        options.adminRole = adminRole;
        options.role = role;
        options.systemDatabase = database;
        if (kind == SetupKind::NewServerInstallation)
            options.adminPasswordFile = desk.PrivateFile("admin-password", adminUserPassword);
        return options;
    }
    // Whether ADMIN signs in with `password` to the system database this
    // desk's INI names, as the desk's programs open it.
    static bool AdminVerifies(const std::string& password) {
        // The password has to be set on the connection before it is opened, because the cluster
        // refuses the desk's role without one. No ADMIN row counts as a failed check, not as an
        // error.
        Connection db(InstallationSystemDatabase());
        UseInstallationPassword(db);
        OpenProtected(db, SystemDatabasePassword());
        Recordset rs = db.OpenRecordset("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {"ADMIN"},
                                        RecordsetType::Snapshot);
        return !rs.Eof() && VerifyPassword(rs["sPassword"].TextOr(""), password);
    }
    void ExpectNoPasswordInLog() {
        const std::string log = Cluster().ServerLog();
        // An empty log would let every search below succeed without having looked at anything.
        EXPECT_FALSE(log.empty());
        for (const std::string* secret : {&adminPassword, &rolePassword, &adminUserPassword})
            EXPECT_EQ(log.find(*secret), std::string::npos);
        // Holds only what a test has read back from the desks' password files; a test that adds
        // nothing checks just the three passwords above.
        for (const std::string& secret : deskPasswords) EXPECT_EQ(log.find(secret), std::string::npos);
    }
    // The passwords set-up gave the desks' own roles.
    std::vector<std::string> deskPasswords;

    // Points libpq at a file that does not exist, so a password file of the user running the tests
    // cannot answer for the prompt and upset the counts of questions asked.
    ScopedEnv noLibpqFile{"PGPASSFILE", "/nonexistent/veltrano-no.pgpass"};
    RecordingPrompt prompt;
    Prompt* previous_ = nullptr;
    std::string adminRole, role, database;
    std::string adminPassword = RandomPassword();
    std::string rolePassword = RandomPassword();
    std::string adminUserPassword = "Adm1n-7";
};

// The questions come in the order README and the manual give them: the kind,
// ADMIN's password twice, the server, port and roles, then the server's
// passwords. ADMIN's password typed second is never echoed in the server box.
TEST_F(ServerInstallationTest, ANewInstallationAsksAdminsPasswordBeforeTheServer) {
    Desk first;
    // Neither the kind nor a password file is given, so set-up has to ask for everything except
    // the name of the system database.
    InstallOptions options;
    options.systemDatabase = database;
    for (const std::string& answer :
         {std::string("2"), Cluster().SocketDir(), std::to_string(Cluster().Port()), adminRole, role})
        prompt.QueueInput(answer);
    for (const std::string& secret : {adminUserPassword, adminUserPassword, adminPassword, rolePassword, rolePassword})
        prompt.QueueSecret(secret);
    ASSERT_EQ(first.Install(options), 0) << first.err.str();
    std::string asked;
    for (const auto& e : prompt.Entries()) {
        // Each question is reduced to its kind and its first 12 characters, so the rest of the
        // wording may change. "How is this " is exactly 12 long; "Port" is shorter and is
        // therefore compared whole.
        if (e.kind == RecordingPrompt::Kind::Input) asked += "I:" + e.text.substr(0, 12) + "|";
        if (e.kind == RecordingPrompt::Kind::SecretInput) asked += "S:" + e.text.substr(0, 12) + "|";
    }
    // The last "S:" fixes only that a secret follows the two roles, not its wording. The two
    // secrets after it lie beyond the compared prefix and are covered by the count: 2 for ADMIN, 1
    // for the administrator role and 2 for the desks' role make 5.
    const std::string expected = "I:How is this |S:Password for|S:The same pas|I:PostgreSQL s|I:Port|"
                                 "I:Administrato|I:Role the des|S:";
    EXPECT_EQ(asked.substr(0, expected.size()), expected) << asked;
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 5u);
}

TEST_F(ServerInstallationTest, ASecondDeskJoiningTheNewInstallationFindsTheSameAdmin) {
    {
        // Every answer typed, as at the terminal.
        Desk first;
        InstallOptions options;
        // With ADMIN's password read from a file, its two questions fall away, which leaves 3
        // secrets where the test above counts 5.
        options.adminPasswordFile = first.PrivateFile("admin-password", adminUserPassword);
        options.systemDatabase = database;
        for (const std::string& answer :
             {std::string("2"), Cluster().SocketDir(), std::to_string(Cluster().Port()), adminRole, role})
            prompt.QueueInput(answer);
        prompt.QueueSecret(adminPassword);  // the server asks; libpq's file gives none
        prompt.QueueSecret(rolePassword);
        prompt.QueueSecret(rolePassword);
        ASSERT_EQ(first.Install(options), 0) << first.err.str();
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 5u);
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 3u);
        EXPECT_TRUE(IsInstalled());
        EXPECT_EQ(ReadIniValue("GLOBAL", "SERVER"), Cluster().SocketDir());
        EXPECT_EQ(ReadIniValue("GLOBAL", "ServerPort"), std::to_string(Cluster().Port()));
        // The desk signs in as a role of its own in the desks' role.
        EXPECT_EQ(ReadIniValue("GLOBAL", "ServerLogin"), role + "_desk1");
        EXPECT_EQ(ReadIniValue("GLOBAL", "ServerDesksRole"), role);
        EXPECT_EQ(ReadIniValue("GLOBAL", "ServerAdminRole"), adminRole);
        EXPECT_EQ(ReadIniValue("GLOBAL", "SystemDatabase"), database);
        EXPECT_TRUE(SystemDatabaseOnServer());
        // The role's password is kept 0600 for the desk, the administrator's nowhere.
        struct stat st {};
        ASSERT_EQ(::stat(ServerPasswordFilePath().c_str(), &st), 0);
        // The mask drops the file type but keeps the set-id and sticky bits, so equality rules
        // those out as well as any access for group or others.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        // The desk's own password is kept; the desks' role's is not needed again.
        const ServerLogin desk{Cluster().SocketDir(), std::to_string(Cluster().Port()), {}, role + "_desk1"};
        const std::optional<std::string> deskPassword = StoredServerPassword(desk);
        ASSERT_TRUE(deskPassword.has_value());
        EXPECT_GE(deskPassword->size(), 20u);
        deskPasswords.push_back(*deskPassword);
        EXPECT_EQ(StoredServerPassword({desk.host, desk.port, {}, role}), std::nullopt);
        // The lookup above asks for one role only; searching the whole text also finds a password
        // kept under some other entry.
        std::ifstream kept(ServerPasswordFilePath());
        const std::string keptText((std::istreambuf_iterator<char>(kept)), {});
        for (const std::string* secret : {&adminPassword, &rolePassword})
            EXPECT_EQ(keptText.find(*secret), std::string::npos);
        EXPECT_TRUE(AdminVerifies(adminUserPassword));
    }
    {
        // The first desk and its folders are out of scope by now, so what this one finds of the
        // installation comes from the server.
        Desk second;
        prompt.Clear();
        prompt.QueueSecret(rolePassword);
        prompt.QueueSecret(adminPassword);  // to make this desk's own role; not kept
        ASSERT_EQ(second.Install(ServerOptions(second, SetupKind::JoinServerInstallation)), 0) << second.err.str();
        // No ADMIN password: his is the installation's.
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 2u);
        EXPECT_TRUE(IsInstalled());
        EXPECT_EQ(ReadIniValue("GLOBAL", "ServerLogin"), role + "_desk2");
        const std::optional<std::string> deskPassword =
            StoredServerPassword({Cluster().SocketDir(), std::to_string(Cluster().Port()), {}, role + "_desk2"});
        ASSERT_TRUE(deskPassword.has_value());
        deskPasswords.push_back(*deskPassword);
        EXPECT_NE(deskPasswords.front(), deskPasswords.back());
        // This desk was never given ADMIN's password, so a match shows that it opened the first
        // desk's system database and not a fresh one.
        EXPECT_TRUE(AdminVerifies(adminUserPassword));
    }
    ExpectNoPasswordInLog();
}

TEST_F(ServerInstallationTest, AJoinWithAWrongPasswordOrToAForeignDatabaseSetsNothingUp) {
    {
        Desk first;
        prompt.QueueSecret(adminPassword);
        prompt.QueueSecret(rolePassword);
        prompt.QueueSecret(rolePassword);
        ASSERT_EQ(first.Install(ServerOptions(first, SetupKind::NewServerInstallation)), 0) << first.err.str();
    }
    Desk second;
    prompt.Clear();
    const std::string wrong = RandomPassword();
    // A join asks for the desks' role's password first, and its refusal ends the run, so the
    // administrator's is not queued.
    prompt.QueueSecret(wrong);
    EXPECT_EQ(second.Install(ServerOptions(second, SetupKind::JoinServerInstallation)), 1);
    EXPECT_EQ(second.err.str(), "Set-up failed: The server " + Cluster().SocketDir() + ":" +
                                    std::to_string(Cluster().Port()) + " refused the sign-in of the role " + role +
                                    " with that password.\n");
    EXPECT_FALSE(IsInstalled());
    EXPECT_FALSE(fs::exists(ServerPasswordFilePath()));

    // A database of the role that is no system database of ours.
    Connection su = Superuser();
    const std::string foreign = Cluster().UniqueName("foreign");
    // The desks' role owns this database, so signing in to it works and the join has to fail on
    // what the database contains.
    su.Execute("CREATE DATABASE \"" + foreign + "\" OWNER \"" + role + "\"");
    auto options = ServerOptions(second, SetupKind::JoinServerInstallation);
    options.systemDatabase = foreign;
    prompt.QueueSecret(rolePassword);
    EXPECT_EQ(second.Install(options), 1);
    EXPECT_NE(second.err.str().find("is not the system database of an installation"), std::string::npos)
        << second.err.str();
    EXPECT_FALSE(IsInstalled());
    ExpectNoPasswordInLog();
    // `wrong` is local to this test and not among the secrets the fixture searches for.
    EXPECT_EQ(Cluster().ServerLog().find(wrong), std::string::npos);
}

TEST_F(ServerInstallationTest, EachFailedServerCheckSaysWhyAndLeavesNothingMade) {
    const std::string weak = Cluster().UniqueName("weak");
    const std::string weakPassword = RandomPassword();
    MakeRole(weak, weakPassword, "");
    const std::string place = Cluster().SocketDir() + ":" + std::to_string(Cluster().Port());
    // An empty `port` keeps the cluster's own, and an empty `password` stands for a question that
    // is cancelled, not for an empty answer.
    struct Case {
        const char* name;
        std::string adminRole;
        std::string password;
        std::string port;
        std::string said;
    };
    // For a socket directory the port is part of the socket file's name, so the next number leads
    // to a socket this cluster does not serve.
    const std::string closedPort = std::to_string(Cluster().Port() + 1);
    const Case cases[] = {
        {"wrong administrator password", adminRole, RandomPassword(), {},
         "The server " + place + " refused the sign-in of the administrator role " + adminRole +
             ": the password is wrong, or the role may not sign in there."},
        {"no administrator password", adminRole, "", {},
         "Databases cannot be made on the server " + place + " without the password of its administrator role " +
             adminRole + "."},
        {"unreachable server", adminRole, adminPassword, closedPort,
         "The server " + Cluster().SocketDir() + ":" + closedPort +
             " cannot be reached. Check that PostgreSQL runs there and accepts connections."},
        {"role without CREATEDB", weak, weakPassword, {},
         "The role " + weak + " may not create databases on the server " + place +
             ". Name an administrator role that may (CREATEDB)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk;
        prompt.Clear();
        if (c.password.empty()) prompt.QueueSecretCancel();
        else prompt.QueueSecret(c.password);
        // With these queued, a run that wrongly passed its check could go on to make the role and
        // the database, and the `Exists` checks below would show it.
        prompt.QueueSecret(rolePassword);
        prompt.QueueSecret(rolePassword);
        auto options = ServerOptions(desk, SetupKind::NewServerInstallation);
        options.adminRole = c.adminRole;
        if (!c.port.empty()) options.serverPort = c.port;
        EXPECT_EQ(desk.Install(options), 1);
        EXPECT_EQ(desk.err.str(), "Set-up failed: " + c.said + "\n");
        EXPECT_FALSE(IsInstalled());
        EXPECT_EQ(ReadIniValue("GLOBAL", "SystemDatabase"), "");
        EXPECT_FALSE(fs::exists(ServerPasswordFilePath()));
        // All four cases use the same database and role names, so anything one case left behind
        // would also fail the cases after it.
        EXPECT_FALSE(Exists("pg_database", "datname", database));
        EXPECT_FALSE(Exists("pg_roles", "rolname", role));
    }
    ExpectNoPasswordInLog();
    EXPECT_EQ(Cluster().ServerLog().find(weakPassword), std::string::npos);
}

TEST_F(ServerInstallationTest, AnExistingRoleIsNeverChangedAndAWrongPasswordForItLeavesNoDatabase) {
    // Makes the desks' role before set-up runs, which turns its password from one chosen and typed
    // twice into one asked once and tried.
    MakeRole(role, rolePassword, "");
    Desk desk;
    const std::string wrong = RandomPassword();
    prompt.QueueSecret(adminPassword);
    prompt.QueueSecret(wrong);  // an existing role's password is asked once
    EXPECT_EQ(desk.Install(ServerOptions(desk, SetupKind::NewServerInstallation)), 1);
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 2u);
    EXPECT_EQ(desk.err.str(), "Set-up failed: The server " + Cluster().SocketDir() + ":" +
                                  std::to_string(Cluster().Port()) + " refused the sign-in of the role " + role +
                                  " with that password.\n");
    EXPECT_FALSE(Exists("pg_database", "datname", database));
    EXPECT_TRUE(Exists("pg_roles", "rolname", role));  // not this run's to drop
    EXPECT_FALSE(IsInstalled());

    prompt.Clear();
    prompt.QueueSecret(adminPassword);
    prompt.QueueSecret(rolePassword);
    // The same desk, role and database name are used again, so this also shows that the failed run
    // left nothing in the way of a second try.
    ASSERT_EQ(desk.Install(ServerOptions(desk, SetupKind::NewServerInstallation)), 0) << desk.err.str();
    // Signs in directly with the password the role had from the start, which would fail if either
    // run had given it another.
    Connection signIn(ServerConnectionString({Cluster().SocketDir(), std::to_string(Cluster().Port())}, database, role));
    signIn.SetServerPassword(rolePassword);
    EXPECT_NO_THROW(signIn.Open());
    const std::string log = Cluster().ServerLog();
    // Read after both runs, so it covers the successful one too. The pattern matches only a quoted
    // role name.
    EXPECT_EQ(log.find("ALTER ROLE \"" + role + "\""), std::string::npos);
    EXPECT_EQ(log.find(wrong), std::string::npos);
    ExpectNoPasswordInLog();
}

}  // namespace
}  // namespace veltrano::test
