// Every server session carries the desk's statement time limit, a session
// opened again after the server ended one too; a statement stopped by it
// fails with a number and words of its own, which no caller passing over
// locked rows passes over.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ServerSession.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

class StatementTimeout : public testing::Test {
protected:
    void SetUp() override {
        auto& cluster = test::SharedPgCluster();
        name_ = cluster.UniqueName("stmtlimit");
        connectionString_ = cluster.CreateDatabase(name_);
    }
    void TearDown() override {
        SetServerSessionSettings({});
        test::SharedPgCluster().DropDatabase(name_);
    }

    std::string Limit(Connection& db) { return db.Scalar("SELECT current_setting('statement_timeout')").TextOr(""); }

    std::string name_;
    std::string connectionString_;
};

TEST_F(StatementTimeout, SessionsCarryTheDesksLimitTenMinutesUnlessSet) {
    struct Case {
        int milliseconds;
        const char* shown;
    };
    for (const Case& c : {Case{kDefaultStatementTimeoutMs, "10min"}, Case{2500, "2500ms"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.shown);
        SetServerSessionSettings({{}, c.milliseconds});
        Connection db(connectionString_);
        EXPECT_EQ(Limit(db), c.shown);
    }
}

TEST_F(StatementTimeout, AStatementPastTheLimitFailsInOurWordsAndASessionOpenedAgainKeepsIt) {
    SetServerSessionSettings({{}, 200});
    Connection db(connectionString_);
    db.Open();
    // Set after the connection opened: it is the one the session was made with.
    SetServerSessionSettings({});
    for (ExecuteOptions options : {ExecuteOptions::FailOnError, ExecuteOptions::IgnoreRowErrors}) {
        try {
            db.Execute("SELECT pg_sleep(5)", {}, options);
            FAIL() << "the statement was not stopped";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrStatementTimeout);
            EXPECT_EQ(e.Description(), StatementTimeoutText(ServerPlace(
                                           test::SharedPgCluster().SocketDir(),
                                           std::to_string(test::SharedPgCluster().Port()), name_)));
            EXPECT_FALSE(e.EngineText().empty());
        }
    }

    Connection admin(connectionString_);
    const std::int64_t pid = db.Scalar("SELECT pg_backend_pid()").AsInt();
    ASSERT_TRUE(admin.Scalar("SELECT pg_terminate_backend(?::int)", {pid}).AsBool());
    for (int i = 0; i < 1000 && admin.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?::int", {pid}).AsInt();
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Limit(db), "200ms");
    EXPECT_NE(db.Scalar("SELECT pg_backend_pid()").AsInt(), pid);
}

}  // namespace
}  // namespace veltrano
