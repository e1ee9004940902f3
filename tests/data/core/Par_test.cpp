// The company parameter reader on both engines: Null text reads as empty
// text, blanks are kept, the year dates come back as "dd/MM/yyyy" text, the
// switches as truth values, and the collection is keyed by company name.
#include <gtest/gtest.h>

#include <string>

#include "common/KeyedCollection.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/system/daPar.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// The suite adds nothing to the shared fixture; it gives these cases a name of their own to be
// instantiated under, once for each engine.
class ParReader : public DaTest {};

TEST_P(ParReader, RowReadsBackWithTheWritersConventions) {
    auto& co = *Company();
    // There is no WHERE clause, so this rewrites the row the fixture already holds; on an empty
    // table it would change nothing and the count of one below would fail.
    Exec(co,
         "UPDATE \"Par\" SET \"name\" = ?, \"address1\" = ?, \"address2\" = ?, \"City\" = ?, "
         "\"financialyearfrom\" = ?, \"financialyearto\" = ?, \"POAutoNumbering\" = ?, \"PONumberStyle\" = ?, "
         "\"PONumberFormat\" = ?, \"DNReqd\" = ?, \"Gir\" = ?, \"ServiceTaxRegNo\" = ?, \"TaxDeductionAcc\" = ?",
         {"Acme Traders", Value(), " ", "Pune", SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31), true, "SO/FY/",
          "000", true, "G-1", "ST-9", "TAN-1"});
    auto pars = ReaderOn(Company()).GetPar();
    ASSERT_EQ(pars.Count(), 1u);
    // Looked up in lower case although the stored name is "Acme Traders", so the key has to match
    // without regard to case.
    const daPar& p = pars.Item("acme traders");
    EXPECT_EQ(p.CompanyName, "Acme Traders");
    EXPECT_EQ(p.address1, "");   // Null
    EXPECT_EQ(p.address2, " ");  // nothing is trimmed
    EXPECT_EQ(p.City, "Pune");
    // telex, SOAutoNumbering and DefaultItemDataSales are not set by the UPDATE, so their
    // expectations rest on what the fixture's row holds.
    EXPECT_EQ(p.telex, "");
    EXPECT_EQ(p.Financialyearfrom, "01/04/2007");
    EXPECT_EQ(p.Financialyearto, "31/03/2008");
    EXPECT_TRUE(p.POAutoNumbering);
    EXPECT_FALSE(p.SOAutoNumbering);
    EXPECT_EQ(p.PONumberStyle, "SO/FY/");
    EXPECT_EQ(p.PONumberFormat, "000");
    EXPECT_TRUE(p.DNReqd);
    EXPECT_FALSE(p.DefaultItemDataSales);
    EXPECT_EQ(p.gir, "G-1");
    EXPECT_EQ(p.ServiceTaxRegNo, "ST-9");
    EXPECT_EQ(p.ServiceTaxAssCdNo, "");  // Null
    EXPECT_EQ(p.TaxDeductionAcc, "TAN-1");
}

TEST_P(ParReader, RowsAreKeyedByCompanyName) {
    auto& co = *Company();
    auto reader = ReaderOn(Company());
    // Clears the fixture's own row so the counts start from zero. An empty table must give an
    // empty collection, not an error.
    Exec(co, "DELETE FROM \"Par\"");
    EXPECT_EQ(reader.GetPar().Count(), 0u);

    Insert(co, "Par", {{"name", "Acme"}});
    Insert(co, "Par", {{"name", "Beta"}});
    EXPECT_EQ(reader.GetPar().Count(), 2u);

    // Differs from "Acme" in case alone, so the table takes the row but the collection meets a
    // duplicate key, and the read fails as a whole instead of dropping a row.
    Insert(co, "Par", {{"name", "ACME"}});
    Error e = ErrorOf([&] { reader.GetPar(); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    // The error keeps the collection as its source, while the number and the start of the
    // description are the reader's.
    EXPECT_EQ(e.Source(), kCollectionSource);
    EXPECT_EQ(e.Description().rfind("Data Acces:daReadAll . Function: GetPar.\r\n", 0), 0u) << e.Description();
}

DA_ON_BOTH_ENGINES(ParReader);

}  // namespace
}  // namespace veltrano::test
