// Sales-tax heads kept through the business objects: codes that continue
// each group's serials by number, edits and deletes of one head, and the
// collection that reads heads back with their posting accounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/accounts/boAccount.h"
#include "business/items/boSalesTax.h"
#include "business/items/boSalesTaxes.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class boSalesTaxTest : public CompanyTest {};

// Serials must be compared as numbers. As text, VAT99 sorts after VAT100, so a search for the
// highest text would offer VAT100 a second time.
TEST_P(boSalesTaxTest, NewCodesContinueTheGroupsSerialsByNumber) {
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT01"}, {"CST", 1}});
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT09"}, {"CST", 1}});
    boSalesTax tax;
    tax.Initial(Company());
    // The value 1 selects the group whose codes begin with VAT; its highest serial is 09, so the
    // next code is VAT10.
    tax.SetCST(1);
    EXPECT_EQ(tax.NewTaxCode(), "VAT10");

    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT99"}, {"CST", 1}});
    // No TaxID is set in this test, so Add draws the code itself: 99 leads to VAT100, and the
    // second call must count on from there to VAT101.
    ASSERT_TRUE(tax.Add());
    ASSERT_TRUE(tax.Add());
    EXPECT_EQ(Rows("SELECT \"TaxID\" FROM \"SalesTaxMaster\" WHERE \"TaxID\" LIKE 'VAT1%' ORDER BY \"TaxID\""),
              (Lines{"VAT100", "VAT101"}));
}

TEST_P(boSalesTaxTest, EditAndDeleteChangeTheOneHeadTheyName) {
    boSalesTax tax;
    tax.Initial(Company());
    tax.TaxID = "LST04";
    tax.SetCST(0);
    tax.Rate = 4;
    ASSERT_TRUE(tax.Add());
    tax.TaxID = "LST12";
    tax.Rate = 12.5;
    ASSERT_TRUE(tax.Add());

    tax.Rate = 13.5;
    tax.PostTxnAcc()->Account = "A0001";
    ASSERT_TRUE(tax.Edit()) << prompt.LastMessage();
    // Only the code changes, while rate and account are still those of LST12. Delete must go by
    // TaxID alone.
    tax.TaxID = "LST04";
    ASSERT_TRUE(tax.Delete());
    // The query has no condition, so the single row also proves that LST04 is gone and that the
    // edit reached LST12.
    EXPECT_EQ(Rows("SELECT \"TaxID\", \"Rate\", \"PostTxnAccCode\" FROM \"SalesTaxMaster\""),
              (Lines{"LST12|13.5|A0001"}));

    tax.TaxID = "NONE";
    EXPECT_FALSE(tax.Edit());
    EXPECT_EQ(LastModule(), "Business Object: boSalesTax. Method: Edit");
    EXPECT_FALSE(tax.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boSalesTax. Method: Delete");
}

TEST_P(boSalesTaxTest, TheCollectionReadsHeadsWithTheirAccounts) {
    StoreCategory("02", "SD", 1);
    StoreAccount("A0001", "02", "SD");
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "VAT01"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0}, {"CST", 1}, {"PostTxnAccCode", "A0001"}});
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "CST01"}, {"CST", -1}, {"Status", "N"}});
    boSalesTaxes heads;
    heads.Initial(Company());
    // A code that no head has gives false and adds nothing, as the count of 2 after the full read
    // confirms.
    EXPECT_FALSE(heads.ReadAll("NONE"));
    ASSERT_TRUE(heads.ReadAll({}));
    EXPECT_EQ(heads.Count(), 2);
    auto vat = heads.Item("VAT01");
    ASSERT_TRUE(vat);
    EXPECT_EQ(vat->PostTxnAcc()->Account, "A0001");
    EXPECT_EQ(vat->TaxGroupName(), "VAT");
    EXPECT_EQ(heads.Item("CST01")->Status, "N");
    EXPECT_TRUE(heads.ReadAll("VAT01"));  // held already: shown, kept once
    // The blank after Add is part of the module text and must stay for the comparison to hold.
    EXPECT_EQ(LastModule(), "Business Object: boSalesTaxes. Function: Add ");
    EXPECT_EQ(heads.Count(), 2);
}

DA_ON_BOTH_ENGINES(boSalesTaxTest);

}  // namespace
}  // namespace veltrano::test
