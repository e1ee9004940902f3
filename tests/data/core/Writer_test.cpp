// The generic writers on both engines: a worked class (daMstFY) round trip,
// the 5555 chain of every failure with nothing written, the value rules, the
// full-key addressing of a composite key, and the writers inside a caller's
// transaction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Error.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/core/daRowFill.h"
#include "data/core/daWriter.h"
#include "data/system/daMstFY.h"
#include "platform/db/DbErrors.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Exercises the record writers by storing rows and then reading the tables back with separate
// queries, so a writer's return value is not the sole evidence. The year record goes through its
// own member functions, while small test-made tables drive the underlying templates with one
// column for each value rule. The fixture supplies the System holder, and the helpers and writers
// work through its connection, which is why counts taken inside or after a transaction show what
// really stayed. Tests that use the probe table must create it first.
Date Day(int y, int m, int d) { return *Date::FromParts(y, m, d); }

// A table made by the test, with a composite key and one column per rule.
struct Probe {
    // Writers called without a table name use this one, so it must match the name MakeProbe
    // creates.
    static constexpr std::string_view kTable = "WriterProbe";
    // Each entry ties a column to a member and gives one rule for insert and another for update.
    // The two Key entries choose the row at update instead of being rewritten. An unset Code is
    // stored as one space, while an unset Note, Qty or Day becomes Null.
    static std::span<const daColumn<Probe>> Columns() {
        // The array is static because the returned span only points at it; a plain local array
        // would be gone when the caller reads the columns.
        static const daColumn<Probe> columns[] = {
            {"K1", ColumnType::Text, &Probe::K1, InsertRule::Value, UpdateRule::Key},
            {"K2", ColumnType::Text, &Probe::K2, InsertRule::Value, UpdateRule::Key},
            {"Code", ColumnType::Text, &Probe::Code, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
            {"Note", ColumnType::Text, &Probe::Note, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
            {"Qty", ColumnType::Double, &Probe::Qty, InsertRule::NullWhenZero, UpdateRule::NullWhenZero},
            {"Made", ColumnType::Text, &Probe::Made, InsertRule::Default, UpdateRule::Value},
            {"Fixed", ColumnType::Text, &Probe::Fixed, InsertRule::Value, UpdateRule::Never},
            {"Day", ColumnType::Date, &Probe::Day, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        };
        return columns;
    }
    std::string K1, K2, Code, Note;
    // Starts at zero, which NullWhenZero turns into Null, so a probe that never sets it stores no
    // number.
    double Qty = 0;
    std::string Made, Fixed;
    Date Day;
};

class Writer : public DaTest {
protected:
    // Builds a complete year bound to the System holder but does not store it; the caller decides
    // when to insert, update or expect a failure.
    daMstFY Year(const std::string& id, const std::string& name = "2007-08") {
        daMstFY fy;
        fy.Initial(System());
        fy.FyId = id;
        fy.FYName = name;
        fy.FYFromDate = Day(2007, 4, 1);
        fy.FYToDate = Day(2008, 3, 31);
        fy.Status = "A";
        return fy;
    }
    // The table name has to be joined into the text because a parameter can stand only for a
    // value. The quotes keep its mixed case on an engine that folds unquoted names.
    std::int64_t Count(const std::string& table) {
        return System()->Connection()->Scalar("SELECT COUNT(*) FROM \"" + table + "\"").AsInt();
    }
    // Reads a single value. The calls that pass no WHERE clause rely on the table holding exactly
    // one row at that point.
    Value Cell(const std::string& sql, const Params& params) { return System()->Connection()->Scalar(sql, params); }
    // The default on Made lets a test tell a value supplied by the table from one sent by the
    // writer, and the two-column primary key gives the duplicate and full-key tests something to
    // hit.
    void MakeProbe() {
        Exec(*System(),
             "CREATE TABLE \"WriterProbe\" (\"K1\" TEXT NOT NULL, \"K2\" TEXT NOT NULL, \"Code\" TEXT, \"Note\" TEXT, "
             "\"Qty\" DOUBLE PRECISION, \"Made\" TEXT DEFAULT 'db', \"Fixed\" TEXT, \"Day\" DATE, "
             "PRIMARY KEY (\"K1\", \"K2\"))");
    }
};

TEST_P(Writer, YearRoundTripsThroughInsertUpdateDelete) {
    // The second id contains apostrophes, which would end a quoted literal early if the id were
    // pasted unescaped into the statement. Each pass deletes its own row, so the count after the
    // loop must be zero.
    for (std::string id : {"F200708001", "F'2007'08"}) {
        SCOPED_TRACE(id);
        daMstFY fy = Year(id);
        EXPECT_TRUE(fy.InsertRecords());
        auto read = ReaderOn(System()).GetFY(id);
        ASSERT_EQ(read.Count(), 1u);
        // Items are counted from 1, so this is the only row of the result.
        EXPECT_EQ(read.Item(1).FYName, "2007-08");
        EXPECT_EQ(read.Item(1).FYFromDate, Day(2007, 4, 1));
        EXPECT_EQ(read.Item(1).FYToDate, Day(2008, 3, 31));

        fy.FYName = "";  // an empty property overwrites the column
        fy.FYToDate = Day(2008, 6, 30);
        EXPECT_TRUE(fy.UpdateRecords());
        read = ReaderOn(System()).GetFY(id);
        ASSERT_EQ(read.Count(), 1u);
        EXPECT_EQ(read.Item(1).FYName, "");
        EXPECT_EQ(read.Item(1).FYToDate, Day(2008, 6, 30));

        daMstFY gone;
        gone.Initial(System());
        gone.FyId = id;  // only the key matters
        EXPECT_TRUE(gone.DeleteRecords());
        EXPECT_EQ(ReaderOn(System()).GetFY(id).Count(), 0u);
    }
    EXPECT_EQ(Count("MstFY"), 0);
}

TEST_P(Writer, FailuresRaiseTheMembersChainAndWriteNothing) {
    Year("F200708001").InsertRecords();
    // One failing call with the location text its error must begin with. The value in inner
    // decides whether the rest of the text can be compared as well.
    struct Case {
        const char* name;
        std::function<void(daMstFY&)> run;
        std::string location;
        long inner;
    };
    // Location texts are compared character by character, including the space before the full stop
    // that the update and insert texts have and the delete text lacks.
    const Case cases[] = {
        {"update unknown", [](daMstFY& f) { f.FyId = "F999999999"; f.UpdateRecords(); },
         "Data Acces:daFY . Function: UpdateRecodrs.", kErrNoCurrentRow},
        {"delete unknown", [](daMstFY& f) { f.FyId = "F999999999"; f.DeleteRecords(); },
         "Data Acces:daFY. Function: DeleteRecodrs.", kErrNoCurrentRow},
        {"insert duplicate", [](daMstFY& f) { f.InsertRecords(); }, "Data Acces:daFY . Function: InsertRecodrs.",
         kErrDuplicateKey},
        {"no holder", [](daMstFY& f) { f.Initial(nullptr); f.UpdateRecords(); },
         "Data Acces:daFY . Function: UpdateRecodrs.", kErrObjectNotSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from a fresh object carrying the name "changed", so a write that got
        // through despite the error would show up in the stored name.
        daMstFY fy = Year("F200708001", "changed");
        Error e = ErrorOf([&] { c.run(fy); });
        EXPECT_EQ(e.Number(), kDataAccessError);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The line break belongs to the prefix, so the location must stand alone on
        // the first line.
        EXPECT_EQ(e.Description().rfind(c.location + "\r\n", 0), 0u) << e.Description();
        // A missing row has a fixed text, so the whole description is compared. In the other cases
        // the prefix is what is checked.
        if (c.inner == kErrNoCurrentRow) {
            EXPECT_EQ(e.Description(), c.location + "\r\n" + kTextNoCurrentRecord);
        }
        EXPECT_EQ(Count("MstFY"), 1);
        EXPECT_EQ(Cell("SELECT \"FYName\" FROM \"MstFY\"", {}).AsText(), "2007-08");
    }
}

TEST_P(Writer, ClosedConnectionRaisesWithTheLocation) {
    // Here the holder exists but has no open connection, unlike the null holder in the failure
    // table. Both must end in the same number and location text.
    auto holder = std::make_shared<daCommon>();  // never opened
    daMstFY fy;
    fy.Initial(holder);
    fy.FyId = "F1";
    Error e = ErrorOf([&] { fy.InsertRecords(); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description().rfind("Data Acces:daFY . Function: InsertRecodrs.\r\n", 0), 0u);
}

TEST_P(Writer, RulesShapeTheStoredValues) {
    MakeProbe();
    // Code, Note, Qty and Day are left unset on purpose, so the insert has to apply its rules for
    // empty and zero values.
    Probe p;
    p.K1 = "A";
    p.K2 = "1";
    p.Made = "ignored at insert";
    p.Fixed = "first";
    ASSERT_TRUE(InsertRecords(System().get(), p, "probe insert"));
    // The order follows the two question marks in the query below: K1 first, then K2.
    Params key{Value("A"), Value("1")};
    auto cell = [&](const char* column) {
        return Cell(std::string("SELECT \"") + column + "\" FROM \"WriterProbe\" WHERE \"K1\" = ? AND \"K2\" = ?",
                    key);
    };
    EXPECT_EQ(cell("Code"), Value(" "));
    EXPECT_TRUE(cell("Note").IsNull());
    EXPECT_TRUE(cell("Qty").IsNull());
    EXPECT_EQ(cell("Made"), Value("db"));
    EXPECT_TRUE(cell("Day").IsNull());

    // The same object is changed and its keys are left alone, so the update finds the row just
    // inserted and every unset column except Day now gets a real value.
    p.Code = "C";
    p.Note = "n";
    p.Qty = 2.5;
    p.Made = "m";
    p.Fixed = "second";
    ASSERT_TRUE(UpdateRecords(System().get(), p, "probe update"));
    EXPECT_EQ(cell("Code"), Value("C"));
    EXPECT_EQ(cell("Note"), Value("n"));
    EXPECT_EQ(cell("Qty").AsDouble(), 2.5);
    EXPECT_EQ(cell("Made"), Value("m"));
    EXPECT_EQ(cell("Fixed"), Value("first"));  // an update never touches it
}

// A date with a time of day read into a text property comes back as
// "dd/MM/yyyy HH:mm:ss", and a row read so is written again as it was
// (a services invoice saved at 18:00, carried again by the year-end).
struct TimedProbe {
    static constexpr std::string_view kTable = "WriterTimed";
    // Note and Day name no rules and so take the defaults of daColumn. Day is a date column bound
    // to a text member, which forces a conversion in both directions.
    static std::span<const daColumn<TimedProbe>> Columns() {
        static const daColumn<TimedProbe> columns[] = {
            {"K", ColumnType::Text, &TimedProbe::K, InsertRule::Value, UpdateRule::Key},
            {"Note", ColumnType::Text, &TimedProbe::Note},
            {"Day", ColumnType::Date, &TimedProbe::Day},
        };
        return columns;
    }
    // The order matters: the test fills this struct by position, as key, note and day.
    std::string K, Note, Day;
};

TEST_P(Writer, ADateWithATimeOfDayReadBackIsWrittenAgainAsItWas) {
    Exec(*System(), "CREATE TABLE \"WriterTimed\" (\"K\" TEXT NOT NULL PRIMARY KEY, \"Note\" TEXT, \"Day\" TIMESTAMP)");
    TimedProbe p{"B", "first", "2007-04-09 18:00:00"};
    ASSERT_TRUE(InsertRecords(System().get(), p, "probe insert"));
    TimedProbe read;
    {
        // The inner block ends the recordset's life before the same connection is used for the
        // update.
        Recordset rs = System()->Connection()->OpenRecordset("SELECT * FROM \"WriterTimed\"", {},
                                                             RecordsetType::Snapshot);
        // FillFromRow takes the current row, so there has to be one before it is called.
        ASSERT_FALSE(rs.Eof());
        FillFromRow(rs, read);
    }
    // Day 9 and month 4 are both valid as either part, so a swapped order would give 4 September
    // without any error; the exact comparison catches it.
    EXPECT_EQ(read.Day, "09/04/2007 18:00:00");
    EXPECT_EQ(ReadDate(Value(read.Day)), *Date::FromParts(2007, 4, 9, 18, 0));
    read.Note = "again";
    // The object now holds the day-first text rather than the ISO text it was inserted with, so
    // this update has to parse that form and keep 18:00.
    ASSERT_TRUE(UpdateRecords(System().get(), read, "probe update"));
    EXPECT_EQ(Cell("SELECT \"Day\" FROM \"WriterTimed\"", {}).AsDate().Iso(), SqlDate::YmdHms(2007, 4, 9, 18, 0, 0).Iso());
    EXPECT_EQ(Cell("SELECT \"Note\" FROM \"WriterTimed\"", {}).AsText(), "again");
}

// Many rows at once take each row's own values under the same rules as one
// row alone, across the statements a long list is split into; a row that
// fails fails its statement, adding none of its rows.
// Null gives the fallback; anything else reads as ReadText reads it, dates
// the way the screens show them rather than as stored.
TEST(ReadTextOr, NullGivesTheFallbackAndADateReadsAsReadTextWritesIt) {
    // Null must yield the fallback even when the fallback is empty; the next line shows that
    // another fallback is passed through unchanged.
    EXPECT_EQ(ReadTextOr(Value(), ""), "");
    EXPECT_EQ(ReadTextOr(Value(), "-"), "-");
    EXPECT_EQ(ReadTextOr(Value("O'Neil"), ""), "O'Neil");
    EXPECT_EQ(ReadTextOr(Value(SqlDate::Ymd(2007, 4, 9)), ""), "09/04/2007");
    EXPECT_EQ(ReadTextOr(Value(SqlDate::Ymd(2007, 4, 9)), ""), ReadText(Value(SqlDate::Ymd(2007, 4, 9))));
}

TEST_P(Writer, ManyRowsAtOnceKeepEachRowsRules) {
    MakeProbe();
    std::vector<Probe> rows(300);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].K1 = "M";
        rows[i].K2 = std::to_string(i);
        // Even rows stay empty and odd rows are filled, so a value slipping into a neighbouring
        // row would be noticed.
        if (i % 2 == 0) continue;
        rows[i].Code = "C" + std::to_string(i);
        rows[i].Note = "n";
        // Quarters are exact in binary, so row 299 gives 74.75 and can be compared without a
        // tolerance.
        rows[i].Qty = static_cast<double>(i) / 4;
        rows[i].Day = Day(2007, 4, 1);
    }
    InsertRows(System().get(), std::span<const Probe>(rows));
    EXPECT_EQ(Count("WriterProbe"), 300);
    // The first and last rows are checked, one empty and one filled, so they lie at opposite ends
    // of the list.
    for (const char* k2 : {"0", "299"}) {
        auto cell = [&](const char* column) {
            return Cell(std::string("SELECT \"") + column + "\" FROM \"WriterProbe\" WHERE \"K2\" = ?", {Value(k2)});
        };
        const bool empty = std::string(k2) == "0";
        EXPECT_EQ(cell("Code"), Value(empty ? " " : "C299"));
        EXPECT_EQ(cell("Note").IsNull(), empty);
        // The fallback of -1 stands for Null here, since no row stores a negative quantity.
        EXPECT_EQ(cell("Qty").DoubleOr(-1), empty ? -1 : 74.75);
        EXPECT_EQ(cell("Day").IsNull(), empty);
        EXPECT_EQ(cell("Made"), Value("db"));
    }
    std::vector<Probe> again(2);
    again[0].K1 = "N";
    again[0].K2 = "1";
    // Row 5 is already stored, so the second entry collides while the first, N and 1, is new. The
    // count staying at 300 shows that the new row was not kept either.
    again[1] = rows[5];
    EXPECT_TRUE(IsDuplicateKey(ErrorOf([&] { InsertRows(System().get(), std::span<const Probe>(again)); })));
    EXPECT_EQ(Count("WriterProbe"), 300);
}

TEST_P(Writer, FullKeyAddressesOneRowOfACompositeKey) {
    MakeProbe();
    // Both rows share K1 and differ only in K2. A writer that matched on K1 alone would change or
    // delete both, and the checks on row 1 would fail.
    for (const char* k2 : {"1", "2"}) {
        Probe p;
        p.K1 = "A";
        p.K2 = k2;
        p.Code = k2;
        InsertRecords(System().get(), p, "probe insert");
    }
    Probe second;
    second.K1 = "A";
    second.K2 = "2";
    second.Code = "changed";
    UpdateRecords(System().get(), second, "probe update");
    EXPECT_EQ(Cell("SELECT \"Code\" FROM \"WriterProbe\" WHERE \"K2\" = ?", {Value("1")}), Value("1"));
    DeleteRecords(System().get(), second, "probe delete");
    EXPECT_EQ(Count("WriterProbe"), 1);
    EXPECT_EQ(Cell("SELECT \"K2\" FROM \"WriterProbe\"", {}), Value("1"));
}

// The posting table's name depends on the engine, so a class may write its
// columns into a table named at run time; the class's own table stays as it was.
TEST_P(Writer, TableNamedAtRunTimeTakesTheWritesInstead) {
    MakeProbe();
    // Creating a table from a select copies the columns but neither the primary key nor the
    // defaults. The source is empty, so the copy starts empty too.
    Exec(*System(), "CREATE TABLE \"ProbeCopy\" AS SELECT * FROM \"WriterProbe\"");
    Probe p;
    p.K1 = "A";
    p.K2 = "1";
    p.Code = "first";
    EXPECT_TRUE(InsertRecords(System().get(), "ProbeCopy", p, "copy insert"));
    p.Code = "changed";
    EXPECT_TRUE(UpdateRecords(System().get(), "ProbeCopy", p, "copy update"));
    EXPECT_EQ(Cell("SELECT \"Code\" FROM \"ProbeCopy\"", {}), Value("changed"));
    EXPECT_EQ(Count("WriterProbe"), 0);

    // Only K2 differs from the stored row, so the update must miss. The location text is the one
    // passed by the caller, followed by the missing-record text.
    Probe missing = p;
    missing.K2 = "2";
    Error e = ErrorOf([&] { UpdateRecords(System().get(), "ProbeCopy", missing, "copy update"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), std::string("copy update\r\n") + kTextNoCurrentRecord);

    EXPECT_TRUE(DeleteRecords(System().get(), "ProbeCopy", p, "copy delete"));
    EXPECT_EQ(Count("ProbeCopy"), 0);
}

TEST_P(Writer, CallersTransactionDecidesWhetherWritesStay) {
    // Year uses the System holder as well, so the inserts below run inside the transaction begun
    // here.
    auto holder = System();
    holder->BeginTrans();
    Year("F200708001").InsertRecords();
    holder->RollbackTrans();
    EXPECT_EQ(Count("MstFY"), 0);

    holder->BeginTrans();
    Year("F200708001").InsertRecords();
    daMstFY missing = Year("F000000000");
    EXPECT_ANY_THROW(missing.UpdateRecords());  // failed writes leave the caller's work in place,
    EXPECT_ANY_THROW(Year("F200708001").InsertRecords());  // an engine refusal included
    // Some engines refuse further statements in a transaction after one has failed. This insert
    // and the final count of 2 show that the transaction is still usable and that the first row
    // survived.
    Year("F200708002").InsertRecords();
    holder->CommitTrans();
    EXPECT_EQ(Count("MstFY"), 2);
}

TEST_P(Writer, OneTransactionUndoesEveryWriteWhenOneFails) {
    auto holder = System();
    // The error must leave InOneTransaction and also take the first, successful insert with it,
    // hence the count of 0.
    EXPECT_ANY_THROW(InOneTransaction(holder.get(), [&] {
        Year("F200708001").InsertRecords();
        Year("F200708001").InsertRecords();  // duplicate: the unit fails
    }));
    EXPECT_EQ(Count("MstFY"), 0);
    // Reusing the first id works only because the failed unit was undone, and the count shows that
    // a unit that succeeds is committed.
    InOneTransaction(holder.get(), [&] {
        Year("F200708001").InsertRecords();
        Year("F200708002").InsertRecords();
    });
    EXPECT_EQ(Count("MstFY"), 2);
}

// A document's id is a prefix of its lines' ids; '_', '%' and '\' in it
// match themselves on both engines, and no prefix at all deletes nothing.
TEST_P(Writer, PrefixDeletesTakeTheRowsUnderThePrefixAndNoOthers) {
    MakeProbe();
    Connection& db = *System()->Connection();
    // The ids differ in K1 alone. Several carry another character where "31_05" has its
    // underscore, so a prefix treated as a pattern would take too many rows.
    for (const char* k1 : {"31_05-01001", "31_05-01002", "31X05-01001", "31\\05-01001", "31A05-01001", "31%05-01001",
                           "21_05-01001", "3105-01001", "3105-01002", "31050-01001", "3105", "3106-01001", "3104-01001"})
        db.Execute("INSERT INTO \"WriterProbe\" (\"K1\", \"K2\") VALUES (?, '1')", {Value(std::string(k1))});
    // A document's id bounds the ids by their text as well: the range's ends
    // ("3105-" up to "3105.") take nothing the pattern does not.
    struct Case {
        const char* prefix;
        std::int64_t deleted;
    } cases[] = {{"3105-", 2}, {"3105", 2}, {"31_05", 2}, {"31\\05", 1}, {"31%05", 1}, {"31", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(DeleteRowsUnderPrefix(db, "WriterProbe", "K1", c.prefix), c.deleted);
    }
    EXPECT_ANY_THROW(DeleteRowsUnderPrefix(db, "WriterProbe", "K1", ""));
    EXPECT_EQ(Count("WriterProbe"), 1);  // 21_05-01001
}

TEST_P(Writer, GetFYIdProposesOrFindsTheYear) {
    daMstFY fy = Year("F200708001");
    fy.InsertRecords();
    // A year already stored for these dates comes back as its id with an E at the end. With no
    // such year, the prefix gets 001, as the next line shows, and nothing is inserted.
    EXPECT_EQ(fy.GetFYId("F200708", Day(2007, 4, 1), Day(2008, 3, 31)), "F200708001E");
    EXPECT_EQ(fy.GetFYId("F200809", Day(2008, 4, 1), Day(2009, 3, 31)), "F200809001");
    EXPECT_EQ(Count("MstFY"), 1);
}

// Parameterised tests run only once their suite is given its parameters, which happens here; the
// plain ReadTextOr test does not depend on it.
DA_ON_BOTH_ENGINES(Writer);

}  // namespace
}  // namespace veltrano::test
