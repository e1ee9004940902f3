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

// A services office's books, as the tab carries them on either engine:
// invoices open and partly settled, a bill partly paid, an on-account
// receipt by cheque (not yet cleared), two debit notes and a credit note,
// an advance of an earlier year. The tab runs to its end, the new year's receivables list
// every item, and a second run finds them as the first left them.
TEST_P(frmNextFYArApTest, AServicesOfficesBooksCarryOnEveryRunAndASecondRunChangesNothing) {
    AddInvoice(Db(), "I1", 708, 1000, 0);
    AddInvoice(Db(), "I2", 708, 11236, 5000);
    AddBill(Db(), "P1", 708, 500, 100);
    AddBankLine(Db(), "7", 708, 1, "CU1", 500);
    Db().Execute("UPDATE \"CashDetail\" SET \"CrDr\" = ?, \"InstrumentNo\" = '004512', \"ChqDate\" = ?,"
                 " \"Bank\" = 'State Bank', \"Branch\" = 'Fort', \"Narration\" = 'On account'"
                 " WHERE \"VoucherNo\" = '7'",
                 {true, SqlDate::Ymd(2008, 2, 28)});
    // The cheque not yet cleared stands in the next year too, carried there
    // by 2 Bank Reco Trf to be reconciled: the receivables still list the
    // money once, as the advance.
    AddBankLine(Next(), "7", 708, 1, "CU1", 500);
    Next().Execute("UPDATE \"CashDetail\" SET \"CrDr\" = ?, \"VoucherDate\" = ? WHERE \"VoucherNo\" = '7'",
                   {true, SqlDate::Ymd(2008, 2, 28)});
    AddBankLine(Db(), "8", 708, 1, "CU1", 5000, "S", "I2", 708);
    AddNote(Db(), "DN1", false, "CU1", 5000, 0);
    AddNote(Db(), "DN2", false, "CU1", 2303.40, 300);
    AddNote(Db(), "CN1", true, "CU1", 700, 0);
    AddAdvance(Db(), "A1", 607, 1, "CU1", 250);
    CloseNext();
    const auto receivables = [this] {
        std::vector<std::string> out;
        Recordset rs = Next().Query("SELECT \"InvoiceNo\", \"RowKind\", \"PendingAmount\" FROM \"AccRcbl\""
                                    " WHERE \"AccountCode\" = 'CU1' ORDER BY \"InvoiceNo\", \"RowKind\"");
        for (; !rs.Eof(); rs.MoveNext()) {
            out.push_back(rs.Field(0).AsText() + " " + rs.Field(1).AsText() + " " + NumberText(rs.Field(2).AsDouble()));
        }
        CloseNext();
        return out;
    };
    const std::vector<std::string> expected{"7 A -500",     "A1 A 250",         "CN1 A -700", "DN1 B 5000",
                                            "DN2 B 2003.4", "I1 B 1000", "I2 B 6236"};
    for (int run = 1; run <= 2; ++run) {
        frmNextFY screen(g, {});
        Type(screen, "txtNewDBFileName", QString::fromStdString(request.target));
        prompt.QueueAnswer(Answer::Yes);
        Click(screen, "cmdRunARAPTrf");
        const std::vector<std::string> shown = ArApTabLines(screen);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "Transfer Advances Vouchers Over!") << "run " << run;
        EXPECT_EQ(receivables(), expected) << "run " << run;
        EXPECT_NEAR(NextValue("SELECT \"AmountPaid\" FROM \"PurchaseHeader\"").AsDouble(), 100, 1e-9);
        CloseNext();
    }
}

DA_ON_BOTH_ENGINES(frmNextFYArApTest);

}  // namespace
}  // namespace veltrano::test
