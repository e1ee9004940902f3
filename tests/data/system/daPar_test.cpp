// The company parameter record on both engines: one row per company
// database (a second insert refused, an update rewrites that row and refuses
// a table holding several), the stored forms (one blank for an empty
// particular, dates from their text, switches only at insert) and the columns
// the writers never touch.
#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/system/daPar.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/system/SystemRows.h"

namespace veltrano::test {
namespace {

class ParWriter : public DaTest {
protected:
    daPar Record(const std::string& name) {
        daPar p;
        p.Initial(Company());
        p.CompanyName = name;
        p.Financialyearfrom = "01/04/2007";
        p.Financialyearto = "31/03/2008";
        p.PostalAddrRange1 = "Range line 1";
        p.PostalAddrRange2 = "Range line 2";
        p.PostalAddrDivision1 = "Division line 1";
        p.PostalAddrCollectorate2 = "Collectorate line 2";
        p.DNReqd = true;
        p.GirNo = "never written";
        p.SONumberStyle = "never written";
        return p;
    }
    Row Stored() {
        auto rows = StoredRows<daPar>(*Company(), {});
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? Row{} : rows[0];
    }
    std::string Fails(const std::function<void()>& body) { return ErrorOf(body).Description(); }
};

TEST_P(ParWriter, InsertIntoAnEmptyTableStoresTheWritersForms) {
    Exec(*Company(), "DELETE FROM \"Par\"");
    daPar p = Record("O'Brien Traders");
    ASSERT_TRUE(p.InsertRecords());
    Row row = Stored();
    EXPECT_EQ(row["name"], "O'Brien Traders");
    EXPECT_EQ(row["CompanyType"], "");  // stored unchanged
    EXPECT_EQ(row["address1"], " ");
    EXPECT_EQ(row["Gir"], " ");
    EXPECT_EQ(row["TaxDeductionAcc"], " ");
    EXPECT_EQ(row["PostalAddrRange1"], "Range line 1");
    EXPECT_EQ(row["PostalAddrRange2"], "Range line 2");
    EXPECT_EQ(row["PostalAddrDivision2"], " ");
    EXPECT_EQ(row["financialyearfrom"], "2007-04-01");
    EXPECT_EQ(row["financialyearto"], "2008-03-31");
    EXPECT_EQ(row["DNReqd"], "T");
    EXPECT_EQ(row["DefaultItemDataSales"], "F");
    EXPECT_EQ(row["GirNo"], "<Null>");  // the engine's default
    EXPECT_EQ(row["SONumberStyle"], "<Null>");

    auto read = ReaderOn(Company()).GetPar();  // the reader takes the row as written
    ASSERT_EQ(read.Count(), 1u);
    EXPECT_EQ(read.Item(1).Financialyearfrom, "01/04/2007");
}

TEST_P(ParWriter, SecondRowIsRefused) {
    daPar p = Record("Another");  // the new company database brings its row
    EXPECT_EQ(Fails([&] { p.InsertRecords(); }).rfind("Data Acces:daPar . Function: InsertRecodrs.\r\n", 0), 0u);
    EXPECT_EQ(Stored()["name"], "New Company");
}

TEST_P(ParWriter, UpdateRewritesTheRowAndLeavesWhatTheScreensOwn) {
    Exec(*Company(), "UPDATE \"Par\" SET \"DefaultItemDataSales\" = ?, \"GirNo\" = ?, \"SONumberStyle\" = ?",
         {Value(true), Value("GIR-1"), Value("SO/FY/")});
    daPar p = Record("Renamed & Co");
    p.DNReqd = true;
    p.DefaultItemDataSales = false;
    ASSERT_TRUE(p.UpdateRecords());
    Row row = Stored();
    EXPECT_EQ(row["name"], "Renamed & Co");
    EXPECT_EQ(row["PostalAddrCollectorate1"], " ");
    EXPECT_EQ(row["PostalAddrCollectorate2"], "Collectorate line 2");
    EXPECT_EQ(row["DNReqd"], "F");
    EXPECT_EQ(row["DefaultItemDataSales"], "T");
    EXPECT_EQ(row["GirNo"], "GIR-1");
    EXPECT_EQ(row["SONumberStyle"], "SO/FY/");
}

TEST_P(ParWriter, UpdateAndDeleteNeedExactlyOneRow) {
    const std::string update = "Data Acces:daPar . Function: UpdateRecodrs.\r\n";
    const std::string remove = "Data Acces:daPar . Function: DeleteRecodrs.\r\n";
    daPar p = Record("Twin");
    Insert(*Company(), "Par", {{"name", "Twin"}});  // a second row, as an old database may hold
    EXPECT_EQ(Fails([&] { p.UpdateRecords(); }).rfind(update, 0), 0u);
    Insert(*Company(), "Par", {{"name", "Twin"}});
    EXPECT_EQ(Fails([&] { p.DeleteRecords(); }).rfind(remove, 0), 0u);
    EXPECT_EQ(CountRows(*Company(), "Par"), 3);
    EXPECT_EQ(StoredRows<daPar>(*Company(), {{{"name", "New Company"}}}).size(), 1u);

    Exec(*Company(), "DELETE FROM \"Par\" WHERE \"name\" = ?", {Value("Twin")});
    daPar named = Record("New Company");
    ASSERT_TRUE(named.DeleteRecords());
    EXPECT_EQ(CountRows(*Company(), "Par"), 0);
    EXPECT_EQ(Fails([&] { named.UpdateRecords(); }), update + "No current record.");
    EXPECT_EQ(Fails([&] { named.DeleteRecords(); }), remove + "No current record.");
}

DA_ON_BOTH_ENGINES(ParWriter);

}  // namespace
}  // namespace veltrano::test
