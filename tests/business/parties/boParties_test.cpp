// Parties read in full: list entries, ledger account and linked parties come
// with each party; links that name nothing stay empty without a message; a
// party reached again through its own links ends the read in a code-only
// link; the filters of code, name and type.
#include "business/parties/boParties.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

class boPartiesTest : public CompanyTest {
protected:
    boParties parties;

    void SetUp() override {
        CompanyTest::SetUp();
        parties.Initial(Company());
    }
    void StoreParty(const std::string& code, const std::string& type, std::initializer_list<Cell> more = {}) {
        Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", "Party " + code}, {"PartyType", type}});
        for (const auto& [column, value] : more) {
            Exec(*Company(),
                 "UPDATE \"PartyMaster\" SET " + Dialect::QuoteIdentifier(column) + " = ? WHERE \"PartyCode\" = ?",
                 {value, code});
        }
    }
};

TEST_P(boPartiesTest, LinkedPartiesAreReadInFullAndALoopEndsInACodeOnlyLink) {
    StoreParty("SP0001", "SP", {{"SalesManCode", "SM0001"}, {"BrokerCode", "SP0001"}});
    StoreParty("SM0001", "SM", {{"Bank", "SP0001"}, {"Transporter", "TR0009"}});
    ASSERT_TRUE(parties.ReadAll("SP0001"));
    auto sp = parties.Item("sp0001");
    ASSERT_TRUE(sp);
    auto salesman = sp->SalesMan();
    EXPECT_EQ(salesman->PartyName, "Party SM0001");
    EXPECT_EQ(salesman->Bank()->PartyCode, "SP0001");
    EXPECT_EQ(salesman->Bank()->PartyName, "");  // the code alone
    EXPECT_EQ(sp->Broker()->PartyCode, "SP0001");
    EXPECT_EQ(sp->Broker()->PartyName, "");
    EXPECT_EQ(salesman->Transporter()->PartyCode, "");  // names no party
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boPartiesTest, ListEntriesAndTheAccountComeWithTheParty) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
    StoreAccount("SD1", "CL", "SD", 0, false, 250);
    StoreParty("BY0001", "BY", {{"City", 7}, {"State", 99}, {"AccountCode", "SD1"}});
    StoreParty("BY0002", "BY", {{"Country", 7}, {"AccountCode", "NOSUCH"}});
    ASSERT_TRUE(parties.ReadAll(""));
    EXPECT_EQ(parties.Count(), 2);
    auto first = parties.Item("BY0001");
    EXPECT_EQ(first->City()->AttributeValue, "Pune");
    EXPECT_EQ(first->State()->AttributeNo, 0);  // 99 names no entry
    EXPECT_DOUBLE_EQ(first->accountcode()->Closingbal, 250);
    EXPECT_EQ(parties.Item("BY0002")->Country()->AttributeType, "CI");
    EXPECT_EQ(parties.Item("BY0002")->accountcode()->Account, "");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boPartiesTest, ReadAllFiltersByNameAndTypeOnlyTogether) {
    StoreParty("BY0001", "BY");
    StoreParty("BY0002", "BY");
    StoreParty("SP0001", "SP");
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"PartyName\" = 'Patel'");  // equal names read in full

    EXPECT_TRUE(parties.ReadAll("", "Patel", "SP"));
    EXPECT_EQ(parties.Count(), 1);
    boParties byName;
    byName.Initial(Company());
    EXPECT_TRUE(byName.ReadAll("", "Patel"));  // a name without a type is dropped
    EXPECT_EQ(byName.Count(), 3);
    EXPECT_EQ(Boxes(), 0u);

    EXPECT_FALSE(parties.ReadAll("NOSUCH"));
    EXPECT_TRUE(parties.ReadAll("SP0001", "Other"));  // the code alone filters
    EXPECT_EQ(parties.Count(), 1);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastModule(), "Business Object: boParties. Function: Add");
    EXPECT_EQ(parties.Item("NOSUCH"), nullptr);
    EXPECT_EQ(LastModule(), "Business Object: boParties. Property: Get Item");
}

DA_ON_BOTH_ENGINES(boPartiesTest);

}  // namespace
}  // namespace veltrano::test
