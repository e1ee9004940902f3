// The saves of the capital, fixed-asset and expense steps on both engines:
// the codes each sub-category draws, the loan's rate in the one customer
// record of its account, and a refusal or error rolling the whole step back
// with both messages shown.
#include "wizard/WizardAccounts.h"

#include <fstream>

#include "common/Error.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/AccountListRules.h"
#include "wizard/CapitalRules.h"

namespace veltrano::test {
namespace {

using wizard::ListedAccount;

class WizardAccountsTest : public WizardTest {
protected:
    Lines Customers(daCommon& company) {
        return RowsOn(company, "SELECT \"accountcode\", \"InterestRate\" FROM \"CustomerMaster\" ORDER BY 1", {});
    }
};

TEST_P(WizardAccountsTest, CapitalStepMakesEachAccountWithItsCodeAndTheLoanItsRate) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    const wizard::CapitalLayout layout = wizard::CapitalLayoutOf("PAR");
    wizard::CapitalEntries entries{"200000", {{"Ram", 25, 50000}, {"Shyam", 25, 50000}}, {{"Ram Loan", 12.3, 100000}},
                                   {{"Ram Current", 0, 5000}}};
    ASSERT_FALSE(wizard::ValidateCapital(layout, entries));
    ASSERT_TRUE(wizard::SaveStep(step.gCompanyCommon,
                                 [&] { return wizard::CreateCapitalAccounts(step.gCompanyCommon, layout, entries); }));
    EXPECT_EQ(Accounts(*step.gCompanyCommon), (Lines{"CL1|Ram Loan|100000.00|Cr", "CP1|Partner`s Capital|0.00|Dr",
                                                 "CP2|Ram|50000.00|Cr", "CP3|Shyam|50000.00|Cr",
                                                 "CU1|Ram Current|5000.00|Cr"}));
    // One record for the loan, made by the account's save and holding the
    // rate as typed (not the single-precision 12.3000001907349).
    EXPECT_EQ(Customers(*step.gCompanyCommon), (Lines{"CL1|12.3"}));
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT \"Subcategorycode\", \"Lastaccountno\" FROM \"CategoryMaster\" "
                     "WHERE \"Subcategorycode\" IN ('CP', 'CL', 'CU') ORDER BY 1",
                     {}),
              (Lines{"CL|1", "CP|3", "CU|1"}));
    EXPECT_EQ(Boxes(), 0u);

    // An account without a customer record gets a new one.
    step.gCompanyCommon->BeginTrans();
    EXPECT_TRUE(wizard::UpdateCustomerMaster(step.gCompanyCommon, "CP2", 8.1));
    step.gCompanyCommon->CommitTrans();
    EXPECT_EQ(Customers(*step.gCompanyCommon), (Lines{"CL1|12.3", "CP2|8.1"}));
}

TEST_P(WizardAccountsTest, ListStepsMakeTickedRowsOnlyInTheirSubCategories) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    const std::vector<ListedAccount> assets{{false, "Land", 500, false}, {true, "Computers", 25000, false},
                                            {true, "Vehicles", 0, false}};
    ASSERT_TRUE(wizard::SaveStep(step.gCompanyCommon, [&] { return wizard::CreateFixedAssets(step.gCompanyCommon, assets); }));
    const std::vector<ListedAccount> expenses{{true, "Rent", 0, true}, {true, "Wages", 0, false},
                                              {false, "Audit", 0, true}, {true, "Freight", 0, true}};
    ASSERT_TRUE(wizard::SaveStep(step.gCompanyCommon, [&] { return wizard::CreateExpenses(step.gCompanyCommon, expenses); }));
    EXPECT_EQ(Accounts(*step.gCompanyCommon), (Lines{"EX1|Wages|0.00|Dr", "FA1|Computers|25000.00|Dr",
                                                 "FA2|Vehicles|0.00|Dr", "TS1|Rent|0.00|Dr", "TS2|Freight|0.00|Dr"}));
}

TEST_P(WizardAccountsTest, RefusalOrErrorRollsTheWholeStepBack) {
    // A category template without the taxable expenses' sub-category.
    std::ifstream installed(std::string(VELTRANO_TEMPLATES_DIR) + "/Partner_ship.csv");
    std::string text, line;
    while (std::getline(installed, line)) {
        if (line.rfind("PL,", 0) != 0 || line.find(",TS,") == std::string::npos) text += line + "\n";
    }
    auto step = MadeCompany(TemplatesWith(text));
    ASSERT_TRUE(step.gCompanyCommon);
    const std::vector<ListedAccount> expenses{{true, "Wages", 0, false}, {true, "Rent", 0, true}};
    EXPECT_FALSE(wizard::SaveStep(step.gCompanyCommon, [&] { return wizard::CreateExpenses(step.gCompanyCommon, expenses); }));
    // The account object's own box, then the step's message.
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_NE(prompt.Entries()[0].text.find("boAccount"), std::string::npos) << prompt.Entries()[0].text;
    EXPECT_EQ(prompt.LastMessage(), "Error in adding records into AccountMaster");
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());
    EXPECT_FALSE(step.gCompanyCommon->InTransaction());

    prompt.Clear();
    EXPECT_FALSE(wizard::SaveStep(step.gCompanyCommon, [&]() -> bool {
        wizard::CreateNewAccount(step.gCompanyCommon, {"AS", "FA", "Computers", 1, false});
        throw Error(3021, "test", "the disk is full");
    }));
    EXPECT_EQ(prompt.LastMessage(), "the disk is full");
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());
    // A step with its own lead puts it before the description.
    EXPECT_FALSE(wizard::SaveStep(
        step.gCompanyCommon, []() -> bool { throw Error(3021, "test", "the disk is full"); },
        "Error in Creating Item Master. \n"));
    EXPECT_EQ(prompt.LastMessage(), "Error in Creating Item Master. \nthe disk is full");
    // A customer record that cannot be read (here the connection is shut)
    // is told in the loan step's words.
    step.gCompanyCommon->CloseConnection();
    EXPECT_FALSE(wizard::UpdateCustomerMaster(step.gCompanyCommon, "CL1", 12.5));
    EXPECT_EQ(prompt.LastMessage(), "Error in create Customer");
    step.gCompanyCommon->OpenConnection();
    // The counter the failed add drew went back with it.
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT \"Lastaccountno\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'FA'", {}),
              (Lines{"0"}));
}

DA_ON_BOTH_ENGINES(WizardAccountsTest);

}  // namespace
}  // namespace veltrano::test
