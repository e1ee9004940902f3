// Sales-tax codes and excise tariffs as the new-company wizard adds them:
// codes made per group continuing from the stored ones, fractions kept, the
// posting account Null when blank, tariffs numbered across the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/items/boExcise.h"
#include "business/items/boSalesTax.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class boTaxMastersTest : public CompanyTest {};

TEST_P(boTaxMastersTest, SalesTaxCodesFollowEachGroupsHighestSerial) {
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT09"}, {"SalesTax", "Old"}, {"CST", 1}});
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VATX"}, {"SalesTax", "Typed"}, {"CST", 1}});
    boSalesTax tax;
    tax.Initial(Company());
    tax.Status = "Y";
    tax.PostTxn = " N ";
    tax.PostTxnAcc()->Account = " ";
    struct Case {
        int group;
        const char* name;
        double rate;
    };
    for (const Case& c : {Case{1, " VAT 12.5 ", 12.5}, Case{1, "VAT 4", 4}, Case{-1, "CST", 2}, Case{-1, "Odd", 1}}) {
        tax.SetCST(c.group);
        tax.SalesTax = c.name;
        tax.Rate = c.rate;
        ASSERT_TRUE(tax.Add()) << c.name;
        EXPECT_EQ(tax.TaxID, "");  // the made code is not kept
    }
    EXPECT_EQ(Rows("SELECT \"TaxID\", \"SalesTax\", \"Rate\", \"CST\", \"PostTxn\", "
                   "CASE WHEN \"PostTxnAccCode\" IS NULL THEN 'null' ELSE 'set' END FROM \"SalesTaxMaster\" "
                   "WHERE \"SalesTax\" <> 'Old' AND \"SalesTax\" <> 'Typed' ORDER BY \"TaxID\""),
              (Lines{"CST01|CST|2|-1|N|null", "CST02|Odd|1|-1|N|null", "VAT10| VAT 12.5 |12.5|1|N|null",
                     "VAT11|VAT 4|4|1|N|null"}));

    tax.TaxID = "VAT10";  // a given code is used as it is: already held
    EXPECT_FALSE(tax.Add());
    EXPECT_EQ(LastModule(), "Business Object: boSaleTax. Method: ADD");

    // A number outside the groups leaves no group: no code under the group
    // set before it, and none without a prefix.
    tax.TaxID.clear();
    tax.SetCST(7);
    EXPECT_EQ(tax.TaxGroupName(), "");
    EXPECT_FALSE(tax.Add());
    EXPECT_EQ(tax.NewTaxCode(), "");
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"SalesTaxMaster\" WHERE \"CST\" = 7"), "0");
}

TEST_P(boTaxMastersTest, ACodeWithNoGroupEverSetIsRefused) {
    boSalesTax tax;
    tax.Initial(Company());
    tax.SetCST(9);
    EXPECT_FALSE(tax.Add());
    EXPECT_EQ(LastModule(), "Business Object: boSaleTax. Method: ADD");
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"SalesTaxMaster\""), "0");
}

TEST_P(boTaxMastersTest, ExciseTariffsContinueTheNumbersAndKeepFractions) {
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 7}, {"ExTariffHeading", "8517"}});
    boExcise tariff;
    tariff.Initial(Company());
    tariff.ExTariffHeading = "8471";
    tariff.ExDutyPercent = 16.32;
    tariff.ExDutyEduCess = 2;
    ASSERT_TRUE(tariff.Add());
    EXPECT_EQ(tariff.ExciseID, 8);
    tariff.ExTariffHeading = "8473";
    tariff.ExTariffDesc = "Parts";
    tariff.ExDutyPercent = 12.5;
    ASSERT_TRUE(tariff.Add());
    EXPECT_EQ(Rows("SELECT \"ExciseId\", \"ExTariffHeading\", \"ExTariffDesc\", \"ExDutyPercent\", \"ExDutyEduCess\", "
                   "\"SHEduCessPercent\" FROM \"ExciseMaster\" WHERE \"ExciseId\" > 7 ORDER BY 1"),
              (Lines{"8|8471|8471|16.32|2|0", "9|8473|Parts|12.5|2|0"}));

    tariff.ExTariffHeading = std::string(51, 'x');  // wider than the column
    EXPECT_FALSE(tariff.Add());
    EXPECT_EQ(LastModule(), "Business Object: boExcise.Method: ADD");
}

DA_ON_BOTH_ENGINES(boTaxMastersTest);

}  // namespace
}  // namespace veltrano::test
