// The AR/AP tab of the year-end screen, offscreen, on both engines.

#include <QListWidget>

#include "app/yearend/frmNextFY.h"
#include "tests/app/yearend/CarryFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

using frmNextFYArApTest = CarryTest;

std::vector<std::string> ArApTabLines(QWidget& screen) {
    std::vector<std::string> out;
    auto* l = Child<QListWidget>(screen, "lstARAPTrf");
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
}

TEST_P(frmNextFYArApTest, TheTabAsksThenCarriesBillsAndAdvancesLineByLine) {
    AddInvoice(Db(), "I1", 708, 1000, 0);
    AddBill(Db(), "P1", 708, 500, 100);
    AddBankLine(Db(), "7", 708, 1, "CU1", 500);
    CloseNext();
    frmNextFY screen(g, {});
    Type(screen, "txtNewDBFileName", QString::fromStdString(request.target));
    prompt.QueueAnswer(Answer::No);
    Click(screen, "cmdRunARAPTrf");
    EXPECT_EQ(prompt.LastMessage(), "Start AR/AP Syncronisation?");
    EXPECT_TRUE(ArApTabLines(screen).empty());

    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdRunARAPTrf");
    EXPECT_EQ(ArApTabLines(screen),
              (std::vector<std::string>{"Opening Next FY Database Exclusively...",
                                        "Accounts Receivable Syncronisation Started!",
                                        "Accounts Receivable Syncronisation Over!",
                                        "Accounts Payable Syncronisation Started!",
                                        "Accounts Payable Syncronisation Over!",
                                        "Transfer Advances Vouchers Started!", "Transfer Advances Vouchers Over!"}));
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"InvoiceHeader\"").AsInt(), 1);
    EXPECT_EQ(NextValue("SELECT \"AmountPaid\" FROM \"PurchaseHeader\"").AsDouble(), 100);
    EXPECT_EQ(NextAdvances(), (std::vector<std::string>{"7/708/1 CU1 N 500"}));
}

DA_ON_BOTH_ENGINES(frmNextFYArApTest);

}  // namespace
}  // namespace veltrano::test
