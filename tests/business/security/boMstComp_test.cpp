// Company ids: the seven-character prefix and the next three-digit serial of
// that prefix, replacing whatever CompanyId held.
#include <gtest/gtest.h>

#include <string>

#include "business/security/boMstComp.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

// Adds companies through the business object and compares the ids it hands back with those already
// stored. AddCompany reads the id from the object after Add, since that is where the drawn value
// is put.
class CompanyTest : public SecurityTest {
protected:
    std::string AddCompany(const std::string& prefix) {
        boMstComp company;
        company.Initial(System());
        company.Prefix = prefix;
        company.CompanyId = "PRESET";
        company.CompanyName = "Shree Traders";
        company.Status = "A";
        // ASSERT_TRUE cannot stand here, because it returns without a value and this method
        // returns a string.
        EXPECT_TRUE(company.Add());
        return company.CompanyId;
    }
};

TEST_P(CompanyTest, AddDrawsTheNextSerialOfItsPrefix) {
    // Serial 009 under C200809 makes that prefix go on at 010, while C200708 has no row yet and
    // starts at 001.
    CompanyRow("C200809009");
    EXPECT_EQ(AddCompany("C200708"), "C200708001");
    EXPECT_EQ(AddCompany("C200708"), "C200708002");
    EXPECT_EQ(AddCompany("C200809"), "C200809010");
    EXPECT_EQ(Column(R"(SELECT "CompanyName" FROM "MstComp" WHERE "CompanyId" = 'C200708002')"),
              std::vector<std::string>{"Shree Traders"});
}

TEST_P(CompanyTest, DeleteOfAMissingCompanyFailsVisibly) {
    boMstComp company;
    company.Initial(System());
    company.CompanyId = "C200708404";
    EXPECT_FALSE(company.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boMstComp. Method: Delete");
}

DA_ON_BOTH_ENGINES(CompanyTest);

}  // namespace
}  // namespace veltrano::test
