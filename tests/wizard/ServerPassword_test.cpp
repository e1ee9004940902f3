// The product role's password on a server that asks for passwords (a
// cluster of this program's own, logging every statement it receives): the
// wizard asks it once, keeps it 0600, creates a missing role with libpq's
// verifier and never changes an existing role's password; the password
// never reaches the server's log, and the old built-in login opens nothing.
#include <sys/stat.h>

#include <fstream>

#include "data/system/ServerLogin.h"
#include "platform/config/ServerPasswordFile.h"
#include "tests/support/ScopedHome.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/CompanyCreation.h"

namespace veltrano::test {
namespace {

PgTestCluster& PasswordCluster() {
    static PgTestCluster cluster(PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password);
    return cluster;
}

std::string WithRole(std::string text, const std::string& role) {
    text.replace(text.find("%1"), 2, role);
    return text;
}

// The system database is a file; the company goes to the password cluster.
class ServerPasswordTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        // The user's own libpq password file is one the case writes, or none.
        const std::string pgpass = (home_.Folder() / "user.pgpass").string();
        if (const char* old = std::getenv("PGPASSFILE")) oldPgpass_ = old;
        ::setenv("PGPASSFILE", pgpass.c_str(), 1);
    }
    void TearDown() override {
        if (oldPgpass_) ::setenv("PGPASSFILE", oldPgpass_->c_str(), 1);
        else ::unsetenv("PGPASSFILE");
        WizardTest::TearDown();
    }

    // A server company `alias` owned by `role`, its password not given.
    wizard::NewCompanyRequest ServerRequest(const std::string& alias, const std::string& role) {
        auto request = Request();
        request.kind = DbKind::Server;
        request.alias = alias;
        request.server.adminConnectionString = PasswordCluster().ConnectionString("postgres");
        request.server.productRole = role;
        request.server.productPassword.clear();
        return request;
    }
    // Whether `role` signs in to `database` with `password`.
    static bool SignsIn(const std::string& role, const std::string& password, const std::string& database) {
        auto& cluster = PasswordCluster();
        Connection db("Provider=PostgreSQL;Host=" + cluster.SocketDir() + ";Port=" + std::to_string(cluster.Port()) +
                      ";Database=" + database + ";User ID=" + role);
        db.SetServerPassword(password);
        try {
            db.Open();
        } catch (const Error&) {
            return false;
        }
        return true;
    }
    static bool Exists(const char* catalog, const char* column, const std::string& name) {
        Connection admin(PasswordCluster().ConnectionString("postgres"));
        return !admin.Query(std::string("SELECT 1 FROM ") + catalog + " WHERE " + column + " = ?", {Value(name)}).Eof();
    }
    std::vector<std::string> SecretQuestions() const {
        std::vector<std::string> asked;
        for (const auto& entry : prompt.Entries())
            if (entry.kind == RecordingPrompt::Kind::SecretInput) asked.push_back(entry.text);
        return asked;
    }
    std::filesystem::path UserPgpass() const { return home_.Folder() / "user.pgpass"; }

    ScopedHome home_;
    std::optional<std::string> oldPgpass_;
};

TEST_P(ServerPasswordTest, AWizardCompanyIsNotOpenedWithTheOldBuiltInLogin) {
    const std::string password = RandomPassword();
    prompt.QueueSecret(password);
    prompt.QueueSecret(password);
    const auto request = ServerRequest("ACME", "qv");
    const auto made = Create(request);
    ASSERT_TRUE(made) << prompt.LastMessage();
    const std::string reached = wizard::CompanyConnectionOf(*made, request.server);
    EXPECT_EQ(SecretQuestions(), (Lines{WithRole(wizard::kNewRolePasswordText, "qv"),
                                        WithRole(wizard::kRepeatPasswordText, "qv")}));
    const std::string database = AddressOf(made->ConnectionString).database;

    // The login every company had before installations chose their own.
    EXPECT_FALSE(SignsIn("qv", "wq", database));
    EXPECT_TRUE(SignsIn("qv", password, database));

    // Kept for the installation in a file only its user reads, where the
    // programs' openers find it; without it the role does not sign in.
    const auto file = ServerPasswordFilePath();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(StoredServerPassword(ServerLoginOf(reached)), password);
    Connection opened(reached);
    UseInstallationPassword(opened);
    EXPECT_NO_THROW(opened.Open());
    Connection bare(reached);
    EXPECT_THROW(bare.Open(), Error);
    // The company-year's string holds none.
    EXPECT_EQ(made->ConnectionString.find(password), std::string::npos);

    // The server was sent the verifier alone.
    const std::string log = PasswordCluster().ServerLog();
    EXPECT_NE(log.find("CREATE ROLE \"qv\" LOGIN PASSWORD 'SCRAM-SHA-256$"), std::string::npos);
    EXPECT_EQ(log.find(password), std::string::npos);
}

TEST_P(ServerPasswordTest, AnExistingRolesPasswordIsCheckedKeptAndNeverChanged) {
    const std::string password = RandomPassword();
    auto first = ServerRequest("KEEPA", "qvkeep");
    first.server.productPassword = password;
    ASSERT_TRUE(Create(first)) << prompt.LastMessage();
    EXPECT_TRUE(SecretQuestions().empty());
    EXPECT_EQ(StoredServerPassword({PasswordCluster().SocketDir(), std::to_string(PasswordCluster().Port()), {},
                                    "qvkeep"}),
              std::nullopt);  // given by the caller, not typed: not the wizard's to keep

    // A desk that keeps no password asks for the role's own; a wrong one
    // makes nothing and is not kept.
    const std::string wrong = RandomPassword();
    prompt.QueueSecret(wrong);
    EXPECT_FALSE(Create(ServerRequest("KEEPB", "qvkeep")));
    EXPECT_EQ(SecretQuestions(), (Lines{WithRole(wizard::kRolePasswordText, "qvkeep")}));
    EXPECT_EQ(prompt.LastMessage(), WithRole(wizard::kRoleRefusedText, "qvkeep"));
    EXPECT_FALSE(Exists("pg_database", "datname", "KEEPB0708"));
    EXPECT_FALSE(std::filesystem::exists(ServerPasswordFilePath()));

    prompt.Clear();
    prompt.QueueSecret(password);
    const auto secondRequest = ServerRequest("KEEPB", "qvkeep");
    const auto second = Create(secondRequest);
    ASSERT_TRUE(second) << prompt.LastMessage();
    EXPECT_EQ(SecretQuestions().size(), 1u);  // an existing role's password is not typed twice
    EXPECT_EQ(StoredServerPassword(ServerLoginOf(wizard::CompanyConnectionOf(*second, secondRequest.server))),
              password);

    // A third company finds it kept; the role's password is still the first.
    prompt.Clear();
    ASSERT_TRUE(Create(ServerRequest("KEEPC", "qvkeep"))) << prompt.LastMessage();
    EXPECT_TRUE(SecretQuestions().empty());
    EXPECT_TRUE(SignsIn("qvkeep", password, "KEEPA0708"));
    EXPECT_FALSE(SignsIn("qvkeep", wrong, "KEEPA0708"));
    const std::string log = PasswordCluster().ServerLog();
    EXPECT_EQ(log.find("ALTER ROLE"), std::string::npos);
    EXPECT_EQ(log.find(password), std::string::npos);
    EXPECT_EQ(log.find(wrong), std::string::npos);
}

TEST_P(ServerPasswordTest, TheUsersLibpqPasswordFileServesWithoutAsking) {
    const std::string password = RandomPassword();
    const std::string line =
        PasswordCluster().SocketDir() + ":" + std::to_string(PasswordCluster().Port()) + ":*:qvlibpq:" + password + "\n";
    // A file others may read is passed over, as libpq does: the wizard asks,
    // and nothing is made when the question is cancelled.
    std::ofstream(UserPgpass()) << line;
    ::chmod(UserPgpass().c_str(), 0644);
    prompt.QueueSecretCancel();
    EXPECT_FALSE(Create(ServerRequest("LIBA", "qvlibpq")));
    EXPECT_EQ(prompt.LastMessage(), WithRole(wizard::kNoRolePasswordText, "qvlibpq"));
    EXPECT_FALSE(Exists("pg_roles", "rolname", "qvlibpq"));

    prompt.Clear();
    ::chmod(UserPgpass().c_str(), 0600);
    const auto request = ServerRequest("LIBA", "qvlibpq");
    const auto made = Create(request);
    ASSERT_TRUE(made) << prompt.LastMessage();
    EXPECT_TRUE(SecretQuestions().empty());
    EXPECT_TRUE(SignsIn("qvlibpq", password, "LIBA0708"));
    // The user's file keeps it; the installation's file is not written.
    EXPECT_FALSE(std::filesystem::exists(ServerPasswordFilePath()));
    Connection opened(wizard::CompanyConnectionOf(*made, request.server));
    UseInstallationPassword(opened);
    EXPECT_NO_THROW(opened.Open());  // libpq reads the user's file itself
}

TEST_P(ServerPasswordTest, NoPasswordGivenMakesNothing) {
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> answers;  // nullopt: Cancel
        const char* said;
    };
    const std::string typed = RandomPassword();
    const Case cases[] = {
        {"cancelled", {std::nullopt}, wizard::kNoRolePasswordText},
        {"empty", {std::string()}, wizard::kNoRolePasswordText},
        {"cancelled again", {typed, std::nullopt}, wizard::kPasswordsDifferText},
        {"typed differently", {typed, typed + "x"}, wizard::kPasswordsDifferText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.Clear();
        for (const auto& answer : c.answers) {
            if (answer) prompt.QueueSecret(*answer);
            else prompt.QueueSecretCancel();
        }
        EXPECT_FALSE(Create(ServerRequest("NONE", "qvnone")));
        EXPECT_EQ(SecretQuestions().size(), c.answers.size());
        EXPECT_EQ(prompt.LastMessage(), std::string(c.said).find("%1") == std::string::npos
                                            ? std::string(c.said)
                                            : WithRole(c.said, "qvnone"));
        EXPECT_FALSE(Exists("pg_roles", "rolname", "qvnone"));
        EXPECT_FALSE(Exists("pg_database", "datname", "NONE0708"));
        EXPECT_FALSE(std::filesystem::exists(ServerPasswordFilePath()));
        EXPECT_EQ(Register(), Lines{});
    }
}

INSTANTIATE_TEST_SUITE_P(SystemOnFile, ServerPasswordTest, testing::Values(DbKind::File), DaKindName);

}  // namespace
}  // namespace veltrano::test
