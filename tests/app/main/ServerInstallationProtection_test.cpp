// Set-up against a program posing as the PostgreSQL server over TCP: a new
// installation (the administrator's password) and a joining desk (the
// desks' role password) each stop with what the server must offer, send no
// password and leave the desk not set up. The desk's server session settings
// come from KV2003.INI, set-up's own sign-in included.
#include "app/main/Installation.h"

#include <sys/stat.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/RecordingPrompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ServerSession.h"
#include "tests/app/shell/LoginFixture.h"
#include "tests/support/FakePgServer.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

// Runs the real set-up in the test's own process against a home and data folder that last one
// test, so IsInstalled() and the INI start empty for each. A test builds its options with
// Options(), runs them through Install(), then compares the exit code, the error text and what the
// fake server counted.
class ServerInstallationProtection : public ::testing::Test {
protected:
    void SetUp() override { previous_ = InstallPrompt(&prompt_); }
    // The prompt installed by SetUp is a member of this object, so the previous one goes back
    // before the fixture is destroyed; otherwise the program would keep a pointer to a dead
    // prompt. The session settings are held outside the fixture too, and are emptied so that one
    // test's certificate or limit does not reach the next.
    void TearDown() override {
        InstallPrompt(previous_);
        SetServerSessionSettings({});
    }

    fs::path PrivateFile(const std::string& name, const std::string& content) {
        const fs::path file = folder_.Path() / name;
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the mode is changed and the path handed out. A second call with the same
        // name overwrites the file, which the loops over cases rely on.
        std::ofstream(file) << content << "\n";
        ::chmod(file.c_str(), 0600);
        return file;
    }
    InstallOptions Options(SetupKind kind, int port) {
        InstallOptions options;
        options.kind = kind;
        options.serverHost = "127.0.0.1";
        options.serverPort = std::to_string(port);
        options.role = "qv";
        // A joining desk's own role is made by the administrator too.
        options.adminRole = "postgres";
        // The kind decides which password could leak: a new installation holds the server
        // administrator's, a joining desk only the role's. Each is random and new at every call.
        if (kind == SetupKind::NewServerInstallation) {
            options.adminPasswordFile = PrivateFile("admin-user", "Adm1n-7");
            options.serverAdminPasswordFile = PrivateFile("server-admin", RandomPassword());
        } else {
            options.rolePasswordFile = PrivateFile("role", RandomPassword());
        }
        return options;
    }
    // Who signs in first: a new installation's administrator, a joining
    // desk's role.
    static std::string Signer(SetupKind kind) { return kind == SetupKind::NewServerInstallation ? "postgres" : "qv"; }
    // Both streams are emptied first, so in a loop err_ holds the last run's text alone and can be
    // compared whole. The call below is qualified because this method hides the function of the
    // same name.
    int Install(const InstallOptions& options) {
        out_.str({});
        err_.str({});
        return veltrano::Install(options, out_, err_);
    }

    // Declared ahead of the variables below, which build their paths from it: members are made in
    // this order and destroyed in reverse, so the folder outlasts them.
    TempFolder folder_;
    ScopedEnv home_{"VELTRANO_HOME", (folder_.Path() / "config").string()};
    ScopedEnv data_{"XDG_DATA_HOME", (folder_.Path() / "data").string()};
    // Without this libpq could take a password from the password file of whoever runs the tests.
    ScopedEnv noLibpqFile_{"PGPASSFILE", "/nonexistent/veltrano-no.pgpass"};
    RecordingPrompt prompt_;
    Prompt* previous_ = nullptr;
    std::ostringstream out_, err_;
};

TEST_F(ServerInstallationProtection, ASetUpAgainstAServerWithoutAProtectedSignInSaysWhatItMustOfferAndSendsNoPassword) {
    const TestCertificates certificates = MakeTestCertificates(folder_.Path(), "fake");
    struct Case {
        const char* name;
        SetupKind kind;
        FakePgServer::Tls tls;
        FakePgServer::Asks asks;
        const char* database;  // where set-up signs in first
    };
    const Case cases[] = {
        {"new installation, no TLS", SetupKind::NewServerInstallation, FakePgServer::Tls::Refused,
         FakePgServer::Asks::ClearText, "postgres"},
        {"new installation, md5 over TLS", SetupKind::NewServerInstallation, FakePgServer::Tls::Offered,
         FakePgServer::Asks::Md5, "postgres"},
        {"joining desk, no TLS", SetupKind::JoinServerInstallation, FakePgServer::Tls::Refused,
         FakePgServer::Asks::Md5, kDefaultServerSystemDatabase},
        {"joining desk, clear text over TLS", SetupKind::JoinServerInstallation, FakePgServer::Tls::Offered,
         FakePgServer::Asks::ClearText, kDefaultServerSystemDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case starts its counts at zero and has its own port, which the
        // expected text must name.
        FakePgServer fake(c.tls, c.asks, certificates);
        EXPECT_EQ(Install(Options(c.kind, fake.Port())), 1);
        const std::string place = ServerPlace("127.0.0.1", std::to_string(fake.Port()), c.database);
        EXPECT_EQ(err_.str(), "Set-up failed: " +
                                  ServerInsecureText(place, "", Signer(c.kind), c.tls == FakePgServer::Tls::Offered) +
                                  "\n");
        // The comparison above builds its expected text with ServerInsecureText, so it would
        // follow any change of wording; this literal holds the method's name in place.
        EXPECT_NE(err_.str().find("scram-sha-256"), std::string::npos);
        EXPECT_FALSE(IsInstalled());
        // Shows that set-up did reach the fake. Without it, no password counted would also be true
        // of a set-up that never connected.
        EXPECT_GT(fake.Startups(), 0);
        EXPECT_EQ(fake.Passwords(), 0);
    }
}

// libpq reads a host as a comma list, trying each entry in turn, and an
// address in the environment sends it over TCP whatever the host: each form
// the set-up is given meets the same protected sign-in, from either kind of
// set-up, and no password reaches the fake.
TEST_F(ServerInstallationProtection, AHostListOrAnAddressGetsTheSameProtectedSignInAndNoPassword) {
    const TestCertificates certificates = MakeTestCertificates(folder_.Path(), "fake");
    struct Form {
        const char* host;
        const char* hostaddr;  // PGHOSTADDR, nullptr: unset
    };
    // An entry that begins with a slash is a socket directory to libpq, the others go over TCP. In
    // the last form the host alone looks local, and only PGHOSTADDR leads to the fake.
    const Form forms[] = {
        {"/nonexistent,127.0.0.1", nullptr},
        {"127.0.0.1,/nonexistent", nullptr},
        {"/x,127.0.0.1", nullptr},
        {"/nonexistent", "127.0.0.1"},
    };
    struct Kind {
        SetupKind kind;
        FakePgServer::Tls tls;
        FakePgServer::Asks asks;
        const char* database;
    };
    const Kind kinds[] = {
        {SetupKind::NewServerInstallation, FakePgServer::Tls::Refused, FakePgServer::Asks::ClearText, "postgres"},
        {SetupKind::NewServerInstallation, FakePgServer::Tls::Offered, FakePgServer::Asks::Md5, "postgres"},
        {SetupKind::JoinServerInstallation, FakePgServer::Tls::Offered, FakePgServer::Asks::ClearText,
         kDefaultServerSystemDatabase},
    };
    for (const Form& form : forms) {
        // Copied into a string, since the pointer getenv gives may not survive the setenv below.
        const std::optional<std::string> before =
            std::getenv("PGHOSTADDR") ? std::optional<std::string>(std::getenv("PGHOSTADDR")) : std::nullopt;
        if (form.hostaddr) ::setenv("PGHOSTADDR", form.hostaddr, 1);
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(form.host) + (form.hostaddr ? " hostaddr 127.0.0.1" : "") +
                         (k.kind == SetupKind::NewServerInstallation ? ", new installation" : ", joining desk"));
            FakePgServer fake(k.tls, k.asks, certificates);
            InstallOptions options = Options(k.kind, fake.Port());
            options.serverHost = form.host;
            EXPECT_EQ(Install(options), 1);
            // The text names the host as it was given, the whole list included, not the entry that
            // answered.
            const std::string place = ServerPlace(form.host, std::to_string(fake.Port()), k.database);
            EXPECT_EQ(err_.str(), "Set-up failed: " +
                                      ServerInsecureText(place, "", Signer(k.kind), k.tls == FakePgServer::Tls::Offered) +
                                      "\n");
            EXPECT_FALSE(IsInstalled());
            EXPECT_GT(fake.Startups(), 0);
            EXPECT_EQ(fake.Passwords(), 0);
        }
        // Reached even when a check above fails, because EXPECT does not leave the loop; an ASSERT
        // there would leave PGHOSTADDR set for later tests.
        if (before) ::setenv("PGHOSTADDR", before->c_str(), 1);
        else ::unsetenv("PGHOSTADDR");
    }
}

TEST_F(ServerInstallationProtection, TheRootCertificateTheIniNamesIsTheOneSetUpChecksTheServerAgainst) {
    const TestCertificates certificates = MakeTestCertificates(folder_.Path(), "fake");
    const TestCertificates other = MakeTestCertificates(folder_.Path(), "other");
    fs::create_directories(IniFilePath().parent_path());
    // Written before Install, which reads it. The fake's certificate comes from the "fake" set
    // while the INI names the root of "other", so the handshake cannot complete: TLS is offered,
    // yet the expected text takes false and no TLS session is counted.
    WriteProfileString(IniFilePath(), "GLOBAL", kServerRootCertSetting, other.root.string());
    FakePgServer fake(FakePgServer::Tls::Offered, FakePgServer::Asks::ClearText, certificates);
    InstallOptions options = Options(SetupKind::JoinServerInstallation, fake.Port());
    options.serverHost = "localhost";
    EXPECT_EQ(Install(options), 1);
    const std::string place = ServerPlace("localhost", std::to_string(fake.Port()), kDefaultServerSystemDatabase);
    EXPECT_EQ(err_.str(), "Set-up failed: " + ServerInsecureText(place, other.root.string(), "qv", false) + "\n");
    EXPECT_EQ(fake.TlsSessions(), 0);
    EXPECT_EQ(fake.Passwords(), 0);
}

TEST_F(ServerInstallationProtection, TheStatementLimitIsAWholeNumberOfMillisecondsElseTenMinutes) {
    struct Case {
        const char* written;  // nullptr: not in the INI
        int milliseconds;
    };
    // Spaces around a number are dropped, and 0 is kept as 0, not taken for a missing value.
    // 2147483647 is the largest 32-bit int; one more gives the default instead of wrapping round.
    // A sign, a unit or a fraction also gives the default.
    const Case cases[] = {
        {nullptr, kDefaultStatementTimeoutMs}, {"", kDefaultStatementTimeoutMs}, {"250", 250},
        {" 1000 ", 1000},                      {"0", 0},                         {"2147483647", 2147483647},
        {"2147483648", kDefaultStatementTimeoutMs}, {"-5", kDefaultStatementTimeoutMs},
        {"10min", kDefaultStatementTimeoutMs}, {"1.5", kDefaultStatementTimeoutMs},
    };
    fs::create_directories(IniFilePath().parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written ? c.written : "(none)");
        // Removes the previous case's limit, which would otherwise still be read where nothing is
        // written. On the first turn there is no file, and remove then only returns false.
        fs::remove(IniFilePath());
        WriteProfileString(IniFilePath(), "GLOBAL", "SERVER", "db.office");
        if (c.written) WriteProfileString(IniFilePath(), "GLOBAL", kServerStatementTimeoutSetting, c.written);
        EXPECT_EQ(InstallationServerSession().statementTimeoutMs, c.milliseconds);
        EXPECT_EQ(InstallationServerSession().rootCertificate, "");
    }
    // Added to the INI the last case left, with no restart between: the next call reads the file
    // again.
    WriteProfileString(IniFilePath(), "GLOBAL", kServerRootCertSetting, "/etc/veltrano/root.crt");
    EXPECT_EQ(InstallationServerSession().rootCertificate, "/etc/veltrano/root.crt");
}

}  // namespace
}  // namespace veltrano::test
