// The parameter seeding of a new company: the name and the two year dates go
// into Par's only row and nothing else changes; no row, several rows or a
// date that is none write nothing.
#include <gtest/gtest.h>

#include "app/shell/clsParameter.h"
#include "platform/db/DbErrors.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// The calendar day a date column holds (the server hands back a time of 00:00).
class ParameterSeeding : public DaTest {
protected:
    Connection& Db() { return *Company()->Connection(); }
    clsParameter Seed(const char* from = "01/04/2007", const char* to = "31/03/2008") {
        clsParameter p(Db());
        p.CompanyName = "Acme Traders";
        p.FYFromDate = from;
        p.FYToDate = to;
        return p;
    }
    std::int64_t Rows(const char* name) {
        return Db().Scalar("SELECT COUNT(*) FROM \"Par\" WHERE \"name\" = ?", {name}).AsInt();
    }
};

TEST_P(ParameterSeeding, EditWritesNameAndYearIntoTheOneRow) {
    Exec(*Company(), "UPDATE \"Par\" SET \"City\" = 'Pune'");
    clsParameter p = Seed();
    EXPECT_FALSE(p.Add());
    EXPECT_FALSE(p.Delete());
    ASSERT_TRUE(p.Edit());
    Recordset rs = Db().Query("SELECT * FROM \"Par\"");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["name"].AsText(), "Acme Traders");
    EXPECT_EQ(IsoDay(rs["financialyearfrom"]), SqlDate::Ymd(2007, 4, 1).Iso());
    EXPECT_EQ(IsoDay(rs["financialyearto"]), SqlDate::Ymd(2008, 3, 31).Iso());
    EXPECT_EQ(rs["City"].AsText(), "Pune");
}

TEST_P(ParameterSeeding, NoRowSeveralRowsOrNoDateWriteNothing) {
    Error e = ErrorOf([&] { Seed("", "31/03/2008").Edit(); });
    EXPECT_EQ(e.Number(), kErrTypeMismatch);
    EXPECT_EQ(Rows("Acme Traders"), 0);

    Exec(*Company(), "INSERT INTO \"Par\" (\"name\") VALUES ('Second')");
    EXPECT_NE(ErrorOf([&] { Seed().Edit(); }).Number(), 0);
    EXPECT_EQ(Rows("Acme Traders"), 0);

    Exec(*Company(), "DELETE FROM \"Par\"");
    EXPECT_EQ(ErrorOf([&] { Seed().Edit(); }).Number(), kErrNoCurrentRow);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"Par\"").AsInt(), 0);
}

DA_ON_BOTH_ENGINES(ParameterSeeding);

}  // namespace
}  // namespace veltrano::test
