// Keys of the system tables on both engines: a second row of a key already
// held is refused for memberships and rights as for every other class; the
// key generators forward to the data-access core under their own location;
// the company-year register refuses a connection string holding a password.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/Error.h"
#include "data/system/daComp2FY.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/system/SystemRows.h"

namespace veltrano::test {
namespace {

// Each test takes a holder from System(), binds the row objects to it with Initial and then calls
// their writers or key generators directly. Failures are caught through ErrorOf and checked by the
// start of their description: a location text, a CR LF, then whatever the layer below reported.
// The location texts are compared literally, spacing and spelling included, so a changed letter in
// a writer's text fails here. Rows are counted or read back afterwards to show that a refused call
// or a proposal left the table as it was.
class SystemKeys : public DaTest {};

TEST_P(SystemKeys, SecondMembershipOrRightOfAKeyIsRefused) {
    auto holder = System();
    struct Case {
        const char* table;
        std::function<bool()> insert;
        std::string location;
    };
    auto member = MakeMember("G'01", "u'1", "A");
    auto programRight = MakeProgramRight("C'1", "G'01", "T0044", "NM", "A");
    auto yearRight = MakeYearRight("CF'0001", "G'01", "IP", "A");
    // The lambdas below hold these three objects by reference, so both inserts of a case go
    // through the same object with an unchanged key.
    member.Initial(holder), programRight.Initial(holder), yearRight.Initial(holder);
    const Case cases[] = {
        {"Group2User", [&] { return member.InsertRecords(); }, "Data Acces:daGroup2User. Function: InsertRecords."},
        {"Comp2Group2Prog", [&] { return programRight.InsertRecords(); },
         "Data Acces:daComp2Group2Prog . Function: InsertRecodrs."},
        {"Comp2FY2Group", [&] { return yearRight.InsertRecords(); },
         "Data Acces:daComp2FY2Group. Function: InsertRecords."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(c.insert());
        Error e = ErrorOf(c.insert);
        EXPECT_EQ(e.Number(), kDataAccessError);
        // rfind with position 0 matches only at the start; the text after the location may differ
        // between engines and is left open.
        EXPECT_EQ(e.Description().rfind(c.location + "\r\n", 0), 0u) << e.Description();
        EXPECT_EQ(CountRows(*holder, c.table), 1);
    }
}

TEST_P(SystemKeys, GeneratorsProposeTheNextIdAndWriteNothing) {
    auto holder = System();
    for (auto c : {MakeCompany("C200708009", "A", "A")}) c.Initial(holder), c.InsertRecords();
    for (auto g : {MakeGroup("G200709", "A", "A")}) g.Initial(holder), g.InsertRecords();
    daMstComp company;
    daComp2FY register_;
    daMstGroup group;
    company.Initial(holder), register_.Initial(holder), group.Initial(holder);
    // The highest id under the prefix is counted on with its width kept: C200708 + 009 gives 010,
    // and below G2007 + 09 gives 10. With no row yet, CF starts at 0001.
    EXPECT_EQ(company.GetCompanyId("C200708"), "C200708010");
    EXPECT_EQ(register_.GetComp2FyId("CF"), "CF0001");
    EXPECT_EQ(group.GetMaxGroupId("G2007"), "G200710");
    EXPECT_EQ(CountRows(*holder, "MstComp"), 1);

    daComp2FY orphan;  // never given a holder
    Error e = ErrorOf([&] { orphan.GetComp2FyId("CF"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description().rfind("Data Acces:daMstComp2FY. Function: GetComp2FYId.\r\nData Acces:", 0), 0u)
        << e.Description();
}

TEST_P(SystemKeys, CompanyYearRefusesAConnectionStringHoldingAPassword) {
    auto holder = System();
    auto row = MakeCompanyYear("CF0001", "C2007001", Value("F2007001"), "Provider=Veltrano.File;Data Source=/d/a.db",
                               "A", "ACC");
    row.Initial(holder);
    ASSERT_TRUE(row.InsertRecords());
    // The spellings vary in case, in blanks around the key, and in a longer key that merely ends
    // in Password.
    for (std::string secret : {"Password=s3cret", "PWD=s3cret", " pwd = s3cret", "Jet OLEDB:Database Password=x"}) {
        SCOPED_TRACE(secret);
        auto other = row;
        other.ConnectionString = "Provider=Veltrano.Server;Host=db;Database=co;User ID=acc;" + secret;
        Error update = ErrorOf([&] { other.UpdateRecords(); });
        EXPECT_EQ(update.Description().rfind("Data Acces:daComp2Fy . Function: UpdateRecodrs.\r\n", 0), 0u);
        EXPECT_EQ(update.Description().find("s3cret"), std::string::npos);
        // A key not yet held, so the insert cannot be refused as a duplicate of CF0001.
        other.comp2fyId = "CF0002";
        Error insert = ErrorOf([&] { other.InsertRecords(); });
        EXPECT_EQ(insert.Description().rfind("Data Acces:daComp2FY . Function: InsertRecodrs.\r\n", 0), 0u);
    }
    // Empty conditions select the whole table: neither a changed CF0001 nor a new CF0002 may show
    // up.
    auto rows = StoredRows<daComp2FY>(*holder, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["ConnectionString"], "Provider=Veltrano.File;Data Source=/d/a.db");
}

DA_ON_BOTH_ENGINES(SystemKeys);

}  // namespace
}  // namespace veltrano::test
