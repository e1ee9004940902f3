// Program rights: the road by company and group (the security manager) and
// the road by user (the rights check, which ignores the group criterion),
// keys of company, group and program run together, and one-row writes.
#include <gtest/gtest.h>

#include "business/security/boComp2Group2Prog.h"
#include "business/security/boComp2Group2Progs.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstGroup.h"
#include "business/security/boMstProg.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

// Reads program rights in bulk through the list object, then writes a single row through the item
// object. The reading test needs SetUpRows first, which gives two groups rights in one company but
// makes the user a member of only one. The writing test starts from an empty rights table and
// takes one object through Add, Edit and Delete, checking the stored letters by plain SQL.
class ProgramRightsTest : public SecurityTest {
protected:
    void SetUpRows() {
        UserRow("RAVI");
        GroupRow("G200701");
        GroupRow("G200702");
        MemberRow("G200701", "RAVI");
        CompanyRow("C200708001");
        ProgramRightsRow("C200708001", "G200701", "T0003", "NMDIPE");
        ProgramRightsRow("C200708001", "G200701", "T0004", "I");
        ProgramRightsRow("C200708001", "G200702", "T0003", "P");
    }
};

TEST_P(ProgramRightsTest, ReadChoosesItsRoadByTheUser) {
    SetUpRows();
    boComp2Group2Progs byGroup;
    byGroup.Initial(System());
    // The user argument holds only spaces and counts as blank, so company and group select the
    // rows.
    ASSERT_TRUE(byGroup.ReadAll("C200708001", "G200701", "", "  "));
    EXPECT_EQ(byGroup.Count(), 2);
    auto row = byGroup.Item("C200708001G200701T0003");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Permission, "NMDIPE");
    // SetUpRows stores no program, so the name of T0003 has to be there without its help.
    EXPECT_EQ(row->ProgId()->ProgramName, "Cash/Bank Receipt");
    EXPECT_EQ(row->CompanyId()->CompanyName, "Company");

    boComp2Group2Progs byUser;
    byUser.Initial(System());
    // RAVI belongs to G200701 only. Its two rows narrow to one by T0003, and the G200702 passed
    // here neither adds a row nor removes one.
    ASSERT_TRUE(byUser.ReadAll("C200708001", "G200702", "T0003", "RAVI"));
    ASSERT_EQ(byUser.Count(), 1) << "the group criterion is not used with a user";
    EXPECT_NE(byUser.Item("C200708001G200701T0003"), nullptr);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(ProgramRightsTest, WritesAddressOneRowByItsThreeIds) {
    boComp2Group2Prog rights;
    rights.Initial(System());
    rights.CompanyId()->CompanyId = "C200708001";
    rights.GroupId()->GroupId = "G200701";
    rights.ProgId()->ProgId = "T0003";
    rights.Permission = "NI";
    rights.Status = "A";
    ASSERT_TRUE(rights.Add());
    rights.Permission = "NMI";
    ASSERT_TRUE(rights.Edit());
    // A single value also proves that Edit changed the row instead of adding a second.
    EXPECT_EQ(Column(R"(SELECT "Permission" FROM "Comp2Group2Prog")"), std::vector<std::string>{"NMI"});
    ASSERT_TRUE(rights.Delete());
    // The object still holds its three ids after Delete, but no row answers to them.
    EXPECT_FALSE(rights.Edit());
    EXPECT_EQ(LastModule(), "Business Object: boComp2Group2Prog. Method: Edit");
}

DA_ON_BOTH_ENGINES(ProgramRightsTest);

}  // namespace
}  // namespace veltrano::test
