// Sales and services invoices modified and deleted beside a voucher of
// another kind typed under the same number in the same year: the other
// voucher keeps every posting and every account keeps its figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/app/sales/ServicesFixture.h"
#include "tests/support/SameNumberVoucher.h"

namespace veltrano::test {
namespace {

const Date kMay5 = *Date::FromParts(2008, 5, 5);

class SalesInvoiceSameNumberTest : public ServicesTest {
protected:
    // The clerk's number kept when the screen offers the series' own.
    void KeepTyped(std::string& field, const char* number) {
        if (!*number) return;
        field = number;
        prompt.QueueAnswer(Answer::No);
    }
    void SaveSales(const char* number) {
        SalesInvoiceRules rules(g);
        rules.SetMode(FormMode::New);
        Fill(rules);
        KeepTyped(rules.header.invoiceNo, number);
        ASSERT_TRUE(rules.Ok()) << Messages();
    }
    void ReopenSales(const char* number, FormMode mode) {
        SalesInvoiceRules rules(g);
        rules.SetMode(mode);
        ASSERT_TRUE(rules.LoadInvoice(number)) << Messages();
        if (mode == FormMode::Delete) prompt.QueueInput("typed twice");
        ASSERT_TRUE(rules.Ok()) << Messages();
    }
    void SaveServices(const char* number) {
        ServicesRules rules(g, "45");
        rules.SetMode(FormMode::New);
        FillServices(rules);
        KeepTyped(rules.header.invoiceNo, number);
        ASSERT_TRUE(rules.Ok()) << Messages();
    }
    void ReopenServices(const char* number, FormMode mode) {
        ServicesRules rules(g, "45");
        rules.SetMode(mode);
        ASSERT_TRUE(rules.DisplayRecord(number)) << Messages();
        // The fixture's sales account is not among those the list offers
        // back: the clerk picks it again, as when the invoice was typed.
        rules.SetSalesAccountCode("SALES");
        if (mode == FormMode::Delete) prompt.QueueInput("typed twice");
        ASSERT_TRUE(rules.Ok()) << Messages();
    }
};

struct SameNumberCase {
    const char* name;
    const char* number;     // the invoice's
    const char* typed;      // what the clerk typed; empty: the series' number
    const char* otherType;  // the other voucher's type
    bool services;
};

TEST_P(SalesInvoiceSameNumberTest, ChangingOrDeletingAnInvoiceLeavesAnotherKindsVoucherOfItsNumberAlone) {
    const SameNumberCase cases[] = {
        {"sales invoice 0001 of the series beside a debit note typed 0001", "0001", "", "D", false},
        {"sales invoice typed 101 beside a credit note typed 101", "101", "101", "C", false},
        {"services invoice 0001 of the series beside a credit note typed 0001", "0001", "", "C", true},
        {"services invoice typed 102 beside a purchase voucher typed 102", "102", "102", "P", true},
    };
    for (const SameNumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        PostOtherKindVoucher(Db(), g.gYearCode, c.number, c.otherType, kMay5);
        const std::string other = VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType);
        const std::string before = AccountBalancesText(Db());
        if (c.services)
            SaveServices(c.typed);
        else
            SaveSales(c.typed);
        const std::string own = VoucherPostingsText(Db(), g.gYearCode, c.number, "S");
        ASSERT_EQ(own, "1 CU1 Dr 1180.00; 2 SALES Cr 1000.00; 3 STAX Cr 180.00; ");
        const std::string saved = AccountBalancesText(Db());

        for (FormMode mode : {FormMode::Modify, FormMode::Delete}) {
            if (c.services)
                ReopenServices(c.number, mode);
            else
                ReopenSales(c.number, mode);
            EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType), other);
            EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, "S"), mode == FormMode::Modify ? own : "");
            EXPECT_EQ(AccountBalancesText(Db()), mode == FormMode::Modify ? saved : before);
        }
    }
}

DA_ON_BOTH_ENGINES(SalesInvoiceSameNumberTest);

}  // namespace
}  // namespace veltrano::test
