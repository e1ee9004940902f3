// A restored year carried into its next year again, as the backup program
// offers it after a restore, on both engines.

#include "app/yearend/RestoredYearCarry.h"
#include "common/Date.h"
#include "data/accounts/LedgerPosting.h"
#include "tests/app/yearend/CarryFixture.h"

namespace veltrano::test {
namespace {

using RestoredYearCarryTest = CarryTest;

// The year as a backup from before its year-end gives it back: its own
// balance and open bill, its next year named again. The carry opens it
// afresh, runs both transfers and closes it; a next year that is not this
// company's is refused in words that say what to do, and nothing is written.
TEST_P(RestoredYearCarryTest, TheRestoredYearsBalancesAndBillsReachTheNextYear) {
    Db().Execute("UPDATE \"Par\" SET \"NextFYDB\" = ?", {g.gNextFYDB});
    // The customer owes 1,000.00 by a journal through the posting routine.
    {
        TransactionGuard journal(Db());
        const Date day = *Date::FromParts(2008, 3, 31);
        ledger::PostToLedger(Db(), 708, "J3/001", day, 1, 1, 1000.0, "CU1", "J", false, "");
        ledger::PostToLedger(Db(), 708, "J3/001", day, 2, 2, 1000.0, "SU2", "J", true, "");
        journal.Commit();
    }
    AddInvoice(Db(), "I1", 708, 1000, 0);
    CloseNext();
    const yearend::RestoredYear year{g.gSystemDb, g.gComp2FYId, g.gConnectionString, {}};
    const yearend::RestoredCarry carried = yearend::CarryRestoredYear(year);
    EXPECT_TRUE(carried.ok) << carried.message;
    EXPECT_EQ(carried.message.rfind("The restored balances, open bills and advances were carried into ", 0), 0u)
        << carried.message;
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'I1'").AsInt(), 1);
    EXPECT_NEAR(NextValue("SELECT \"Openingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'CU1'").AsDouble(),
                1000, 1e-9);
    EXPECT_FALSE(NextValue("SELECT \"Obcrdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'CU1'").AsBool());
    CloseNext();

    g.gSystemDb->Execute("UPDATE \"Comp2FY\" SET \"CompanyId\" = 'C9' WHERE \"Comp2FYId\" = 'CF0002'");
    AddInvoice(Db(), "I2", 708, 500, 0);
    const yearend::RestoredCarry refused = yearend::CarryRestoredYear(year);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("is not the next financial year of this company."), std::string::npos)
        << refused.message;
    EXPECT_NE(refused.message.find("run 3 A/c Bal Trf and 4 AR/AP Trf in Options > Next Financial Year."),
              std::string::npos)
        << refused.message;
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'I2'").AsInt(), 0);
}

DA_ON_BOTH_ENGINES(RestoredYearCarryTest);

}  // namespace
}  // namespace veltrano::test
