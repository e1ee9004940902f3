// The company parameter record: a loaded record written back keeps every
// registration, Edit renames the one row and leaves the switches, GIR number
// and numbering settings as they were, and the collection's read and keys.
#include "business/company/boPar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/company/boPars.h"
#include "common/KeyedCollection.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class boParTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        Exec(*Company(),
             "UPDATE \"Par\" SET \"name\" = 'Acme', \"Gir\" = 'G-1', \"ServiceTaxRegNo\" = 'ST-9', "
             "\"ServiceTaxAssCdNo\" = 'AC-2', \"TaxDeductionAcc\" = 'TAN-1', \"GirNo\" = 'GN-5', "
             "\"PONumberStyle\" = 'PO/', \"DNReqd\" = ?",
             {true});
    }
    Lines Stored() {
        return Rows("SELECT \"name\", \"address1\", \"Gir\", \"ServiceTaxRegNo\", \"ServiceTaxAssCdNo\", "
                    "\"TaxDeductionAcc\", \"GirNo\", \"PONumberStyle\" FROM \"Par\"");
    }
};

TEST_P(boParTest, ALoadedRecordWrittenBackKeepsEverythingAndIsRenamed) {
    boPars pars;
    pars.Initial(Company());
    ASSERT_TRUE(pars.ReadAll());
    auto par = pars.Item("ACME");
    EXPECT_TRUE(par->DNReqd);
    EXPECT_EQ(par->PONumberStyle, "PO/");
    par->Initial(Company());
    par->CompanyName = "Acme Ltd";
    par->Address1 = "";
    par->DNReqd = false;  // the switches are not Edit's
    par->GirNo = "other";
    ASSERT_TRUE(par->Edit());
    EXPECT_EQ(Stored(), Lines{"Acme Ltd| |G-1|ST-9|AC-2|TAN-1|GN-5|PO/"});
    boPars again;
    again.Initial(Company());
    ASSERT_TRUE(again.ReadAll());
    EXPECT_TRUE(again.Item("Acme Ltd")->DNReqd);
    EXPECT_EQ(Boxes(), 0u);

    // A second read meets the name it holds: shown with ReadAll's text.
    EXPECT_FALSE(again.ReadAll());
    EXPECT_EQ(LastModule(), "Business Object: boPars. Method: ReadAll");
    EXPECT_EQ(again.Count(), 1);
    EXPECT_EQ(ErrorOf([&] { again.Item("Other"); }).Number(), kErrKeyNotFound);
}

TEST_P(boParTest, AddDeleteAndTheirFailures) {
    boPar par;
    par.Initial(Company());
    par.CompanyName = "Beta";
    EXPECT_FALSE(par.Add());  // the database holds its one row
    EXPECT_EQ(LastModule(), "Business Object: boPar. Method: ADD");
    EXPECT_FALSE(par.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boPar. Method: Delete");

    par.CompanyName = "Acme";
    ASSERT_TRUE(par.Delete());
    boPars none;
    none.Initial(Company());
    EXPECT_FALSE(none.ReadAll());
    EXPECT_FALSE(par.Edit());
    EXPECT_EQ(LastModule(), "Business Object: boPar. Method: EDIT");

    par.CompanyType = "PRO";
    ASSERT_TRUE(par.Add());
    EXPECT_EQ(Rows("SELECT \"name\", \"CompanyType\", \"address1\", \"GirNo\" FROM \"Par\""),
              Lines{"Acme|PRO| |<null>"});
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"Par\" WHERE \"DNReqd\" = ?", {false}), "1");
}

DA_ON_BOTH_ENGINES(boParTest);

}  // namespace
}  // namespace veltrano::test
