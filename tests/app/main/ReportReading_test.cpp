// The report readers over a small company on both engines: the wizard's
// company (capital 150,000.00 against cash 50,000.00 and a bank of
// 100,000.00), the supplier's bill for 100 bolts at 40.00 and a challan cum
// invoice of 40 of them at 150.00 with VAT 4 % to the customer, typed
// through the screens; every report is read back from the file its screen
// writes and compared with figures the test works out from what it typed.
// The year end is proved on the wizard's company with a journal alone.
#include <cmath>
#include <iostream>
#include <map>

#include <QPushButton>

#include "app/accounts/JournalRules.h"
#include "app/stock/StockOutwardGrid.h"
#include "tests/app/main/ReportReading.h"

namespace veltrano::test {
namespace {

class ReportReadingTest : public ReportReading<JourneyTest> {
protected:
    // What the documents typed here put on the books: amounts by account,
    // debit positive.
    struct Posting {
        std::string account;
        double amount;
    };

    static constexpr double kBoughtQty = 100, kBoughtRate = 40;
    static constexpr double kSoldQty = 40, kSoldRate = 150, kVatRate = 4;

    // The customer's challan cum invoice for the bolts, drawn from the main
    // godown, with the VAT head picked through its lookup on the charges tab.
    void SaleWithVat(ModalSteps& steps) {
        Menu("mnuTSChallan_cum_Invoice");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        StartDespatchToBuyer(*screen, "12/04/2007");
        TypeAndLeave(*screen, "txtaccount", "SD1");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "BOLT10");
        TypeInCell(items, socol::kQty, 1, QString::fromStdString(Amount(kSoldQty)));
        TypeInCell(items, socol::kRate, 1, QString::fromStdString(Amount(kSoldRate)));
        const QModelIndex stockCell = items.IndexOf(socol::kStock, 1);
        items.scrollTo(stockCell);
        QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualRect(stockCell).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not allocated";

        ClickTab(*screen, "tabSD", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) {
            // The lookup keeps the column of the last search: the head is looked for by its name.
            Choose(*Child<QComboBox>(lookup, "cmbFindWhat"), "SalesTax");
            PickInLookup(lookup, "VAT 4%");
        });
        QPushButton* taxLookup = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>("cmdlkupcode")) {
            if (b->property("index").toInt() == 3) taxLookup = b;
        }
        ASSERT_NE(taxLookup, nullptr);
        const std::size_t seenBefore = steps.Seen().size();
        QTest::mouseClick(taxLookup, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen().size(), seenBefore + 1) << "the tax head lookup did not open";
        prompt.Clear();
        // Asked whether to go on with a head other than the customer's own.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdOK");
        prompt.Clear();
        CancelAsked(*screen);
    }

    // A journal of 1,000.00: a sale paid into the bank.
    void SaleIntoBank() {
        Menu("mnu_journal");
        QWidget* screen = Screen("frmJournal");
        ASSERT_NE(screen, nullptr);
        Click(*screen, "cmdNew");
        SetDate(*screen, "TxtDate", QDate(2007, 4, 10));
        auto& grid = *Child<GridView>(*screen, "ssjournal");
        int row = 1;
        for (const auto& [account, side] : {std::pair{"BK1", "Dr"}, std::pair{"SA1", "Cr"}}) {
            TypeInCell(grid, jcol::kAccount, row, account);
            TypeInCell(grid, jcol::kAmount, row, "1000");
            TypeInCell(grid, jcol::kCrDr, row, side);
            ++row;
        }
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : J4/001");
        CancelAsked(*screen);
    }

    // The wizard's openings: the capital against the cash and the bank.
    static std::vector<Posting> Openings() { return {{"CP1", -150000}, {"CA1", 50000}, {"BK1", 100000}}; }

    static std::map<std::string, double> Balances(const std::vector<Posting>& postings) {
        std::map<std::string, double> out;
        for (const Posting& p : postings) out[p.account] = RoundPaiseHalfAway(out[p.account] + p.amount);
        return out;
    }

    // The bill and the sale, typed; what they come to.
    void BoughtAndSold() {
        ModalSteps steps;
        PurchaseBill(steps);
        CheckStep("purchase bill");
        if (HasFatalFailure()) return;
        SaleWithVat(steps);
        CheckStep("sale");
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    }
    const double bought = RoundPaiseHalfAway(kBoughtQty * kBoughtRate);
    const double taxable = RoundPaiseHalfAway(kSoldQty * kSoldRate);
    const double vat = RoundPaiseHalfAway(taxable * kVatRate / 100);
    const double invoiced = RoundPaiseHalfAway(taxable + vat);
    const double leftQty = kBoughtQty - kSoldQty;
    const double leftValue = RoundPaiseHalfAway(leftQty * kBoughtRate);
};

// The trial balance lists each account with its opening, its turnover and
// its closing balance on the right side, the totals agreeing; the customer's
// ledger closes on the invoice; the ageing holds the invoice in its first
// band; the sales book and the VAT report show the invoice's taxable value,
// its VAT and its total; the stock statement the bolts left in the godown
// at their cost.
TEST_P(ReportReadingTest, EachReportReadsBackWhatTheDocumentsPutOnTheBooks) {
    FirstRun();
    if (HasFatalFailure()) return;
    BoughtAndSold();
    if (HasFatalFailure()) return;

    // The VAT head posts nowhere of its own: its tax stays with the sale.
    std::vector<Posting> postings = Openings();
    postings.insert(postings.end(), {{"PU1", bought}, {"SC1", -bought}, {"SD1", invoiced}, {"SA1", -invoiced}});
    const std::map<std::string, double> closing = Balances(postings);
    const std::map<std::string, double> opening = Balances(Openings());
    double debits = 0, credits = 0;
    for (const auto& [account, amount] : closing) (amount > 0 ? debits : credits) += std::fabs(amount);
    ASSERT_DOUBLE_EQ(debits, credits);

    {
        SCOPED_TRACE("trial balance");
        const TrialBalanceFigures tb = ReadTrialBalance();
        std::vector<std::string> shown;
        for (const auto& [account, amount] : closing) {
            const TrialBalanceRow* row = tb.Row(account);
            EXPECT_NE(row, nullptr) << account << " is not listed:\n" << tb.file;
            if (!row) continue;
            const double open = opening.count(account) ? opening.at(account) : 0.0;
            EXPECT_DOUBLE_EQ(row->Opening(), open) << account;
            EXPECT_DOUBLE_EQ(row->Closing(), amount) << account;
            EXPECT_DOUBLE_EQ(RoundPaiseHalfAway(row->debit - row->credit), RoundPaiseHalfAway(amount - open)) << account;
            shown.push_back(account + " opening " + Amount(open) + " closing " + Amount(amount));
        }
        EXPECT_EQ(tb.rows.size(), closing.size()) << tb.file;
        EXPECT_FALSE(tb.difference) << tb.file;
        EXPECT_DOUBLE_EQ(tb.total.closingDr, debits);
        EXPECT_DOUBLE_EQ(tb.total.closingCr, credits);
        EXPECT_DOUBLE_EQ(tb.total.openingDr, 150000);
        EXPECT_DOUBLE_EQ(tb.total.openingCr, 150000);
        shown.push_back("totals " + Amount(tb.total.closingDr) + " Dr " + Amount(tb.total.closingCr) + " Cr");
        Print("trial balance", shown);
    }
    {
        SCOPED_TRACE("customer's ledger");
        const LedgerFigures ledger = ReadLedger("Assets", "Sundry Debtors", "Sharma");
        EXPECT_EQ(ledger.account, "SD1  Sharma Stores") << ledger.file;
        ASSERT_EQ(ledger.rows.size(), 1u) << ledger.file;
        EXPECT_EQ(ledger.rows[0].date, "12/04/2007");
        EXPECT_DOUBLE_EQ(ledger.rows[0].debit, invoiced);
        EXPECT_DOUBLE_EQ(ledger.totalDebit, invoiced);
        EXPECT_DOUBLE_EQ(ledger.totalCredit, 0);
        EXPECT_DOUBLE_EQ(ledger.SignedClosing(), closing.at("SD1")) << ledger.file;
        Print("customer's ledger", {"invoice " + Amount(ledger.rows[0].debit) + " Dr", "closing " +
                                                                                         Amount(ledger.closing) + " " +
                                                                                         ledger.closingSide});
    }
    {
        SCOPED_TRACE("receivables ageing");
        // Due on the day of the invoice; 18 days old on the 30th.
        const AgeingFigures ageing = ReadReceivablesAgeing(QDate(2007, 4, 30));
        const AgeingParty* party = ageing.Party("SD1");
        ASSERT_NE(party, nullptr) << ageing.file;
        ASSERT_EQ(party->bills.size(), 1u) << ageing.file;
        EXPECT_DOUBLE_EQ(party->bills[0].upTo30, invoiced);
        EXPECT_DOUBLE_EQ(party->bills[0].pending, invoiced);
        EXPECT_DOUBLE_EQ(party->total.pending, invoiced);
        EXPECT_DOUBLE_EQ(ageing.total.pending, invoiced);
        EXPECT_DOUBLE_EQ(ageing.total.upTo30 + ageing.total.upTo60 + ageing.total.upTo90 + ageing.total.upTo180 +
                             ageing.total.over180,
                         invoiced);
        Print("receivables ageing", {party->party + " bill " + party->bills[0].bill + " 0-30 " +
                                     Amount(party->bills[0].upTo30) + " pending " + Amount(party->total.pending)});
    }
    {
        SCOPED_TRACE("sales book");
        const SalesBookFigures book = ReadSalesBook();
        ASSERT_EQ(book.rows.size(), 1u) << book.file;
        EXPECT_EQ(book.rows[0].party, "Sharma Stores");
        EXPECT_DOUBLE_EQ(book.rows[0].subTotal, taxable);
        EXPECT_DOUBLE_EQ(book.rows[0].tax, vat);
        EXPECT_DOUBLE_EQ(book.rows[0].total, invoiced);
        EXPECT_DOUBLE_EQ(book.total, invoiced);
        Print("sales book", {book.rows[0].invoiceNo + " " + Amount(book.rows[0].subTotal) + " + " +
                             Amount(book.rows[0].tax) + " = " + Amount(book.rows[0].total)});
    }
    {
        SCOPED_TRACE("VAT report");
        const VatFigures report = ReadVatReport();
        ASSERT_EQ(report.rows.size(), 1u) << report.file;
        EXPECT_EQ(report.rows[0].taxHead, "VAT 4%");
        EXPECT_DOUBLE_EQ(report.rows[0].taxable, taxable);
        EXPECT_DOUBLE_EQ(report.rows[0].tax, vat);
        EXPECT_DOUBLE_EQ(report.tax, vat);
        EXPECT_DOUBLE_EQ(report.total, invoiced);
        Print("VAT report", {"VAT 4% on " + Amount(report.taxable) + ": " + Amount(report.tax)});
    }
    {
        SCOPED_TRACE("stock statement");
        const StockFigures stock = ReadStockStatement();
        const StockRow* bolts = stock.Row("BOLT10", "Main Godown");
        ASSERT_NE(bolts, nullptr) << stock.file;
        EXPECT_DOUBLE_EQ(bolts->opening, 0);
        EXPECT_DOUBLE_EQ(bolts->inward, kBoughtQty);
        EXPECT_DOUBLE_EQ(bolts->outward, kSoldQty);
        EXPECT_DOUBLE_EQ(bolts->closing, leftQty);
        EXPECT_DOUBLE_EQ(bolts->value, leftValue);
        EXPECT_DOUBLE_EQ(stock.totalValue, leftValue);
        Print("stock statement", {"BOLT10 Main Godown in " + Amount(bolts->inward) + " out " + Amount(bolts->outward) +
                                  " closing " + Amount(bolts->closing) + " value " + Amount(bolts->value)});
    }
}

// The final accounts carry the bolts left, at their cost, into the trading
// account as its closing stock, the gross profit into the profit and loss
// account and the net profit into the balance sheet, which balances.
TEST_P(ReportReadingTest, TheFinalAccountsCarryTheClosingStockIntoTheProfit) {
    FirstRun();
    if (HasFatalFailure()) return;
    BoughtAndSold();
    if (HasFatalFailure()) return;
    const FinalAccountsFigures accounts = ReadFinalAccounts(QDate(2008, 3, 31));
    // The VAT stays with the sale.
    const double grossProfit = RoundPaiseHalfAway(invoiced + leftValue - bought);
    EXPECT_EQ(accounts.closingStock, leftValue) << accounts.trading.file;
    EXPECT_EQ(accounts.grossProfit, grossProfit) << accounts.trading.file;
    EXPECT_FALSE(accounts.grossLoss) << accounts.trading.file;
    EXPECT_EQ(accounts.netProfit, grossProfit) << accounts.profitLoss.file;
    EXPECT_FALSE(accounts.netLoss) << accounts.profitLoss.file;
    EXPECT_FALSE(accounts.balanceSheetDifference) << accounts.balanceSheet.file;
    // Cash, bank, the customer and the stock against the capital, the
    // supplier and the profit.
    const double assets = 50000 + 100000 + invoiced + leftValue;
    EXPECT_DOUBLE_EQ(accounts.balanceSheet.LeftTotal(), assets) << accounts.balanceSheet.file;
    EXPECT_DOUBLE_EQ(accounts.balanceSheet.RightTotal(), assets) << accounts.balanceSheet.file;
    EXPECT_EQ(accounts.balanceSheet.Amount("Net Profit"), grossProfit) << accounts.balanceSheet.file;
    Print("final accounts", {"closing stock " + Amount(accounts.closingStock.value_or(0)),
                             "gross profit " + Amount(accounts.grossProfit.value_or(0)),
                             "net profit " + Amount(accounts.netProfit.value_or(0)),
                             "balance sheet " + Amount(accounts.balanceSheet.LeftTotal()) + " | " +
                                 Amount(accounts.balanceSheet.RightTotal())});
}

// Next Financial Year through its menu, then the new year opened through the
// chooser: its trial balance opens on the old year's closing balances of the
// balance sheet's accounts, the sales closed into the net profit account.
TEST_P(ReportReadingTest, TheNewYearsTrialBalanceOpensOnTheOldYearsClosingBalances) {
    FirstRun();
    if (HasFatalFailure()) return;
    SaleIntoBank();
    if (HasFatalFailure()) return;
    std::vector<Posting> postings = Openings();
    postings.insert(postings.end(), {{"BK1", 1000}, {"NP1", -1000}});
    const std::map<std::string, double> closing = Balances(postings);

    const std::vector<std::string> lines = RunNextFinancialYear();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Current().g.gFYFrom, *Date::FromParts(2008, 4, 1));

    const TrialBalanceFigures tb = ReadTrialBalance("new-year-trial-balance");
    std::vector<std::string> shown;
    for (const auto& [account, amount] : closing) {
        const TrialBalanceRow* row = tb.Row(account);
        EXPECT_NE(row, nullptr) << account << " is not listed:\n" << tb.file;
        if (!row) continue;
        EXPECT_DOUBLE_EQ(row->Opening(), amount) << account;
        EXPECT_DOUBLE_EQ(row->debit + row->credit, 0) << account;
        shown.push_back(account + " opening " + Amount(row->Opening()));
    }
    EXPECT_EQ(tb.rows.size(), closing.size()) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.openingDr, 150000) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.openingCr, 150000) << tb.file;
    shown.push_back("totals " + Amount(tb.total.openingDr) + " Dr " + Amount(tb.total.openingCr) + " Cr");
    Print("new year's trial balance", shown);
}

JOURNEYS_ON_BOTH_ENGINES(ReportReadingTest);

}  // namespace
}  // namespace veltrano::test
