// A server reached over TCP gets the role's password only through SCRAM with
// channel binding inside TLS: a program posing as the server that offers no
// TLS, or TLS and then asks for the password in clear text or as md5, is
// refused with our number and words and never receives a password. A real
// server with TLS and a SCRAM line still signs the role in, also after its
// session was ended, and a root certificate that does not vouch for it is
// refused the same way.
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ServerSession.h"
#include "tests/support/FakePgServer.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;
using test::FakePgServer;

std::string TcpConnectionString(const std::string& host, int port, const std::string& database,
                                const std::string& user) {
    return "Provider=PostgreSQL;Host=" + host + ";Port=" + std::to_string(port) + ";Database=" + database +
           ";User ID=" + user;
}

// An environment variable set (or, for nullptr, unset) for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Sets what connections carry for one test and puts the default back.
class SessionSettings {
public:
    explicit SessionSettings(ServerSessionSettings settings) { SetServerSessionSettings(std::move(settings)); }
    ~SessionSettings() { SetServerSessionSettings({}); }
};

// The error Open raised, or a failure when it opened.
std::optional<Error> OpenFailure(Connection& db) {
    try {
        db.Open();
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

class FakeServerSignIn : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new test::ScratchFolder;
        certificates_ = test::MakeTestCertificates(folder_->Path(), "fake");
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static test::ScratchFolder* folder_;
    static test::TestCertificates certificates_;
};
test::ScratchFolder* FakeServerSignIn::folder_ = nullptr;
test::TestCertificates FakeServerSignIn::certificates_;

struct FakeCase {
    const char* name;
    FakePgServer::Tls tls;
    FakePgServer::Asks asks;
};

const FakeCase kFakeCases[] = {
    {"no TLS, then the password in clear text", FakePgServer::Tls::Refused, FakePgServer::Asks::ClearText},
    {"no TLS, then md5", FakePgServer::Tls::Refused, FakePgServer::Asks::Md5},
    {"TLS, then the password in clear text", FakePgServer::Tls::Offered, FakePgServer::Asks::ClearText},
    {"TLS, then md5", FakePgServer::Tls::Offered, FakePgServer::Asks::Md5},
    {"TLS, then SCRAM without channel binding", FakePgServer::Tls::Offered, FakePgServer::Asks::ScramWithoutBinding},
    {"TLS, then in without any password", FakePgServer::Tls::Offered, FakePgServer::Asks::Nothing},
};

// The host as a connection names it, and the address the environment gives.
struct HostForm {
    const char* host;
    const char* hostaddr;  // PGHOSTADDR, nullptr: unset
};

// The fake answers on 127.0.0.1; a socket folder that is not there fails and
// libpq goes on to the next entry.
const HostForm kFakeHosts[] = {
    {"127.0.0.1", nullptr},
    {"/x,127.0.0.1", nullptr},
    {"127.0.0.1,/x", nullptr},
    {"/nonexistent,localhost", nullptr},
    {"/x", "127.0.0.1"},
};

TEST_F(FakeServerSignIn, AServerThatAsksForThePasswordUnprotectedIsRefusedAndGetsNone) {
    const std::string password = test::RandomPassword();
    for (const HostForm& form : kFakeHosts) {
        const ScopedVariable address("PGHOSTADDR", form.hostaddr);
        for (const FakeCase& c : kFakeCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + form.host + (form.hostaddr ? " hostaddr 127.0.0.1" : ""));
            FakePgServer fake(c.tls, c.asks, certificates_);
            Connection db(TcpConnectionString(form.host, fake.Port(), "books", "qv"));
            db.SetServerPassword(password);
            const std::optional<Error> e = OpenFailure(db);
            ASSERT_TRUE(e) << "signed in";
            EXPECT_EQ(e->Number(), kErrServerInsecure);
            const std::string place = ServerPlace(form.host, std::to_string(fake.Port()), "books");
            // What the server lacked, and whose password was kept back.
            EXPECT_EQ(e->Description(), ServerInsecureText(place, "", "qv", c.tls == FakePgServer::Tls::Offered));
            EXPECT_FALSE(e->EngineText().empty());
            EXPECT_EQ(e->Description().find(e->EngineText()), std::string::npos);
            // The server did get to ask, so the refusal is the client's own.
            EXPECT_GT(fake.Startups(), 0);
            if (c.tls == FakePgServer::Tls::Offered) {
                EXPECT_GT(fake.TlsSessions(), 0);
            }
            EXPECT_EQ(fake.Passwords(), 0);
        }
    }
}

// The fake does catch a password that a client sends it: libpq left to its
// own defaults answers the clear-text request.
TEST_F(FakeServerSignIn, ItSeesThePasswordAnUnprotectedClientSends) {
    FakePgServer fake(FakePgServer::Tls::Refused, FakePgServer::Asks::ClearText);
    const std::string port = std::to_string(fake.Port());
    const char* keys[] = {"host", "port", "dbname", "user", "password", "sslmode", nullptr};
    const std::string password = test::RandomPassword();
    const char* values[] = {"127.0.0.1", port.c_str(), "books", "qv", password.c_str(), "prefer", nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    PQfinish(conn);
    for (int i = 0; i < 500 && fake.Passwords() == 0; ++i) usleep(10000);
    EXPECT_EQ(fake.Passwords(), 1);
}

TEST_F(FakeServerSignIn, ARootCertificateThatDoesNotVouchForTheServerIsRefusedAndNamed) {
    const test::TestCertificates other = test::MakeTestCertificates(folder_->Path(), "other");
    FakePgServer fake(FakePgServer::Tls::Offered, FakePgServer::Asks::ClearText, certificates_);
    SessionSettings settings({other.root.string(), kDefaultStatementTimeoutMs});
    Connection db(TcpConnectionString("localhost", fake.Port(), "books", "qv"));
    db.SetServerPassword(test::RandomPassword());
    const std::optional<Error> e = OpenFailure(db);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), kErrServerInsecure);
    EXPECT_EQ(e->Description(), ServerInsecureText(ServerPlace("localhost", std::to_string(fake.Port()), "books"),
                                                   other.root.string(), "qv", false));
    EXPECT_EQ(fake.TlsSessions(), 0);
    EXPECT_EQ(fake.Passwords(), 0);
}

// Every entry of a host list is signed in to as libpq reaches it, and an
// entry that is no socket folder (or an address from the environment) goes
// over TCP: only one absolute folder, alone and with no address, goes
// without TLS.
TEST(ServerTransport, OnlyASocketFolderGoesWithoutTls) {
    const ServerSessionSettings plain;
    const ServerSessionSettings rooted{"/etc/veltrano/root.crt", kDefaultStatementTimeoutMs};
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    const Parameters required = ServerTransportParameters("db.office", plain);
    auto has = [](const Parameters& p, const std::string& key, const std::string& value) {
        return std::find(p.begin(), p.end(), std::pair{key, value}) != p.end();
    };
    EXPECT_TRUE(has(required, "sslmode", "require"));
    EXPECT_TRUE(has(required, "channel_binding", "require"));
    struct Case {
        const char* host;
        const char* hostaddr;  // PGHOSTADDR, nullptr: unset
        bool socket;
    };
    const Case cases[] = {
        {"db.office", nullptr, false},
        {"localhost", nullptr, false},
        {"127.0.0.1", nullptr, false},
        {"::1", nullptr, false},
        {"/run/postgresql,db.office", nullptr, false},
        {"db.office,/run/postgresql", nullptr, false},
        {"/x,127.0.0.1", nullptr, false},
        {"/run/postgresql,/tmp", nullptr, false},
        {"/run/postgresql,", nullptr, false},
        {" /run/postgresql", nullptr, false},
        {"@postgresql", nullptr, false},
        {"/run/postgresql", "127.0.0.1", false},
        {"/run/postgresql", ",127.0.0.1", false},
        {"/run/postgresql", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + (c.hostaddr ? std::string(" hostaddr ") + c.hostaddr : ""));
        const ScopedVariable address("PGHOSTADDR", c.hostaddr);
        if (c.socket) {
            EXPECT_TRUE(IsLocalSocketHost(c.host));
            EXPECT_TRUE(ServerTransportParameters(c.host, rooted).empty());
            continue;
        }
        EXPECT_FALSE(IsLocalSocketHost(c.host));
        EXPECT_EQ(ServerTransportParameters(c.host, plain), required);
        const Parameters verified = ServerTransportParameters(c.host, rooted);
        EXPECT_TRUE(has(verified, "sslmode", "verify-full"));
        EXPECT_TRUE(has(verified, "sslrootcert", "/etc/veltrano/root.crt"));
        EXPECT_TRUE(has(verified, "channel_binding", "require"));
    }
    // A host left to the environment is judged as the environment gives it.
    const ScopedVariable noHostaddr("PGHOSTADDR", nullptr);
    for (const auto& [pghost, socket] : {std::pair{"/run/postgresql", true}, std::pair{"/run/postgresql,db.office", false},
                                         std::pair{"db.office", false}}) {
        SCOPED_TRACE(std::string("PGHOST ") + pghost);
        const ScopedVariable environment("PGHOST", pghost);
        EXPECT_EQ(IsLocalSocketHost(""), socket);
    }
    const ScopedVariable service("PGSERVICE", "office");
    EXPECT_FALSE(IsLocalSocketHost("/run/postgresql"));
}

// A real server over TCP: TLS on, every role but the superuser signing in by
// SCRAM on a hostssl line, the certificate signed by a root of the test's.
class TlsServerSignIn : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new test::ScratchFolder;
        const fs::path dir = folder_->Path();
        certificates_ = test::MakeTestCertificates(dir, "server");
        std::ofstream(dir / "pg_hba.conf") << "local all all trust\n"
                                           << "hostssl all all 127.0.0.1/32 scram-sha-256\n";
        if (geteuid() == 0) {
            // The server runs as postgres and reads its key and rules itself.
            const passwd* pw = getpwnam("postgres");
            ASSERT_NE(pw, nullptr);
            for (const fs::path& p : {dir, certificates_.certificate, certificates_.key, dir / "pg_hba.conf"})
                ASSERT_EQ(chown(p.c_str(), pw->pw_uid, pw->pw_gid), 0);
        }
        cluster_ = new test::PgTestCluster(
            test::PgTestCluster::Statistics::Frozen, test::PgTestCluster::Logins::Trusted,
            "listen_addresses = '127.0.0.1'\nssl = on\nssl_cert_file = '" + certificates_.certificate.string() +
                "'\nssl_key_file = '" + certificates_.key.string() + "'\nhba_file = '" + (dir / "pg_hba.conf").string() +
                "'\npassword_encryption = 'scram-sha-256'\n");
        Connection admin(cluster_->ConnectionString());
        // The verifier only, as set-up sends it (it holds no quote).
        const std::string verifier = admin.ServerPasswordVerifier("desk", password_);
        admin.Execute("CREATE ROLE desk LOGIN PASSWORD " + ("'" + verifier + "'"));
    }
    static void TearDownTestSuite() {
        delete cluster_;
        cluster_ = nullptr;
        delete folder_;
        folder_ = nullptr;
    }

    static Connection Desk(const std::string& host, const std::string& password = password_) {
        Connection db(TcpConnectionString(host, cluster_->Port(), "postgres", "desk"));
        db.SetServerPassword(password);
        return db;
    }
    static bool OverTls(Connection& db) {
        return db.Scalar("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()").AsBool();
    }

    static test::ScratchFolder* folder_;
    static test::TestCertificates certificates_;
    static test::PgTestCluster* cluster_;
    static const std::string password_;
};
test::ScratchFolder* TlsServerSignIn::folder_ = nullptr;
test::TestCertificates TlsServerSignIn::certificates_;
test::PgTestCluster* TlsServerSignIn::cluster_ = nullptr;
const std::string TlsServerSignIn::password_ = test::RandomPassword();

TEST_F(TlsServerSignIn, TheRoleSignsInOverTlsWithOrWithoutTheRootNamed) {
    struct Case {
        const char* name;
        const char* host;
        bool rootNamed;
    };
    for (const Case& c : {Case{"root not named", "127.0.0.1", false}, Case{"root named", "localhost", true}}) {
        SCOPED_TRACE(c.name);
        SessionSettings settings({c.rootNamed ? certificates_.root.string() : std::string(), kDefaultStatementTimeoutMs});
        Connection db = Desk(c.host);
        ASSERT_NO_THROW(db.Open());
        EXPECT_TRUE(OverTls(db));
        EXPECT_EQ(db.Scalar("SELECT current_user").TextOr(""), "desk");
    }
}

TEST_F(TlsServerSignIn, ASessionTheServerEndedIsOpenedAgainOverTls) {
    Connection db = Desk("127.0.0.1");
    db.Open();
    const std::int64_t pid = db.Scalar("SELECT pg_backend_pid()").AsInt();
    Connection admin(cluster_->ConnectionString());
    ASSERT_TRUE(admin.Scalar("SELECT pg_terminate_backend(?::int)", {pid}).AsBool());
    for (int i = 0; i < 1000 && admin.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?::int", {pid}).AsInt();
         ++i)
        usleep(10000);
    EXPECT_TRUE(OverTls(db));
    EXPECT_NE(db.Scalar("SELECT pg_backend_pid()").AsInt(), pid);
}

TEST_F(TlsServerSignIn, AWrongPasswordOrAnUntrustedCertificateIsRefusedInOurWords) {
    const std::string place = ServerPlace("localhost", std::to_string(cluster_->Port()), "postgres");
    {
        Connection db = Desk("localhost", test::RandomPassword());
        const std::optional<Error> e = OpenFailure(db);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Number(), kErrServerLoginRefused);
        EXPECT_EQ(e->Description(), kTextServerLoginRefused);
    }
    {
        const test::TestCertificates other = test::MakeTestCertificates(folder_->Path(), "stranger");
        SessionSettings settings({other.root.string(), kDefaultStatementTimeoutMs});
        Connection db = Desk("localhost");
        const std::optional<Error> e = OpenFailure(db);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Number(), kErrServerInsecure);
        EXPECT_EQ(e->Description(), ServerInsecureText(place, other.root.string(), "desk", false));
    }
}

}  // namespace
}  // namespace veltrano
