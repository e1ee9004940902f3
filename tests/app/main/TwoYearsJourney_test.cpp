// A trader's two years through the assembled program, on both engines: the
// wizard's company buys bolts and sells most of them in its first year,
// journals its closing stock at the figure the trading account's note gives
// and runs Next Financial Year from its menu; the second year buys and sells
// again and journals its own closing stock. Each year's gross profit, read
// in the printed trading account, is its sales less its opening stock and
// purchases less its closing stock, worked out from what was typed (the
// stock at cost first in first out by YearBooks); the second year's balance
// sheet holds only the second year's stock. The second year's openings list
// the stock it opens with among the assets, never as a loss, and its balance
// sheet tells the first year's profit brought forward from its own. 3 A/c
// Bal Trf run twice from the first year changes none of it.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"
#include "tests/app/main/YearBooks.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

using Paise = YearBooks::Paise;

class TwoYearsJourneyTest : public VoucherSteps<ReportReading<JourneyTest>> {
protected:
    // What each year bought and sold, all bolts, all on the supplier's and
    // the buyer's accounts.
    struct Trade {
        double boughtQty, boughtRate, soldQty, soldRate;
        Paise Purchases() const { return YearBooks::ToPaise(boughtQty * boughtRate); }
        Paise Sales() const { return YearBooks::ToPaise(soldQty * soldRate); }
    };
    static constexpr Trade kFirstYear{100, 40, 60, 70};  // bought by the fixture's supplier's bill
    static constexpr Trade kSecondYear{50, 45, 70, 75};

    // The figure the trading account's note gives for the stock on hand
    // that no journal has posted yet ("... at 1,600.00."), in paise.
    static Paise NotedStock(const FinalAccountsFigures& accounts) {
        for (const std::string& note : accounts.trading.notes) {
            const std::size_t at = note.rfind(" at ");
            if (note.rfind("Closing stock is not posted:", 0) != 0 || at == std::string::npos) continue;
            std::string figure;
            for (char c : note.substr(at + 4)) {
                if (c != ',') figure += c;
            }
            return YearBooks::ToPaise(Val(figure));
        }
        ADD_FAILURE() << "the trading account gives no figure for the stock on hand\n" << accounts.trading.file;
        return 0;
    }

    // The year's bolts, once bought, sold on credit as `sale` on `saleDay`,
    // then its closing stock journaled on its last day at the trading
    // account's noted figure, which must be the stock at cost the model holds.
    void TradeAndClose(const Trade& trade, const QString& sale, const QString& saleDay, const QDate& day) {
        stock_.StockIn("BOLT10", "GD0001", trade.boughtQty, trade.boughtRate);
        BoltsSoldOnCredit(sale, saleDay, trade.soldQty, trade.soldRate);
        if (HasFatalFailure()) return;
        stock_.StockOut("BOLT10", "GD0001", trade.soldQty);
        const std::string upto = day.toString("dd/MM/yyyy").toStdString();
        const FinalAccountsFigures before = ReadFinalAccounts(day);
        const Paise noted = NotedStock(before);
        std::vector<std::string> log;
        FigureInPaise(log, "stock on hand noted on " + upto, stock_.ClosingStock(), YearBooks::ToRupees(noted));
        Print("the trading account's note", log);
        const double value = YearBooks::ToRupees(noted);
        const SavedVoucher saved =
            Journal({day, {{"CK1", value, "Dr", "", {}}, {"CS1", value, "Cr", "", {}}}, "Closing stock"});
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number);
        CheckStep("closing stock of " + upto);
    }

    // The year's final accounts on its last day, held against its trade:
    // the opening stock shown under its caption, the closing stock, the
    // gross profit as sales less opening stock and purchases less closing
    // stock, and the balance sheet's stock.
    FinalAccountsFigures ExpectTheYear(const QDate& day, const std::string& title, const Trade& trade,
                                       Paise opening, Paise closing) {
        const FinalAccountsFigures accounts = ReadFinalAccounts(day);
        std::vector<std::string> log;
        const auto shown = [](const std::optional<double>& figure) { return figure ? *figure : 0.0; };
        FigureInPaise(log, "opening stock", opening, shown(accounts.trading.Amount("Opening Stock")));
        FigureInPaise(log, "closing stock", closing, shown(accounts.closingStock));
        FigureInPaise(log, "gross profit", trade.Sales() - (opening + trade.Purchases() - closing),
                      shown(accounts.grossProfit));
        EXPECT_FALSE(accounts.grossLoss) << accounts.trading.file;
        FigureInPaise(log, "balance sheet's stock", closing, shown(accounts.balanceSheet.Amount("Closing Stock")));
        EXPECT_FALSE(accounts.balanceSheetDifference) << accounts.balanceSheet.file;
        EXPECT_TRUE(accounts.trading.notes.empty()) << accounts.trading.file;
        Print(title, log);
        if (HasFailure()) std::cout << accounts.trading.file << "\n" << accounts.balanceSheet.file << "\n";
        return accounts;
    }

    // The balance sheet's line titled `title` exactly, on either side.
    static std::optional<double> LineOf(const StatementFigures& sheet, const std::string& title) {
        for (const StatementLine& l : sheet.lines) {
            if (l.leftTitle == title) return l.leftAmount;
            if (l.rightTitle == title) return l.rightAmount;
        }
        return std::nullopt;
    }

    // Stock by item and godown at cost, across both years.
    YearBooks stock_;
};

TEST_P(TwoYearsJourneyTest, EachYearsGrossProfitTakesTheLastYearsClosingStockAsItsOpeningStock) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
    }
    if (HasFatalFailure()) return;
    TradeAndClose(kFirstYear, "0001", "25/06/2007", QDate(2008, 3, 31));
    if (HasFatalFailure()) return;
    const Paise firstClosing = stock_.ClosingStock();
    const FinalAccountsFigures firstYear =
        ExpectTheYear(QDate(2008, 3, 31), "the first year", kFirstYear, 0, firstClosing);
    ASSERT_TRUE(firstYear.netProfit) << firstYear.profitLoss.file;

    const std::vector<std::string> made = RunNextFinancialYear();
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(made.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    {
        // The new year's openings: the stock it opens with is on hand, among
        // the assets, and the sheet balances with no loss to make it agree.
        const FinalAccountsFigures openings = ReadFinalAccounts(QDate(2009, 3, 31), "Opening Balance");
        std::vector<std::string> log;
        const auto shown = [](const std::optional<double>& figure) { return figure ? *figure : 0.0; };
        FigureInPaise(log, "opening balance sheet's stock", firstClosing,
                      shown(openings.balanceSheet.Amount("Closing Stock")));
        FigureInPaise(log, "opening balance sheet's profit b/f", YearBooks::ToPaise(*firstYear.netProfit),
                      shown(LineOf(openings.balanceSheet, "Net Profit b/f")));
        EXPECT_FALSE(openings.balanceSheet.Amount("Net Loss")) << openings.balanceSheet.file;
        EXPECT_FALSE(openings.grossLoss || openings.netLoss) << openings.trading.file << openings.profitLoss.file;
        EXPECT_FALSE(openings.balanceSheetDifference) << openings.balanceSheet.file;
        Print("the second year's openings", log);
        if (HasFailure()) std::cout << openings.balanceSheet.file << "\n";
    }
    BoltsBought("0002", "KS/2", QDate(2008, 5, 10), kSecondYear.boughtQty, kSecondYear.boughtRate);
    if (HasFatalFailure()) return;
    TradeAndClose(kSecondYear, "0002", "20/06/2008", QDate(2009, 3, 31));
    if (HasFatalFailure()) return;
    const Paise secondClosing = stock_.ClosingStock();
    const FinalAccountsFigures secondYear =
        ExpectTheYear(QDate(2009, 3, 31), "the second year", kSecondYear, firstClosing, secondClosing);
    {
        // Its balance sheet tells the first year's profit, carried on NP1,
        // from its own.
        std::vector<std::string> log;
        const auto shown = [](const std::optional<double>& figure) { return figure ? *figure : 0.0; };
        FigureInPaise(log, "profit b/f", YearBooks::ToPaise(*firstYear.netProfit),
                      shown(LineOf(secondYear.balanceSheet, "Net Profit b/f")));
        ASSERT_TRUE(secondYear.netProfit) << secondYear.profitLoss.file;
        FigureInPaise(log, "the year's net profit", YearBooks::ToPaise(*secondYear.netProfit),
                      shown(LineOf(secondYear.balanceSheet, "Net Profit")));
        Print("the second year's balance sheet", log);
        if (HasFailure()) std::cout << secondYear.balanceSheet.file << "\n";
    }

    // The first year's balances carried again, twice: nothing moves.
    OpenYear("2007-2008");
    if (HasFatalFailure()) return;
    for (int run = 1; run <= 2; ++run) {
        const std::vector<std::string> carried = RunTransferTabs({kAccBalTrf});
        ASSERT_FALSE(carried.empty());
        EXPECT_EQ(carried.back(), "Account Closing Balance Syncronisation Completed!") << prompt.LastMessage();
    }
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    ExpectTheYear(QDate(2009, 3, 31), "the second year after 3 A/c Bal Trf twice", kSecondYear, firstClosing,
                  secondClosing);
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

JOURNEYS_ON_BOTH_ENGINES(TwoYearsJourneyTest);

}  // namespace
}  // namespace veltrano::test
