// Parties: the code after the largest numeric serial of the kind, link keys
// written as the row's columns, the party's own ledger account with its
// customer record in the same save (and no party row when that fails), and
// rewrites that require the change counter.
#include "business/parties/boParty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/parties/boParties.h"
#include "data/core/ChangeCounter.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Parties come either from NewParty, which is saved through Add, or from StoreParty, which writes
// the row directly and leaves code numbering out of it.
class boPartyTest : public CompanyTest {
protected:
    std::shared_ptr<boParty> NewParty(const std::string& type, const std::string& name) {
        auto p = std::make_shared<boParty>();
        p->Initial(Company());
        p->PartyType = type;
        p->PartyName = name;
        return p;
    }
    void StoreParty(const std::string& code, const std::string& type) {
        Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", "Party " + code}, {"PartyType", type}});
    }
    // Returns null when no party has the code. The list is local, but the shared pointer keeps the
    // party alive after it is gone, and Initial gives the party the company it needs for later
    // writes.
    std::shared_ptr<boParty> Load(const std::string& code) {
        boParties parties;
        parties.Initial(Company());
        if (!parties.ReadAll(code)) return nullptr;
        auto p = parties.Item(code);
        p->Initial(Company());
        return p;
    }
};

TEST_P(boPartyTest, AddNumbersAfterTheLargestSerialOfItsKind) {
    for (int n = 1; n <= 7; ++n) StoreParty("SP000" + std::to_string(n), "SP");
    StoreParty("TR0012", "TR");
    struct Case {
        const char* type;
        const char* code;
    };
    // The cases build on each other: SP0009 is right only because the first Add really stored
    // SP0008. GD has no rows and starts at 0001. A party without a kind counts over all kinds, so
    // TR0012 leads to 13, with no letters in front.
    for (const Case c : {Case{"SP", "SP0008"}, Case{"SP", "SP0009"}, Case{"GD", "GD0001"}, Case{"", "0013"}}) {
        SCOPED_TRACE(c.code);
        auto p = NewParty(c.type, "New");
        // A code set by the caller is not kept; Add replaces it with the next serial.
        p->PartyCode = "XYZ";
        ASSERT_TRUE(p->Add());
        EXPECT_EQ(p->PartyCode, c.code);
    }
    // No link set: 0 for the list entries, a blank for the party codes.
    EXPECT_EQ(Rows("SELECT \"City\", \"CustomerCategory\", \"Bank\", \"SalesManCode\", \"AccountCode\" FROM "
                   "\"PartyMaster\" WHERE \"PartyCode\" = 'GD0001'"),
              Lines{"0|0| | |"});
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boPartyTest, AccountAddOpensTheAccountWithTheCustomerRecordInTheSameSave) {
    // The last account number in this category is 14, so the account opened below becomes SC15 and
    // the stored number moves to 15.
    StoreCategory("LB", "SC", 14, 2);
    auto p = NewParty("SP", "Patel Traders");
    p->AccountAdd = true;
    p->Address1 = "1 Main Rd";
    p->contactperson = "R. Patel";
    p->ContactMobile = "98200";
    p->CERegNo = "CE-1";
    p->CERange = "Range 4";  // not the record's Range
    p->STNo = "ST-9";        // not copied either
    p->City()->AttributeNo = 7;
    p->Bank()->PartyCode = "BK0001";
    // This is the party's own account object. Changes made here go into the save, and the code
    // drawn during the save can be read back from it.
    const auto account = p->accountcode();
    account->Category = "LB";
    account->Subcategory()->Subcategory = "SC";
    account->Accounttitle = "Patel Traders";
    ASSERT_TRUE(p->Add());

    EXPECT_EQ(account->Account, "SC15");
    // The save sets type 3 on the object in memory only; the category row keeps the 2 it was
    // stored with.
    EXPECT_EQ(account->Subcategory()->AccountType, 3);
    EXPECT_EQ(One("SELECT \"Accounttype\" FROM \"CategoryMaster\""), "2");  // the stored row keeps its type
    EXPECT_EQ(One("SELECT \"Lastaccountno\" FROM \"CategoryMaster\""), "15");
    EXPECT_EQ(Rows("SELECT \"Accountcode\", \"Accounttitle\" FROM \"AccountMaster\""), Lines{"SC15|Patel Traders"});
    EXPECT_EQ(Rows("SELECT \"accountcode\", \"address1\", \"contactperson\", \"mobile\", \"CentExciseReg\", "
                   "\"Range\", \"SalesTaxReg\", \"City\" FROM \"CustomerMaster\""),
              Lines{"SC15|1 Main Rd|R. Patel|98200|CE-1| | |7"});
    // The party row already carries SC15, so the account has to be opened before that row is
    // written.
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"AccountCode\", \"City\", \"Bank\" FROM \"PartyMaster\""),
              Lines{"SP0001|SC15|7|BK0001"});
    EXPECT_TRUE(p->AccountAdd);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boPartyTest, AFailingAccountStopsTheSaveBeforeThePartyRow) {
    auto p = NewParty("SP", "Patel Traders");
    p->AccountAdd = true;
    p->accountcode()->Category = "LB";
    p->accountcode()->Subcategory()->Subcategory = "SC";  // no such row
    EXPECT_FALSE(p->Add());
    // One failure shows one box, raised by the account; the party adds none of its own. No
    // rollback precedes the count below, so the party row was never written.
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastModule(), "Business Object: boAccount. Method: ADD");
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"PartyMaster\""), "0");
}

TEST_P(boPartyTest, EditRewritesTheLoadedPartyOnlyIfUnchangedSinceLoaded) {
    StoreParty("BK0001", "BK");
    StoreParty("BY0001", "BY");
    // Both copies are loaded before the first edit and hold the same counter. That edit raises
    // ChangeCount to 1, which leaves the second copy behind, and its edit must fail without
    // touching AUTH-1.
    auto first = Load("BY0001");
    auto second = Load("BY0001");
    ASSERT_TRUE(first && second);
    first->STAuthNo = "AUTH-1";
    first->SetBank(Load("BK0001"));
    ASSERT_TRUE(first->Edit());
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"STAuthNo\", \"Bank\", \"ChangeCount\" FROM \"PartyMaster\" WHERE "
                   "\"PartyCode\" = 'BY0001'"),
              Lines{"BY0001|AUTH-1|BK0001|1"});

    second->STAuthNo = "AUTH-2";
    EXPECT_FALSE(second->Edit());
    EXPECT_NE(prompt.LastMessage().find(kTextChangedSinceDisplay), std::string::npos);
    EXPECT_EQ(LastModule(), "Business Object: boParty. Method: Edit");
    EXPECT_EQ(One("SELECT \"STAuthNo\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'BY0001'"), "AUTH-1");

    // The copy that made the edit can delete without being loaded again, so its counter moved
    // along with the row. The second Delete finds no row and fails.
    ASSERT_TRUE(first->Delete());
    EXPECT_FALSE(first->Delete());
    EXPECT_EQ(LastModule(), "Business Object: boParty. Method: Delete");
    EXPECT_EQ(PartyTypeCode(ptcSupplier), "SP");
    EXPECT_EQ(PartyTypeCode(ptcSalesMan), "SM");
    // A number that stands for no kind gives an empty code and no error.
    EXPECT_EQ(PartyTypeCode(11), "");
}

DA_ON_BOTH_ENGINES(boPartyTest);

}  // namespace
}  // namespace veltrano::test
