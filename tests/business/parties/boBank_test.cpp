// Bank and customer records of an account: writes inside the caller's
// transaction, the module texts of a write that finds no row, and the plain
// lists whose members raise the keyed collection's errors.
#include "business/parties/boBank.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "business/parties/boBanks.h"
#include "business/parties/boCustomer.h"
#include "business/parties/boCustomers.h"
#include "common/KeyedCollection.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Needs no setup beyond the company fixture; the class gives the tests below a suite of their own
// to run under.
class boBankTest : public CompanyTest {};

TEST_P(boBankTest, RecordsAreWrittenInTheCallersTransaction) {
    boBank bank;
    bank.Initial(Company());
    bank.accountcode = "BK1";
    bank.bankname = "State Bank";
    bank.Address1 = "Fort";
    ASSERT_TRUE(bank.Add());
    boCustomer customer;
    customer.Initial(Company());
    customer.accountcode = "LN1";
    customer.InterestRate = 12.5;
    ASSERT_TRUE(customer.Add());
    // On insert an empty address is stored as a single blank, and the bank name gets a blank
    // behind it, while Address1 stays as typed. An exact comparison has to allow for these.
    EXPECT_EQ(Rows("SELECT \"bankname\", \"address1\", \"address2\" FROM \"BankMaster\""),
              Lines{"State Bank |Fort| "});
    EXPECT_EQ(Rows("SELECT \"address1\", \"InterestRate\" FROM \"CustomerMaster\""), Lines{" |12.5"});

    customer.Address1 = "";
    ASSERT_TRUE(customer.Edit());  // an update keeps an empty text empty
    EXPECT_EQ(Rows("SELECT \"address1\" FROM \"CustomerMaster\""), Lines{""});

    // Both rows vanish with the caller's rollback, which shows that neither Add nor Edit committed
    // on its own.
    Company()->RollbackTrans();
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"BankMaster\""), "0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"CustomerMaster\""), "0");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boBankTest, WritesThatFindNoRowShowTheirModuleTexts) {
    boBank bank;
    bank.Initial(Company());
    bank.accountcode = "NOSUCH";
    boCustomer customer;
    customer.Initial(Company());
    customer.accountcode = "NOSUCH";
    struct Case {
        std::function<bool()> write;
        const char* module;
    };
    // The lambdas hold bank and customer by reference, so both must outlive the table. The double
    // Add has to stay last: its first call stores NOSUCH, and the customer Edit and Delete above
    // it depend on that row being absent.
    const Case cases[] = {
        {[&] { return bank.Edit(); }, "Business Object: boBank. Method: Edit"},
        {[&] { return bank.Delete(); }, "Business Object: boBank. Method: Delete"},
        {[&] { return customer.Edit(); }, "Business Object: boCustomer. Method: Edit"},
        {[&] { return customer.Delete(); }, "Business Object: boCustomer. Method: Delete"},
        {[&] { return customer.Add() && customer.Add(); }, "Business Object: boCuctomer. Method: ADD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_FALSE(c.write());
        EXPECT_EQ(LastModule(), c.module);
    }
}

TEST_P(boBankTest, PlainListsRaiseTheKeyedCollectionsErrors) {
    boBanks banks;
    banks.Add(std::make_shared<boBank>(), "BK1");
    banks.Add(std::make_shared<boBank>(), "BK2");
    // Keys are compared without regard to case, so bk2 collides with BK2. The failed Add leaves
    // the list as it was, with two entries.
    EXPECT_EQ(ErrorOf([&] { banks.Add(std::make_shared<boBank>(), "bk2"); }).Number(), kErrKeyExists);
    EXPECT_TRUE(banks.Item("Bk1"));
    // The text 1 is looked up as a key and not as a position, so it finds nothing although the
    // list holds two banks.
    EXPECT_EQ(ErrorOf([&] { banks.Item("1"); }).Number(), kErrKeyNotFound);
    boCustomers customers;
    EXPECT_EQ(ErrorOf([&] { customers.Remove("LN1"); }).Number(), kErrKeyNotFound);
    EXPECT_EQ(banks.Count(), 2);
    // Errors of these lists reach the caller as exceptions and show no message box.
    EXPECT_EQ(Boxes(), 0u);
}

DA_ON_BOTH_ENGINES(boBankTest);

}  // namespace
}  // namespace veltrano::test
