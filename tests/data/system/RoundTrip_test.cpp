// Every keyed class of the system database through insert, update and
// delete on both engines, with ids holding an apostrophe and a neighbour row
// that shares part of the key and must come through untouched; and the exact
// 5555 chain of an update or delete whose key no row has, writing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/Error.h"
#include "data/system/daComp2FY.h"
#include "data/system/daComp2FY2Group.h"
#include "data/system/daComp2Group2Prog.h"
#include "data/system/daGroup2User.h"
#include "data/system/daMstComp.h"
#include "data/system/daMstFY.h"
#include "data/system/daMstGroup.h"
#include "data/system/daMstProg.h"
#include "data/system/daMstUser.h"
#include "platform/db/DbErrors.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/system/SystemRows.h"

namespace veltrano::test {
namespace {

// Run drives one class through its whole life, and each test supplies only the objects, the change
// and the two location texts. The order matters: both rows are inserted and read back first, since
// those readings are what the later steps are compared with. Then come the update, the two refused
// calls on the ghost, and the delete. Expected values come from the writers' own column rules
// through SystemRows.h, so a column's rule is not restated in the tests.
class RoundTrip : public DaTest {
protected:
    // `row` and `neighbour` differ in their key only where a composite key
    // allows it; `change` rewrites every column the update may touch;
    // `ghost` has a key no row has.
    template <typename T>
    void Run(T row, T neighbour, const std::function<void(T&)>& change, T ghost, const std::string& updateText,
             const std::string& deleteText) {
        auto holder = System();
        // Pointers, so that the objects themselves are bound to the holder and not copies of them.
        for (T* o : {&row, &neighbour, &ghost}) o->Initial(holder);
        const auto rowsBefore = CountRows(*holder, T::kTable);  // MstProg comes filled
        ASSERT_TRUE(neighbour.InsertRecords());
        ASSERT_TRUE(row.InsertRecords());
        // Taken once and used for every later reading, so `change` must leave the key columns
        // alone; otherwise the lookups would miss the updated row.
        const auto key = KeyConditions(row);
        const auto neighbourKey = KeyConditions(neighbour);
        auto stored = StoredRows<T>(*holder, key);
        ASSERT_EQ(stored.size(), 1u);
        // Compares only the columns the insert supplies; those left to the engine's default are
        // not in the expected row.
        ExpectRow(stored[0], ExpectedAfterInsert(row));
        const auto neighbourRows = StoredRows<T>(*holder, neighbourKey);

        change(row);
        ASSERT_TRUE(row.UpdateRecords());
        auto updated = StoredRows<T>(*holder, key);
        ASSERT_EQ(updated.size(), 1u);
        // Key columns and columns an update never writes are expected to keep their text from
        // stored[0]; the others take the changed object's values.
        ExpectRow(updated[0], ExpectedAfterUpdate(row, stored[0]));

        // Pairs each writer with its location text; the first pair fixes the type, so both members
        // must have the same signature.
        for (auto [member, text] : {std::pair{&T::UpdateRecords, updateText}, {&T::DeleteRecords, deleteText}}) {
            Error e = ErrorOf([&] { (ghost.*member)(); });
            EXPECT_EQ(e.Number(), kDataAccessError);
            // Equality, not a prefix: the chain is exactly the location and the no-record text,
            // with no further level between them.
            EXPECT_EQ(e.Description(), text + "\r\n" + kTextNoCurrentRecord);
        }
        // Whole rows are compared, so a ghost call that reached this row in any column would show.
        EXPECT_EQ(StoredRows<T>(*holder, key), updated);

        ASSERT_TRUE(row.DeleteRecords());
        EXPECT_TRUE(StoredRows<T>(*holder, key).empty());
        // The neighbour's reading dates from before the update, so this covers the update, the
        // ghost calls and the delete together.
        EXPECT_EQ(StoredRows<T>(*holder, neighbourKey), neighbourRows);
        // Two rows in and one out: a table that began with N rows ends with N + 1.
        EXPECT_EQ(CountRows(*holder, T::kTable), rowsBefore + 1);
    }
};

TEST_P(RoundTrip, Company) {
    Run<daMstComp>(MakeCompany("C'2007001", "O'Brien & Co", "A"), MakeCompany("C'2007002", "Beta", "A"),
                   [](daMstComp& c) { c.CompanyName = "Renamed"; c.Status = "I"; }, MakeCompany("C9999999", "", ""),
                   "Data Acces:daCompany . Function: UpdateRecodrs.",
                   "Data Acces:daCompany . Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, FinancialYear) {
    // Both years carry the same name and differ in id and dates. The change empties the name; the
    // expected text passes through the same update rule as the writer, so the test does not fix
    // how an empty name is stored.
    Run<daMstFY>(MakeYear("F'2007001", "2007-2008", Day(2007, 4, 1), Day(2008, 3, 31), "A"),
                 MakeYear("F'2007002", "2007-2008", Day(2007, 1, 1), Day(2007, 12, 31), "A"),
                 [](daMstFY& f) { f.FYName = ""; f.FYToDate = Day(2008, 6, 30); f.Status = "I"; },
                 MakeYear("F999", "", {}, {}, ""), "Data Acces:daFY . Function: UpdateRecodrs.",
                 "Data Acces:daFY. Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, CompanyYear) {
    // Both rows belong to the same company, so a write that matched on the company would reach the
    // neighbour. The change also replaces the year id, which is an ordinary column here and not
    // part of the lookup.
    Run<daComp2FY>(
        MakeCompanyYear("CF'0001", "C'2007001", Value("F'2007001"), "Provider=Veltrano.File;Data Source=/d/o'b.db", "A",
                    "ACC"),
        MakeCompanyYear("CF'0002", "C'2007001", Value("F'2008001"), "Provider=Veltrano.File;Data Source=/d/b.db", "A",
                    "ACC"),
        [](daComp2FY& c) {
            c.ConnectionString = "Provider=Veltrano.Server;Host=db;Database=co;User ID=acc";
            c.DBType = "SQL";
            c.FyId = Value("F'2009001");
        },
        MakeCompanyYear("CF9999", "", Value(""), "", "", ""), "Data Acces:daComp2Fy . Function: UpdateRecodrs.",
        "Data Acces:daComp2Fy . Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, User) {
    // The neighbour's id begins with the whole of the row's id. The password typed in the change
    // must not arrive: the expected row keeps hash-1 from the first reading.
    Run<daMstUser>(MakeUser("o'neil", "Pat O'Neil", "hash-1", 99, "A"), MakeUser("o'neil2", "Other", "hash-2", 0, "A"),
                   [](daMstUser& u) {
                       u.sUserName = "P. O'Neil";
                       u.Level = 2;
                       u.Status = "I";
                       u.sPassword = "typed";  // never written by an update
                   },
                   MakeUser("nobody", "", "", 0, ""), "Data Acces:daMStUser. Function: UpdateRecords.",
                   "Data Acces:daMStUser. Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, Group) {
    // G2007'01 is a prefix of G2007'010, so a delete that matched by beginning would take the
    // neighbour too.
    Run<daMstGroup>(MakeGroup("G2007'01", "Clerks'", "A"), MakeGroup("G2007'010", "Clerks 10", "A"),
                    [](daMstGroup& g) { g.GroupName = "Senior clerks"; g.Status = "I"; }, MakeGroup("G9999", "", ""),
                    "Data Acces:daMStGroup. Function: UpdateRecords.",
                    "Data Acces:daMStGroup. Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, Program) {
    Run<daMstProg>(MakeProgram("T'0044", "Sales Invoice", "A"), MakeProgram("T'0045", "Receipt", "A"),
                   [](daMstProg& p) { p.ProgramName = "Invoice"; p.Status = "I"; }, MakeProgram("X9999", "", ""),
                   "Data Acces:daMStProg. Function: UpdateRecords.",
                   "Data Acces:daMStProg. Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, Membership) {
    // All three objects share the group and differ in the user alone. A writer that matched on the
    // group only would change the neighbour, and would find rows for the ghost instead of failing.
    Run<daGroup2User>(MakeMember("G'01", "u'1", "A"), MakeMember("G'01", "u'2", "A"), [](daGroup2User& m) { m.Status = "I"; },
                      MakeMember("G'01", "u'3", ""), "Data Acces:daGroup2User. Function: UpdateRecords.",
                      "Data Acces:daGroup2User. Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, ProgramRight) {
    // The neighbour differs from the row only in the program and the ghost only in the group, so
    // leaving either column out of the condition makes the test fail.
    Run<daComp2Group2Prog>(MakeProgramRight("C'1", "G'01", "T'0044", "NMDIPE", "A"),
                           MakeProgramRight("C'1", "G'01", "T'0045", "NM", "A"),
                           [](daComp2Group2Prog& r) { r.Permission = "IP"; },
                           MakeProgramRight("C'1", "G'02", "T'0044", "", ""),
                           "Data Acces:daComp2Group2Prog. Function: UpdateRecodrs.",
                           "Data Acces:daComp2Group2Prog . Function: DeleteRecodrs.");
}

TEST_P(RoundTrip, YearRight) {
    // The neighbour shares the company-year and the ghost shares the group, which tests each half
    // of the key. The change clears the letters, so an empty permission has to be written and not
    // skipped.
    Run<daComp2FY2Group>(MakeYearRight("CF'0001", "G'01", "NMDIPE", "A"), MakeYearRight("CF'0001", "G'02", "I", "A"),
                         [](daComp2FY2Group& r) { r.Permission = ""; }, MakeYearRight("CF'0002", "G'01", "", ""),
                         "Data Acces:daComp2FY2Group. Function: UpdateRecords.",
                         "Data Acces:daComp2FY2Group. Function: DeleteRecodrs.");
}

DA_ON_BOTH_ENGINES(RoundTrip);

}  // namespace
}  // namespace veltrano::test
