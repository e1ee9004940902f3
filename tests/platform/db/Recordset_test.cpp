#include "platform/db/Recordset.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/db/DbErrors.h"
#include "tests/platform/db/EngineFixture.h"

namespace veltrano {
namespace {

using RecordsetTest = EngineTest;

TEST_P(RecordsetTest, ReadsRowsWithExactCountAndFieldsWithoutCase) {
    AddParty("A", "Alpha", 10.5);
    AddParty("B", "Beta");
    AddParty("C", "Gamma", 3.0);
    db.Execute("UPDATE Party SET \"OtherCharges \" = 7 WHERE Code = 'A'");
    Recordset rs = db.Query("SELECT * FROM Party ORDER BY Code");
    EXPECT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.RecordCount(), 3);  // exact before any MoveLast
    EXPECT_EQ(rs["code"].AsText(), "A");
    EXPECT_EQ(rs.Field("BALANCE").AsDouble(), 10.5);
    EXPECT_EQ(rs["othercharges "].AsDouble(), 7.0);  // the trailing blank is part of the name
    EXPECT_EQ(ErrorNumber([&] { rs.Field("OtherCharges"); }), kErrItemNotFound);

    std::vector<std::string> seen;
    for (; !rs.Eof(); rs.MoveNext()) seen.push_back(rs["Code"].AsText());
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ErrorNumber([&] { rs["Code"]; }), kErrNoCurrentRow);
    EXPECT_EQ(ErrorNumber([&] { rs.MoveNext(); }), kErrNoCurrentRow);
    rs.MoveLast();
    EXPECT_EQ(rs["Code"].AsText(), "C");
    rs.MovePrevious();
    EXPECT_TRUE(rs["Balance"].IsNull());

    Recordset empty = db.Query("SELECT * FROM Party WHERE Code = ?", {"none"});
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(ErrorNumber([&] { empty.MoveFirst(); }), kErrNoCurrentRow);

    // Two queries of one text are two recordsets.
    Recordset other = db.Query("SELECT * FROM Party ORDER BY Code");
    other.MoveLast();
    rs.MoveFirst();
    EXPECT_EQ(rs["Code"].AsText(), "A");

    Recordset closed;
    EXPECT_EQ(closed.State(), 0);
    EXPECT_EQ(ErrorNumber([&] { closed.Eof(); }), kErrClosed);
}

TEST_P(RecordsetTest, AppendPatternReadsBackGeneratedValues) {
    Recordset rs = db.Query("SELECT * FROM Item WHERE 1 = 0");
    ASSERT_TRUE(rs.Updatable());
    rs.AddNew();
    rs.SetField("name", "Bolt");
    rs.Update();
    rs.AddNew();
    rs.SetField("Name", "Nut");
    rs.SetField("Status", "X");
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["Name"].AsText(), "Nut");
    EXPECT_EQ(rs["Status"].AsText(), "X");
    rs.MoveFirst();
    EXPECT_EQ(rs["Status"].AsText(), "N");  // the table's default, read back
    EXPECT_FALSE(rs["Id"].IsNull());
    EXPECT_EQ(Count("Item"), 2);

    // A refused row leaves the edit open so the caller can correct it.
    Recordset parties = db.Query("SELECT * FROM Party WHERE 1 = 0");
    parties.AddNew();
    parties.SetField("Code", "P");
    EXPECT_EQ(ErrorNumber([&] { parties.Update(); }), kErrValueRequired);
    ASSERT_TRUE(parties.EditInProgress());
    parties.SetField("Name", "Named now");
    parties.Update();
    EXPECT_EQ(Count("Party"), 1);
}

TEST_P(RecordsetTest, EditAndDeleteAddressOneRowByFullKey) {
    for (int line = 1; line <= 3; ++line)
        db.Execute("INSERT INTO Line (DocNo, LineNo, Qty) VALUES (?, ?, ?)", {"D1", line, line * 10.0});
    db.Execute("INSERT INTO Line (DocNo, LineNo, Qty) VALUES ('D2', 2, 99)");

    Recordset rs = db.Query("SELECT * FROM Line WHERE DocNo = ? AND LineNo = ?", {"d1", 2});
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.Edit();
    rs.SetField("Qty", 25.0);
    EXPECT_EQ(rs["Qty"].AsDouble(), 25.0);  // the value as set so far
    rs.Update();
    EXPECT_EQ(db.Scalar("SELECT SUM(Qty) FROM Line").AsDouble(), 10 + 25 + 30 + 99);

    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(ErrorNumber([&] { rs["Qty"]; }), kErrRecordDeleted);
    EXPECT_EQ(Count("Line"), 3);
    EXPECT_EQ(db.Scalar("SELECT Qty FROM Line WHERE DocNo = 'D2'").AsDouble(), 99.0);

    // The usual loop: delete, move next, until EOF.
    Recordset all = db.Query("SELECT * FROM Line WHERE DocNo = 'D1'");
    while (!all.Eof()) {
        all.Delete();
        all.MoveNext();
    }
    EXPECT_EQ(Count("Line"), 1);
}

TEST_P(RecordsetTest, SelectByKeyThenWriteFailsWithNoCurrentRowWhenNothingSelected) {
    Recordset rs = db.Query("SELECT * FROM Party WHERE Code = ?", {"missing"});
    EXPECT_EQ(ErrorNumber([&] { rs.Edit(); }), kErrNoCurrentRow);
    EXPECT_EQ(ErrorNumber([&] { rs.Delete(); }), kErrNoCurrentRow);
    EXPECT_EQ(ErrorNumber([&] { rs.SetField("Name", "x"); }), kErrUpdateWithoutEdit);
    EXPECT_EQ(ErrorNumber([&] { rs.Update(); }), kErrUpdateWithoutEdit);
}

TEST_P(RecordsetTest, WritesRefusedWhereNoSingleRowCanBeAddressed) {
    AddParty("A", "Alpha");
    db.Execute("INSERT INTO Line (DocNo, LineNo) VALUES ('A', 1)");
    db.Execute("CREATE TABLE NoKey (X INTEGER)");
    db.Execute("INSERT INTO NoKey (X) VALUES (1)");
    struct Case {
        const char* name;
        std::function<Recordset()> open;
        std::function<void(Recordset&)> write;
    } cases[] = {
        {"snapshot", [&] { return db.OpenRecordset("SELECT * FROM Party", {}, RecordsetType::Snapshot); },
         [](Recordset& rs) { rs.Edit(); }},
        {"join", [&] { return db.Query("SELECT p.Code, l.LineNo FROM Party p JOIN Line l ON l.DocNo = p.Code"); },
         [](Recordset& rs) { rs.AddNew(); }},
        {"key not selected", [&] { return db.Query("SELECT LineNo, Qty FROM Line"); },
         [](Recordset& rs) {
             rs.Edit();
             rs.SetField("Qty", 1);
             rs.Update();
         }},
        {"no primary key", [&] { return db.Query("SELECT * FROM NoKey"); }, [](Recordset& rs) { rs.Delete(); }},
        {"expression field", [&] { return db.Query("SELECT Code, Name, 1 + 1 AS Two FROM Party"); },
         [](Recordset& rs) {
             rs.Edit();
             rs.SetField("Two", 3);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recordset rs = c.open();
        EXPECT_EQ(ErrorNumber([&] { c.write(rs); }), kErrNotUpdatable);
    }
    EXPECT_EQ(Count("Party"), 1);
    EXPECT_EQ(Count("NoKey"), 1);
}

TEST_P(RecordsetTest, EditOfRowGoneMeanwhileIsReported) {
    AddParty("A", "Alpha");
    Recordset rs = db.Query("SELECT * FROM Party");
    db.Execute("DELETE FROM Party");
    rs.Edit();
    rs.SetField("Name", "Changed");
    EXPECT_EQ(ErrorNumber([&] { rs.Update(); }), kErrRecordDeleted);
    rs.CancelUpdate();
    EXPECT_EQ(ErrorNumber([&] { rs.Delete(); }), kErrRecordDeleted);
}

TEST_P(RecordsetTest, FindFirstAndNextWithConditions) {
    AddParty("A", "alpha", 5.0);
    AddParty("B", "Beta", 50.0);
    AddParty("C", "ALPHA", 500.0);
    AddParty("D", "Delta");
    Recordset rs = db.Query("SELECT * FROM Party ORDER BY Code");
    rs.MoveLast();

    rs.FindFirst({{"Name", Match::Op::Eq, "Alpha"}});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs["Code"].AsText(), "A");
    rs.FindNext({{"Name", Match::Op::Eq, "Alpha"}});
    EXPECT_EQ(rs["Code"].AsText(), "C");
    rs.FindNext({{"Name", Match::Op::Eq, "Alpha"}});
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs["Code"].AsText(), "C");  // position kept

    struct Case {
        std::vector<Match> tests;
        const char* code;  // nullptr: no match
    } cases[] = {
        {{{"Balance", Match::Op::Gt, 10}, {"Balance", Match::Op::Lt, 100.0}}, "B"},
        {{{"Balance", Match::Op::Eq, kNull}}, "D"},
        {{{"Name", Match::Op::Like, "%ph_"}}, "A"},
        {{{"Balance", Match::Op::Ge, "500"}}, "C"},
        {{{"Name", Match::Op::Eq, "Gamma"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "none");
        rs.FindFirst(c.tests);
        EXPECT_EQ(rs.NoMatch(), c.code == nullptr);
        if (c.code) {
            EXPECT_EQ(rs["Code"].AsText(), c.code);
        }
    }
    rs.FindFirst([](const Recordset& r) { return r["Balance"].DoubleOr(0) == 0; });
    EXPECT_EQ(rs["Code"].AsText(), "D");
}

TEST_P(RecordsetTest, ForwardOnlyReadsOnceFrontToBack) {
    AddParty("A", "Alpha");
    AddParty("B", "Beta");
    Recordset rs = db.OpenRecordset("SELECT Code FROM Party ORDER BY Code", {}, RecordsetType::ForwardOnly);
    EXPECT_EQ(rs.RecordCount(), -1);
    rs.MoveFirst();  // still on the first row: allowed
    EXPECT_EQ(rs["code"].AsText(), "A");
    // Other statements may run while it is open, the same text included.
    EXPECT_EQ(db.Query("SELECT Code FROM Party ORDER BY Code").RecordCount(), 2);
    db.Execute("UPDATE Party SET Name = ? WHERE Code = ?", {"Changed", "A"});
    rs.MoveNext();
    EXPECT_EQ(rs["Code"].AsText(), "B");
    for (auto move : {&Recordset::MoveFirst, &Recordset::MovePrevious, &Recordset::MoveLast})
        EXPECT_EQ(ErrorNumber([&] { (rs.*move)(); }), kErrInvalidOperation);
    EXPECT_EQ(ErrorNumber([&] { rs.Edit(); }), kErrNotUpdatable);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(ErrorNumber([&] { rs["Code"]; }), kErrNoCurrentRow);

    Recordset none = db.OpenRecordset("SELECT Code FROM Party WHERE 1 = 0", {}, RecordsetType::ForwardOnly);
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
}

// Loaded rows keep text of every length (short text sits in its cell, longer
// text apart, very long text in a block of its own) and every kind of value,
// also when many recordsets are opened and freed in turn.
TEST_P(RecordsetTest, LoadedRowsKeepValuesOfEveryLengthAndType) {
    const std::vector<std::string> names = {"", "12345678", "123456789", std::string(16385, 'x'),
                                            std::string(100000, 'y') + "end"};
    for (size_t i = 0; i < names.size(); ++i)
        db.Execute("INSERT INTO Party (Code, Name, Balance, Opened, Active) VALUES (?, ?, ?, ?, ?)",
                   {"P" + std::to_string(i), names[i], i * 1.5, SqlDate::Ymd(2024, 2, 29), i % 2 == 0});
    for (int round = 0; round < 3; ++round) {
        Recordset rs = db.Query("SELECT * FROM Party ORDER BY Code");
        ASSERT_EQ(rs.RecordCount(), static_cast<std::int64_t>(names.size()));
        for (size_t i = 0; i < names.size(); ++i, rs.MoveNext()) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rs["Name"].AsText(), names[i]);
            EXPECT_EQ(rs["Balance"].AsDouble(), i * 1.5);
            EXPECT_EQ(rs["Opened"].AsDate(), SqlDate::Ymd(2024, 2, 29));
            EXPECT_EQ(rs["Active"].AsBool(), i % 2 == 0);
            EXPECT_TRUE(rs["OtherCharges "].IsNull());
        }
        rs.MoveFirst();
        EXPECT_EQ(rs["Name"].AsText(), "");  // read again after moving back
    }
}

// A field read before the row is changed reads the new value afterwards.
TEST_P(RecordsetTest, FieldReadAfterUpdateShowsTheStoredValue) {
    AddParty("A", "Alpha", 1.0);
    AddParty("B", "Beta", 2.0);
    Recordset rs = db.Query("SELECT * FROM Party ORDER BY Code");
    EXPECT_EQ(rs["Name"].AsText(), "Alpha");
    rs.Edit();
    rs.SetField("Name", "Alpha, renamed at length");
    rs.SetField("Balance", 5.0);
    rs.Update();
    EXPECT_EQ(rs["Name"].AsText(), "Alpha, renamed at length");
    EXPECT_EQ(rs["Balance"].AsDouble(), 5.0);
    rs.MoveNext();
    EXPECT_EQ(rs["Name"].AsText(), "Beta");
    rs.MovePrevious();
    EXPECT_EQ(rs["Name"].AsText(), "Alpha, renamed at length");
}

// Names are found without case whatever order a reader asks for them in; of
// two fields whose names differ only in case the first one answers.
TEST_P(RecordsetTest, FieldsFoundByNameInAnyOrder) {
    AddParty("A", "Alpha", 1.0);
    Recordset rs = db.Query(
        "SELECT Code, Name AS Label, Balance, Code AS label, 1 AS F1, 2 AS F2, 3 AS F3, 4 AS F4, 5 AS F5, "
        "6 AS F6, 7 AS F7, 8 AS F8, 9 AS F9 FROM Party");
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(rs["LABEL"].AsText(), "Alpha");
        EXPECT_EQ(rs["f9"].AsInt(), 9);
        EXPECT_EQ(rs["label"].AsText(), "Alpha");
        EXPECT_EQ(rs["F1"].AsInt(), 1);
        EXPECT_EQ(rs["code"].AsText(), "A");
        EXPECT_EQ(rs["F1"].AsInt(), 1);
        EXPECT_FALSE(rs.HasField("F10"));
        EXPECT_EQ(ErrorNumber([&] { rs["Labe"]; }), kErrItemNotFound);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordsetTest, testing::Values(DbKind::File, DbKind::Server), KindName);

}  // namespace
}  // namespace veltrano
