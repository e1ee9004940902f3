// The connection holder on both engines: one transaction level, tolerant
// commit/rollback/close, the empty-text rule of GetRecordset, bound values,
// and engine failures passing through unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/Error.h"
#include "data/core/daCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Checks the connection holder by running a table of small cases, each on a new holder, and
// judging the outcome partly from a second connection. That second connection, the probe, opens
// the same scratch database, creates the one-column table and counts rows there, so it sees a
// holder's writes only once they are committed. The database and the table last for the whole run
// of the table, while rows are cleared and the holder replaced between cases. Helpers that the
// cases reach through a fixture reference have to stay public.
class HolderCases : public DaTest {
public:
    void SetUp() override {
        db_ = std::make_unique<ScratchDatabase>(GetParam());
        probe_.SetConnectionString(db_->ConnectionString());
        probe_.Open();
        probe_.ExecuteScript("CREATE TABLE \"Note\" (\"Txt\" TEXT)");
    }
    // Replaces the base teardown, which closes only the holders made by System() and Company(); no
    // case here uses those. The probe closes first because PostgreSQL by default refuses to drop a
    // database that still has sessions.
    void TearDown() override {
        probe_.Close();
        db_.reset();
    }

    // What other connections see: committed rows only.
    std::int64_t Committed() { return probe_.Scalar("SELECT COUNT(*) FROM \"Note\"").AsInt(); }
    std::shared_ptr<daCommon> NewHolder() {
        auto h = std::make_shared<daCommon>();
        h->SetConnectionString(db_->ConnectionString());
        return h;
    }
    // Needs an open connection: Connection() does not open one, so a case calls BeginTrans or
    // OpenConnection first.
    static void Add(daCommon& h, const std::string& text) {
        h.Connection()->Execute("INSERT INTO \"Note\" (\"Txt\") VALUES (?)", {text});
    }

    std::unique_ptr<ScratchDatabase> db_;
    Connection probe_;
};

TEST_P(HolderCases, EachCaseOnAFreshHolder) {
    struct Case {
        const char* name;
        std::function<void(HolderCases&, daCommon&)> run;
    };
    const Case cases[] = {
        {"a second BeginTrans changes nothing; CommitTrans twice commits once",
         [](HolderCases& t, daCommon& h) {
             h.BeginTrans();
             Add(h, "one");
             h.BeginTrans();
             Add(h, "two");
             // The probe would count 1 here if the second BeginTrans had committed "one" before
             // starting again.
             EXPECT_EQ(t.Committed(), 0);
             h.CommitTrans();
             EXPECT_EQ(t.Committed(), 2);
             EXPECT_FALSE(h.InTransaction());
             EXPECT_NO_THROW(h.CommitTrans());
             EXPECT_NO_THROW(h.RollbackTrans());
             EXPECT_EQ(t.Committed(), 2);
         }},
        {"RollbackTrans undoes everything since the one BeginTrans",
         [](HolderCases& t, daCommon& h) {
             h.BeginTrans();
             Add(h, "one");
             h.BeginTrans();
             Add(h, "two");
             h.RollbackTrans();
             EXPECT_FALSE(h.InTransaction());
             EXPECT_EQ(t.Committed(), 0);
             // Read on the holder's own connection, which would still show the rows if they were
             // merely uncommitted.
             EXPECT_EQ(h.Connection()->Scalar("SELECT COUNT(*) FROM \"Note\"").AsInt(), 0);
         }},
        {"CloseConnection on a holder never opened does nothing",
         [](HolderCases&, daCommon&) {
             // A separate holder without even a connection string, since the one passed in already
             // has its string set.
             daCommon never;
             EXPECT_NO_THROW(never.CloseConnection());
             EXPECT_NO_THROW(never.CommitTrans());
             EXPECT_NO_THROW(never.RollbackTrans());
             EXPECT_FALSE(never.InTransaction());
         }},
        {"CloseConnection in a transaction drops its writes; a later commit does nothing",
         [](HolderCases& t, daCommon& h) {
             h.BeginTrans();
             Add(h, "lost");
             h.CloseConnection();
             EXPECT_FALSE(h.InTransaction());
             EXPECT_EQ(h.Connection()->State(), 0);
             EXPECT_NO_THROW(h.CommitTrans());
             EXPECT_EQ(t.Committed(), 0);
         }},
        {"BeginTrans on a closed holder opens it",
         [](HolderCases&, daCommon& h) {
             h.BeginTrans();
             EXPECT_EQ(h.Connection()->State(), 1);
             EXPECT_TRUE(h.InTransaction());
             h.RollbackTrans();
         }},
        {"a changed ConnectionString applies only after CloseConnection",
         [](HolderCases&, daCommon& h) {
             h.OpenConnection();
             const std::string good = h.ConnectionString();
             h.SetConnectionString("Provider=Veltrano.File;Data Source=/nonexistent/folder/none.db");
             // The connection is still open, so the bad path is not tried, and the query below
             // still finds the table in the first database.
             EXPECT_NO_THROW(h.OpenConnection());
             EXPECT_NO_THROW(h.GetRecordset("SELECT * FROM \"Note\""));
             h.CloseConnection();
             Error e = ErrorOf([&] { h.OpenConnection(); });
             EXPECT_NE(e.Number(), 0);
             EXPECT_NE(e.Number(), kDataAccessError);  // the engine's own failure
             h.SetConnectionString(good);
             EXPECT_NO_THROW(h.OpenConnection());
         }},
        {"an empty text gives a recordset that is not open and opens nothing",
         [](HolderCases&, daCommon& h) {
             Recordset rs = h.GetRecordset("");
             EXPECT_EQ(rs.State(), 0);
             EXPECT_EQ(h.Connection()->State(), 0);
         }},
        {"a text of blanks is not empty: it opens the connection and reaches the engine",
         [](HolderCases&, daCommon& h) {
             // Whether the engine raises an error for blanks is left open: ErrorOf absorbs it, and
             // only the opened connection is checked.
             ErrorOf([&] { h.GetRecordset("   "); });
             EXPECT_EQ(h.Connection()->State(), 1);
         }},
        {"a quote in a bound value is compared unchanged",
         [](HolderCases&, daCommon& h) {
             h.OpenConnection();
             Add(h, "O'Neil");
             Add(h, "Other");
             auto count = [&](const char* v) {
                 return h.GetRecordset("SELECT * FROM \"Note\" WHERE \"Txt\" = ?", {v}).RecordCount();
             };
             EXPECT_EQ(count("O'Neil"), 1);
             // The whole text, OR included, is one value and equals neither stored row. Spliced
             // into the statement, its first quote would end the literal after the O.
             EXPECT_EQ(count("O'Neil' OR '1'='1"), 0);
         }},
        {"an engine failure passes through with the engine's number and source",
         [](HolderCases&, daCommon& h) {
             Error e = ErrorOf([&] { h.GetRecordset("SELECT * FROM \"NoSuchTable\""); });
             EXPECT_NE(e.Number(), 0);
             EXPECT_NE(e.Number(), kDataAccessError);
             EXPECT_TRUE(e.Source() == kSqliteSource || e.Source() == kPostgresSource) << e.Source();
         }},
        {"two holders share nothing; Connection (put) shares the given connection",
         [](HolderCases& t, daCommon& h) {
             auto other = t.NewHolder();
             // Shared while still closed; BeginTrans on h then opens it for both, so the insert
             // through the other holder falls inside h's transaction and goes with its rollback.
             other->SetConnection(h.Connection());
             h.BeginTrans();
             Add(*other, "through the shared connection");
             h.RollbackTrans();
             EXPECT_EQ(t.Committed(), 0);
             EXPECT_FALSE(other->InTransaction());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs outside a transaction, so the counts of the next case start from 0.
        probe_.Execute("DELETE FROM \"Note\"");
        auto holder = NewHolder();
        // An Error that escapes a case becomes a failure of that case alone; the holder is still
        // closed and the loop goes on.
        Error e = ErrorOf([&] { c.run(*this, *holder); });
        EXPECT_EQ(e.Number(), 0) << e.Description();
        holder->CloseConnection();
    }
}

// The whole table runs once per engine, each time on its own scratch database.
DA_ON_BOTH_ENGINES(HolderCases);

}  // namespace
}  // namespace veltrano::test
