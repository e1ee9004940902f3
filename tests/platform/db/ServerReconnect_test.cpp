// A server session that the server ends (as a restart or an administrator
// does) is opened again for the next statement when no transaction was open
// on it; one ended inside a save fails that save in our words, stores
// nothing of it, and the same save run again stores it once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

enum class Ended { BeforeRead, BeforeSave, InsideSave, InsideInnerLevel };

struct ReconnectCase {
    const char* name;
    Ended ended;
};

class ServerSession : public testing::Test {
protected:
    void SetUp() override {
        auto& cluster = test::SharedPgCluster();
        name_ = cluster.UniqueName("reconnect");
        const std::string cs = cluster.CreateDatabase(name_);
        db.SetConnectionString(cs);
        db.Open();
        admin.SetConnectionString(cs);
        admin.Open();
        // A setting made after connecting, which a new session must carry too.
        db.SetBusyTimeout(1234);
        db.ExecuteScript("CREATE TABLE t (k integer PRIMARY KEY, v text NOT NULL)");
        // Statements run twice are prepared on the session: the new one
        // must not count on the old one's.
        for (int i = 0; i < 3; ++i) db.Scalar("SELECT COUNT(*) FROM t");
    }
    void TearDown() override {
        db.Close();
        admin.Close();
        test::SharedPgCluster().DropDatabase(name_);
    }

    // Ends the session of `db` from another one and waits until it is gone.
    void EndSession() { EndSession(db.Scalar("SELECT pg_backend_pid()").AsInt()); }
    // Ends the session `pid` (of `db`) from another one and waits until it
    // is gone.
    void EndSession(std::int64_t pid) {
        ASSERT_TRUE(admin.Scalar("SELECT pg_terminate_backend(?::int)", {pid}).AsBool());
        bool gone = false;
        for (int i = 0; i < 1000 && !gone; ++i) {
            gone = admin.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?::int", {pid}).AsInt() == 0;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(gone) << "the session was not ended";
    }

    // A save of three rows, the last two in a level of their own; when asked,
    // the session is ended after the first row, or inside the level after
    // the second.
    void Save(bool end, bool inLevel = false) {
        TransactionGuard save(db);
        db.Execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "one"});
        if (end && !inLevel) EndSession();
        {
            TransactionGuard level(db);
            db.Execute("INSERT INTO t (k, v) VALUES (?, ?)", {2, "two"});
            if (end && inLevel) EndSession();
            db.Execute("INSERT INTO t (k, v) VALUES (?, ?)", {3, "three"});
            level.Commit();
        }
        save.Commit();
    }

    std::int64_t Stored() { return admin.Scalar("SELECT COUNT(*) FROM t").AsInt(); }

    std::string name_;
    Connection db;
    Connection admin;
};

class ServerReconnect : public ServerSession, public testing::WithParamInterface<ReconnectCase> {};

TEST_P(ServerReconnect, TheNextStatementFindsTheServerAgainAndASaveStoresItsRowsOnce) {
    switch (GetParam().ended) {
        case Ended::BeforeRead:
            EndSession();
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM t").AsInt(), 0);
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM t").AsInt(), 0);
            break;
        case Ended::BeforeSave:
            EndSession();
            Save(false);
            break;
        case Ended::InsideSave:
        case Ended::InsideInnerLevel: {
            long number = 0;
            std::string text, engineText;
            try {
                Save(true, GetParam().ended == Ended::InsideInnerLevel);
            } catch (const Error& e) {
                number = e.Number();
                text = e.Description();
                engineText = e.EngineText();
            }
            EXPECT_EQ(number, kErrConnectionLost) << text;
            EXPECT_EQ(text.rfind("The connection to the server ", 0), 0u) << text;
            EXPECT_NE(text.find("Nothing of this document was saved"), std::string::npos) << text;
            EXPECT_EQ(text.find("terminating"), std::string::npos) << text;
            EXPECT_FALSE(engineText.empty());
            EXPECT_FALSE(db.InTransaction());
            EXPECT_EQ(Stored(), 0) << "part of the lost save was stored";
            Save(false);
            break;
        }
    }
    if (GetParam().ended != Ended::BeforeRead) {
        EXPECT_EQ(Stored(), 3);
        EXPECT_EQ(admin.Scalar("SELECT string_agg(v, ',' ORDER BY k) FROM t").AsText(), "one,two,three");
    }
    // The session after it is a sound one.
    EXPECT_EQ(db.Scalar("SELECT current_setting('DateStyle')").AsText(), "ISO, YMD");
    EXPECT_EQ(db.Scalar("SELECT current_setting('lock_timeout')").AsText(), "1234ms");
    EXPECT_EQ(db.Scalar("SELECT current_setting('jit')").AsText(), "off");
    EXPECT_EQ(db.Scalar("SELECT current_setting('work_mem')").AsText(), "16MB");
    EXPECT_EQ(db.Scalar("SELECT current_setting('temp_buffers')").AsText(), "64MB");
    EXPECT_FALSE(db.InTransaction());
}

// A read handed over as it comes, whose session the server ends before its
// last rows came: the rows read stay, the read then fails in our words
// whether it is read on or another statement comes first (which reads the
// rest), and the session after it is a sound one with no transaction open.
TEST_F(ServerSession, AStreamedReadEndedUnderItFailsInOurWordsAndTheNextStatementFindsTheServer) {
    constexpr int kRows = 5000;
    // Above the keys a save writes.
    db.Execute("INSERT INTO t (k, v) SELECT g, 'v' || g FROM generate_series(4, ?::int) g", {kRows + 3});
    {
        // Dropped before its last rows came, a read leaves its session idle.
        const std::int64_t pid = db.Scalar("SELECT pg_backend_pid()").AsInt();
        Recordset rs = db.OpenStreamedRead("SELECT k FROM t ORDER BY k", {});
        EXPECT_EQ(admin.Scalar("SELECT state FROM pg_stat_activity WHERE pid = ?::int", {pid}).AsText(),
                  "idle in transaction");
        rs.Close();
        EXPECT_EQ(admin.Scalar("SELECT state FROM pg_stat_activity WHERE pid = ?::int", {pid}).AsText(), "idle");
    }
    for (const bool otherStatementFirst : {false, true}) {
        SCOPED_TRACE(otherStatementFirst ? "another statement first" : "read on");
        const std::int64_t pid = db.Scalar("SELECT pg_backend_pid()").AsInt();
        Recordset rs = db.OpenStreamedRead("SELECT k FROM t ORDER BY k", {});
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Field(0).AsInt(), 4);
        EndSession(pid);
        if (otherStatementFirst) {
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM t").AsInt(), kRows);
            EXPECT_NE(db.Scalar("SELECT pg_backend_pid()").AsInt(), pid);
        }
        long number = 0;
        std::string text, engineText;
        std::int64_t read = 1;
        try {
            for (rs.MoveNext(); !rs.Eof(); rs.MoveNext()) EXPECT_EQ(rs.Field(0).AsInt(), 4 + read++);
        } catch (const Error& e) {
            number = e.Number();
            text = e.Description();
            engineText = e.EngineText();
        }
        // Told as a session the server ended, not as a server out of reach.
        EXPECT_EQ(number, kErrSessionEnded) << text;
        EXPECT_LT(read, kRows);
        EXPECT_NE(text.find("was ended, though the server answers"), std::string::npos) << text;
        EXPECT_EQ(text.find("cannot be reached"), std::string::npos) << text;
        EXPECT_EQ(text.find("terminating"), std::string::npos) << text;
        EXPECT_FALSE(engineText.empty());
        rs.Close();
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(db.Scalar("SELECT current_setting('lock_timeout')").AsText(), "1234ms");
        Save(false);
        EXPECT_EQ(Stored(), kRows + 3);
        db.Execute("DELETE FROM t WHERE k <= 3");
    }
}

// The program's memory for a sort or a hash is a floor under the server's:
// a database the administrator gave more keeps it.
TEST_F(ServerSession, MoreSortMemoryTheAdministratorGaveIsKept) {
    EXPECT_EQ(db.Scalar("SELECT current_setting('work_mem')").AsText(), "16MB");
    admin.Execute("ALTER DATABASE " + name_ + " SET work_mem = '64MB'");
    Connection again(db.ConnectionString());
    again.Open();
    EXPECT_EQ(again.Scalar("SELECT current_setting('work_mem')").AsText(), "64MB");
    again.Close();
}

// The buffers for a session's temporary rows are sized as it begins, so a
// work table made in a transaction that was rolled back leaves nothing to
// set later; more that the administrator gave is kept.
TEST_F(ServerSession, TemporaryRowsGetTheirBuffersAsTheSessionBegins) {
    EXPECT_EQ(db.Scalar("SELECT current_setting('temp_buffers')").AsText(), "64MB");
    {
        TransactionGuard undone(db);
        db.Execute("CREATE TEMPORARY TABLE w (k integer PRIMARY KEY)");
        db.Execute("INSERT INTO w VALUES (1)");
    }
    EXPECT_EQ(db.Scalar("SELECT current_setting('temp_buffers')").AsText(), "64MB");
    admin.Execute("ALTER DATABASE " + name_ + " SET temp_buffers = '128MB'");
    Connection again(db.ConnectionString());
    again.Open();
    EXPECT_EQ(again.Scalar("SELECT current_setting('temp_buffers')").AsText(), "128MB");
    again.Close();
}

// A read handed over as it comes fetches as much the second time as the
// first, and more only as it is read on: a reader that takes the first
// batch and looks one row past it (a report's first pages) costs the same
// whether the read holds a thousand rows or a hundred thousand.
TEST_F(ServerSession, AStreamedReadGrowsItsBatchesOnlyAfterTheSecond) {
    db.Execute("INSERT INTO t (k, v) SELECT g, 'v' || g FROM generate_series(1, 20000) g");
    const std::int64_t pid = db.Scalar("SELECT pg_backend_pid()").AsInt();
    const auto lastSent = [&] {
        return admin.Scalar("SELECT query FROM pg_stat_activity WHERE pid = ?::int", {pid}).AsText();
    };
    Recordset rs = db.OpenStreamedRead("SELECT k FROM t ORDER BY k", {});
    std::int64_t read = 0;
    const auto readTo = [&](std::int64_t row) {
        for (; read < row; ++read, rs.MoveNext()) ASSERT_EQ(rs.Field(0).AsInt(), read + 1);
    };
    const struct {
        std::int64_t row;  // the row the reader stands on
        const char* sent;  // the last fetch made for it
    } steps[] = {{255, "FETCH 256 FROM vt_read"},
                 // One past the first batch.
                 {256, "FETCH 256 FROM vt_read"},
                 {512, "FETCH 1024 FROM vt_read"},
                 {1536, "FETCH 4096 FROM vt_read"},
                 {5632, "FETCH 8192 FROM vt_read"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        readTo(step.row);
        EXPECT_EQ(lastSent(), step.sent);
    }
    readTo(20000);
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(db.InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Sessions, ServerReconnect,
                         testing::Values(ReconnectCase{"EndedBeforeARead", Ended::BeforeRead},
                                         ReconnectCase{"EndedBeforeASave", Ended::BeforeSave},
                                         ReconnectCase{"EndedInsideASave", Ended::InsideSave},
                                         ReconnectCase{"EndedInsideALevelOfASave", Ended::InsideInnerLevel}),
                         [](const testing::TestParamInfo<ReconnectCase>& info) { return info.param.name; });

// A session ended while its statement runs, outside any transaction: a read
// is sent again on a new session and answers; a write, which may have
// committed before its answer was lost, is not, and fails in our words.
struct UnderCase {
    const char* name;
    const char* sql;
    long number;  // 0: it answers
    std::int64_t stored;
};

class ServerEndedUnderAStatement : public ServerSession, public testing::WithParamInterface<UnderCase> {};

TEST_P(ServerEndedUnderAStatement, OnlyAReadIsSentAgain) {
    const UnderCase& c = GetParam();
    const std::int64_t pid = db.Scalar("SELECT pg_backend_pid()").AsInt();
    std::thread ender([&] {
        // Until the statement is seen running, within a bound.
        for (int i = 0; i < 1000; ++i) {
            if (admin.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?::int AND state = 'active' AND "
                             "query LIKE '%pg_sleep%'",
                             {pid})
                    .AsInt() > 0) {
                admin.Scalar("SELECT pg_terminate_backend(?::int)", {pid});
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    long number = 0;
    std::string text;
    try {
        db.Execute(c.sql);
    } catch (const Error& e) {
        number = e.Number();
        text = e.Description();
    }
    ender.join();
    EXPECT_EQ(number, c.number) << text;
    if (number != 0) {
        EXPECT_NE(text.find("was ended, though the server answers"), std::string::npos) << text;
    }
    EXPECT_NE(db.Scalar("SELECT pg_backend_pid()").AsInt(), pid) << "the session was not ended";
    EXPECT_EQ(Stored(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Statements, ServerEndedUnderAStatement,
                         testing::Values(UnderCase{"ARead", "SELECT pg_sleep(0.3)", 0, 0},
                                         UnderCase{"AWrite",
                                                   "INSERT INTO t (k, v) SELECT 1, 'one' FROM pg_sleep(0.3)",
                                                   kErrSessionEnded, 0}),
                         [](const testing::TestParamInfo<UnderCase>& info) { return info.param.name; });


// A server that is gone, not one that ended the session: a read sent once the
// server stopped cannot open a session again and keeps the words of a server
// out of reach, and the next statement once it runs again answers. The
// server is the test's own, which it stops.
TEST(ServerGone, AStatementWhileTheServerIsStoppedIsToldTheServerCannotBeReached) {
    test::PgTestCluster cluster;
    Connection db(cluster.ConnectionString());
    db.Open();
    EXPECT_EQ(db.Scalar("SELECT 1").AsInt(), 1);
    cluster.Stop();
    long number = 0;
    std::string text;
    try {
        db.Scalar("SELECT 1");
    } catch (const Error& e) {
        number = e.Number();
        text = e.Description();
    }
    EXPECT_EQ(number, kErrServerUnreachable) << text;
    EXPECT_NE(text.find("cannot be reached. Check that it is running"), std::string::npos) << text;
    EXPECT_EQ(text.find("ended"), std::string::npos) << text;
    cluster.Start();
    EXPECT_EQ(db.Scalar("SELECT 1").AsInt(), 1);
    db.Close();
}

}  // namespace
}  // namespace veltrano
