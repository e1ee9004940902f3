#include "platform/db/Connection.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "common/Numbers.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "tests/platform/db/EngineFixture.h"

namespace veltrano {
namespace {

using ConnectionTest = EngineTest;

TEST_P(ConnectionTest, OneLevelTransactionIgnoresSecondBeginAndRepeatedEnds) {
    db.Close();
    db.BeginTrans();  // opens a closed connection first
    ASSERT_TRUE(db.IsOpen());
    AddParty("A", "Alpha");
    db.BeginTrans();  // changes nothing
    EXPECT_EQ(db.TransactionDepth(), 1);
    AddParty("B", "Beta");
    db.CommitTrans();  // commits everything since the first BeginTrans
    EXPECT_FALSE(db.InTransaction());
    db.CommitTrans();
    db.RollbackTrans();
    EXPECT_EQ(Count("Party"), 2);

    db.BeginTrans();
    AddParty("C", "Gamma");
    db.RollbackTrans();
    EXPECT_EQ(Count("Party"), 2);
}

TEST_P(ConnectionTest, CloseNeverOpenedAndEndsAfterCloseDoNothing) {
    Connection fresh(cs_);
    fresh.Close();
    EXPECT_EQ(fresh.State(), 0);
    db.BeginTrans();
    AddParty("A", "Alpha");
    db.Close();  // an open transaction ends uncommitted
    db.CommitTrans();
    db.RollbackTrans();
    EXPECT_EQ(Count("Party"), 0);
}

TEST_P(ConnectionTest, NestedLevelsAreSavepointsAndOuterRollbackUndoesAll) {
    db.Begin();
    AddParty("A", "Alpha");
    db.Begin();
    AddParty("B", "Beta");
    db.Rollback();  // inner: only B goes
    db.Begin();
    AddParty("C", "Gamma");
    db.Commit();  // inner: released, still undoable
    EXPECT_EQ(Count("Party"), 2);
    db.Rollback();
    EXPECT_EQ(Count("Party"), 0);
    EXPECT_EQ(ErrorNumber([&] { db.Commit(); }), kErrNoTransaction);

    db.Begin();
    AddParty("D", "Delta");
    db.BeginTrans();  // the one-level face sees a transaction open: nothing
    db.Begin();
    AddParty("E", "Epsilon");
    db.Commit();
    db.Commit();
    EXPECT_EQ(Count("Party"), 2);
}

// Transactions and levels with nothing run in them, levels undone before
// and after something ran in them, and levels inside those: each ends as a
// user would expect.
TEST_P(ConnectionTest, LevelsWithNothingRunInThemEndAsTheOthersDo) {
    db.BeginTrans();
    db.CommitTrans();
    db.BeginTrans();
    db.RollbackTrans();
    {
        TransactionGuard outer(db);
        {
            TransactionGuard empty(db);
            empty.Commit();
        }
        { TransactionGuard undone(db); }
        AddParty("A", "Alpha");
        {
            TransactionGuard undone(db);
            {
                TransactionGuard empty(db);
                empty.Commit();
            }
            AddParty("B", "Beta");
        }
        {
            TransactionGuard kept(db);
            {
                TransactionGuard inner(db);
                AddParty("C", "Gamma");
                inner.Commit();
            }
            { TransactionGuard undone(db); }
            kept.Commit();
        }
        outer.Commit();
    }
    std::string codes;
    for (Recordset rs = db.Query("SELECT Code FROM Party ORDER BY Code"); !rs.Eof(); rs.MoveNext())
        codes += rs.Field(0).AsText();
    EXPECT_EQ(codes, "AC");
    EXPECT_EQ(db.TransactionDepth(), 0);
}

TEST_P(ConnectionTest, GuardRollsBackUnlessCommitted) {
    {
        TransactionGuard guard(db);
        AddParty("A", "Alpha");
        guard.Commit();
    }
    try {
        TransactionGuard outer(db);
        AddParty("B", "Beta");
        {
            TransactionGuard inner(db);
            AddParty("C", "Gamma");
            throw Error(1, "test", "save failed");
        }
    } catch (const Error&) {
    }
    EXPECT_EQ(db.TransactionDepth(), 0);
    EXPECT_EQ(Count("Party"), 1);
}

// A rollback that fails leaves no transaction the connection only believes
// in: its depth is 0, every use says it is broken until it is closed and
// opened again, and what the transaction wrote is not kept.
TEST_P(ConnectionTest, GuardWhoseRollbackFailsLeavesTheConnectionBroken) {
    const bool file = GetParam() == DbKind::File;
    // Ends the engine's transaction behind the connection's back, so that the
    // guard's rollback fails. On the server only the savepoint level can: a
    // ROLLBACK with nothing open is only a warning, and one whose connection
    // was lost succeeds (the server discarded the transaction with the
    // session; ServerReconnect_test).
    auto endBehindItsBack = [&](int) { db.ExecuteScript("ROLLBACK"); };
    std::vector<int> levelCounts{2};
    if (file) levelCounts.push_back(1);
    for (int levels : levelCounts) {
        SCOPED_TRACE(levels == 2 ? "savepoint level" : "outer level");
        {
            TransactionGuard outer(db);
            AddParty("A", "Alpha");
            {
                std::optional<TransactionGuard> inner;
                if (levels == 2) inner.emplace(db);
                AddParty("B", "Beta");
                endBehindItsBack(levels);
            }  // with two levels, the inner guard's rollback fails here
            if (levels == 2) {
                EXPECT_EQ(db.TransactionDepth(), 0);
            }
        }  // the outer guard's fails, or finds nothing of its own left
        EXPECT_TRUE(db.IsOpen());
        const std::function<void()> uses[] = {
            [&] { AddParty("C", "Gamma"); },
            [&] { db.Query("SELECT * FROM Party"); },
            [&] { db.OpenRecordset("SELECT * FROM Party", {}, RecordsetType::ForwardOnly); },
            [&] { db.Begin(); },
            [&] { db.BeginTrans(); },
            [&] { db.Commit(); },
            [&] { db.Rollback(); },
            [&] { db.ExecuteScript("SELECT 1"); },
        };
        for (const auto& use : uses) EXPECT_EQ(ErrorNumber(use), kErrConnectionBroken);
        db.RollbackTrans();  // nothing open: nothing to undo, no error
        db.Open();           // still open: does nothing
        EXPECT_EQ(ErrorNumber([&] { Count("Party"); }), kErrConnectionBroken);

        db.Close();
        db.Open();
        EXPECT_EQ(db.TransactionDepth(), 0);
        EXPECT_EQ(Count("Party"), 0);
        TransactionGuard again(db);
        AddParty("D", "Delta");
        again.Rollback();
        EXPECT_EQ(Count("Party"), 0);
    }
}

// A NUL inside a text would be cut off by the server's client library and
// kept by the file engine; both refuse it on every path that binds values,
// before anything is written.
TEST_P(ConnectionTest, TextHoldingANulCharacterIsRefusedAndNothingWritten) {
    const std::string title("before\0after", 12);
    AddParty("A", "Alpha");
    const struct Case {
        const char* path;
        std::function<void()> run;
    } cases[] = {
        {"Execute", [&] { AddParty("N", title); }},
        {"Execute in a transaction",
         [&] {
             TransactionGuard guard(db);
             AddParty("N", title);
             guard.Commit();
         }},
        {"Query parameter", [&] { db.Query("SELECT * FROM Party WHERE Name = ?", {title}); }},
        {"forward-only parameter",
         [&] { db.OpenRecordset("SELECT * FROM Party WHERE Name = ?", {title}, RecordsetType::ForwardOnly); }},
        {"Scalar parameter", [&] { db.Scalar("SELECT COUNT(*) FROM Party WHERE Name = ?", {title}); }},
        {"AddNew",
         [&] {
             Recordset rs = db.Query("SELECT * FROM Party WHERE 1 = 0");
             rs.AddNew();
             rs.SetField("Code", Value("N"));
             rs.SetField("Name", Value(title));
             rs.Update();
         }},
        {"Edit",
         [&] {
             Recordset rs = db.Query("SELECT * FROM Party WHERE Code = ?", {"A"});
             rs.Edit();
             rs.SetField("Name", Value(title));
             rs.Update();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrTextHoldsNul);
            EXPECT_EQ(e.Description(), kTextTextHoldsNul);
        }
        EXPECT_EQ(db.TransactionDepth(), 0);
    }
    EXPECT_EQ(Count("Party"), 1);
    EXPECT_EQ(db.Scalar("SELECT Name FROM Party WHERE Code = ?", {"A"}).AsText(), "Alpha");
}

TEST_P(ConnectionTest, CaughtRowFailureLeavesTransactionUsable) {
    AddParty("A", "Alpha");
    db.BeginTrans();
    AddParty("B", "Beta");
    EXPECT_EQ(ErrorNumber([&] { AddParty("a", "duplicate by case"); }), kErrDuplicateKey);
    AddParty("C", "Gamma");
    db.CommitTrans();
    EXPECT_EQ(Count("Party"), 3);
}

// Rows held back by DeferredWrites reach the table before anything else runs
// on the connection, and a commit sends them; a failure among them raises
// before Send returns and leaves the transaction usable (on the server the
// whole batch is undone; the file kind wrote each row at its call); undoing
// a level drops the rows held back in it unsent.
TEST_P(ConnectionTest, DeferredWritesGoBeforeTheNextStatementAndFailTogether) {
    const std::string insert = "INSERT INTO Party (Code, Name) VALUES (?, ?)";
    AddParty("A", "Alpha");
    {
        TransactionGuard tx(db);
        DeferredWrites rows(db);
        db.ExecuteDeferrable(insert, {"B", "Beta"});
        db.ExecuteDeferrable(insert, {"C", "Gamma"});
        EXPECT_EQ(Count("Party"), 3);
        EXPECT_EQ(ErrorNumber([&] {
                      db.ExecuteDeferrable(insert, {"D", "Delta"});
                      db.ExecuteDeferrable(insert, {"a", "duplicate by case"});
                      db.ExecuteDeferrable(insert, {"E", "Epsilon"});
                      rows.Send();
                  }),
                  kErrDuplicateKey);
        AddParty("F", "Phi");
        db.ExecuteDeferrable(insert, {"G", "Gamma 2"});
        {
            TransactionGuard inner(db);
            db.ExecuteDeferrable(insert, {"H", "Eta"});
        }
        db.ExecuteDeferrable(insert, {"I", "Iota"});
        tx.Commit();
    }
    std::string codes;
    for (Recordset rs = db.Query("SELECT Code FROM Party ORDER BY Code"); !rs.Eof(); rs.MoveNext())
        codes += rs.Field(0).AsText();
    EXPECT_EQ(codes, GetParam() == DbKind::File ? "ABCDFGI" : "ABCFGI");
    {
        TransactionGuard tx(db);
        DeferredWrites rows(db);
        db.ExecuteDeferrable(insert, {"J", "Jota"});
    }
    EXPECT_EQ(Count("Party"), static_cast<std::int64_t>(codes.size()));
}

// Rows held back until the commit go with it; one of them failing fails
// the commit, writes none of them and leaves the transaction open, to be
// rolled back or, once mended, committed.
TEST_P(ConnectionTest, RowsHeldBackToTheCommitAreWrittenWithItOrNotAtAll) {
    const std::string insert = "INSERT INTO Party (Code, Name) VALUES (?, ?)";
    AddParty("A", "Alpha");
    auto held = [&](std::initializer_list<const char*> codes) {
        DeferredWrites rows(db);
        for (const char* code : codes) db.ExecuteDeferrable(insert, {code, "held"});
    };
    db.BeginTrans();
    AddParty("B", "Beta");
    // The file kind writes each row at its call: the duplicate fails there.
    EXPECT_EQ(ErrorNumber([&] {
                  held({"C", "a", "D"});
                  db.CommitTrans();
              }),
              kErrDuplicateKey);
    EXPECT_EQ(db.TransactionDepth(), 1);
    held({"E"});
    db.CommitTrans();
    std::string codes;
    for (Recordset rs = db.Query("SELECT Code FROM Party ORDER BY Code"); !rs.Eof(); rs.MoveNext())
        codes += rs.Field(0).AsText();
    EXPECT_EQ(codes, GetParam() == DbKind::File ? "ABCE" : "ABE");
}

TEST_P(ConnectionTest, CommitAfterFailedReadNeverReportsSuccessFalsely) {
    db.BeginTrans();
    AddParty("A", "Alpha");
    EXPECT_NE(ErrorNumber([&] { db.Query("SELECT NoSuchColumn FROM Party"); }), 0);
    if (GetParam() == DbKind::File) {
        db.CommitTrans();
        EXPECT_EQ(Count("Party"), 1);
    } else {
        // The server abandoned the transaction: the commit must say so.
        EXPECT_EQ(ErrorNumber([&] { db.CommitTrans(); }), kErrEngine);
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(Count("Party"), 0);
    }
}

TEST_P(ConnectionTest, EngineFailuresMapToStableNumbers) {
    AddParty("A", "Alpha");
    struct Case {
        const char* name;
        std::function<void(Connection&)> run;
        long number;
    } cases[] = {
        {"duplicate key", [](Connection& c) { c.Execute("INSERT INTO Party (Code, Name) VALUES (?, ?)", {"A", "x"}); },
         kErrDuplicateKey},
        {"duplicate key by case",
         [](Connection& c) { c.Execute("INSERT INTO Party (Code, Name) VALUES (?, ?)", {"a", "x"}); }, kErrDuplicateKey},
        {"composite duplicate",
         [](Connection& c) {
             c.Execute("INSERT INTO Line (DocNo, LineNo) VALUES ('D1', 1)");
             c.Execute("INSERT INTO Line (DocNo, LineNo) VALUES ('D1', 1)");
         },
         kErrDuplicateKey},
        {"not null", [](Connection& c) { c.Execute("INSERT INTO Party (Code, Name) VALUES (?, ?)", {"B", kNull}); },
         kErrValueRequired},
        {"bad statement", [](Connection& c) { c.Execute("UPDATE NoSuchTable SET x = 1"); }, kErrEngine},
        {"parameter count", [](Connection& c) { c.Execute("UPDATE Party SET Name = ? WHERE Code = ?", {"x"}); },
         kErrEngine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string source;
        EXPECT_EQ(ErrorNumber([&] { c.run(db); }, &source), c.number);
        EXPECT_EQ(source, GetParam() == DbKind::File ? kSqliteSource : kPostgresSource);
    }
}

// A failure the layer maps carries our words and keeps the engine's apart,
// so no message box built from it shows "duplicate key", "constraint" or a
// state code; the failures of a statement itself keep the engine's message.
TEST_P(ConnectionTest, MappedFailuresCarryOurTextsAndKeepTheEnginesApart) {
    AddParty("A", "Alpha");
    const bool file = GetParam() == DbKind::File;
    db.ExecuteScript(std::string("CREATE TABLE Child (Id INTEGER PRIMARY KEY, Party ") +
                     (file ? "TEXT COLLATE NOCASE" : "citext") +
                     " REFERENCES Party (Code), Qty INTEGER CHECK (Qty >= 0));");
    Connection other(cs_);
    other.SetBusyTimeout(200);
    struct Case {
        const char* name;
        std::function<void()> run;
        long number;
        const char* text;
    } cases[] = {
        {"duplicate key", [&] { AddParty("a", "again"); }, kErrDuplicateKey, kTextKeyInUse},
        {"value required", [&] { db.Execute("INSERT INTO Party (Code, Name) VALUES ('B', NULL)"); },
         kErrValueRequired, kTextValueRequired},
        {"related record", [&] { db.Execute("INSERT INTO Child (Id, Party, Qty) VALUES (1, 'ZZ', 1)"); },
         kErrRelatedRecord, kTextRelatedRecord},
        {"validation rule", [&] { db.Execute("INSERT INTO Child (Id, Party, Qty) VALUES (2, 'A', -1)"); },
         kErrValidationRule, kTextValidationRule},
        {"locked",
         [&] {
             TransactionGuard mine(db);
             db.Execute("UPDATE Party SET Name = 'Mine' WHERE Code = 'A'");
             other.Execute("UPDATE Party SET Name = 'Yours' WHERE Code = 'A'");
         },
         kErrLocked, kTextRecordInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            ADD_FAILURE() << "nothing raised";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Description(), c.text);
            EXPECT_FALSE(e.EngineText().empty());
            // Chained by a data-access member, the cause stays readable and
            // the chain holds no engine words either; a lock passes as itself.
            const Error chained = ChainError(FunctionLocation("daParty", "InsertRecodrs"), e);
            EXPECT_EQ(chained.CauseNumber(), c.number);
            EXPECT_EQ(chained.EngineText(), e.EngineText());
            EXPECT_EQ(chained.Number(), c.number == kErrLocked ? kErrLocked : kDataAccessError);
            for (const char* word : {"duplicate", "constraint", "violates", "UNIQUE", "locked", "SQLSTATE", "2350"})
                EXPECT_EQ(chained.Description().find(word), std::string::npos) << word << ": " << chained.Description();
        }
    }
    // A fault of the statement keeps the engine's words: they name what to mend.
    try {
        db.Execute("UPDATE nosuchtable SET x = 1");
        ADD_FAILURE() << "nothing raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrEngine);
        EXPECT_NE(e.Description().find("nosuchtable"), std::string::npos) << e.Description();
        EXPECT_TRUE(e.EngineText().empty());
    }
}

TEST_P(ConnectionTest, SecondConnectionWaitsThenReportsLocked) {
    AddParty("A", "Alpha");
    Connection other(cs_);
    other.SetBusyTimeout(200);
    db.Begin();
    db.Execute("UPDATE Party SET Name = ? WHERE Code = ?", {"Mine", "A"});
    EXPECT_EQ(ErrorNumber([&] { other.Execute("UPDATE Party SET Name = ? WHERE Code = ?", {"Yours", "A"}); }),
              kErrLocked);
    db.Commit();
    // Once the lock is gone the same write goes through.
    EXPECT_EQ(other.Execute("UPDATE Party SET Name = ? WHERE Code = ?", {"Yours", "A"}), 1);
}

TEST_P(ConnectionTest, ExecuteReportsRowsAffectedAndCanIgnoreRowErrors) {
    AddParty("A", "Alpha", 1.0);
    AddParty("B", "Beta", 2.0);
    AddParty("C", "Gamma", 3.0);
    EXPECT_EQ(db.Execute("UPDATE Party SET Balance = Balance + 1 WHERE Balance >= ?", {2.0}), 2);
    EXPECT_EQ(db.Execute("DELETE FROM Party WHERE Code = ?", {"zz"}), 0);
    EXPECT_EQ(db.Execute("CREATE TABLE Extra (X INTEGER)"), 0);

    db.BeginTrans();
    EXPECT_EQ(db.Execute("INSERT INTO Party (Code, Name) VALUES (?, ?)", {"a", "dup"}, ExecuteOptions::IgnoreRowErrors),
              0);
    EXPECT_EQ(db.Execute("INSERT INTO Party (Code, Name) VALUES (?, ?)", {"D", "Delta"}, ExecuteOptions::IgnoreRowErrors),
              1);
    db.CommitTrans();
    EXPECT_EQ(Count("Party"), 4);
    // A fault in the statement itself is never ignored.
    EXPECT_EQ(ErrorNumber([&] { db.Execute("DELETE FROM Nowhere", {}, ExecuteOptions::IgnoreRowErrors); }), kErrEngine);
}

TEST_P(ConnectionTest, ValuesAreBoundNeverSpliced) {
    const std::string tricky[] = {"O'Brien", "50%_off*", "x'); DROP TABLE Party; --", "back\\slash", "?", "\"q\""};
    int n = 0;
    for (const auto& name : tricky) AddParty("P" + std::to_string(++n), name);
    for (const auto& name : tricky) {
        SCOPED_TRACE(name);
        Recordset rs = db.Query("SELECT Code FROM Party WHERE Name = ?", {name});
        EXPECT_EQ(rs.RecordCount(), 1);
    }
    // A question mark inside quoted text is not a placeholder.
    EXPECT_EQ(db.Scalar("SELECT '?' || ? || Name FROM Party WHERE Code = 'P5'", {"x"}).AsText(), "?x?");

    const Dialect d(db);
    struct Case {
        std::string pattern;
        int matches;
    } likes[] = {
        {Dialect::LikeContains("%"), 1},      // only the name holding a percent sign
        {Dialect::LikeContains("_"), 1},
        {Dialect::LikeContains("*"), 1},
        {Dialect::LikeContains("\\"), 1},
        {Dialect::LikePattern("o'b*"), 1},    // screen pattern, any case
        {Dialect::LikePattern("*o*"), 3},
        {Dialect::LikeStartsWith("50%"), 1},
        {Dialect::LikePattern("?"), 1},
    };
    for (const auto& c : likes) {
        SCOPED_TRACE(c.pattern);
        Recordset rs = db.Query("SELECT Code FROM Party WHERE " + d.LikeCondition("Name"), {c.pattern});
        EXPECT_EQ(rs.RecordCount(), c.matches);
    }
}

TEST_P(ConnectionTest, TextComparesWithoutCase) {
    AddParty("ABC", "Mixed Case");
    EXPECT_EQ(db.Query("SELECT * FROM Party WHERE Code = ?", {"abc"}).RecordCount(), 1);
    EXPECT_EQ(db.Query("SELECT * FROM Party WHERE Name = ?", {"MIXED case"}).RecordCount(), 1);
    EXPECT_EQ(db.Query("SELECT * FROM Party WHERE Name = ?", {"Mixed Cas"}).RecordCount(), 0);
}

TEST_P(ConnectionTest, ValuesKeepTheirTypeOnBothEngines) {
    const Value values[] = {
        Value(kNull),
        Value("text with ünïcode"),
        Value(1234567890123LL),
        Value(0.1),
        Value(-2.5),
        Value(true),
        Value(false),
        Value(SqlDate::Ymd(2024, 2, 29)),
    };
    db.Execute("CREATE TABLE T (Id INTEGER PRIMARY KEY, S " + std::string(GetParam() == DbKind::File ? "TEXT" : "text") +
               ", I BIGINT, D " + (GetParam() == DbKind::File ? "REAL" : "double precision") +
               ", B BOOLEAN, Dt DATE, Ts TIMESTAMP)");
    db.Execute("INSERT INTO T (Id, S, I, D, B, Dt, Ts) VALUES (1, ?, ?, ?, ?, ?, ?)",
               {values[1], values[2], values[3], values[5], values[7], SqlDate::YmdHms(2024, 3, 31, 23, 59, 58)});
    db.Execute("INSERT INTO T (Id, D, B) VALUES (2, ?, ?)", {values[4], values[6]});
    Recordset rs = db.Query("SELECT * FROM T ORDER BY Id");
    EXPECT_EQ(rs["s"], values[1]);
    EXPECT_EQ(rs["I"], values[2]);
    EXPECT_EQ(rs["D"], values[3]);
    EXPECT_EQ(rs["B"], values[5]);
    EXPECT_EQ(rs["Dt"], values[7]);
    EXPECT_EQ(rs["Ts"].AsDate(), SqlDate::YmdHms(2024, 3, 31, 23, 59, 58));
    rs.MoveNext();
    EXPECT_EQ(rs["D"], values[4]);
    EXPECT_EQ(rs["B"], values[6]);
    EXPECT_TRUE(rs["S"].IsNull());
    EXPECT_EQ(rs["S"].TextOr("none"), "none");
    EXPECT_EQ(ErrorNumber([&] { rs["S"].AsText(); }), kErrInvalidUseOfNull);
    // Dates compare as dates when bound.
    EXPECT_EQ(db.Query("SELECT Id FROM T WHERE Dt >= ?", {SqlDate::Ymd(2024, 2, 1)}).RecordCount(), 1);
}

TEST_P(ConnectionTest, StatementsSurviveATableChangingShape) {
    db.Execute("CREATE TABLE Shape (Id INTEGER PRIMARY KEY, A INTEGER)");
    db.Execute("INSERT INTO Shape (Id, A) VALUES (1, 10)");
    EXPECT_EQ(db.Query("SELECT * FROM Shape").FieldCount(), 2);
    db.Execute("ALTER TABLE Shape ADD COLUMN B INTEGER");
    EXPECT_EQ(db.Query("SELECT * FROM Shape").FieldCount(), 3);
    db.Begin();
    db.Execute("ALTER TABLE Shape ADD COLUMN C INTEGER");
    EXPECT_EQ(db.Execute("UPDATE Shape SET B = 2 RETURNING *"), 1);
    db.Commit();

    // A dynaset writes back through the table's current columns.
    Recordset rs = db.Query("SELECT * FROM Shape");
    rs.Edit();
    rs.SetField("A", 11);
    rs.Update();
    db.Execute("ALTER TABLE Shape ADD COLUMN D INTEGER");
    Recordset wider = db.Query("SELECT * FROM Shape");
    wider.Edit();
    wider.SetField("D", 4);
    wider.Update();
    EXPECT_EQ(db.Scalar("SELECT A + D FROM Shape").AsInt(), 15);

    // Statements held back and the statement they go with, each prepared
    // before the table changed again: both are prepared afresh, and each
    // row is written once.
    const std::string widen = "UPDATE Shape SET B = B + 1 RETURNING *";
    const std::string add = "INSERT INTO Shape (Id, A) VALUES (?, ?)";
    for (int id = 2; id <= 3; ++id) {
        EXPECT_EQ(db.Execute(widen), id - 1);
        db.Execute(add, {id, 20});
    }
    {
        TransactionGuard tx(db);
        db.Execute("ALTER TABLE Shape ADD COLUMN E INTEGER");
        DeferredWrites held(db);
        db.ExecuteDeferrable(widen);
        db.ExecuteDeferrable(add, {4, 20});
        EXPECT_EQ(db.Execute(widen), 4);
        db.Execute("ALTER TABLE Shape ADD COLUMN F INTEGER");
        db.ExecuteDeferrable(add, {5, 20});
        EXPECT_EQ(db.Execute(widen), 5);
        tx.Commit();
    }
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Shape WHERE A = 20").AsInt(), 4);
    EXPECT_EQ(db.Scalar("SELECT B FROM Shape WHERE Id = 1").AsInt(), 7);

    // A column made again under another type is read as the new type by
    // the same statement, and a table that gained a key as a table of it,
    // whether the statement was run before or not.
    const std::string read = "SELECT Id, K FROM Again";
    db.Execute("CREATE TABLE Again (Id INTEGER, K TEXT)");
    db.Execute("INSERT INTO Again (Id, K) VALUES (1, '2024-03-31')");
    EXPECT_EQ(db.Query(read).Field("K").GetType(), Value::Type::Text);
    db.Execute("DROP TABLE Again");
    db.Execute("CREATE TABLE Again (Id INTEGER PRIMARY KEY, K DATE)");
    db.Execute("INSERT INTO Again (Id, K) VALUES (1, ?)", {SqlDate::Ymd(2024, 3, 31)});
    Recordset again = db.Query(read);
    EXPECT_EQ(again.Field("K").AsDate(), SqlDate::Ymd(2024, 3, 31));
    again.Edit();
    again.SetField("K", SqlDate::Ymd(2025, 1, 2));
    again.Update();
    EXPECT_EQ(db.Query(read).Field("K").AsDate(), SqlDate::Ymd(2025, 1, 2));
}

// Statements whose texts are alike but for a character or two, of one
// length, each run as written, however the engine tells kept statements
// apart.
TEST_P(ConnectionTest, StatementsAlikeButForAFewCharactersKeepTheirOwnResults) {
    const std::string filler(90, 'x');
    for (int round = 0; round < 2; ++round) {
        for (char c : {'a', 'b', 'c'}) {
            std::string sql = "SELECT '" + std::string(3, c) + filler + "', ?";
            EXPECT_EQ(db.Query(sql, {Value(std::string(1, c))}).Field(0).AsText(), std::string(3, c) + filler);
            sql = "SELECT '" + filler + std::string(1, c) + "x', ?";
            EXPECT_EQ(db.Query(sql, {Value(std::string(1, c))}).Field(1).AsText(), std::string(1, c));
        }
    }
}

// A statement run again and again while its table grows from a few rows to
// many, with no analysis in between (the test cluster never analyses on its
// own), as a new company's first saves do on the server: its plan must come
// to read the table through the key instead of keeping the whole-table scan
// that was cheapest for a few rows.
// Plans are kept by the server alone.
class ServerConnectionTest : public ConnectionTest {};

TEST_P(ServerConnectionTest, RepeatedStatementKeepsUpWithAGrowingTable) {
    AddParty("A1", "First");
    AddParty("A2", "Second");
    db.Execute("ANALYZE Party");
    const std::string lookup = "SELECT Name FROM Party WHERE Code = ?";
    for (int run = 0; run < 10; ++run) EXPECT_EQ(db.Scalar(lookup, {"a2"}).AsText(), "Second");
    db.Execute("INSERT INTO Party (Code, Name) SELECT 'P' || n, 'Party ' || n FROM generate_series(1, 20000) AS s(n)");
    for (int run = 0; run < 30; ++run) EXPECT_EQ(db.Scalar(lookup, {"p" + std::to_string(run + 1)}).AsText(),
                                                 "Party " + std::to_string(run + 1));
    const std::string name =
        db.Scalar("SELECT name FROM pg_prepared_statements WHERE statement = 'SELECT Name FROM Party WHERE Code = $1'")
            .AsText();
    std::string plan;
    for (Recordset rs = db.Query("EXPLAIN EXECUTE " + name + "('P7')"); !rs.Eof(); rs.MoveNext())
        plan += rs.Field(0).AsText() + "\n";
    EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << plan;
    EXPECT_NE(plan.find("Index"), std::string::npos) << plan;
}

// A statement that comes again is prepared inside the pipeline that runs
// it. Rounds of held-back rows, some failing before the statement is
// prepared afresh (a rename first) and some after it (a duplicate among the
// rows), carry it past its 16th, 32nd, 64th, 128th and 256th runs: the
// server keeps what was prepared in a group it then undid, the statement
// keeps a name the server knows when its prepare never ran, and only the
// rows of the rounds that did not fail are written.
TEST_P(ServerConnectionTest, StatementsPreparedInAPipelineOutliveTheFailuresAroundThem) {
    const std::string insert = "INSERT INTO Party (Code, Name) VALUES (?, ?)";
    AddParty("A", "Alpha");
    AddParty("Z", "Zeta");
    std::set<std::string> written{"A", "Z"};
    TransactionGuard tx(db);
    for (int round = 0; round < 130; ++round) {
        const std::string code = "R" + std::to_string(round);
        const int failure = round % 3;  // 0 none, 1 before the rows, 2 among them
        try {
            DeferredWrites rows(db);
            if (failure == 1) db.ExecuteDeferrable("UPDATE Party SET Code = 'A' WHERE Code = 'Z'");
            db.ExecuteDeferrable(insert, {code + "a", "first"});
            if (failure == 2) db.ExecuteDeferrable(insert, {"a", "duplicate by case"});
            db.ExecuteDeferrable(insert, {code + "b", "second"});
            rows.Send();
            EXPECT_EQ(failure, 0) << code;
            written.insert({code + "a", code + "b"});
        } catch (const Error& e) {
            EXPECT_NE(failure, 0) << code;
            EXPECT_EQ(e.Number(), kErrDuplicateKey) << code << ": " << e.Description();
        }
    }
    tx.Commit();
    std::set<std::string> codes;
    for (Recordset rs = db.Query("SELECT Code FROM Party"); !rs.Eof(); rs.MoveNext()) codes.insert(rs.Field(0).AsText());
    EXPECT_EQ(codes, written);
    // One plan of the statement is left on the server, under the name it
    // runs by.
    std::string plans;
    for (Recordset rs = db.Query("SELECT name, statement FROM pg_prepared_statements"); !rs.Eof(); rs.MoveNext())
        plans += rs.Field(0).AsText() + ": " + rs.Field(1).AsText() + "\n";
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM pg_prepared_statements"
                        " WHERE statement = 'INSERT INTO Party (Code, Name) VALUES ($1, $2)'")
                  .AsInt(),
              1)
        << plans;
    db.Execute(insert, {"S", "after"});
    EXPECT_EQ(Count("Party"), static_cast<std::int64_t>(written.size()) + 1);
}

TEST_P(ConnectionTest, KindComesFromTheConnection) {
    EXPECT_EQ(db.Kind(), GetParam());
    EXPECT_EQ(KindCode(db.Kind()), GetParam() == DbKind::File ? "ACC" : "SQL");
    EXPECT_EQ(Dialect(db).PostingTable(), GetParam() == DbKind::File ? "Transaction" : "Txn");
    // Quoted identifiers the schemas need work on both engines.
    db.Execute("CREATE TABLE " + Dialect::QuoteIdentifier("Group") + " (" + Dialect::QuoteIdentifier("Desc") +
               " INTEGER PRIMARY KEY, " + Dialect::QuoteIdentifier("Customer Segment") + " INTEGER)");
    db.Execute("INSERT INTO \"Group\" (\"Desc\", \"Customer Segment\") VALUES (?, ?)", {1, 2});
    EXPECT_EQ(db.Scalar("SELECT \"Customer Segment\" FROM \"Group\" WHERE " + Dialect(db).BoolLiteral(true) + " = " +
                        Dialect(db).BoolLiteral(true))
                  .AsInt(),
              2);
    EXPECT_EQ(db.Scalar("SELECT " + Dialect(db).Concat({"'a'", "'b'"})).AsText(), "ab");
}

using FileConnectionTest = EngineTest;

// The disk fills inside a level nested in the save's own: the file engine
// then undoes the whole transaction by itself. The clerk reads our message,
// nothing of the save stays, nothing written after the failure slips into
// the file on its own, the file stays sound and the next save works.
TEST_P(FileConnectionTest, AFullDiskInsideANestedLevelUndoesTheSaveAndTheNextSaveWorks) {
    struct Case {
        const char* name;
        int depth;         // of the level that fills the disk
        bool outerWritesOn;  // the outer level catches the failure and writes again
    };
    const Case cases[] = {
        {"unwound from the second level", 2, false},
        {"unwound from the third level", 3, false},
        {"caught by the outer level, which writes again", 2, true},
    };
    const std::string file = db.Scalar("SELECT file FROM pragma_database_list WHERE name = 'main'").AsText();
    const std::string name(3000, 'x');
    AddParty("K", "kept from before");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.ExecuteScript("VACUUM");
        db.ExecuteScript("PRAGMA max_page_count = " + std::to_string(db.Scalar("PRAGMA page_count").AsInt()));
        std::function<void(int)> level = [&](int depth) {
            TransactionGuard guard(db);
            if (depth < c.depth) {
                level(depth + 1);
            } else {
                for (int i = 0; i < 200; ++i) AddParty("P" + std::to_string(i), name);
            }
            guard.Commit();
        };
        std::optional<Error> failure, afterwards;
        try {
            TransactionGuard outer(db);
            try {
                level(2);
            } catch (const Error& e) {
                if (!c.outerWritesOn) throw;
                failure = e;
                try {
                    AddParty("A", "written after the failure");
                    outer.Commit();
                } catch (const Error& again) {
                    afterwards = again;
                }
            }
        } catch (const Error& e) {
            failure = e;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Number(), kErrDiskFull) << failure->Description();
        EXPECT_EQ(failure->Description(), DiskFullText(file));
        if (c.outerWritesOn) {
            ASSERT_TRUE(afterwards);
            EXPECT_EQ(afterwards->Number(), kErrDiskFull) << afterwards->Description();
        }
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(db.TransactionDepth(), 0);
        EXPECT_EQ(Count("Party"), 1);
        EXPECT_EQ(db.Scalar("PRAGMA integrity_check").AsText(), "ok");

        db.ExecuteScript("PRAGMA max_page_count = 1073741823");
        {
            TransactionGuard next(db);
            AddParty("N", "the next save");
            next.Commit();
        }
        EXPECT_EQ(Count("Party"), 2);
        db.Execute("DELETE FROM Party WHERE Code = 'N'");
    }
}

// A figure rounded to paise inside a statement is the one the program's
// own rounding gives in C++, a stored double's halves included, and an
// empty one stays empty.
TEST_P(ConnectionTest, AmountsRoundedToPaiseInSqlAreThoseTheProgramRounds) {
    const double amounts[] = {2.675, -2.675, 1.005, 0.125, -0.125, 1234567.895, 100.456, 0.1 + 0.2, 0};
    int n = 0;
    for (double amount : amounts) AddParty("P" + std::to_string(++n), "amount", amount);
    AddParty("EMPTY", "no amount");
    Recordset rs = db.Query("SELECT Code, Balance, " + Dialect(db).RoundedToPaise("Balance") +
                            " AS Rounded FROM Party ORDER BY Code");
    for (; !rs.Eof(); rs.MoveNext()) {
        SCOPED_TRACE(rs["Code"].AsText());
        if (rs["Balance"].IsNull()) {
            EXPECT_TRUE(rs["Rounded"].IsNull());
            continue;
        }
        EXPECT_EQ(rs["Rounded"].AsDouble(), RoundPaiseHalfAway(rs["Balance"].AsDouble()));
    }
    EXPECT_EQ(rs.RecordCount(), static_cast<std::int64_t>(std::size(amounts)) + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, FileConnectionTest, testing::Values(DbKind::File), KindName);
INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, testing::Values(DbKind::File, DbKind::Server), KindName);
INSTANTIATE_TEST_SUITE_P(Engines, ServerConnectionTest, testing::Values(DbKind::Server), KindName);

TEST(ConnectionStringTest, ShapesAndRefusals) {
    struct Case {
        const char* text;
        long error;  // 0: accepted
        DbKind kind;
    } cases[] = {
        {"Provider=Veltrano.File;Data Source=/tmp/a.db", 0, DbKind::File},
        {"provider=x; data source = '/tmp/a;b.db' ;", 0, DbKind::File},
        {"Provider=x;Host=/tmp;Database=co;User ID=clerk", 0, DbKind::Server},
        {"Provider=x;Host=db;Database=co;User ID=clerk;Password=secret", kErrBadConnectionString, DbKind::Server},
        {"Provider=x;Data Source=/tmp/a.db;PWD=secret", kErrBadConnectionString, DbKind::File},
        {"Provider=x", kErrBadConnectionString, DbKind::File},
        {"Provider=x;garbage", kErrBadConnectionString, DbKind::File},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Connection conn(c.text);
        try {
            DbKind kind = conn.Kind();
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(kind, c.kind);
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), c.error);
            // The refusal never repeats the secret.
            EXPECT_EQ(std::string(e.Description()).find("secret"), std::string::npos);
        }
    }
}

TEST(FileDatabaseTest, NewFileIsPrivateAndNeverOverwritten) {
    char pattern[] = "/tmp/veltrano-db-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/co.db";
    Connection::CreateFileDatabase(path);
    {
        Connection db("Provider=x;Data Source=" + path);
        db.Execute("CREATE TABLE T (X INTEGER)");
        db.Execute("INSERT INTO T (X) VALUES (1)");
        EXPECT_EQ(db.Scalar("PRAGMA journal_mode").AsText(), "wal");
        // Checkpoints every thousand pages made saves slow down as the file grew.
        EXPECT_EQ(db.Scalar("PRAGMA wal_autocheckpoint").AsInt(), 10000);
        // A scratch file per inserted row made every save slower than its writes.
        EXPECT_EQ(db.Scalar("PRAGMA temp_store").AsInt(), 2);
        for (const char* suffix : {"", "-wal"}) {
            SCOPED_TRACE(suffix);
            struct stat st {};
            ASSERT_EQ(stat((path + suffix).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
        }
    }
    EXPECT_THROW(Connection::CreateFileDatabase(path), Error);
    Connection again("Provider=x;Data Source=" + path);
    EXPECT_EQ(again.Scalar("SELECT COUNT(*) FROM T").AsInt(), 1);
    std::filesystem::remove_all(pattern);
}

TEST(ConnectionStringTest, MissingFileIsNotCreated) {
    Connection conn("Provider=x;Data Source=/tmp/veltrano-no-such-dir/none.db");
    EXPECT_THROW(conn.Open(), Error);
    EXPECT_FALSE(conn.IsOpen());
}

}  // namespace
}  // namespace veltrano
